// The start-up's windows driven as a user drives them: the connection wizard, the company
// chooser and its create dialog, the company profile and reset dialogs, the period chooser,
// the splash and the message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include "UiTestSupport.h"
#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/db/SqlArg.h"
#include "support/CompanyDatabase.h"
#include "ui/forms/DateEditor.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/QtText.h"
#include "ui/database/CompanyChooser.h"
#include "ui/database/CompanyProfileDialogs.h"
#include "ui/database/PeriodChooser.h"
#include "ui/program/ConnectionWizard.h"
#include "ui/program/Splash.h"

namespace tolvek {
namespace {

using test::Control;
using test::ScriptedPrompter;

// The product title given to every wizard; the opening test expects it back, unchanged, in the
// PrdName label.
constexpr const char* kTitle = "Tolvek Accounting System - Free Version";

// ---- connection wizard ----

TEST(ConnectionWizard, NextShowsThePageOfTheChosenWay) {
  // Each case pairs a radio button on the first page with the page that Next should bring up.
  struct Case {
    const char* choice;
    const char* page;  // nullptr: the wizard closes with Cancel
  };
  // Each case gets a fresh prompter and wizard, so the page reached in one case never carries into
  // the next; show() comes first because visibility is checked after the clicks.
  for (const Case& c : {Case{"chkInstall", "tsInstall"}, Case{"chkManual", "tsConnection"},
                        Case{"chkQuit", nullptr}}) {
    SCOPED_TRACE(c.choice);
    ScriptedPrompter prompter;
    TfmySQLConnectDialog wizard(prompter, kTitle);
    wizard.show();
    Control<QRadioButton>(&wizard, c.choice)->click();
    Control<QPushButton>(&wizard, "btnNext")->click();
    // The quit choice rejects the dialog and hides it, so there is no page to check and the loop
    // moves on.
    if (c.page == nullptr) {
      EXPECT_FALSE(wizard.isVisible());
      EXPECT_EQ(wizard.result(), QDialog::Rejected);
      continue;
    }
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(Control<QStackedWidget>(&wizard, "PageControl1")->currentWidget()->objectName(), c.page);
  }
}

// The wizard is never shown here, so hidden controls are checked with isVisibleTo against the
// wizard rather than with isVisible.
TEST(ConnectionWizard, OpensOnTheChoiceWithInstallPreselectedAndTheTitleShown) {
  ScriptedPrompter prompter;
  TfmySQLConnectDialog wizard(prompter, kTitle);
  EXPECT_EQ(wizard.objectName(), "TfmySQLConnectDialog");
  EXPECT_EQ(wizard.windowTitle(), "MySQL Connection Wizard");
  EXPECT_EQ(Control<QLabel>(&wizard, "PrdName")->text(), kTitle);
  EXPECT_EQ(Control<QStackedWidget>(&wizard, "PageControl1")->currentWidget()->objectName(), "tsFirstPage");
  EXPECT_TRUE(Control<QRadioButton>(&wizard, "chkInstall")->isChecked());
  EXPECT_TRUE(Control<QPushButton>(&wizard, "btnNext")->isDefault());
  EXPECT_FALSE(Control<QLabel>(&wizard, "lblDownload")->isVisibleTo(&wizard));
  EXPECT_FALSE(Control<QProgressBar>(&wizard, "PBarDownload")->isVisibleTo(&wizard));
}

// The host and user are expected back in lowercase, while the password keeps its case.
TEST(ConnectionWizard, ManualConnectionAnswersTypedFieldsWithHostAndUserInLowerCase) {
  ScriptedPrompter prompter;
  TfmySQLConnectDialog wizard(prompter, kTitle);
  wizard.show();
  Control<QRadioButton>(&wizard, "chkManual")->click();
  Control<QPushButton>(&wizard, "btnNext")->click();

  auto* host = Control<QLineEdit>(&wizard, "mHostName");
  auto* user = Control<QLineEdit>(&wizard, "mUserName");
  auto* password = Control<QLineEdit>(&wizard, "mPassword");
  auto* port = Control<QSpinBox>(&wizard, "mPort");
  EXPECT_EQ(user->text(), "root");
  EXPECT_EQ(port->value(), 3306);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);

