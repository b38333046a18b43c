// The new company wizard driven as a user drives it: page by page through the real view and
// model, the account viewer, and Finish against the test server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include "UiTestSupport.h"
#include "core/base/Clock.h"
#include "core/db/SqlArg.h"
#include "support/CompanyDatabase.h"
#include "ui/forms/DateEditor.h"
#include "ui/program/NewCompanyWizard.h"

namespace tolvek {
namespace {

using test::Control;

// Drives the company setup dialog TfInstallWiz through its Next and Back buttons and named
// controls, and checks each page's refusals against the error prompts logged by the test company.
// It then covers the account-list viewer and the Finish step against a real database server. The
// fixture holds one test::CompanyDatabase, which supplies the main state and the prompt log, and a
// ScopedClock fixed at 20 May 2026 so that date defaults do not depend on the day the tests run.
// LastError and Page read the wizard's state, and WalkToAccountList combines them so that later
// tests start from the account-list page with valid data.
class NewCompanyWizardView : public ::testing::Test {
 protected:
  // The clock is set in the initializer, so it is already in place when any test constructs the
  // wizard.
  NewCompanyWizardView()
      : company_("uiwizard", false), clock_(std::make_shared<FixedClock>(Date(2026, 5, 20))) {}

  // Walks the log from its end so the newest error wins even when earlier pages logged others; an
  // empty string means no error was ever shown.
  std::string LastError() {
    for (auto it = company_.Prompts().Log().rbegin(); it != company_.Prompts().Log().rend(); ++it)
      if (it->kind == "error") return it->text;
    return {};
  }
  // The wizard's page checks run on this click, so a refused page leaves Page() unchanged.
  void Next(TfInstallWiz& wizard) { Control<QPushButton>(&wizard, "btnNext")->click(); }
  // The index is compared with the NewCompanyWizard page constants, so the tests follow the page
  // order defined there.
  int Page(TfInstallWiz& wizard) { return Control<QStackedWidget>(&wizard, "PageControl1")->currentIndex(); }
  // Fills pages 1 to 7 with acceptable values and stops on the account-list page.
  void WalkToAccountList(TfInstallWiz& w) {
    while (Page(w) < NewCompanyWizard::kProfile) Next(w);
    // A company name and one address line are the least the profile page accepts, as the first
    // test shows.
    test::TypeText(Control<QLineEdit>(&w, "CompName"), "Sinar");
    test::TypeText(Control<QLineEdit>(&w, "CompAddr1"), "Jl. Sudirman 5");
    Next(w);
    // The two password fields must match; the loop below passes formats and backup with their
    // defaults.
    test::TypeText(Control<QLineEdit>(&w, "mUserId"), "boss");
    test::TypeText(Control<QLineEdit>(&w, "mUserName"), "Big Boss");
    test::TypeText(Control<QLineEdit>(&w, "mPwd"), "pw");
    test::TypeText(Control<QLineEdit>(&w, "mVerifyPwd"), "pw");
    while (Page(w) < NewCompanyWizard::kCurrency) Next(w);
    // Code, name and symbol let the currency page pass; the accounting-year page keeps its
    // defaults on the way on.
    test::TypeText(Control<QLineEdit>(&w, "mCurrency"), "sgd");
    test::TypeText(Control<QLineEdit>(&w, "mCurrencyName"), "Singapore Dollar");
    test::TypeText(Control<QLineEdit>(&w, "mCurrencySymbol"), "S$");
    while (Page(w) < NewCompanyWizard::kAccountList) Next(w);
  }

