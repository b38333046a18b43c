/*
 * Holds two dialogs. The salesman dialog edits one row of the Sales reference table: Show fills
 * six fields from a RefRow, typing or an account pick marks it dirty and turns "close" into
 * "cancel", and Apply writes the fields back and saves through References. After a save, a new
 * salesman is followed by a fresh blank one, while an edited one becomes the new original.
 * TfChooseCurrency lists the given codes with the first one preselected and returns the selected
 * code, or nullopt.
 */
#include "ui/documents/ReferenceDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/database/Properties.h"
#include "ui/base/QtText.h"
#include "ui/forms/GridCells.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/ledger/JournalWidgets.h"

namespace tolvek {

namespace {

QLineEdit* NamedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TfSALES_In::TfSALES_In(References& refs, Connection& db, Prompter& prompter,
                       const std::optional<RefRow>& row, QWidget* parent)
    : GuardedDialog(prompter, parent), refs_(refs), db_(db), original_(row) {
  setObjectName(QStringLiteral("TfSALES_In"));
  setWindowTitle(QString::fromLatin1(kCaption));
  id_ = NamedEdit("txtSalesID", this);
  name_ = NamedEdit("txtSalesName", this);
  address_ = NamedEdit("txtAddress", this);
  phone_ = NamedEdit("txtPhone", this);
  saleacc_ = new LookupEdit(this);
  saleacc_->setObjectName(QStringLiteral("txtSaleAcc"));
  rsaleacc_ = new LookupEdit(this);
  rsaleacc_->setObjectName(QStringLiteral("txtRSaleAcc"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Sales Person"), id_);
  form->addRow(QStringLiteral("Sales Person Name"), name_);
  form->addRow(QStringLiteral("Address"), address_);
  form->addRow(QStringLiteral("Phone No."), phone_);
  auto* group = new QGroupBox(QStringLiteral("Sales Account"), this);
  auto* accounts = new QFormLayout(group);
  accounts->addRow(QStringLiteral("Sales Acc."), saleacc_);
  accounts->addRow(QStringLiteral("Sales Return Acc."), rsaleacc_);
  // The salesman's own accounts are used only by the "sales type" 3.
  group->setEnabled(PropertyValue(db_, 8104) == "3" && !refs_.ReadOnly());

  apply_ = NamedButton(QStringLiteral("Apply"), "btnApply", this);
  cancel_ = NamedButton(QStringLiteral("&close"), "btnCancel", this);
  connect(apply_, &QPushButton::clicked, this, &TfSALES_In::ApplyClick);
  connect(cancel_, &QPushButton::clicked, this, &TfSALES_In::CancelClick);
  // textEdited fires only on typing, not on setText, so filling the fields in Show never marks the
  // dialog dirty.
  for (QLineEdit* e : {id_, name_, address_, phone_, saleacc_->Edit(), rsaleacc_->Edit()})
    connect(e, &QLineEdit::textEdited, this, &TfSALES_In::Changed);
  connect(saleacc_, &LookupEdit::pickRequested, this, [this] { PickInto(saleacc_); });
  connect(rsaleacc_, &LookupEdit::pickRequested, this, [this] { PickInto(rsaleacc_); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(group);
  layout->addLayout(buttons);
  // A past period shows the salesman only.
  for (QWidget* w : std::initializer_list<QWidget*>{id_, name_, address_, phone_, apply_})
    w->setEnabled(!refs_.ReadOnly());
  // Without a row, a fresh row from References is shown and original_ stays nullopt, which is what
  // puts the dialog in new-salesman mode.
  Show(row ? *row : refs_.NewRow(RefTable::Sales));
  resize(420, 300);
}

// Maps a column name to its editor; any other name gives nullptr, and Show and ApplyClick pass
// only these six names.
QLineEdit* TfSALES_In::Field(const char* column) const {
  const std::string c = column;
  if (c == "id") return id_;
  if (c == "name") return name_;
  if (c == "address") return address_;
  if (c == "phone") return phone_;
  if (c == "saleacc") return saleacc_->Edit();
  if (c == "rsaleacc") return rsaleacc_->Edit();
  return nullptr;
}

void TfSALES_In::Show(const RefRow& row) {
  // While loading_ is set, Changed ignores every call made during the fill.
  loading_ = true;
  row_ = row;
  for (const char* c : {"id", "name", "address", "phone", "saleacc", "rsaleacc"}) {
    auto it = row_.find(c);
    // A column missing from the row shows as an empty field.
    Field(c)->setText(it == row_.end() ? QString() : ToQString(it->second));
  }
  loading_ = false;
  // A freshly shown row is clean, so the button reads "close" again.
  dirty_ = false;
  cancel_->setText(QStringLiteral("&close"));
  id_->setFocus();
}

void TfSALES_In::Changed() {
  if (loading_) return;
  dirty_ = true;
  cancel_->setText(QStringLiteral("&cancel"));
}

void TfSALES_In::PickInto(LookupEdit* edit) {
  Guard([&] {
    // The picker starts from the code already in the field; when no account comes back, the field
    // is left as it was.
    if (const std::optional<std::string> code = PickAccount(db_, ToStdString(edit->Text()), this)) {
      edit->SetText(ToQString(*code));
      // Called directly because the code was set by the program, not typed.
      Changed();
    }
  });
}

void TfSALES_In::ApplyClick() {
  Guard([this] {
    for (const char* c : {"id", "name", "address", "phone", "saleacc", "rsaleacc"})
      row_[c] = ToStdString(Field(c)->text());
    // On a refusal, or an error caught by Guard, the fields and row_ stay as they are, so the user
    // can correct them and apply again.
    if (!refs_.Save(RefTable::Sales, row_, original_)) return;
    // Stays true for the rest of the dialog's life, so the caller knows to reload even if the user
    // cancels later.
    saved_any_ = true;
    if (!original_) {
      // After a new salesman the next one is started.
      Show(refs_.NewRow(RefTable::Sales));
      return;
    }
    // The saved row becomes the original: the next Save treats it as an edit of this row, and
    // Cancel goes back to it.
    original_ = row_;
    Show(row_);
  });
}

void TfSALES_In::CancelClick() {
  // Cancel has three outcomes: nothing changed closes with accept; an unsaved new salesman closes
  // with reject; an edited existing one is reverted and the dialog stays open.
  if (!dirty_) {
    accept();
    return;
  }
  if (!original_) {
    reject();
    return;
  }
  Show(*original_);
}

TfChooseCurrency::TfChooseCurrency(const std::vector<std::string>& codes, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TfChooseCurrency"));
  setWindowTitle(QStringLiteral("Select Currency"));
  auto* title = NamedLabel(QStringLiteral("Setup Base Currency"), "lblTitle", this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* hint = NamedLabel(QStringLiteral("Select base currency below"), "lblHint", this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstCurrency"));
  for (const std::string& c : codes) list_->addItem(ToQString(c));
  // The first code is preselected so Select works without a click; an empty list has no current
  // item, and Chosen then returns an empty string.
  if (list_->count() > 0) list_->setCurrentRow(0);
  auto* select = NamedButton(QStringLiteral("Select"), "btnSelect", this);
  auto* cancel = NamedButton(QStringLiteral("Cancel"), "btnCancel", this);
  select->setDefault(true);
  connect(select, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double-click selects and closes, like Select.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(hint);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(300, 320);
}

std::string TfChooseCurrency::Chosen() const {
  return list_->currentItem() ? ToStdString(list_->currentItem()->text()) : std::string();
}

std::optional<std::string> TfChooseCurrency::Choose(const std::vector<std::string>& codes,
                                                    QWidget* parent) {
  TfChooseCurrency dialog(codes, parent);
  // Cancel and an empty choice both come back as nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen().empty()) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace tolvek
