/*
 * Builds the parameter dialogs for the cash book statement, the cash receipts and payments
 * reports, and the cash journals. Each constructor presets its core model's period from the given
 * dates and lays out a grid of fields. Each BuildReport copies the widget values into the model
 * and returns the model's report. RegisterCashReportScreens binds each command name to a handler
 * that builds the matching dialog on the stack and runs it. It also registers the cheque report
 * commands.
 */
#include "ui/cashreports/CashReportDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/cashreports/CashReportSupport.h"
#include "ui/base/QtText.h"
#include "ui/cashreports/CashReportWidgets.h"
#include "ui/cashreports/ChequeReportDialogs.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

// ---- Cash Book Statement ----

TfPrCBFlow::TfPrCBFlow(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats()) {
  setObjectName(QStringLiteral("TfPrCBFlow"));
  setWindowTitle(QString::fromLatin1(CashBookStatementDialog::kCaption));
  // A null date keeps the model's own default, so a preset only overrides the bounds it actually
  // carries.
  if (!from.IsNull()) model_.from = from;
  if (!to.IsNull()) model_.to = to;
  auto* grid = new QGridLayout(this);
  // Fills grid rows 0 to 2 with the register range, Daily/All Transaction and the two dates;
  // AddButtons then takes row 3.
  fields_ = AddRegisterPeriod(grid, "Cash/Bank Book", "mBank", model_.from, model_.to, session, this);
  AddButtons(grid, 3, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // "Print" also needs the first register.
  auto* print = findChild<QPushButton*>(QStringLiteral("btnPrint"));
  // Drops every connection from the button to this dialog, including the base handler, so the
  // click runs btnPrintClick only once, through the lambda below.
  print->disconnect(this);
  connect(print, &QPushButton::clicked, this, [this] {
    // The flag is raised only around a print, so a BuildReport reached from it runs CheckPrint,
    // and a preview does not.
    printing_ = true;
    btnPrintClick();
    printing_ = false;
  });
  ApplySessionFormDefaults(this, session);
  resize(480, 190);
}

Report TfPrCBFlow::BuildReport() {
  model_.bank_from = ChosenCode(fields_.bank1);
  model_.bank_to = ChosenCode(fields_.bank2);
  model_.daily = fields_.daily->isChecked();
  model_.from = fields_.date1->Value();
  model_.to = fields_.date2->Value();
  if (printing_) model_.CheckPrint();
  return model_.BuildReport();
}

// ---- Cash Receipts / Cash Payments ----

TfPrCBVoucher::TfPrCBVoucher(Session& session, Prompter& prompter, CashSide side, const Date& from, const Date& to,
                             QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats(), side) {
  const CashVoucherSide& s = model_.Side();
  setObjectName(QString::fromLatin1(s.dialog));
  setWindowTitle(QString::fromLatin1(s.caption));
  if (!from.IsNull()) model_.from = from;
  if (!to.IsNull()) model_.to = to;
  auto* grid = new QGridLayout(this);
  // Unlike the statement, this dialog names its first register chooser "mBank1".
  fields_ = AddRegisterPeriod(grid, "Cash Book", "mBank1", model_.from, model_.to, session, this);
  auto* show = new QGroupBox(QStringLiteral(" Show In "), this);
  show->setObjectName(QStringLiteral("gbShowIn"));
  auto* show_box = new QVBoxLayout(show);
  detail_ = ReportRadio("Detail", "rbDetail", show);
  summary_ = ReportRadio("Summary", "rbSummary", show);
  detail_->setChecked(true);
  show_box->addWidget(detail_);
  show_box->addWidget(summary_);
  auto* filter = new QGroupBox(QStringLiteral(" Filter By "), this);
  filter->setObjectName(QStringLiteral("gbFilter"));
  auto* filter_box = new QVBoxLayout(filter);
  // Object names of the Party, Other and All filter radios; their captions come from the side, so
  // receipts and payments can word them differently.
  const char* names[3] = {"rbParty", "rbOther", "rbAll"};
  for (int i = 0; i < 3; ++i) {
    filters_[i] = ReportRadio(s.filters[i], names[i], filter);
    filter_box->addWidget(filters_[i]);
  }
  // The All filter (index 2) is the default.
  filters_[2]->setChecked(true);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(show);
  boxes->addWidget(filter);
  grid->addLayout(boxes, 3, 0, 1, 4);
  AddButtons(grid, 4, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  ApplySessionFormDefaults(this, session);
  resize(480, 280);
}

Report TfPrCBVoucher::BuildReport() {
  model_.bank_from = ChosenCode(fields_.bank1);
  model_.bank_to = ChosenCode(fields_.bank2);
  model_.daily = fields_.daily->isChecked();
  model_.from = fields_.date1->Value();
  model_.to = fields_.date2->Value();
  model_.detail = detail_->isChecked();
  // The radios share the group box, so at most one is checked, and the filter becomes that radio's
  // index (0 party, 1 other, 2 all).
  for (int i = 0; i < 3; ++i)
    if (filters_[i]->isChecked()) model_.filter = i;
  return model_.BuildReport();
}

// ---- Cash journals ----

TfPrCbJournal::TfPrCbJournal(Session& session, Prompter& prompter, CashSide side, const Date& from, const Date& to,
                             QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent),
      model_(session.Ledger().Db(), session.Main().State(), session.Formats(), side) {
  setObjectName(QString::fromLatin1(model_.Side().dialog));
  setWindowTitle(QString::fromLatin1(model_.Side().caption));
  if (!from.IsNull()) model_.from = from;
  if (!to.IsNull()) model_.to = to;
  auto* grid = new QGridLayout(this);
  date1_ = ReportDate("Date1", model_.from, session, this);
  date2_ = ReportDate("Date2", model_.to, session, this);
  // Both the row caption and the window texts come from the side, so one class serves both
  // journals.
  AddRangeRow(grid, 0, model_.Side().date_label, "lblDate", date1_, date2_, this);
  AddButtons(grid, 1, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  ApplySessionFormDefaults(this, session);
  resize(440, 110);
}

Report TfPrCbJournal::BuildReport() {
  model_.from = date1_->Value();
  model_.to = date2_->Value();
  return model_.BuildReport();
}

// ---- commands ----

void RegisterCashReportScreens(TfMain& window, Session& session, Prompter& prompter) {
  // The handlers capture the window, session and prompter by reference, so those objects must
  // outlive every registered command.
  window.RegisterReport("CetakArusKasBank1", [&window, &session, &prompter](const ReportPreset& preset) {
    TfPrCBFlow dialog(session, prompter, preset.period_start, preset.period_end, &window);
    dialog.ExecChecked();
  });
  // Each pair maps a command name to the cash side its dialog opens on.
  for (const auto& [command, side] : {std::pair{"PenerimaanKasBank1", CashSide::Receipts},
                                      std::pair{"PengeluaranKasBank1", CashSide::Payments}}) {
    // `side = side` copies the structured binding into the lambda, since a C++17 lambda cannot
    // capture a structured binding by name.
    window.RegisterReport(command, [&window, &session, &prompter, side = side](const ReportPreset& preset) {
      TfPrCBVoucher dialog(session, prompter, side, preset.period_start, preset.period_end, &window);
      dialog.ExecChecked();
    });
  }
  for (const auto& [command, side] : {std::pair{"CashReceiptsJournal1", CashSide::Receipts},
                                      std::pair{"CashDisbJurnals1", CashSide::Payments}}) {
    window.RegisterReport(command, [&window, &session, &prompter, side = side](const ReportPreset& preset) {
      TfPrCbJournal dialog(session, prompter, side, preset.period_start, preset.period_end, &window);
      dialog.ExecChecked();
    });
  }
  // The cheque report commands are registered through this same call.
  RegisterChequeReportScreens(window, session, prompter);
}

}  // namespace tolvek
