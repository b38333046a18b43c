/*
 * Builds the parameter dialogs for the received and issued cheque reports and for the deposited
 * cheques report. TfPrGiro lays out a different set of rows for each cheque kind and takes its
 * captions, type choices and sort choices from the model's side. Optional rows leave their
 * pointers null, and BuildReport then skips them. TfPrGiroCair offers two date ranges, and only
 * the chosen one is editable. RegisterChequeReportScreens binds the command names to handlers that
 * run these dialogs.
 */
#include "ui/cashreports/ChequeReportDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/cashreports/CashReportSupport.h"
#include "ui/base/QtText.h"
#include "ui/cashreports/CashReportWidgets.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

namespace {

// The banks offered: the registers a received cheque is deposited to, or the drawee banks
// written on issued cheques.
std::vector<std::string> BankCodes(Connection& db, ChequeKind kind) {
  std::vector<std::string> codes;
  if (kind == ChequeKind::Received) {
    for (const RegisterChoice& r : CashRegisters(db)) codes.push_back(r.id);
  } else {
    // Nulls and empty strings are left out by ifnull(...)<>'', and each drawee bank appears once,
    // in name order.
    for (Row r : db.Query("select distinct bankgiro from giroout where ifnull(bankgiro,'')<>'' order by bankgiro"))
      codes.push_back(r.Text("bankgiro"));
  }
  return codes;
}

}  // namespace

// ---- Received / Issued Cheques ----

TfPrGiro::DateRange TfPrGiro::AddDates(QGridLayout* grid, int row, const char* caption, const char* name,
                                       const Date& from, const Date& to) {
  // Names derive from `name`: "mTgl" gives editors "mTgl1" and "mTgl2" and the label "lblmTgl".
  const std::string base = name;
  DateRange range{ReportDate((base + "1").c_str(), from, session_, this),
                  ReportDate((base + "2").c_str(), to, session_, this)};
  AddRangeRow(grid, row, caption, ("lbl" + base).c_str(), range.from, range.to, this);
  return range;
}

