/*
 * Lays out the customer entry screen's four tabs on the shared party entry screen by overriding
 * its BuildPages, FillSideLists and UpdateSideEditability hooks. The constructor gives the base a
 * CustomerEntry model that is told whether the user holds the credit-limit right. Each editor
 * carries its customer field constant as its object name, which is how the overdue editor is found
 * again after Build.
 */
#include "ui/receivables/CustomerEntryWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"

namespace tolvek {

TfCust_In::TfCust_In(Session& session, Prompter& prompter, QWidget* parent)
    : TfPartyEntry(
          std::make_unique<CustomerEntry>(
              session.Documents(), session.Main().State(),
              session.Users().HasRight(customer_module::kModule, customer_module::kCreditLimit)),
          session, prompter, parent) {
  // The overdue editor is looked up by name only after Build; if it is not found, its picture is
  // left unset.
  Build();
  // Grace days are whole days (the column is decimal(4,0)).
  if (auto* overdue = findChild<DecimalEdit*>(QString::fromLatin1(customer_field::kOverdue)))
    overdue->SetPicture("0", 0);
  resize(860, 560);
}

void TfCust_In::BuildPages() {
  tabs_->setObjectName(QStringLiteral("pgcCustomer"));
  tabs_->addTab(BuildCompanyPage(), QStringLiteral("Company"));
  tabs_->addTab(BuildContactPage(), QStringLiteral("Contact Person"));
  // The doubled ampersand shows as one literal & in the tab title instead of marking a shortcut
  // key.
  tabs_->addTab(BuildMembershipPage(), QStringLiteral("Member Ship && Bank Information"));
  tabs_->addTab(BuildOtherPage(), QStringLiteral("Other"));
}

QWidget* TfCust_In::BuildCompanyPage() {
  using namespace customer_field;
  QWidget* page = NewPage("tsCompany");
  // Made in the order they stand on the page (left column, then right): Tab follows it.
  QGridLayout* grid = CompanyColumn(page);
  business_ = CodeBox(kBusiness, page);
  // Business sits at row 6 of columns 0 and 1, while the right-hand rows start at column 2, row 0.
  AddRows(grid, 6, 0, {{"Business", business_}});
  AddLines(
      grid, 0, 2,
      {{"Phone", kPhone, 50}, {"Fax", kFax, 50}, {"Telex", kPager, 50}, {"Email", kEmail, 50}});
  auto* plafon = new DecimalEdit(page);
  plafon->setObjectName(QString::fromLatin1(kPlafon));
  plafon_ = plafon;
  // The overdue editor shares a row widget with a trailing "Days" label and a stretch, and is
  // capped at 80 pixels wide.
  auto* overdue_row = new QWidget(page);
  auto* overdue = new DecimalEdit(overdue_row);
  overdue->setObjectName(QString::fromLatin1(kOverdue));
  overdue->setMaximumWidth(80);
  auto* overdue_layout = new QHBoxLayout(overdue_row);
  overdue_layout->setContentsMargins(0, 0, 0, 0);
  overdue_layout->addWidget(overdue);
  overdue_layout->addWidget(new QLabel(QStringLiteral("Days"), overdue_row));
  overdue_layout->addStretch();
  // Two entries from row 4 fill rows 4 and 5, just below the four lines at rows 0 to 3.
  AddRows(grid, 4, 2, {{"Cr. Limit", plafon}, {"Over Due", overdue_row}});
  AddLines(grid, 6, 2, {{"Tax No.", kNpwp, 30}});
  tax_code_ = CodeBox(kTaxCode, page);
  AddRows(grid, 7, 2, {{"Tax Code", tax_code_}});
  // The implicit box has no label, so it goes straight into column 3 at row 8.
  grid->addWidget(ImplicitBox(page), 8, 3);
  AddRows(grid, 9, 2, {{"Currency", CurrencyBox(page)}});
  grid->setRowStretch(10, 1);
  return page;
}

QWidget* TfCust_In::BuildMembershipPage() {
  using namespace customer_field;
  QWidget* page = NewPage("tsMembership");
  const QString date_format = QtDateFormat(session_.Formats().short_date_format);
  auto* grid = new QGridLayout(page);
  AddLines(grid, 0, 0, {{"Membership No.", kMbshipNo, 30}});
  auto* date = new DateEditor(date_format, page);
  date->setObjectName(QString::fromLatin1(kMbshipDate));
  auto* expiry = new DateEditor(date_format, page);
  expiry->setObjectName(QString::fromLatin1(kMbshipExp));
  // Two dates from row 1 fill rows 1 and 2, so the bank lines take rows 3 to 5 and row 6 takes the
  // spare height.
  AddRows(grid, 1, 0, {{"Membership Date", date}, {"Membership Expired", expiry}});
  AddLines(grid, 3, 0,
           {{"Bank Account No.", kBankAc, 200},
            {"Bank Account Name", kBankAcName, 200},
            {"Bank Name", kBankName, 200}});
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TfCust_In::BuildOtherPage() {
  using namespace customer_field;
  QWidget* page = NewPage("tsOther");
  sales_ = CodeBox(kSalesId, page);
  // The area code box and its name label share one row; the label takes all the spare width.
  auto* area_row = new QWidget(page);
  area_ = CodeBox(kAreaCode, area_row);
  auto* area_name = new QLabel(area_row);
  area_name->setObjectName(QString::fromLatin1(kAreaName));
  auto* area_layout = new QHBoxLayout(area_row);
  area_layout->setContentsMargins(0, 0, 0, 0);
  area_layout->addWidget(area_);
  area_layout->addWidget(area_name, 1);
  terms_ = CodeBox(kTermsId, page);
  QWidget* account = AccountField(kAccCode, "btnAccCode", page);
  QWidget* dp_account = AccountField(kDpAcc, "btnDpAcc", page);
  auto* note = new QPlainTextEdit(page);
  note->setObjectName(QString::fromLatin1(kNote));
  // Tab moves focus onward instead of typing a tab character into the note.
  note->setTabChangesFocus(true);
  auto* grid = new QGridLayout(page);
  // Six rows from 0 put Note at row 5, which is the stretch row, so the note grows with the page.
  AddRows(grid, 0, 0,
          {{"Sales Person", sales_},
           {"Area Code", area_row},
           {"Terms", terms_},
           {"Receivable Acc No.", account},
           {"DownPayment Acc", dp_account},
           {"Note", note}});
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
  return page;
}

// Only these three boxes are filled here, each from the customer model's list.
void TfCust_In::FillSideLists() {
  FillBox(business_, CustomerModel().BusinessTypes());
  FillBox(sales_, CustomerModel().Salesmen());
  FillBox(area_, CustomerModel().Areas());
}

void TfCust_In::UpdateSideEditability() {
  // Enabled only while the customer model reports the credit limit as editable.
  plafon_->setEnabled(CustomerModel().CreditLimitEditable());
}

}  // namespace tolvek