  // Every wizard in these tests is built on this company's main state and prompt log.
  test::CompanyDatabase company_;
  ScopedClock clock_;
};

// Each page is first refused with its message, then passed once the field is filled, checking
// along the way which controls each box or radio button enables.
TEST_F(NewCompanyWizardView, PagesCheckTheirFieldsAndShowTheirState) {
  TfInstallWiz w(company_.Main(), company_.Prompts());
  w.show();
  EXPECT_EQ(w.objectName(), "TfInstallWiz");
  EXPECT_EQ(w.windowTitle(), "new company setup wizard");
  // On the first page there is nothing to go back to.
  EXPECT_FALSE(Control<QPushButton>(&w, "btnBack")->isEnabled());
  Next(w);
  EXPECT_EQ(w.windowTitle(), "new company setup wizard - Location of Data Folder");
  EXPECT_FALSE(Control<QLabel>(&w, "lblDefLocation")->text().isEmpty());
  auto* folder = Control<QLineEdit>(&w, "mDataFolder");
  EXPECT_FALSE(folder->isEnabled());
  // Unticking the default box enables the folder field, and Next then refuses an empty folder.
  Control<QCheckBox>(&w, "chkUseDefault")->click();
  EXPECT_TRUE(folder->isEnabled());
  Next(w);
  EXPECT_EQ(LastError(), "please select your data folder !");
  EXPECT_EQ(Page(w), NewCompanyWizard::kDataFolder);
  test::TypeText(folder, "x");
  Control<QCheckBox>(&w, "chkUseDefault")->click();
  EXPECT_TRUE(folder->text().isEmpty()) << "checking the box clears the folder";
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kProfile);
  Next(w);
  EXPECT_EQ(LastError(), "please enter your company name !");
  // Lower-case input comes back upper case, so the field converts as the user types.
  test::TypeText(Control<QLineEdit>(&w, "CompName"), "sinar");
  EXPECT_EQ(Control<QLineEdit>(&w, "CompName")->text(), "SINAR");
  Next(w);
  EXPECT_EQ(LastError(), "please enter your company address !");
  // Only the second address line is filled and Next accepts it, so either line satisfies the
  // address check.
  test::TypeText(Control<QLineEdit>(&w, "CompAddr2"), "Blok C");
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kFirstUser);
  test::TypeText(Control<QLineEdit>(&w, "mUserId"), "boss");
  test::TypeText(Control<QLineEdit>(&w, "mUserName"), "Big Boss");
  test::TypeText(Control<QLineEdit>(&w, "mPwd"), "pw");
  test::TypeText(Control<QLineEdit>(&w, "mVerifyPwd"), "px");
  EXPECT_EQ(Control<QLineEdit>(&w, "mPwd")->echoMode(), QLineEdit::Password);
  Next(w);
  EXPECT_EQ(LastError(), "verify password error !");
  // Next accepts "PW" against the typed "pw", so the password check does not tell upper from lower
  // case.
  Control<QLineEdit>(&w, "mVerifyPwd")->setText("PW");
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kFormats);
  // With zero decimals the sample 4567 shows as 4,567, and its negative in brackets as (4,567).
  Control<QSpinBox>(&w, "mDec")->setValue(0);
  Control<QCheckBox>(&w, "chkShowAllDec")->click();
  auto* samples = Control<QTableWidget>(&w, "grdSample");
  ASSERT_EQ(samples->rowCount(), 4);
  EXPECT_EQ(samples->item(0, 0)->text(), "4567");
  EXPECT_EQ(samples->item(0, 1)->text(), "4,567");
  EXPECT_EQ(samples->item(1, 1)->text(), "(4,567)");
  Control<QComboBox>(&w, "mDateFormat")->setCurrentText("dd-mm-yyyy");
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kBackup);
  EXPECT_FALSE(Control<QRadioButton>(&w, "ib_Tolvek")->isEnabled());
  // Backup choices stay disabled until backup is enabled; the own-server option opens its ftp,
  // user and password fields, and a blank ftp server is refused.
  Control<QCheckBox>(&w, "ib_Enable")->click();
  EXPECT_TRUE(Control<QRadioButton>(&w, "ib_Tolvek")->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(&w, "ib_ftp")->isEnabled());
  Control<QRadioButton>(&w, "ib_myOwn")->click();
  EXPECT_TRUE(Control<QLineEdit>(&w, "ib_password")->isEnabled());
  Next(w);
  EXPECT_EQ(LastError(), "please enter your ftp server !");
  Control<QRadioButton>(&w, "ib_Tolvek")->click();
  EXPECT_TRUE(Control<QLineEdit>(&w, "ib_userid")->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(&w, "ib_password")->isEnabled());
  Control<QCheckBox>(&w, "mBackupAuto")->click();
  EXPECT_FALSE(Control<QSpinBox>(&w, "mBackupLast")->isEnabled());
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kCurrency);
  Next(w);
  EXPECT_EQ(LastError(), "please enter currency code !");
  test::TypeText(Control<QLineEdit>(&w, "mCurrency"), "sgd");
  test::TypeText(Control<QLineEdit>(&w, "mCurrencyName"), "Singapore Dollar");
  test::TypeText(Control<QLineEdit>(&w, "mCurrencySymbol"), "S$");
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kAccountingYear);
  // A year from 2024-07-01 to 2025-06-30 gives a next year of 01-07-2025 to 30-06-2026, in the
  // dd-mm-yyyy form chosen earlier.
  Control<DateEditor>(&w, "mFiscalStart")->SetValue(Date(2024, 7, 1));
  Control<DateEditor>(&w, "mFiscalEnd")->SetValue(Date(2025, 6, 30));
  EXPECT_EQ(Control<QLabel>(&w, "mNextFiscal")->text(), "01-07-2025 to 30-06-2026");
  // Moving the start to 2025-07-01 puts it after the end, and Next refuses the dates.
  Control<DateEditor>(&w, "mFiscalStart")->SetValue(Date(2025, 7, 1));
  Next(w);
  EXPECT_EQ(LastError(), "error fiscal date !");
  Control<DateEditor>(&w, "mFiscalStart")->SetValue(Date(2024, 7, 1));
  Next(w);

  EXPECT_EQ(Page(w), NewCompanyWizard::kAccountList);
  auto* list = Control<QListWidget>(&w, "mCOAList");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentItem()->text(), "GENERAL");
  // Manual chart entry disables both the template list and the viewer button; the second click
  // restores them before moving on.
  Control<QCheckBox>(&w, "chkCOAManual")->click();
  EXPECT_FALSE(list->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(&w, "btnViewAccount")->isEnabled());
  Control<QCheckBox>(&w, "chkCOAManual")->click();
  Next(w);
  EXPECT_EQ(Control<QPushButton>(&w, "btnNext")->text(), "Finish");
  Control<QPushButton>(&w, "btnBack")->click();
  EXPECT_EQ(Page(w), NewCompanyWizard::kAccountList) << "Back moves without checks";
  EXPECT_EQ(Control<QPushButton>(&w, "btnNext")->text(), "Next >");
}

