/*
 * Builds the fund transfer entry screen on the shared entry frame. TfShortCutCB owns its
 * FundTransfer model and lays out the voucher number fields, the transfer date, and two register
 * drop-downs with their name, currency and amount fields. Each widget's object name is the model's
 * field name, which is how the tab order and FocusFirstField find them. Each time a record is
 * shown, RecordShown picks which number fields are visible, refills both drop-downs and makes the
 * frame read-only for locked transfers. RegisterCombo reads the register list again before every
 * popup, so registers added elsewhere appear without reopening the screen.
 */
#include "ui/cash/FundTransferWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <vector>

#include "ui/base/QtText.h"
#include "ui/cash/TransferPrintHook.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/ledger/LockNoteLabel.h"

namespace tolvek {

namespace {

// A width or maximum length of zero or less leaves Qt's default in place; for example,
// Line(kNumber2, body, 180, 0) fixes the width but keeps the default maximum length.
QLineEdit* Line(const char* name, QWidget* parent, int width, int max_length) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  if (width > 0) edit->setFixedWidth(width);
  if (max_length > 0) edit->setMaxLength(max_length);
  return edit;
}

// Amount fields are right-aligned and fixed at 170 pixels so the figures on both sides line up.
DecimalEdit* Amount(const char* name, QWidget* parent) {
  auto* edit = new DecimalEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(170);
  return edit;
}

}  // namespace

RegisterCombo::RegisterCombo(std::function<std::vector<CashRegister>()> registers, QWidget* parent)
    : QComboBox(parent), registers_(std::move(registers)) {
  // The list shows each register's name beside its code; the box shows the code.
  setModel(new QStandardItemModel(0, 2, this));
  auto* list = new QTreeView(this);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setAllColumnsShowFocus(true);
  // The view is set after the two-column model, because setView hands the view the model and
  // column 0's header section exists only from then on.
  setView(list);  // gives the view the two-column model, so its sections exist from here
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  Fill();
}

void RegisterCombo::Fill() {
  // Signals are blocked so that clearing and refilling do not report a change of register to the
  // bound field.
  const QSignalBlocker blocker(this);
  const QString chosen = currentText();
  clear();
  // The first item is blank, so having no register chosen is always possible.
  addItem(QString());
  try {
    // The cast holds because the constructor gave the box a QStandardItemModel.
    auto* rows = static_cast<QStandardItemModel*>(model());
    for (const CashRegister& r : registers_())
      rows->appendRow({new QStandardItem(ToQString(r.id)), new QStandardItem(ToQString(r.name))});
  } catch (const std::exception&) {
    // The list stays as far as it was read; the save checks the registers again.
  }
  // findText returns -1 when the earlier code is no longer listed, so std::max falls back to the
  // blank item at index 0.
  setCurrentIndex(std::max(0, findText(chosen)));
}

void RegisterCombo::showPopup() {
  Fill();
  QComboBox::showPopup();
}

// The read-only state of the main state is passed into the entry rights together with the user's
// rights for the fund transfer module.
TfShortCutCB::TfShortCutCB(Session& session, Prompter& prompter, QWidget* parent)
    : TfShortCutCB(std::make_unique<FundTransfer>(session.Ledger(), session.Main().State(),
                                                  session.Formats().short_date_format),
                   session, prompter,
                   EntryRights::For(session.Users(), cash_module::kFundTransfer, session.Main().State().ReadOnly()),
                   parent) {}

TfShortCutCB::TfShortCutCB(std::unique_ptr<FundTransfer> model, Session& session, Prompter& prompter,
                           EntryRights rights, QWidget* parent)
    : TfEntryFrame(*model, prompter, rights, &session.Ledger().Db(), session.Formats(), parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter),
      rights_(rights),
      date_format_(session.Formats().short_date_format) {
  setObjectName(QStringLiteral("TfShortCutCB"));
  setWindowTitle(QString::fromLatin1(FundTransfer::kCaption));
  BuildBody();
  BuildMenus();
  // recordChanged is connected before the fields are bound, so RecordShown follows every record
  // the frame shows from then on.
  connect(this, &TfEntryFrame::recordChanged, this, &TfShortCutCB::RecordShown);
  BindFields();
  ApplySessionFormDefaults(this, session);
  Refresh();
  RecordShown();
  resize(760, 460);
}