  // The field itself already reads "localhost" right after typing "LOCALHOST", so lowercasing
  // happens as the text is typed, not only in the answer.
  test::TypeText(host, "LOCALHOST");
  EXPECT_EQ(host->text(), "localhost");
  // Selecting the preset "root" first makes the typed "Admin" replace it rather than add to it.
  user->selectAll();
  test::TypeText(user, "Admin");
  test::TypeText(password, "Se Cret");
  // The spin box value 3307 comes back in the answer as the string "3307".
  port->setValue(3307);
  auto* apply = Control<QPushButton>(&wizard, "btnLogin");
  EXPECT_TRUE(apply->isDefault());
  apply->click();

  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  ConnectionWizardResult answer = wizard.Result();
  EXPECT_EQ(answer.host, "localhost");
  EXPECT_EQ(answer.user, "admin");
  EXPECT_EQ(answer.password, "Se Cret");  // passwords keep their case
  EXPECT_EQ(answer.port, "3307");
}

// A host set before showing is displayed in lowercase as well, "DBSERVER" as "dbserver"; Cancel
// must still reject.
TEST(ConnectionWizard, PresetHostIsShownInLowerCaseAndCancelAnswersNothing) {
  ScriptedPrompter prompter;
  TfmySQLConnectDialog wizard(prompter, kTitle);
  wizard.SetHost("DBSERVER");
  wizard.show();
  Control<QRadioButton>(&wizard, "chkManual")->click();
  Control<QPushButton>(&wizard, "btnNext")->click();
  EXPECT_EQ(Control<QLineEdit>(&wizard, "mHostName")->text(), "dbserver");
  Control<QPushButton>(&wizard, "btnCancel")->click();
  EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

// The local server cannot be started from a path that lies under a plain file; the test expects
// one error prompt and a wizard that can still be cancelled.
TEST(ConnectionWizard, LocalServerFailureIsShownAndTheWizardStaysOpen) {
  test::AppFolder folder(false);
  WriteFileText(folder.File("plainfile"), "x");
  ScriptedPrompter prompter;
  TfmySQLConnectDialog wizard(prompter, kTitle);
  // Appending "/server" to a regular file's path treats that file as a folder, and this is what
  // makes the start fail.
  wizard.SetLocalServer(folder.File("plainfile") + "/server", {});
  wizard.show();
  Control<QPushButton>(&wizard, "btnNext")->click();  // chkInstall is preselected
  // Label6Click is called directly, as the install page's handler.
  wizard.Label6Click();
  ASSERT_EQ(prompter.Log().size(), 1u);
  EXPECT_EQ(prompter.Log()[0].kind, "error");
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_TRUE(Control<QPushButton>(&wizard, "btnCancel")->isEnabled());
  // After the failure the progress bar must be hidden again rather than left showing a stalled
  // download.
  EXPECT_FALSE(Control<QProgressBar>(&wizard, "PBarDownload")->isVisibleTo(&wizard));
}

// ---- company chooser ----

TEST(CreateCompanyDialog, ApplyRefusesWhatTheModelRefusesAndStaysOpen) {
  // Each case gives the code and name typed into the create dialog, the exact error expected, and
  // the database name the dialog answers on success.
  struct Case {
    const char* code;
    const char* name;
    const char* error;    // nullptr: accepted
    const char* created;  // the database name on success
  };
  // "My Co.-1" loses its space, dot and dash and is lowercased, giving "myco1". "a_b" shows that
  // an underscore is refused rather than stripped.
  const Case cases[] = {
      {"", "Acme Trading", "kode perusahaan harus di-entri !", nullptr},
      {"ACME", "  ", "nama perusahaan harus di-entri !", nullptr},
      {"a_b", "Acme", "kode perusahaan hanya boleh berisi huruf dan angka !", nullptr},
      {"My Co.-1", "My Company", nullptr, "myco1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "'");
    // Each case gets its own app folder and main module, so an entry created by an accepted case
    // never reaches the next one.
    test::AppFolder folder(false);
    ScriptedPrompter prompter;
    MainModule main(prompter);
    main.State().app_folder = folder.Path();
    CompanyChooser model(main);
    TfmySQLSelectCompany_In dialog(model, prompter);
    EXPECT_EQ(dialog.windowTitle(), "Create New Company");
    dialog.show();
    test::TypeText(Control<QLineEdit>(&dialog, "mKode"), c.code);
    test::TypeText(Control<QLineEdit>(&dialog, "mNama"), c.name);
    Control<QPushButton>(&dialog, "btnApply")->click();
    if (c.error != nullptr) {
      ASSERT_EQ(prompter.Log().size(), 1u);
      EXPECT_EQ(prompter.Log()[0].kind, "error");
      EXPECT_EQ(prompter.Log()[0].text, c.error);
      EXPECT_TRUE(dialog.isVisible());
      // On refusal no entry is added and the dialog stays open for another try.
      EXPECT_TRUE(model.Entries().empty());
    } else {
      EXPECT_TRUE(prompter.Log().empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.Code(), c.created);
      ASSERT_EQ(model.Entries().size(), 1u);
      EXPECT_EQ(model.Entries()[0].name, c.name);
    }
  }
}

// The fixture writes a two-entry company list whose first key is the test database's name, and it
// creates that database so that deleting it can be checked.
class CompanyChooserWindow : public ::testing::Test {
 protected:
  CompanyChooserWindow() {
    // The list includes a comment line and a blank line; the tests expect both to be dropped when
    // the list is written back.
    company_.Folder().Write("multi.inf", "; companies\n[company]\n" + company_.Name() +
                                             "=Alpha Trading\n\nbeta=Beta Stores\n");
    company_.Db().Execute("create database ?", {Ident{company_.Name()}});
  }
  std::string ListFile() { return ReadFileText(company_.Folder().File("multi.inf")); }
  // The expected written form is one [company] header followed by the given entries and nothing
  // else.
  std::string Written(const std::string& entries) { return "[company]\n" + entries; }

  test::CompanyDatabase company_{"uichooser", false};
};

TEST_F(CompanyChooserWindow, ListsTheNamesAndEveryWayOfClosingWritesTheListBack) {
  // Every way of closing the chooser, whether a company is picked or not, must leave the list file
  // rewritten in the same form.
  enum class Way { DoubleClickSecond, OpenButtonOnFirst, CancelButton, WindowClose };
  struct Case {
    Way way;
    std::string chosen;
  };
  for (const Case& c : {Case{Way::DoubleClickSecond, "beta"}, Case{Way::OpenButtonOnFirst, company_.Name()},
                        Case{Way::CancelButton, ""}, Case{Way::WindowClose, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.way));
    // The file is rewritten in each case with " beta = Beta Stores " padded, to check that keys
    // and values are trimmed on reading and written back as "beta=Beta Stores".
    company_.Folder().Write("multi.inf", "[company]\n" + company_.Name() + "=Alpha Trading\n  beta = Beta Stores \n");
    TfmySQLSelectCompany chooser(company_.Main());
    EXPECT_EQ(chooser.windowTitle(), "Select Company");
    chooser.show();
    auto* grid = Control<QTableWidget>(&chooser, "cxGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "Alpha Trading");
    EXPECT_EQ(grid->item(1, 0)->text(), "Beta Stores");
    // The first row starts as current, which is why Open without any selection picks the first
    // company.
    EXPECT_EQ(grid->currentRow(), 0);
    switch (c.way) {
      case Way::DoubleClickSecond: test::DoubleClickRow(grid, 1); break;
      case Way::OpenButtonOnFirst: Control<QPushButton>(&chooser, "btnOpen")->click(); break;
      case Way::CancelButton: Control<QPushButton>(&chooser, "btnCancel")->click(); break;
      case Way::WindowClose: chooser.close(); break;
    }
    EXPECT_FALSE(chooser.isVisible());
    // An empty chosen code marks a refusal: Cancel and closing the window reject, while the other
    // two ways accept.
    EXPECT_EQ(chooser.result(), c.chosen.empty() ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(chooser.Chosen(), c.chosen);
    EXPECT_EQ(ListFile(), Written(company_.Name() + "=Alpha Trading\nbeta=Beta Stores\n"));
  }
}

// Two Ok answers are queued for the two confirmations. The third logged prompt is the notice that
// the company was removed, so exactly three prompts are expected.
TEST_F(CompanyChooserWindow, DeleteAsksTwiceThenDropsTheDatabaseAndTheRow) {
  TfmySQLSelectCompany chooser(company_.Main());
  chooser.show();
  company_.Prompts().Answers({Answer::Ok, Answer::Ok});
  Control<QPushButton>(&chooser, "nbiDeleteCompany")->click();

  auto* grid = Control<QTableWidget>(&chooser, "cxGrid1");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), "Beta Stores");
  EXPECT_FALSE(company_.Main().DatabaseExists(company_.Name()));
  ASSERT_EQ(company_.Prompts().Log().size(), 3u);
  EXPECT_EQ(company_.Prompts().Log()[2].text, "company 'Alpha Trading' already removed !");
  chooser.close();
  // The deleted entry leaves the file only once the chooser closes and writes the list back.
  EXPECT_EQ(ListFile(), Written("beta=Beta Stores\n"));
}

// The create dialog runs modally inside the click, so the code that fills it in is queued on a
// zero timer and runs from the dialog's own event loop.
TEST_F(CompanyChooserWindow, CreateNewCompanyClosesTheChooserWithTheNewCode) {
  TfmySQLSelectCompany chooser(company_.Main());
  chooser.show();
  // The create dialog is modal: fill it in once it is up.
  QTimer::singleShot(0, [] {
    // While its loop runs, the create dialog is the active modal widget. An ASSERT here leaves
    // only the lambda, not the test.
    auto* input = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->objectName(), "TfmySQLSelectCompany_In");
    test::TypeText(Control<QLineEdit>(input, "mKode"), "Gamma Co");
    test::TypeText(Control<QLineEdit>(input, "mNama"), "Gamma Company");
    Control<QPushButton>(input, "btnApply")->click();
  });
  Control<QPushButton>(&chooser, "nbiCreateCompany")->click();
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  // "Gamma Co" becomes the code "gammaco", and the new entry is appended after the existing ones.
  EXPECT_EQ(chooser.Chosen(), "gammaco");
  EXPECT_EQ(ListFile(), Written(company_.Name() + "=Alpha Trading\nbeta=Beta Stores\ngammaco=Gamma Company\n"));
}

// ---- company profile and period reset ----

CompanyProfileInput Preset() {
  // The preset has empty name and address fields and a fiscal period that runs from 12/01/2026 to
  // 12/31/2026.
  return {"", "", "", Date(2026, 12, 1), Date(2026, 12, 31)};
}

TEST(CompanyProfileDialog, NextFiscalPeriodFollowsEveryDateChange) {
  ScriptedPrompter prompter;
  TCompanyInfoSysPrd dialog(prompter, Preset(), true);
  EXPECT_EQ(dialog.windowTitle(), "Informasi Perusahaan");
  auto* start = Control<DateEditor>(&dialog, "mFiscalStart");
  auto* end = Control<DateEditor>(&dialog, "mFiscalEnd");
  auto* next = Control<QLabel>(&dialog, "mNextFiscal");
  // From the preset end of 12/31/2026, the next period runs from the following day to the same
  // date a year later: 01/01/2027 to 12/31/2027.
  EXPECT_EQ(next->text(), "01/01/2027 to 12/31/2027");

  start->setDate(QDate(2027, 3, 1));
  end->setDate(QDate(2028, 2, 29));
  EXPECT_EQ(end->text(), "02/29/2028");
  // With the end on 02/29/2028, the next period starts on 03/01/2028 and ends on 02/28/2029,
  // because 2029 has no leap day.
  EXPECT_EQ(next->text(), "03/01/2028 to 02/28/2029");

  end->selectAll();
  test::PressKey(end, Qt::Key_Delete);
  // Deleting the selected text leaves a null date, and with no end date the label is empty.
  EXPECT_TRUE(end->Value().IsNull());
  EXPECT_EQ(next->text(), "");
  end->setDate(QDate(2028, 2, 28));
  // An end of 02/28/2028 makes the next period start on the leap day, 02/29/2028, which shows the
  // start is the day after the end.
  EXPECT_EQ(next->text(), "02/29/2028 to 02/28/2029");

  // Opening the calendar of an emptied field starts from today rather than from nowhere.
  ScopedClock clock(std::make_shared<FixedClock>(Date(2027, 6, 30)));
  // Date() is the empty date; with no start the label empties even though the end date is still
  // set.
  start->SetValue(Date());
  EXPECT_EQ(next->text(), "");
  dialog.show();
  // A press 4 pixels in from the right edge, at half height, lands on the drop-down arrow. The
  // calendar it opens is closed at once, keeping the date the calendar started from.
  const QPointF arrow(start->width() - 4, start->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, arrow, start->mapToGlobal(arrow), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(start, &press);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  // The fixed clock makes today 06/30/2027. The label returns to its earlier text because, once
  // both dates are set, it follows the end date.
  EXPECT_EQ(start->Value(), Date(2027, 6, 30));
  EXPECT_EQ(next->text(), "02/29/2028 to 02/28/2029");
}

// Each failing case leaves out one thing and expects the message, caption and focused field of
// that check.
TEST(CompanyProfileDialog, OkShowsTheFirstFailedCheckAndFocusesItsField) {
  struct Case {
    CompanyProfileInput input;
    const char* message;  // nullptr: accepted
    const char* caption;
    const char* field;
  };
  const Date start(2027, 3, 1), end(2028, 2, 29);
  // The address " " is refused, so whitespace alone counts as empty; the second address line may
  // stay blank.
  const Case cases[] = {
      {{"", "Jl. Merdeka 1", "", start, end}, "you should enter your company name !", "company name", "Company"},
      {{"PT Maju", " ", "Medan", start, end}, "you should enter your company address !", "company address", "Address1"},
      {{"PT Maju", "Jl. Merdeka 1", "", Date(), end}, "starting period of your data should not left blank !", "period", "mFiscalStart"},
      {{"PT Maju", "Jl. Merdeka 1", "", start, Date()}, "end period of your fiscal should not left blank !", "period", "mFiscalEnd"},
      {{"PT Maju", "Jl. Merdeka 1", "Medan", start, end}, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "accepted");
    ScriptedPrompter prompter;
    TCompanyInfoSysPrd dialog(prompter, c.input, true);
    dialog.show();
    // The dialog is activated so that the focus moved to the failing field can be read back
    // through focusWidget.
    dialog.activateWindow();
    Control<QPushButton>(&dialog, "btnOk")->click();
    if (c.message == nullptr) {
      EXPECT_TRUE(prompter.Log().empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      CompanyProfileInput got = dialog.Input();
      EXPECT_EQ(got.company, "PT Maju");
      EXPECT_EQ(got.addr2, "Medan");
      EXPECT_EQ(got.fiscal_start, start);
      EXPECT_EQ(got.fiscal_end, end);
      continue;
    }
    ASSERT_EQ(prompter.Log().size(), 1u);
    EXPECT_EQ(prompter.Log()[0].kind, "error");
    EXPECT_EQ(prompter.Log()[0].text, c.message);
    EXPECT_EQ(prompter.Log()[0].caption, c.caption);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_NE(dialog.focusWidget(), nullptr);
    EXPECT_EQ(dialog.focusWidget()->objectName(), c.field);
  }
}

// With false, the period panel is disabled and empty dates pass Ok without a prompt, so only the
// name is changed.
TEST(CompanyProfileDialog, ChangeCompanyNameLocksThePeriodAndSkipsItsChecks) {
  ScriptedPrompter prompter;
  TCompanyInfoSysPrd dialog(prompter, {"PT Lama", "Jl. A", "", Date(), Date()}, false);
  dialog.show();
  EXPECT_FALSE(Control<QWidget>(&dialog, "pnlPeriod")->isEnabled());
  EXPECT_FALSE(Control<DateEditor>(&dialog, "mFiscalStart")->isEnabled());
  Control<QLineEdit>(&dialog, "Company")->setText("PT Baru");
  Control<QPushButton>(&dialog, "btnCancel")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Showing the rejected dialog again keeps the typed name, which Ok then answers.
  dialog.show();
  Control<QPushButton>(&dialog, "btnOk")->click();
  EXPECT_TRUE(prompter.Log().empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Input().company, "PT Baru");
}

// The current period's text is shown as given, and the next-period label starts from the end date
// passed in, 12/31/2026.
TEST(ResetPeriodDialog, ShowsTheCurrentPeriodAndAnswersTheNewDates) {
  TfmysqlResetSys dialog("01/01/2026 - 12/31/2026", Date(2026, 1, 1), Date(2026, 12, 31));
  EXPECT_EQ(dialog.windowTitle(), "Reset System Period");
  EXPECT_EQ(Control<QLabel>(&dialog, "lblCurrent")->text(), "01/01/2026 - 12/31/2026");
  EXPECT_EQ(Control<QLabel>(&dialog, "mNextFiscal")->text(), "01/01/2027 to 12/31/2027");
  Control<DateEditor>(&dialog, "mFiscalStart")->setDate(QDate(2026, 7, 1));
  Control<DateEditor>(&dialog, "mFiscalEnd")->setDate(QDate(2027, 6, 30));
  // The same rule as the profile dialog applies: an end of 06/30/2027 gives a next period of
  // 07/01/2027 to 06/30/2028.
  EXPECT_EQ(Control<QLabel>(&dialog, "mNextFiscal")->text(), "07/01/2027 to 06/30/2028");
  Control<QPushButton>(&dialog, "btnApply")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Dates(), std::make_pair(Date(2026, 7, 1), Date(2027, 6, 30)));
}

// ---- period chooser ----

TEST(PeriodChooser, AnswersTheDoubleClickedOrAppliedRow) {
  // The rows are not in period order and the grid keeps the given order, so row 2 is the 2025
  // period.
  const std::vector<PeriodChoice> rows = {
      {"01/01/2026 - 12/31/2026", 3, "abc"},
      {"01/01/2024 - 12/31/2024", 1, "abc_0001"},
      {"01/01/2025 - 12/31/2025", 2, "abc_0002"},
  };
  {
    TfmySQLSelectGen chooser(rows);
    EXPECT_EQ(chooser.windowTitle(), "Change Periode");
    chooser.show();
    auto* grid = Control<QTableWidget>(&chooser, "cxGrid1");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 0)->text(), "01/01/2025 - 12/31/2025");
    test::DoubleClickRow(grid, 2);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    ASSERT_TRUE(chooser.Chosen().has_value());
    EXPECT_EQ(chooser.Chosen()->database, "abc_0002");
    EXPECT_EQ(chooser.Chosen()->period, 2);
    EXPECT_EQ(chooser.Chosen()->name, "01/01/2025 - 12/31/2025");
  }
  {
    TfmySQLSelectGen chooser(rows);
    chooser.show();
    // Nothing is clicked first, so Apply answers the row that is current on opening, the first
    // one.
    Control<QPushButton>(&chooser, "btnApply")->click();  // the first row is current
    ASSERT_TRUE(chooser.Chosen().has_value());
    EXPECT_EQ(chooser.Chosen()->database, "abc");
  }
  {
    TfmySQLSelectGen chooser(rows);
    chooser.show();
    Control<QPushButton>(&chooser, "btnCancel")->click();
    // Cancel answers no period at all, rather than the current row.
    EXPECT_FALSE(chooser.Chosen().has_value());
  }
}

// ---- splash, message boxes, text helpers ----

TEST(Splash, ShowsVersionAndProductForTheGivenTimeThenCloses) {
  TfSplash splash("Ver: 2.00.002", "Accounting System");
  EXPECT_EQ(Control<QLabel>(&splash, "lblVersion")->text(), "Ver: 2.00.002");
  EXPECT_EQ(Control<QLabel>(&splash, "lblProduct")->text(), "Accounting System");
  splash.ShowFor(30);
  EXPECT_FALSE(splash.isVisible());
}

TEST(QtPrompter, AskAnswersTheDefaultButtonOnEnterAndTheEscapeButtonOnEscape) {
  struct Case {
    Buttons buttons;
    Answer default_answer;
    int key;
    Answer expected;
  };
  // Enter gives the default answer passed in. Escape gives the set's cancelling button, No for
  // Yes/No and Cancel for Yes/Cancel, even when Yes is the default.
  const Case cases[] = {
      {Buttons::OkCancel, Answer::Cancel, Qt::Key_Return, Answer::Cancel},
      {Buttons::OkCancel, Answer::Ok, Qt::Key_Return, Answer::Ok},
      {Buttons::YesNo, Answer::Yes, Qt::Key_Return, Answer::Yes},
      {Buttons::YesNo, Answer::Yes, Qt::Key_Escape, Answer::No},
      {Buttons::YesCancel, Answer::Yes, Qt::Key_Escape, Answer::Cancel},
  };
  QtPrompter prompter;
  for (const Case& c : cases) {
    QString caption;
    // Ask blocks in the box's event loop, so the key press is queued beforehand and reaches the
    // box once it is up; the caption is captured there and checked after Ask returns.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      test::PressKey(box, c.key);
    });
    EXPECT_EQ(prompter.Ask("save current editing record ?", "confirmation", c.buttons, c.default_answer),
              c.expected);
    EXPECT_EQ(caption, "confirmation");
  }
}

TEST(QtText, LineBreaksAndDatePatterns) {
  // Each of \r\n, \n\r and a lone \r becomes a single \n, while two \n in a row stay as two line
  // breaks.
  EXPECT_EQ(DisplayText("a\r\nb\n\rc\rd\n\ne"), "a\nb\nc\nd\n\ne");
  // Both lowercase and uppercase patterns map to Qt's form: MM for month, and dd and yy or yyyy
  // for day and year.
  EXPECT_EQ(QtDateFormat("mm/dd/yyyy"), "MM/dd/yyyy");
  EXPECT_EQ(QtDateFormat("DD.MM.YY"), "dd.MM.yy");
  // The null QDate maps to the empty Date, so a blank date field converts as empty.
  EXPECT_EQ(FromQDate(QDate()), Date());
  EXPECT_EQ(ToQDate(Date(2028, 2, 29)), QDate(2028, 2, 29));
}

}  // namespace
}  // namespace tolvek