TEST_F(NewCompanyWizardView, ViewAccountListShowsTheChosenTemplate) {
  TfInstallWiz w(company_.Main(), company_.Prompts());
  w.show();
  WalkToAccountList(w);
  // Row 2 selects the third template; the viewer must show that template's accounts.
  Control<QListWidget>(&w, "mCOAList")->setCurrentRow(2);
  int rows = 0;
  QString title, first_class;
  // The viewer runs modally inside the click below, so these checks are queued on the event loop
  // and run once it is active; btnClose ends the modal run so the click returns.
  QTimer::singleShot(0, [&] {
    auto* viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(viewer, nullptr);
    title = viewer->windowTitle();
    auto* grid = Control<QTableWidget>(viewer, "grdAccount");
    rows = grid->rowCount();
    first_class = grid->item(0, 4)->text();
    Control<QPushButton>(viewer, "btnClose")->click();
  });
  Control<QPushButton>(&w, "btnViewAccount")->click();
  EXPECT_EQ(title, "View Account");
  EXPECT_GT(rows, 40);
  EXPECT_EQ(first_class, "current assets");
  // Viewing a template writes nothing to the server: no glacc table appears in the test schema.
  EXPECT_TRUE(company_.Db().Query("show tables from test like 'glacc'").Empty());
}

TEST_F(NewCompanyWizardView, FinishCreatesTheCompanyOrStaysOnFailure) {
  {
    // A database in the way: the server's error is shown and the wizard stays on Finish.
    company_.Db().Execute("create database ?", {Ident{company_.Name()}});
    TfInstallWiz w(company_.Main(), company_.Prompts());
    w.show();
    WalkToAccountList(w);
    // The first Next leaves the account list for the Finish page; the second runs Finish.
    Next(w);
    Next(w);
    EXPECT_NE(LastError().find("exists"), std::string::npos) << LastError();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Page(w), NewCompanyWizard::kFinish);
    // Dropped so that the second wizard below can create the database under the same name.
    company_.Db().Execute("drop database ?", {Ident{company_.Name()}});
  }
  TfInstallWiz w(company_.Main(), company_.Prompts());
  w.show();
  WalkToAccountList(w);
  Control<QListWidget>(&w, "mCOAList")->setCurrentRow(1);
  Next(w);
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // A separate connection to the new company's database checks what Finish wrote: the name, first
  // user and currency upper-cased, and an account from the second template.
  Connection db(test::TestParams(company_.Name()));
  EXPECT_EQ(db.Query("select company from setup").First().Text("company"), "SINAR");
  EXPECT_EQ(db.Query("select nouser from users where isfirst=1").First().Text("nouser"), "BOSS");
  EXPECT_EQ(db.Query("select currency from currency").First().Text("currency"), "SGD");
  EXPECT_EQ(db.Query("select count(*) as n from glacc where accname='Consulting Fees'").First().Int("n"), 1);
}

}  // namespace
}  // namespace tolvek