void TfShortCutCB::BuildBody() {
  using namespace transfer_field;
  QWidget* body = Body();
  // The lambda calls the model each time, so both drop-downs read the current registers at every
  // Fill rather than a copy taken here.
  auto registers = [this] { return model_->Registers(); };
  number_ = Line(kNumber, body, 180, 40);
  prefix_ = Line(kPrefix, body, 70, 10);
  number2_ = Line(kNumber2, body, 180, 0);
  auto* date = new DateEditor(QtDateFormat(date_format_), body);
  date->setObjectName(QString::fromLatin1(kDate));
  from_ = new RegisterCombo(registers, body);
  from_->setObjectName(QString::fromLatin1(kFrom));
  to_ = new RegisterCombo(registers, body);
  to_->setObjectName(QString::fromLatin1(kTo));
  for (RegisterCombo* combo : {from_, to_}) combo->setMinimumWidth(140);
  locked_ = NamedLabel({}, "lblLocked", body);

  auto* panel = new QGroupBox(QStringLiteral("Fund Transfer"), body);
  panel->setObjectName(QStringLiteral("pnlTransfer"));
  auto* numbers = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(number_), static_cast<QWidget*>(prefix_), static_cast<QWidget*>(number2_)})
    numbers->addWidget(w);
  numbers->addStretch();
  auto* top = new QGridLayout;
  top->addWidget(NamedLabel(QStringLiteral("Voucher No."), "lblNoBukti", body), 0, 0);
  top->addLayout(numbers, 0, 1);
  top->addWidget(NamedLabel(QStringLiteral("Transfer Date"), "lblTanggal", body), 1, 0);
  top->addWidget(date, 1, 1, Qt::AlignLeft);
  top->addWidget(locked_, 0, 2);

  // Builds one side's group: the register drop-down, its name line, its currency and its amount,
  // plus a fifth row only when extra_field is not null.
  auto side = [&](const QString& title, const char* group_name, RegisterCombo* combo, const char* name_field,
                  const char* currency_field, const char* amount_caption, const char* amount_field,
                  const char* extra_caption, const char* extra_field) {
    auto* group = new QGroupBox(title, body);
    group->setObjectName(QString::fromLatin1(group_name));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Bank Account"), group), 0, 0);
    grid->addWidget(combo, 0, 1);
    grid->addWidget(Line(name_field, group, 0, 0), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Currency"), group), 2, 0);
    grid->addWidget(Line(currency_field, group, 70, 0), 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QString::fromLatin1(amount_caption), group), 3, 0);
    grid->addWidget(Amount(amount_field, group), 3, 1, Qt::AlignLeft);
    if (extra_field != nullptr) {
      grid->addWidget(new QLabel(QString::fromLatin1(extra_caption), group), 4, 0);
      grid->addWidget(Amount(extra_field, group), 4, 1, Qt::AlignLeft);
    }
    return group;
  };
  auto* sides = new QHBoxLayout;
  // Only the "from" side carries the currency rate; the "to" side passes null for its extra row.
  sides->addWidget(side(QStringLiteral(" Transfer From "), "grpFrom", from_, kFromName, kFromCurrency,
                        "Transfer Amount", kAmount, "Currency Rate", kRate));
  sides->addWidget(side(QStringLiteral("Transfer To"), "grpTo", to_, kToName, kToCurrency, "Receive Amount",
                        kReceive, nullptr, nullptr));
  auto* description = Line(kDescription, body, 0, 200);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(NamedLabel(QStringLiteral("Description"), "lblDescription", body));
  bottom->addWidget(description, 1);

  auto* panel_layout = new QVBoxLayout(panel);
  panel_layout->addLayout(top);
  panel_layout->addLayout(sides);
  panel_layout->addLayout(bottom);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(panel);
  layout->addWidget(NewLockNoteLabel(body));
  layout->addStretch();

  // Tab follows the form: the number and date, each side's register and its figures, then
  // the description (the registers were made before the figures beside them).
  const std::vector<QWidget*> order = {number_, prefix_, date, from_, body->findChild<QWidget*>(kAmount),
                                       body->findChild<QWidget*>(kRate), to_,
                                       body->findChild<QWidget*>(kReceive), description};
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TfShortCutCB::BuildMenus() {
  QMenu* templates = MenuBar()->addMenu(QStringLiteral("Template"));
  templates->setObjectName(QStringLiteral("mnuTemplate"));
  QAction* setup = templates->addAction(QStringLiteral("Print Template"));
  setup->setObjectName(QStringLiteral("mnuPrintTemplate"));
  print_menu_ = MenuBar()->addMenu(QStringLiteral("Print"));
  print_menu_->setObjectName(QStringLiteral("mnuPrint"));
  ConnectTransferPrintCommands(
      setup, print_menu_, this, session_, prompter_,
      [this]() -> std::optional<int64_t> {
        // Only a saved transfer with a numeric key can be printed; a new record or a code key
        // gives no number.
        const std::optional<RecordKey> key = model_->CurrentKey();
        if (!key || !key->IsNumber()) return std::nullopt;
        return key->Number();
      },
      false, nullptr);
}

void TfShortCutCB::RecordShown() {
  // The prefix and second number fields replace the single number field only for a new record
  // whose numbering uses a prefix.
  const bool prefixed = model_->ShowsPrefix() && model_->Mode() == EntryMode::New;
  number_->setVisible(!prefixed);
  prefix_->setVisible(prefixed);
  number2_->setVisible(prefixed);
  number_->setReadOnly(!model_->NumberEditable());
  // Both lists are refilled so the registers of the record now shown are present and selectable.
  from_->Fill();
  to_->Fill();
  // A locked transfer is shown read-only: nothing to save or delete.
  EntryRights rights = rights_;
  // Any lock note also makes the screen read-only, even when the model does not report the record
  // as locked.
  rights.read_only = rights_.read_only || model_->Locked() || !model_->LockNote().empty();
  ShowLockNote(Body()->findChild<QLabel*>(QStringLiteral("lblLockNote")), model_->LockNote());
  Screen().SetRights(rights);
  locked_->setText(model_->Locked() ? QStringLiteral("Locked") : QString());
  Refresh();
}

void TfShortCutCB::FocusFirstField() {
  // The model names its focus field, which matches a widget's object name; if no widget has that
  // name, focus stays where it was.
  const std::string field = model_->FocusField();
  if (auto* widget = findChild<QWidget*>(ToQString(field))) widget->setFocus();
}

}  // namespace tolvek
