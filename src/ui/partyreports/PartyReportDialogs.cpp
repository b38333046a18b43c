/*
 * Builds the parameter dialogs of the receivable and payable reports. TfPrPartyReport supplies row
 * builders that add captioned text ranges, date ranges, single dates and radio groups to a grid,
 * naming each widget from a prefix and a row name. Each concrete dialog lays out its rows in its
 * constructor and, in TakeFields, copies the widgets into its core model just before the model
 * builds the report. The party picker asks the customer or the vendor lookup according to the
 * side. RegisterPartyReportScreens ties each command name to a modal dialog made for its side and
 * grouping.
 */
#include "ui/partyreports/PartyReportDialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/payables/VendorLookupDialog.h"
#include "ui/program/MainWindow.h"
#include "ui/receivables/CustomerLookupDialog.h"

namespace tolvek {

namespace {

// The length limit for code fields; the party list dialog raises its name fields to 100
// afterwards.
constexpr int kIdLength = 30;

// Joins the parts into a widget name, so "mFrom" with "Cust" gives "mFromCust".
std::string Named(const char* prefix, const char* name, const char* suffix = "") {
  return std::string(prefix) + name + suffix;
}

QLineEdit* NamedField(const std::string& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromStdString(name));
  field->setMaxLength(kIdLength);
  return field;
}

}  // namespace

// ---- shared ----

TfPrPartyReport::TfPrPartyReport(Session& session, Prompter& prompter, DocSide side, QWidget* parent)
    : TfLedgerReportDialog(session, prompter, parent), side_(side) {}

// Columns: 0 the caption, 1 the from field, 2 its picker, 3 "To", 4 the to field, 5 its picker;
// without `picker`, columns 2 and 5 stay empty. The returned pair is copied into the handlers,
// which only hold the two field pointers.
TfPrPartyReport::TextFields TfPrPartyReport::AddTextRange(QGridLayout* grid, int row, const char* caption,
                                                          const char* name, bool picker) {
  TextFields fields{};
  grid->addWidget(NamedLabel(QString::fromLatin1(caption), Named("lblFrom", name).c_str(), this), row, 0);
  fields.from = NamedField(Named("mFrom", name), this);
  grid->addWidget(fields.from, row, 1);
  QPushButton* pick_from = nullptr;
  if (picker) {
    pick_from = NamedButton(QStringLiteral("..."), Named("btnFrom", name).c_str(), this);
    pick_from->setFixedWidth(28);
    grid->addWidget(pick_from, row, 2);
  }
  grid->addWidget(NamedLabel(tr("To"), Named("lblTo", name).c_str(), this), row, 3);
  fields.to = NamedField(Named("mTo", name), this);
  grid->addWidget(fields.to, row, 4);
  if (picker) {
    QPushButton* pick_to = NamedButton(QStringLiteral("..."), Named("btnTo", name).c_str(), this);
    pick_to->setFixedWidth(28);
    grid->addWidget(pick_to, row, 5);
    // pick_from is set here because both picker buttons are made only when `picker` is true. The
    // from picker also fills an empty to field; the to picker fills nothing else.
    connect(pick_from, &QPushButton::clicked, this, [this, fields] { Pick(fields.from, fields.to); });
    connect(pick_to, &QPushButton::clicked, this, [this, fields] { Pick(fields.to, nullptr); });
  }
  return fields;
}

// The from editor goes through AddDate, so its label is named "lbldtFrom" plus the row name and
// carries it as buddy; the to editor sits in column 4 and column 2 stays empty.
TfPrPartyReport::DateFields TfPrPartyReport::AddDateRange(QGridLayout* grid, int row, const char* caption,
                                                          const char* name, const DateSpan& value) {
  DateFields fields{};
  fields.from = AddDate(grid, row, caption, Named("dtFrom", name).c_str(), value.from);
  grid->addWidget(NamedLabel(tr("To"), Named("lblTo", name).c_str(), this), row, 3);
  fields.to = new DateEditor(QtDateFormat(session_.Formats().short_date_format), this);
  fields.to->setObjectName(QString::fromStdString(Named("dtTo", name)));
  fields.to->SetValue(value.to);
  grid->addWidget(fields.to, row, 4);
  return fields;
}

