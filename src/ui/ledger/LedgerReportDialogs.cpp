/*
 * Builds the three ledger report parameter dialogs on a shared base that lays out upper-case
 * account code fields and a Preview, Print and Cancel row. Each button click first asks the
 * subclass for a paged report and falls back to its whole report, which is then kept as the last
 * report; a paged run clears that stored report instead. Subclasses copy their field values into
 * their core model inside BuildReport, so the model sees the fields only when a report is built,
 * and for the trial balance also when "From" is left. Both actions run inside the dialog's Guard.
 */
#include "ui/ledger/LedgerReportDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/forms/FieldEditors.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/QtText.h"
#include "ui/report/ReportPreview.h"
#include "ui/ledger/AccountPickerDialog.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// The most characters each account code field accepts, applied through setMaxLength.
constexpr int kAccountCodeLength = 30;

// The account picker on a code field: the chosen code replaces the field's text.
bool PickInto(Connection& db, QLineEdit* field, QWidget* parent) {
  // The field's current text is the picker's starting code. An empty optional leaves the field as
  // it was and returns false.
  const std::optional<std::string> chosen = TfGLACCLookUp::Choose(db, ToStdString(field->text()), parent);
  if (!chosen) return false;
  field->setText(ToQString(*chosen));
  return true;
}

}  // namespace

// ---- shared ----

TfLedgerReportDialog::TfLedgerReportDialog(Session& session, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), session_(session), prompter_(prompter) {}

// The caption goes in column 0 and the field in column 1 of `row`. The label is the field's buddy,
// so its mnemonic moves focus to the field. Both widgets are parented to the dialog.
QLineEdit* TfLedgerReportDialog::AddCodeField(QGridLayout* grid, int row, const char* caption,
                                              const char* label_name, const char* name) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QString::fromLatin1(name));
  field->setMaxLength(kAccountCodeLength);
  ForceUpperCase(field);
  QLabel* label = NamedLabel(QString::fromLatin1(caption), label_name, this);
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  return field;
}

