/*
 * Provides the Qt dialogs that collect the choices for ledger statement reports and hand them to
 * the model objects that build the Report. TfStatementDialog holds a reference to a model supplied
 * by its subclass and fills the period and forms combos from it; TfPrLR and TfPrNeraca pass their
 * own model_ member. Each dialog copies its widgets into its model only in TakeChoices or
 * TakeFields, which run first in BuildReport and BuildPagedReport. RegisterStatementScreens binds
 * command names on the main window to functions that open one of these dialogs with ExecChecked.
 */
#include "ui/statements/StatementDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/formats/NumberFormats.h"
#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountPickerDialog.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

namespace {

QComboBox* NamedCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  return combo;
}

// The caption is taken as Latin-1 text and is not passed through tr.
QRadioButton* NamedRadio(const char* caption, const char* name, QWidget* parent) {
  auto* radio = new QRadioButton(QString::fromLatin1(caption), parent);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

// Puts the label at `column` and the editor one column to its right. The label's object name is
// "lbl" plus the editor's name, so dtFrom gets lbldtFrom. The editor starts at `value` and uses
// the session's short date format.
DateEditor* AddDate(QGridLayout* grid, int row, int column, const char* caption, const char* name,
                    const Date& value, Session& session, QWidget* parent) {
  auto* editor = new DateEditor(QtDateFormat(session.Formats().short_date_format), parent);
  editor->setObjectName(QString::fromLatin1(name));
  editor->SetValue(value);
  grid->addWidget(NamedLabel(QString::fromLatin1(caption), (std::string("lbl") + name).c_str(), parent), row,
                  column);
  grid->addWidget(editor, row, column + 1);
  return editor;
}

// The account picker beside a code field.
void AddPicker(QGridLayout* grid, int row, const char* name, QLineEdit* field, Connection& db, QWidget* parent) {
  QPushButton* pick = NamedButton(QStringLiteral("..."), name, parent);
  pick->setFixedWidth(32);
  grid->addWidget(pick, row, 2);
  // db is captured by reference and field and parent as pointers. Passing parent as the context
  // object drops the connection when parent is destroyed. A cancelled pick, an empty optional,
  // leaves the field's text unchanged.
  QObject::connect(pick, &QPushButton::clicked, parent, [&db, field, parent] {
    if (auto chosen = TfGLACCLookUp::Choose(db, ToStdString(field->text()), parent)) field->setText(ToQString(*chosen));
  });
}

}  // namespace

// ---- statements ----

TfStatementDialog::TfStatementDialog(Session& session, Prompter& prompter, StatementDialog& model, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent), statement_(model) {}

// Uses grid rows 0 and 1; subclasses place their own controls from row 2 on.
void TfStatementDialog::AddPeriodAndForms(QGridLayout* grid) {
  period_ = NamedCombo("cbPeriod", this);
  for (const std::string& item : statement_.PeriodItems()) period_->addItem(ToQString(item));
  forms_ = NamedCombo("cbForms", this);
  grid->addWidget(NamedLabel(tr("Select Period"), "lblPeriod", this), 0, 0);
  grid->addWidget(period_, 0, 1);
  grid->addWidget(NamedLabel(tr("Forms"), "lblForms", this), 1, 0);
  grid->addWidget(forms_, 1, 1);
  // The period items were added before the connect, so no signal reached PeriodChanged during
  // filling; it is run once here to fill the forms for the first period.
  PeriodChanged(0);
  connect(period_, &QComboBox::currentIndexChanged, this, &TfStatementDialog::PeriodChanged);
}

void TfStatementDialog::PeriodChanged(int index) {
  Guard([this, index] {
    // currentIndexChanged sends -1 when the combo is emptied, and that is mapped to the first
    // period.
    statement_.SetPeriodIndex(index < 0 ? 0 : index);
    forms_->clear();
    for (StatementForm form : statement_.Forms()) forms_->addItem(QString::fromLatin1(StatementFormName(form)));
    // The forms list always follows the period just chosen, and it is disabled whenever the model
    // says the choice does not apply.
    forms_->setEnabled(statement_.FormsEnabled());
  });
}

// The forms index is passed as it is, including -1 when forms_ is empty.
void TfStatementDialog::TakeChoices() {
  statement_.SetPeriodIndex(period_->currentIndex());
  statement_.SetFormIndex(forms_->currentIndex());
}