// The label gets the editor as buddy, so a mnemonic in the caption moves focus to the editor.
DateEditor* TfPrPartyReport::AddDate(QGridLayout* grid, int row, const char* caption, const char* name,
                                     const Date& value) {
  auto* editor = new DateEditor(QtDateFormat(session_.Formats().short_date_format), this);
  editor->setObjectName(QString::fromLatin1(name));
  editor->SetValue(value);
  QLabel* label = NamedLabel(QString::fromLatin1(caption), Named("lbl", name).c_str(), this);
  label->setBuddy(editor);
  grid->addWidget(label, row, 0);
  grid->addWidget(editor, row, 1);
  return editor;
}

// Each button's id is its position in `choices`, so checkedId() gives that index; a `checked`
// outside the list leaves no button checked and checkedId() answers -1. The buttons are exclusive
// through the QButtonGroup, and the row spans columns 1 to 5.
QButtonGroup* TfPrPartyReport::AddChoices(QGridLayout* grid, int row, const char* caption, const char* name,
                                          const std::vector<std::pair<const char*, const char*>>& choices,
                                          int checked) {
  auto* group = new QButtonGroup(this);
  group->setObjectName(QString::fromLatin1(name));
  auto* line = new QHBoxLayout;
  for (size_t i = 0; i < choices.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(choices[i].first), this);
    radio->setObjectName(QString::fromLatin1(choices[i].second));
    radio->setChecked(static_cast<int>(i) == checked);
    group->addButton(radio, static_cast<int>(i));
    line->addWidget(radio);
  }
  line->addStretch();
  grid->addWidget(NamedLabel(QString::fromLatin1(caption), Named("lbl", name).c_str(), this), row, 0);
  grid->addLayout(line, row, 1, 1, 5);
  return group;
}

// The texts are taken exactly as typed, without trimming; an empty field gives an empty bound.
TextSpan TfPrPartyReport::RangeOf(const TextFields& fields) {
  return {ToStdString(fields.from->text()), ToStdString(fields.to->text())};
}

DateSpan TfPrPartyReport::RangeOf(const DateFields& fields) { return {fields.from->Value(), fields.to->Value()}; }