TfPrGiro::TfPrGiro(Session& session, Prompter& prompter, ChequeKind kind, const Date& from, const Date& to,
                   QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats(), kind) {
  const ChequeSide& side = model_.Side();
  const bool received = kind == ChequeKind::Received;
  setObjectName(QString::fromLatin1(side.dialog));
  setWindowTitle(QString::fromLatin1(side.caption));
  auto* grid = new QGridLayout(this);
  int row = 0;
  // `row` is captured by reference and advanced on each call, so the rows that follow land below
  // whichever text ranges were added.
  auto text_range = [&](const char* caption, const char* a, const char* b, QLineEdit*& first, QLineEdit*& second) {
    first = new QLineEdit(this);
    first->setObjectName(QString::fromLatin1(a));
    second = new QLineEdit(this);
    second->setObjectName(QString::fromLatin1(b));
    // The label is named from the first field, for example "mGiro1" gives "lblmGiro1".
    AddRangeRow(grid, row++, caption, (std::string("lbl") + a).c_str(), first, second, this);
  };
  // Only received cheques get a number range; for issued cheques number1_ and number2_ stay null,
  // which BuildReport checks.
  if (received) text_range("Cheque No.", "mGiro1", "mGiro2", number1_, number2_);
  text_range(received ? "Cheque Owner" : "Pay To", received ? "mCust1" : "mSupp1", received ? "mCust2" : "mSupp2",
             party1_, party2_);
  const std::vector<std::string> banks = BankCodes(Db(), kind);
  bank1_ = CodeChooser("mBank1", banks, this);
  bank2_ = CodeChooser("mBank2", banks, this);
  // Row layout: received cheques use rows 0 to 5 for fields, then the boxes and buttons; issued
  // cheques have no number or deposit rows and use rows 0 to 3.
  AddRangeRow(grid, row++, received ? "Deposit Bank" : "Drawee Bank", "lblBank", bank1_, bank2_, this);
  dates_ = AddDates(grid, row++, received ? "Receive Date" : "Issued Date", "mTgl", from, to);
  due_ = AddDates(grid, row++, "DueDate", "mJatuh", from, to);
  // A filled deposit range would leave out every cheque not yet deposited: it starts empty.
  if (received) deposit_ = AddDates(grid, row++, "Deposit Date", "mSetor", Date(), Date());

  auto* types = new QGroupBox(QStringLiteral("Cheque Type"), this);
  types->setObjectName(QStringLiteral("gbType"));
  auto* types_box = new QVBoxLayout(types);
  all_ = ReportCheck("All Cheque", "cbAll", types);
  all_->setChecked(true);
  types_box->addWidget(all_);
  for (size_t i = 0; i < side.types.size(); ++i) {
    // The check boxes are named cbType1, cbType2 and so on, in the side's order of types.
    types_.push_back(ReportCheck(side.types[i].choice, ("cbType" + std::to_string(i + 1)).c_str(), types));
    types_box->addWidget(types_.back());
  }
  auto* sorts = new QGroupBox(QStringLiteral("Print By"), this);
  sorts->setObjectName(QStringLiteral("gbPrintBy"));
  auto* sorts_box = new QVBoxLayout(sorts);
  for (size_t i = 0; i < side.sorts.size(); ++i) {
    sorts_.push_back(ReportRadio(side.sorts[i].choice, ("rbSort" + std::to_string(i + 1)).c_str(), sorts));
    sorts_box->addWidget(sorts_.back());
  }
  // The first of the side's sort choices is the default.
  sorts_.front()->setChecked(true);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(types);
  boxes->addWidget(sorts);
  grid->addLayout(boxes, row++, 0, 1, 4);
  AddButtons(grid, row, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // "All Cheque" is ticked before this connect, so the explicit call below applies its initial
  // effect of ticking and disabling every type.
  connect(all_, &QCheckBox::toggled, this, &TfPrGiro::AllTypesChanged);
  AllTypesChanged();
  ApplySessionFormDefaults(this, session);
  resize(520, received ? 420 : 360);
}

void TfPrGiro::AllTypesChanged() {
  for (QCheckBox* type : types_) {
    // Unticking "All" re-enables the types but leaves them ticked; the user then clears the ones
    // not wanted.
    if (all_->isChecked()) type->setChecked(true);
    type->setEnabled(!all_->isChecked());
  }
}

Report TfPrGiro::BuildReport() {
  // Issued cheques have no number fields, so the model's number range is then left as it was.
  if (number1_) model_.number = {ToStdString(number1_->text()), ToStdString(number2_->text())};
  model_.party = {ToStdString(party1_->text()), ToStdString(party2_->text())};
  model_.bank = {ChosenCode(bank1_), ChosenCode(bank2_)};
  model_.date_from = dates_.from->Value();
  model_.date_to = dates_.to->Value();
  model_.due_from = due_.from->Value();
  model_.due_to = due_.to->Value();
  // deposit_ was value-initialised, so its editors are null unless the received-cheque deposit row
  // was added.
  if (deposit_.from) {
    model_.deposit_from = deposit_.from->Value();
    model_.deposit_to = deposit_.to->Value();
  }
  model_.all_types = all_->isChecked();
  // Each type's tick is copied even while "All" is set; all_types carries that choice separately.
  for (size_t i = 0; i < types_.size(); ++i) model_.types[i] = types_[i]->isChecked();
  for (size_t i = 0; i < sorts_.size(); ++i)
    if (sorts_[i]->isChecked()) model_.sort = static_cast<int>(i);
  return model_.BuildReport();
}

// ---- Deposited Cheques ----

TfPrGiroCair::TfPrGiroCair(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrGiroCair"));
  setWindowTitle(QString::fromLatin1(DepositedChequesDialog::kCaption));
  // A missing bound falls back to the session's period, and both ranges start from the same dates.
  const Date first = from.IsNull() ? session.Main().State().period_start : from;
  const Date last = to.IsNull() ? session.Main().State().period_end : to;
  auto* grid = new QGridLayout(this);
  by_cair_ = ReportRadio("Bank Processing Date", "rbTglCair", this);
  grid->addWidget(by_cair_, 0, 0, 1, 4);
  cair1_ = ReportDate("mTglCair1", first, session, this);
  cair2_ = ReportDate("mTglCair2", last, session, this);
  // The ranges have empty captions; the radio on the row above each one labels it.
  AddRangeRow(grid, 1, "", "lblTglCair", cair1_, cair2_, this);
  by_due_ = ReportRadio("DueDate", "rbTglJth", this);
  grid->addWidget(by_due_, 2, 0, 1, 4);
  due1_ = ReportDate("mTglJth1", first, session, this);
  due2_ = ReportDate("mTglJth2", last, session, this);
  AddRangeRow(grid, 3, "", "lblTglJth", due1_, due2_, this);
  // by_cair_ and by_due_ share this dialog as parent, so they are mutually exclusive. Checking
  // by_due_ unchecks by_cair_ and emits its toggled signal, which is why only by_cair_ is
  // connected.
  by_cair_->setChecked(true);
  auto* print_by = new QGroupBox(QStringLiteral("Print By"), this);
  print_by->setObjectName(QStringLiteral("gbPrintBy"));
  auto* box = new QHBoxLayout(print_by);
  // These three radios sit in their own group box, apart from the two range radios.
  const char* choices[3] = {"All Cheques", "Received Cheques", "Issued Cheques"};
  const char* names[3] = {"rbAll", "rbReceived", "rbIssued"};
  for (int i = 0; i < 3; ++i) {
    print_by_[i] = ReportRadio(choices[i], names[i], print_by);
    box->addWidget(print_by_[i]);
  }
  print_by_[0]->setChecked(true);
  grid->addWidget(print_by, 4, 0, 1, 4);
  AddButtons(grid, 5, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  connect(by_cair_, &QRadioButton::toggled, this, &TfPrGiroCair::RangeChanged);
  // The check above happened before the connect, so this call sets the initial enabled state by
  // hand.
  RangeChanged();
  ApplySessionFormDefaults(this, session);
  resize(480, 260);
}

void TfPrGiroCair::RangeChanged() {
  const bool cair = by_cair_->isChecked();
  cair1_->setEnabled(cair);
  cair2_->setEnabled(cair);
  due1_->setEnabled(!cair);
  due2_->setEnabled(!cair);
}

Report TfPrGiroCair::BuildReport() {
  model_.by_processing_date = by_cair_->isChecked();
  // Both ranges are always passed on; by_processing_date tells the model which one applies.
  model_.cair_from = cair1_->Value();
  model_.cair_to = cair2_->Value();
  model_.due_from = due1_->Value();
  model_.due_to = due2_->Value();
  const DepositedChoice choices[3] = {DepositedChoice::All, DepositedChoice::Received, DepositedChoice::Issued};
  for (int i = 0; i < 3; ++i)
    if (print_by_[i]->isChecked()) model_.print_by = choices[i];
  return model_.BuildReport();
}

// ---- commands ----

void RegisterChequeReportScreens(TfMain& window, Session& session, Prompter& prompter) {
  for (const auto& [command, kind] :
       {std::pair{"GiroTerima1", ChequeKind::Received}, std::pair{"GiroTerbit1", ChequeKind::Issued}}) {
    // `kind = kind` copies the structured binding, which a C++17 lambda cannot capture by name.
    window.RegisterReport(command, [&window, &session, &prompter, kind = kind](const ReportPreset& preset) {
      TfPrGiro dialog(session, prompter, kind, preset.period_start, preset.period_end, &window);
      dialog.ExecChecked();
    });
  }
  window.RegisterReport("GiroCair1", [&window, &session, &prompter](const ReportPreset& preset) {
    TfPrGiroCair dialog(session, prompter, preset.period_start, preset.period_end, &window);
    dialog.ExecChecked();
  });
}

}  // namespace tolvek