// Base classes are built first, so model_ is bound by reference before it is constructed. The
// shown base constructor only stores the reference, and it must not use the model before this body
// runs.
TfPrLR::TfPrLR(Session& session, Prompter& prompter, QWidget* parent)
    : TfStatementDialog(session, prompter, model_, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrLR"));
  setWindowTitle(QString::fromLatin1(ProfitLossDialog::kCaption));
  auto* grid = new QGridLayout(this);
  AddPeriodAndForms(grid);
  AddButtons(grid, 2, false);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(440, 150);
}

Report TfPrLR::BuildReport() {
  TakeChoices();
  return model_.BuildReport();
}

TfPrNeraca::TfPrNeraca(Session& session, Prompter& prompter, bool staffel, QWidget* parent)
    : TfStatementDialog(session, prompter, model_, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrNeraca"));
  setWindowTitle(QString::fromLatin1(BalanceSheetDialog::kCaption));
  auto* grid = new QGridLayout(this);
  AddPeriodAndForms(grid);
  // Both radios share the same parent, so Qt makes them mutually exclusive.
  staffel_ = NamedRadio("Staffel Form", "rbStaffel", this);
  scontro_ = NamedRadio("Scontro Form", "rbScontro", this);
  (staffel ? staffel_ : scontro_)->setChecked(true);
  auto* styles = new QHBoxLayout;
  styles->addWidget(staffel_);
  styles->addWidget(scontro_);
  styles->addStretch();
  grid->addLayout(styles, 2, 1);
  AddButtons(grid, 3, false);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(440, 170);
}

Report TfPrNeraca::BuildReport() {
  TakeChoices();
  // Read at build time, so a form switched in the dialog overrides the command's starting choice.
  model_.staffel = staffel_->isChecked();
  return model_.BuildReport();
}

// ---- General Ledger ----

TfPrBKBSR::TfPrBKBSR(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrBKBSR"));
  setWindowTitle(QString::fromLatin1(GeneralLedgerDialog::kCaption));
  // A null preset date leaves the model's own default in place.
  if (!from.IsNull()) model_.range.from = from;
  if (!to.IsNull()) model_.range.to = to;
  auto* grid = new QGridLayout(this);
  from_ = AddCodeField(grid, 0, "From Account", "lblFromAcc", "mFromAcc");
  to_ = AddCodeField(grid, 1, "To", "lblToAcc", "mToAcc");
  // The pickers go in column 2, on the same rows as their code fields.
  AddPicker(grid, 0, "btnFromAcc", from_, Db(), this);
  AddPicker(grid, 1, "btnToAcc", to_, Db(), this);
  date_from_ = AddDate(grid, 2, 0, "Journal Date", "dtFrom", model_.range.from, session, this);
  date_to_ = AddDate(grid, 3, 0, "To", "dtTo", model_.range.to, session, this);
  continuous_ = NamedRadio("Print Continously", "rbContinous", this);
  per_page_ = NamedRadio("Print 1 Account Per Page", "rbPerPage", this);
  // Printing runs continuously unless per_page_ is checked.
  continuous_->setChecked(true);
  auto* forms = new QHBoxLayout;
  forms->addWidget(continuous_);
  forms->addWidget(per_page_);
  forms->addStretch();
  // The radio row spans columns 1 and 2.
  grid->addLayout(forms, 4, 1, 1, 2);
  AddButtons(grid, 5, false);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(460, 230);
}

void TfPrBKBSR::TakeFields() {
  // The range is replaced as a whole: the two account codes first, then the two dates, in the
  // member order of the range's type.
  model_.range = {ToStdString(from_->text()), ToStdString(to_->text()), date_from_->Value(), date_to_->Value()};
  model_.one_account_per_page = per_page_->isChecked();
}

Report TfPrBKBSR::BuildReport() {
  TakeFields();
  return model_.BuildReport();
}

std::optional<PagedReport> TfPrBKBSR::BuildPagedReport() {
  TakeFields();
  return model_.BuildPagedReport();
}

// ---- Worksheet ----

TfPrLajur::TfPrLajur(Session& session, Prompter& prompter, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrLajur"));
  setWindowTitle(QString::fromLatin1(WorksheetDialog::kCaption));
  auto* grid = new QGridLayout(this);
  period_ = NamedCombo("cbPeriod", this);
  for (const std::string& item : model_.PeriodItems()) period_->addItem(ToQString(item));
  grid->addWidget(NamedLabel(tr("Period"), "lblPeriod", this), 0, 0);
  grid->addWidget(period_, 0, 1);
  AddButtons(grid, 1, false);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(420, 120);
}