// The command is reached through the dialog's context menu and applies the session's form defaults
// to this dialog again.
void TfPrPartyReport::AddDisplayTemplateCommand() {
  auto* action = new QAction(tr("Display Template"), this);
  action->setObjectName(QStringLiteral("DisplayTemplate1"));
  connect(action, &QAction::triggered, this, [this] { ApplySessionFormDefaults(this, session_); });
  addAction(action);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

// The lookup starts at the field's current text; when it returns nothing, both fields stay as they
// were. Choosing "C001" in the from picker while the to field is empty sets both fields to "C001",
// while a to field that already has text keeps it.
void TfPrPartyReport::Pick(QLineEdit* field, QLineEdit* fill_empty) {
  Guard([this, field, fill_empty] {
    const std::string start = ToStdString(field->text());
    const std::optional<std::string> chosen =
        side_ == DocSide::Receivable ? TfCustLookUp::Choose(Db(), prompter_, start, this)
                                     : TfVendorLookUp::Choose(Db(), prompter_, start, this);
    if (!chosen) return;
    field->setText(ToQString(*chosen));
    if (fill_empty && fill_empty->text().isEmpty()) fill_empty->setText(ToQString(*chosen));
  });
}

// ---- ageing ----

TfPrPartyAge::TfPrPartyAge(Session& session, Prompter& prompter, DocSide side, const ReportPreset& preset,
                           QWidget* parent)
    : TfPrPartyReportOf(session, prompter, side, parent) {
  const PartyReportSide& s = model_.Side();
  setObjectName(QString::fromLatin1(s.ageing_form));
  setWindowTitle(QString::fromLatin1(s.ageing_title));
  // Without preset dates both date ranges start from an empty DateSpan; with them, the due and the
  // invoice ranges both start at the preset period.
  const bool preset_dates = preset.dates != ReportDates::None;
  const DateSpan period = preset_dates ? DateSpan{preset.period_start, preset.period_end} : DateSpan{};
  auto* grid = new QGridLayout(this);
  const bool receivable = side == DocSide::Receivable;
  party_ = AddTextRange(grid, 0, receivable ? "From Customer" : "From Vendor", receivable ? "Cust" : "Vendor", true);
  due_ = AddDateRange(grid, 1, "From DueDate", "Due", period);
  invoice_ = AddDateRange(grid, 2, "From Invoice Date", "Inv", period);
  int row = 3;
  // The salesman row exists only when the side offers it; otherwise sales_ keeps its null
  // pointers, which TakeFields tests before reading.
  if (s.salesman_range) sales_ = AddTextRange(grid, row++, "From Sales Person", "Sales", false);
  // Id 0 ("Will Due") is checked at first.
  mode_ = AddChoices(grid, row++, "Analyze By", "rgAnalyze", {{"Will Due", "rbWillDue"}, {"Already Dued", "rbDued"}}, 0);
  AddButtons(grid, row, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  // Runs after every row exists, so the defaults are applied to the finished dialog.
  ApplySessionFormDefaults(this, session);
  resize(560, 240);
}

void TfPrPartyAge::TakeFields() {
  model_.party = RangeOf(party_);
  model_.due = RangeOf(due_);
  model_.invoice = RangeOf(invoice_);
  if (sales_.from) model_.salesman = RangeOf(sales_);
  // Only id 1 means AlreadyDued; id 0 or no checked button gives WillDue.
  model_.mode = mode_->checkedId() == 1 ? AgeingMode::AlreadyDued : AgeingMode::WillDue;
}

// The paged build takes the fields first, exactly as BuildReport does, so the preview and the
// print see the current entries.
std::optional<PagedReport> TfPrPartyAge::BuildPagedReport() {
  TakeFields();
  return model_.BuildPagedReport();
}

// ---- document lists ----

TfPrPartyInv::TfPrPartyInv(Session& session, Prompter& prompter, DocSide side, ListGrouping grouping,
                           const ReportPreset& preset, QWidget* parent)
    : TfPrPartyReportOf(session, prompter, side, parent, grouping) {
  const PartyReportSide& s = model_.Side();
  setObjectName(QString::fromLatin1(model_.Form()));
  setWindowTitle(QString::fromLatin1(model_.Title()));
  auto* grid = new QGridLayout(this);
  const bool receivable = side == DocSide::Receivable;
  // The ids 0, 1 and 2 are cast straight to ListStatus, and the filter ids to ListFilter, so the
  // order of the buttons must match the order of those enums; "Outstanding" and the third filter
  // choice are checked at first.
  status_ = AddChoices(grid, 0, "Status", "rgStatus",
                       {{"Paid Full", "rbPaidFull"}, {"Outstanding", "rbOutstanding"}, {"All", "rbAll"}}, 1);
  filter_ = AddChoices(grid, 1, "Filter By", "rgFilter",
                       {{s.filter_choices[0], "rbInvoices"}, {s.filter_choices[1], "rbNotes"},
                        {s.filter_choices[2], "rbBoth"}},
                       2);
  party_ = AddTextRange(grid, 2, receivable ? "From Customer" : "From Vendor", receivable ? "Cust" : "Vendor", true);
  // The due range always starts empty; only the invoice range and the as-of date take the preset
  // period.
  due_ = AddDateRange(grid, 3, "From DueDate", "Due", {});
  const bool preset_dates = preset.dates != ReportDates::None;
  invoice_ = AddDateRange(grid, 4, receivable ? "From Invoice Date" : "From Invoice#", "Inv",
                          preset_dates ? DateSpan{preset.period_start, preset.period_end} : DateSpan{});
  int row = 5;
  if (s.salesman_range) sales_ = AddTextRange(grid, row++, "From Sales Person", "Sales", false);
  // The area row exists only for the area grouping; area_ otherwise keeps null pointers and
  // TakeFields skips it.
  if (grouping == ListGrouping::Area) area_ = AddTextRange(grid, row++, "From Area", "Area", false);
  // With preset dates the as-of date is the period end, otherwise a default Date.
  as_of_ = AddDate(grid, row++, "As Of Date", "dtAsOf", preset_dates ? preset.period_end : Date());
  AddButtons(grid, row, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  // Only the receivable lists get the "Display Template" context command.
  if (receivable) AddDisplayTemplateCommand();
  ApplySessionFormDefaults(this, session);
  resize(560, 300);
}

void TfPrPartyInv::TakeFields() {
  model_.status = static_cast<ListStatus>(status_->checkedId());
  model_.filter = static_cast<ListFilter>(filter_->checkedId());
  model_.party = RangeOf(party_);
  model_.due = RangeOf(due_);
  model_.invoice = RangeOf(invoice_);
  if (sales_.from) model_.salesman = RangeOf(sales_);
  if (area_.from) model_.area = RangeOf(area_);
  model_.as_of = as_of_->Value();
}

// ---- balances ----

TfPrPartyBalance::TfPrPartyBalance(Session& session, Prompter& prompter, DocSide side, QWidget* parent)
    : TfPrPartyReportOf(session, prompter, side, parent) {
  const PartyReportSide& s = model_.Side();
  setObjectName(QString::fromLatin1(s.balance_form));
  setWindowTitle(QString::fromLatin1(s.balance_title));
  auto* grid = new QGridLayout(this);
  const bool receivable = side == DocSide::Receivable;
  party_ = AddTextRange(grid, 0, receivable ? "From Customer" : "From Vendor", receivable ? "Cust" : "Vendor", true);
  // No preset reaches this dialog, so the as-of date always starts as a default Date.
  as_of_ = AddDate(grid, 1, "As Of Date", "dtAsOf", Date());
  summary_ = new QCheckBox(tr("Print Summary"), this);
  summary_->setObjectName(QStringLiteral("chkSummary"));
  // The checkbox sits under the field column without a caption of its own.
  grid->addWidget(summary_, 2, 1);
  AddButtons(grid, 3, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  ApplySessionFormDefaults(this, session);
  resize(520, 170);
}

void TfPrPartyBalance::TakeFields() {
  model_.party = RangeOf(party_);
  model_.as_of = as_of_->Value();
  model_.summary = summary_->isChecked();
}

// ---- party lists ----

TfPrPartyList::TfPrPartyList(Session& session, Prompter& prompter, DocSide side, QWidget* parent)
    : TfPrPartyReportOf(session, prompter, side, parent) {
  const PartyReportSide& s = model_.Side();
  setObjectName(QString::fromLatin1(s.party_list_form));
  setWindowTitle(QString::fromLatin1(s.party_list_title));
  auto* grid = new QGridLayout(this);
  // A name range without pickers; its fields take 100 characters instead of kIdLength.
  name_ = AddTextRange(grid, 0, side == DocSide::Receivable ? "From Customer Name" : "From Vendor Name", "Name", false);
  name_.from->setMaxLength(100);
  name_.to->setMaxLength(100);
  AddButtons(grid, 1, false);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  ApplySessionFormDefaults(this, session);
  resize(520, 120);
}

void TfPrPartyList::TakeFields() { model_.name = RangeOf(name_); }

// ---- commands ----

void RegisterPartyReportScreens(TfMain& window, Session& session, Prompter& prompter) {
  // One command per side. The side is copied into each handler, while the window, the session and
  // the prompter are held by reference and must outlive the registered commands. Each run builds
  // the dialog on the stack, shows it modally and destroys it when it closes.
  for (const auto& [command, side] : {std::pair{"AgingReport2", DocSide::Receivable},
                                      std::pair{"AgingReport1", DocSide::Payable}}) {
    window.RegisterReport(command, [&window, &session, &prompter, side = side](const ReportPreset& preset) {
      TfPrPartyAge dialog(session, prompter, side, preset, &window);
      dialog.ExecChecked();
    });
  }
  // Three receivable document lists, grouped by party, salesman or area, and one payable list
  // grouped by party.
  for (const auto& [command, side, grouping] :
       {std::tuple{"AReceivableInvoice1", DocSide::Receivable, ListGrouping::Party},
        std::tuple{"AReceivableInvoice2", DocSide::Receivable, ListGrouping::Salesman},
        std::tuple{"AReceivableInvoice3", DocSide::Receivable, ListGrouping::Area},
        std::tuple{"APayableInvoice1", DocSide::Payable, ListGrouping::Party}}) {
    window.RegisterReport(command, [&window, &session, &prompter, side = side,
                                    grouping = grouping](const ReportPreset& preset) {
      TfPrPartyInv dialog(session, prompter, side, grouping, preset, &window);
      dialog.ExecChecked();
    });
  }
  for (const auto& [command, side] : {std::pair{"CustomerBalance1", DocSide::Receivable},
                                      std::pair{"SupplierBalance1", DocSide::Payable}}) {
    // The balance and party list dialogs ignore the preset.
    window.RegisterReport(command, [&window, &session, &prompter, side = side](const ReportPreset&) {
      TfPrPartyBalance dialog(session, prompter, side, &window);
      dialog.ExecChecked();
    });
  }
  for (const auto& [command, side] : {std::pair{"CustomerList1", DocSide::Receivable},
                                      std::pair{"VendorList1", DocSide::Payable}}) {
    window.RegisterReport(command, [&window, &session, &prompter, side = side](const ReportPreset&) {
      TfPrPartyList dialog(session, prompter, side, &window);
      dialog.ExecChecked();
    });
  }
}

}  // namespace tolvek