// Row `row` becomes a 12-pixel gap, and the buttons go in `row + 1`, spanning the columns the grid
// has at call time, so this must run after the other rows are filled. Example: TfPrNSaldo calls it
// with row 3 after using columns 0 to 2, so the buttons sit in row 4 across three columns. Cancel
// is always last.
void TfLedgerReportDialog::AddButtons(QGridLayout* grid, int row, bool print_first) {
  QPushButton* preview = NamedButton(tr("Preview"), "btnPreview", this);
  QPushButton* print = NamedButton(tr("Print"), "btnPrint", this);
  QPushButton* cancel = NamedButton(tr("Cancel"), "btnCancel", this);
  connect(preview, &QPushButton::clicked, this, &TfLedgerReportDialog::btnPreviewClick);
  connect(print, &QPushButton::clicked, this, &TfLedgerReportDialog::btnPrintClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  if (print_first) {
    buttons->addWidget(print);
    buttons->addWidget(preview);
  } else {
    buttons->addWidget(preview);
    buttons->addWidget(print);
  }
  buttons->addWidget(cancel);
  grid->setRowMinimumHeight(row, 12);
  grid->addLayout(buttons, row + 1, 0, 1, grid->columnCount());
}

void TfLedgerReportDialog::btnPreviewClick() {
  Guard([this] {
    // A paged report wins. The stored whole report is dropped so LastReport does not describe an
    // earlier run, and the row count returned by the paged preview is kept.
    if (std::optional<PagedReport> paged = BuildPagedReport()) {
      last_.reset();
      last_paged_rows_ = ShowPagedReportPreview(std::move(*paged), prompter_, this);
      return;
    }
    // The whole report is stored first and previewed from `last_`, so LastReport holds what was
    // shown.
    last_ = BuildReport();
    ShowReportPreview(*last_, prompter_, this);
  });
}

// Same choice as preview. The paged branch does not touch `last_paged_rows_`, so LastPagedRows
// still holds the value of the last paged preview.
void TfLedgerReportDialog::btnPrintClick() {
  Guard([this] {
    if (std::optional<PagedReport> paged = BuildPagedReport()) {
      last_.reset();
      // The progress object lives only for this send.
      QtProgress progress(this);
      SendPagedReportToPrinter(std::move(*paged), session_.Main().State().app_folder, prompter_, &progress);
      return;
    }
    last_ = BuildReport();
    QtProgress progress(this);
    SendReportToPrinter(*last_, session_.Main().State().app_folder, prompter_, &progress);
  });
}

// ---- Trial Balance ----

TfPrNSaldo::TfPrNSaldo(Session& session, Prompter& prompter, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  // From and To go in rows 0 and 1 with a picker button each in column 2. The period combo spans
  // columns 1 and 2 in row 2, and the buttons follow in rows 3 and 4. Column 1 takes the spare
  // width.
  setObjectName(QStringLiteral("TfPrNSaldo"));
  setWindowTitle(QString::fromLatin1(TrialBalanceDialog::kCaption));
  auto* grid = new QGridLayout(this);
  from_ = AddCodeField(grid, 0, "From Account", "lblFromAcc", "mFromAcc");
  to_ = AddCodeField(grid, 1, "To", "lblToAcc", "mToAcc");
  QPushButton* pick_from = NamedButton(QStringLiteral("..."), "btnFromAcc", this);
  QPushButton* pick_to = NamedButton(QStringLiteral("..."), "btnToAcc", this);
  for (QPushButton* pick : {pick_from, pick_to}) pick->setFixedWidth(32);
  grid->addWidget(pick_from, 0, 2);
  grid->addWidget(pick_to, 1, 2);
  period_ = new QComboBox(this);
  period_->setObjectName(QStringLiteral("cbPeriod"));
  // The combo lists the model's period items in order and starts at the model's index, so combo
  // indexes and model indexes agree.
  for (const std::string& item : model_.PeriodItems()) period_->addItem(ToQString(item));
  period_->setCurrentIndex(model_.PeriodIndex());
  grid->addWidget(NamedLabel(tr("Period"), "lblPeriod", this), 2, 0);
  grid->addWidget(period_, 2, 1, 1, 2);
  AddButtons(grid, 3, false);
  grid->setColumnStretch(1, 1);
  // Only From reacts when editing finishes; To reaches the model when From is left or a report is
  // built.
  connect(from_, &QLineEdit::editingFinished, this, &TfPrNSaldo::FromAccountLeft);
  connect(pick_from, &QPushButton::clicked, this, &TfPrNSaldo::btnFromAccClick);
  connect(pick_to, &QPushButton::clicked, this, &TfPrNSaldo::btnToAccClick);
  ApplySessionFormDefaults(this, session);
  resize(420, 180);
}

// To goes to the model first so SetFromAccount works against the current To. The model's To, which
// setting From may change, is then written back into the field.
void TfPrNSaldo::FromAccountLeft() {
  model_.SetToAccount(ToStdString(to_->text()));
  model_.SetFromAccount(ToStdString(from_->text()));
  to_->setText(ToQString(model_.ToAccount()));
}

void TfPrNSaldo::btnFromAccClick() {
  Guard([this] {
    // A picked From goes the same way as leaving the field, so To is adjusted too. A cancelled
    // pick changes nothing.
    if (PickInto(Db(), from_, this)) FromAccountLeft();
  });
}

void TfPrNSaldo::btnToAccClick() {
  // Picking To only fills the field; the model gets it through FromAccountLeft.
  Guard([this] { PickInto(Db(), to_, this); });
}

Report TfPrNSaldo::BuildReport() {
  // Reapplies both codes, since editingFinished may not have fired for the last text typed, then
  // the period, before building.
  FromAccountLeft();
  model_.SetPeriodIndex(period_->currentIndex());
  return model_.BuildReport();
}

// ---- Account List ----

TfPrAcc::TfPrAcc(Session& session, Prompter& prompter, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  // Rows 0 and 1 hold the codes and row 2 the List/Balance radio pair in column 1. The model's
  // current form decides which radio starts checked.
  setObjectName(QStringLiteral("TfPrAcc"));
  setWindowTitle(QString::fromLatin1(AccountListDialog::kCaption));
  auto* grid = new QGridLayout(this);
  from_ = AddCodeField(grid, 0, "From Account No.", "lblFromAcc", "mFromAcc");
  to_ = AddCodeField(grid, 1, "To", "lblToAcc", "mToAcc");
  list_ = new QRadioButton(QString::fromLatin1(AccountListDialog::kForms[0]), this);
  list_->setObjectName(QStringLiteral("rbList"));
  balance_ = new QRadioButton(QString::fromLatin1(AccountListDialog::kForms[1]), this);
  balance_->setObjectName(QStringLiteral("rbBalance"));
  (model_.form == AccountListForm::List ? list_ : balance_)->setChecked(true);
  auto* forms = new QHBoxLayout;
  forms->addWidget(list_);
  forms->addWidget(balance_);
  forms->addStretch();
  grid->addLayout(forms, 2, 1);
  AddButtons(grid, 3, false);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(400, 170);
}

Report TfPrAcc::BuildReport() {
  model_.from = ToStdString(from_->text());
  model_.to = ToStdString(to_->text());
  // Anything other than Balance checked maps to List.
  model_.form = balance_->isChecked() ? AccountListForm::Balance : AccountListForm::List;
  return model_.BuildReport();
}

// ---- Cash Book Balance ----

TfPrSaldo::TfPrSaldo(Session& session, Prompter& prompter, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  // The same two code fields without pickers. The buttons go in rows 2 and 3, with Print placed
  // before Preview.
  setObjectName(QStringLiteral("TfPrSaldo"));
  setWindowTitle(QString::fromLatin1(CashBalanceDialog::kCaption));
  auto* grid = new QGridLayout(this);
  from_ = AddCodeField(grid, 0, "Cash/Bank Book", "lblFromAcc", "mFromAcc");
  to_ = AddCodeField(grid, 1, "To", "lblToAcc", "mToAcc");
  AddButtons(grid, 2, true);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(400, 140);
}

Report TfPrSaldo::BuildReport() {
  // The codes are passed as typed, with no From/To adjustment.
  model_.from = ToStdString(from_->text());
  model_.to = ToStdString(to_->text());
  return model_.BuildReport();
}

}  // namespace tolvek