Report TfPrLajur::BuildReport() {
  // The period is read only here, because this combo is not connected to any slot.
  model_.SetPeriodIndex(period_->currentIndex());
  return model_.BuildReport();
}

// ---- Journal ----

TfPrJournal::TfPrJournal(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrJournal"));
  setWindowTitle(QString::fromLatin1(JournalReportDialog::kCaption));
  if (!from.IsNull()) model_.from = from;
  if (!to.IsNull()) model_.to = to;
  auto* grid = new QGridLayout(this);
  date_from_ = AddDate(grid, 0, 0, "Journal Date", "dtFrom", model_.from, session, this);
  date_to_ = AddDate(grid, 1, 0, "To", "dtTo", model_.to, session, this);
  voucher_from_ = AddCodeField(grid, 2, "Voucher No.", "lblFromVoucher", "mFromVoucher");
  voucher_to_ = AddCodeField(grid, 3, "To", "lblToVoucher", "mToVoucher");
  book_ = NamedCombo("cbJournalBook", this);
  for (const JournalBookInfo& info : JournalBooks()) {
    QString choice = QString::fromLatin1(info.choice);
    // A doubled ampersand in a choice is shown as a single one, so "A && B" appears as "A & B".
    book_->addItem(choice.replace(QStringLiteral("&&"), QStringLiteral("&")));
  }
  book_->setCurrentIndex(book_->count() - 1);  // "All Journals"
  grid->addWidget(NamedLabel(tr("Journal Book"), "lblJournalBook", this), 4, 0);
  grid->addWidget(book_, 4, 1);
  AddButtons(grid, 5, false);
  grid->setColumnStretch(1, 1);
  ApplySessionFormDefaults(this, session);
  resize(440, 220);
}

void TfPrJournal::TakeFields() {
  model_.from = date_from_->Value();
  model_.to = date_to_->Value();
  model_.voucher_from = ToStdString(voucher_from_->text());
  model_.voucher_to = ToStdString(voucher_to_->text());
  // The combo's index selects the entry in JournalBooks(), so the two must keep the same order.
  model_.book = JournalBooks()[static_cast<size_t>(book_->currentIndex())].book;
}

Report TfPrJournal::BuildReport() {
  TakeFields();
  return model_.BuildReport();
}

std::optional<PagedReport> TfPrJournal::BuildPagedReport() {
  TakeFields();
  return model_.BuildPagedReport();
}

// ---- commands ----

void RegisterStatementScreens(TfMain& window, Session& session, Prompter& prompter) {
  // Captures window, session and prompter by reference, so they must outlive the registered
  // function. Each call builds a fresh dialog on the stack and runs it modally.
  window.RegisterReport("LabaRugi1", [&window, &session, &prompter](const ReportPreset&) {
    TfPrLR dialog(session, prompter, &window);
    dialog.ExecChecked();
  });
  // Two commands share TfPrNeraca and differ only in which form starts checked. staffel is copied
  // with an init-capture because the loop's binding ends with each pass.
  for (const auto& [command, staffel] : {std::pair{"BentukStaffel1", true}, std::pair{"BentukScontro1", false}}) {
    window.RegisterReport(command, [&window, &session, &prompter, staffel = staffel](const ReportPreset&) {
      TfPrNeraca dialog(session, prompter, staffel, &window);
      dialog.ExecChecked();
    });
  }
  // Only this command and JurnalTransaksi1 pass the preset's period dates on; the other commands
  // ignore the preset.
  window.RegisterReport("BukuBesar1", [&window, &session, &prompter](const ReportPreset& preset) {
    TfPrBKBSR dialog(session, prompter, preset.period_start, preset.period_end, &window);
    dialog.ExecChecked();
  });
  window.RegisterReport("NeracaLajur1", [&window, &session, &prompter](const ReportPreset&) {
    TfPrLajur dialog(session, prompter, &window);
    dialog.ExecChecked();
  });
  window.RegisterReport("JurnalTransaksi1", [&window, &session, &prompter](const ReportPreset& preset) {
    TfPrJournal dialog(session, prompter, preset.period_start, preset.period_end, &window);
    dialog.ExecChecked();
  });
}

}  // namespace tolvek
