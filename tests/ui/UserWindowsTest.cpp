// The users part's windows driven as a user drives them: login, first user, change
// password, the security code and the user maintenance window over a real company.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <set>

#include "UiTestSupport.h"
#include "support/CompanyDatabase.h"
#include "ui/users/UserLoginWindows.h"
#include "ui/users/UserMaintenanceWindow.h"
#include "ui/users/UserWindows.h"

namespace tolvek {
namespace {

using test::Control;
using test::ScriptedPrompter;

// ---- login, first user, change password, security code ----

TEST(UserLoginWindow, ForcesUpperCaseMasksThePasswordAndAnswersTheTick) {
  // A default AppState supplies the title and version that the two labels must show.
  AppState state;
  TfmyLogin login(state);
  EXPECT_EQ(login.objectName(), "TfmyLogin");
  EXPECT_EQ(login.windowTitle(), "User Login");
  EXPECT_EQ(Control<QLabel>(&login, "PrdName")->text().toStdString(), state.app_title);
  EXPECT_EQ(Control<QLabel>(&login, "Version")->text().toStdString(), state.version);
  EXPECT_EQ(Control<QCheckBox>(&login, "radMaintainance")->text(),
            "Perfom data optimization before login");
  // The login button is the default, so Enter in the form presses it.
  EXPECT_TRUE(Control<QPushButton>(&login, "btnLogin")->isDefault());
  auto* user = Control<QLineEdit>(&login, "mUserID");
  auto* password = Control<QLineEdit>(&login, "mPassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);

  login.SetUserId("OPERATOR");
  EXPECT_EQ(user->text(), "OPERATOR");
  user->clear();
  // The field is cleared first so that the typed text replaces the prefilled id.
  test::TypeText(user, "admin");
  test::TypeText(password, "Se cret");
  // Typing upper-cases both fields, the password included, and keeps the space: "Se cret" becomes
  // "SE CRET".
  EXPECT_EQ(user->text(), "ADMIN");
  EXPECT_EQ(password->text(), "SE CRET");
  Control<QCheckBox>(&login, "radMaintainance")->setChecked(true);
  Control<QPushButton>(&login, "btnLogin")->click();
  EXPECT_EQ(login.result(), QDialog::Accepted);
  // Input reads the fields and the tick once the dialog has been accepted.
  LoginInput input = login.Input();
  EXPECT_EQ(input.user_id, "ADMIN");
  EXPECT_EQ(input.password, "SE CRET");
  EXPECT_TRUE(input.optimize);
}

TEST(UserLoginWindow, EnterLoginPrefillsAndAnswersNothingOnCancel) {
  ScriptedPrompter prompter;
  MainModule main(prompter);
  QtUserDialogs dialogs(main, prompter);
  // Runs once with Login and once with Cancel through the same dialogs object.
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    std::string prefilled;
    // EnterLogin shows a modal dialog and returns only once it closes, so the typing is queued
    // with a zero timer that runs inside that modal loop.
    QTimer::singleShot(0, [&] {
      QWidget* login = QApplication::activeModalWidget();
      ASSERT_NE(login, nullptr);
      prefilled = Control<QLineEdit>(login, "mUserID")->text().toStdString();
      test::TypeText(Control<QLineEdit>(login, "mPassword"), "pw");
      Control<QPushButton>(login, cancel ? "btnCancel" : "btnLogin")->click();
    });
    std::optional<LoginInput> input = dialogs.EnterLogin("CLERK");
    // The field is prefilled with the id passed to EnterLogin.
    EXPECT_EQ(prefilled, "CLERK");
    ASSERT_EQ(input.has_value(), !cancel);
    if (input) {
      EXPECT_EQ(input->user_id, "CLERK");
      EXPECT_EQ(input->password, "PW");
      // The tick was never set, so optimize is false.
      EXPECT_FALSE(input->optimize);
    }
  }
}

TEST(FirstUserWindow, RefusesEachFaultWithItsMessageAndStaysOpen) {
  struct Case {
    const char *id, *password, *verify, *message;
  };
  // Each case gets its own prompter and window, so each log should hold exactly one message; the
  // blank id is refused even though the passwords match.
  for (const Case& c :
       {Case{"", "A", "A", "user id should not leave blank !!"},
        Case{"ADMIN", "", "", "password should not left blank !"},
        Case{"ADMIN", "ONE", "TWO", "both password does not match, check it again !!"}}) {
    SCOPED_TRACE(c.message);
    ScriptedPrompter prompter;
    TfFirstUsr first(prompter);
    first.show();
    EXPECT_EQ(first.windowTitle(), "Enter First User");
    test::TypeText(Control<QLineEdit>(&first, "mUserId"), c.id);
    test::TypeText(Control<QLineEdit>(&first, "mPwd"), c.password);
    test::TypeText(Control<QLineEdit>(&first, "mVerifyPwd"), c.verify);
    Control<QPushButton>(&first, "btnOk")->click();
    // A refused OK leaves the window open.
    EXPECT_TRUE(first.isVisible());
    ASSERT_EQ(prompter.Log().size(), 1u);
    EXPECT_EQ(prompter.Log()[0].kind, "error");
    EXPECT_EQ(prompter.Log()[0].text, c.message);
  }
}

TEST(FirstUserWindow, OkWithMatchingPasswordsAnswersTheInput) {
  ScriptedPrompter prompter;
  TfFirstUsr first(prompter);
  first.show();
  test::TypeText(Control<QLineEdit>(&first, "mUserId"), "admin");
  test::TypeText(Control<QLineEdit>(&first, "mUserName"), "Ann Admin");
  test::TypeText(Control<QLineEdit>(&first, "mPwd"), "pw");
  test::TypeText(Control<QLineEdit>(&first, "mVerifyPwd"), "pw");
  EXPECT_EQ(Control<QLineEdit>(&first, "mVerifyPwd")->echoMode(), QLineEdit::Password);
  Control<QPushButton>(&first, "btnOk")->click();
  EXPECT_EQ(first.result(), QDialog::Accepted);
  EXPECT_TRUE(prompter.Log().empty());
  FirstUserInput input = first.Input();
  // The user id is upper-cased, the user name is kept as typed and the password "pw" becomes "PW".
  EXPECT_EQ(input.user_id, "ADMIN");
  EXPECT_EQ(input.user_name, "Ann Admin");
  EXPECT_EQ(input.password, "PW");
}

TEST(SecurityCodeWindow, AnswersTheCodeInUpperCaseOrNothing) {
  // One dialog object is reused for both runs.
  QtSecurityCodeDialog dialog;
  for (bool cancel : {false, true}) {
    QTimer::singleShot(0, [&] {
      QWidget* ask = QApplication::activeModalWidget();
      ASSERT_NE(ask, nullptr);
      EXPECT_EQ(ask->windowTitle(), "Enter Code To Unblock Transaction");
      test::TypeText(Control<QLineEdit>(ask, "mPIN"), "ab12");
      Control<QPushButton>(ask, cancel ? "btnCancel" : "btnOk")->click();
    });
    // OK answers "AB12" from the typed "ab12", and Cancel answers nothing.
    EXPECT_EQ(dialog.AskSecurityCode(), cancel ? std::nullopt : std::optional<std::string>("AB12"));
  }
}

// ---- over a real company ----

class FirstUserOnly : public UserDialogs {
 public:
  // The first-user prompt always answers ADMIN with the password SECRET.
  std::optional<FirstUserInput> EnterFirstUser() override {
    return FirstUserInput{"ADMIN", "Administrator", "SECRET", "SECRET"};
  }
  // The login prompt always declines.
  std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
};

// Builds a real company with its first user and logs ADMIN in as user number 1 without any
// password check.
class UserWindowsCompany : public ::testing::Test {
 protected:
  // EnsureModulesAndFirstUser runs with dialogs_ as its dialogs, so any first-user prompt gets the
  // fixed ADMIN answer.
  UserWindowsCompany() : company_("userwin"), users_(company_.Main(), dialogs_, progress_) {
    users_.EnsureModulesAndFirstUser();
    LogInAs("ADMIN", 1);
  }
  void AddUser(const std::string& id, int number) {
    // Writes the user row directly, with empty password columns, without going through the user
    // service.
    company_.Db().Execute("insert into users(nouser,becreff,usrpwd,pwdcheck) values (?,?,'','')",
                          {id, number});
  }
  // Changes only the session state; this is how tests act as another user.
  void LogInAs(const std::string& id, int number) {
    company_.Main().State().user_id = id;
    company_.Main().State().user_number = number;
  }
  // Collects the right ids that a user number holds for a module, read straight from userright.
  std::set<std::string> RightIdsOf(int number, const std::string& module) {
    std::set<std::string> ids;
    for (Row r : company_.Db().Query("select rightid from userright where becreff=? and moduleid=?",
                                     {number, module}))
      ids.insert(r.Text("rightid"));
    return ids;
  }
  static void Choose(TfmySQLNewUsers& window, const char* user) {
    auto* picker = Control<QComboBox>(&window, "cbUser");
    // findText gives -1 for an absent name, which leaves no user selected.
    picker->setCurrentIndex(picker->findText(user));
  }

  test::CompanyDatabase company_;
  FirstUserOnly dialogs_;
  NullProgress progress_;
  // Declared last because members are built in declaration order and users_ is built from
  // company_, dialogs_ and progress_.
  UserService users_;
};

TEST_F(UserWindowsCompany, ChangePasswordShowsTheChecksAndWritesAHash) {
  ScriptedPrompter prompter;
  TfChangePassword change(users_, prompter);
  change.show();
  EXPECT_EQ(change.windowTitle(), "Change Password");
  test::TypeText(Control<QLineEdit>(&change, "Password"), "new");
  // The mismatched confirmation is refused with an error and the window stays open.
  test::TypeText(Control<QLineEdit>(&change, "Confirmation"), "old");
  Control<QPushButton>(&change, "btnApply")->click();
  EXPECT_TRUE(change.isVisible());
  ASSERT_FALSE(prompter.Log().empty());
  EXPECT_EQ(prompter.Log().back().text, "password confirmation error");
  // Setting the text without typing is enough for the confirmation field.
  Control<QLineEdit>(&change, "Confirmation")->setText("new");
  Control<QPushButton>(&change, "btnApply")->click();
  EXPECT_EQ(change.result(), QDialog::Accepted);
  EXPECT_TRUE(users_.TryLogin({"ADMIN", "NEW"}));
}

TEST_F(UserWindowsCompany, TickingAModuleInTheGridWritesTheUsersRights) {
  AddUser("CLERK", 2);
  ScriptedPrompter prompter;
  TfmySQLNewUsers window(company_.Main(), users_, prompter);
  window.show();
  EXPECT_EQ(window.windowTitle(), "User Maintainance");
  EXPECT_EQ(Control<QLabel>(&window, "lblSubTitle")->text(),
            "Select user and setup authority of users");
  auto* tabs = Control<QTabBar>(&window, "tabGroups");
  EXPECT_EQ(tabs->tabText(0), "GENERAL LEDGER");
  // Choosing in the combo box sets the model's selected user.
  Choose(window, "CLERK");
  ASSERT_EQ(window.Model().SelectedUser(), "CLERK");

  auto* modules = Control<QTableWidget>(&window, "gridModule");
  auto* rights = Control<QTableWidget>(&window, "gridAuthorization");
  ASSERT_GT(modules->rowCount(), 0);
  EXPECT_EQ(modules->item(0, 1)->text(), "Chart of Account");
  EXPECT_TRUE(modules->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
  // The rights grid stays disabled until its module is ticked.
  EXPECT_FALSE(rights->isEnabled());  // module not ticked yet

  modules->item(0, 0)->setCheckState(Qt::Checked);
  // Ticking the module writes seven right ids, while the rights grid shows six rows.
  EXPECT_EQ(RightIdsOf(2, "GLACC"),
            (std::set<std::string>{"TITLE", "VIEW", "INS", "EDIT", "DEL", "INIT", "EXPORT"}));
  EXPECT_TRUE(rights->isEnabled());
  ASSERT_EQ(rights->rowCount(), 6);
  EXPECT_EQ(rights->item(0, 0)->checkState(), Qt::Checked);

  // Unticking one right removes only that id.
  rights->item(1, 0)->setCheckState(Qt::Unchecked);  // INS
  EXPECT_EQ(RightIdsOf(2, "GLACC").count("INS"), 0u);
  // Unticking the module removes every right of it but TITLE and disables the rights grid again.
  modules->item(0, 0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(RightIdsOf(2, "GLACC"), std::set<std::string>{"TITLE"});
  EXPECT_FALSE(rights->isEnabled());
  // None of these steps prompted.
  EXPECT_TRUE(prompter.Log().empty());
}

// Ticking a right rebuilt the rights grid from inside the ticked item's own itemChanged
// signal, deleting the item whose signal was running.
TEST_F(UserWindowsCompany, TickingARightKeepsTheItemsOfTheRightsGrid) {
  AddUser("CLERK", 2);
  ScriptedPrompter prompter;
  TfmySQLNewUsers window(company_.Main(), users_, prompter);
  window.show();
  Choose(window, "CLERK");
  auto* modules = Control<QTableWidget>(&window, "gridModule");
  auto* rights = Control<QTableWidget>(&window, "gridAuthorization");
  ASSERT_GT(modules->rowCount(), 0);
  modules->item(0, 0)->setCheckState(Qt::Checked);
  ASSERT_EQ(rights->rowCount(), 6);
  // A mark only the items standing now carry.
  for (int r = 0; r < rights->rowCount(); ++r) rights->item(r, 0)->setData(Qt::UserRole + 7, r);
  rights->item(1, 0)->setCheckState(Qt::Unchecked);
  // A second untick in a row must act on the same items that the first one left standing.
  rights->item(2, 0)->setCheckState(Qt::Unchecked);
  for (int r = 0; r < rights->rowCount(); ++r)
    EXPECT_EQ(rights->item(r, 0)->data(Qt::UserRole + 7), QVariant(r)) << "row " << r;
  EXPECT_EQ(rights->item(1, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(RightIdsOf(2, "GLACC").count("INS"), 0u);
  EXPECT_TRUE(rights->isEnabled());
  EXPECT_TRUE(prompter.Log().empty());
}

TEST_F(UserWindowsCompany, OwnRightsOfANonFirstAdministratorAreRefusedAndReadOnly) {
  AddUser("BOSS", 2);
  // Copies every GLACC right from the module table to BOSS, user number 2.
  company_.Db().Execute(
      "insert into userright(becreff,nourut,moduleid,rightid) select 2,nourut,moduleid,rightid "
      "from module where moduleid='GLACC'");
  // BOSS is logged in as number 2, not the first user number 1.
  LogInAs("BOSS", 2);
  ScriptedPrompter prompter;
  TfmySQLNewUsers window(company_.Main(), users_, prompter);
  window.show();
  EXPECT_FALSE(Control<QAction>(&window, "btnSecurityCode")->isVisible());
  // Choosing oneself gives exactly one error, and the grids then show the rights read-only.
  Choose(window, "BOSS");
  ASSERT_EQ(prompter.Log().size(), 1u);
  EXPECT_EQ(prompter.Log()[0].kind, "error");
  EXPECT_EQ(prompter.Log()[0].text, "unable to change your own authorization !");
  auto* modules = Control<QTableWidget>(&window, "gridModule");
  // Only the GLACC module has rights, so there is one module row.
  ASSERT_EQ(modules->rowCount(), 1);
  EXPECT_FALSE(modules->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
  auto* rights = Control<QTableWidget>(&window, "gridAuthorization");
  ASSERT_GT(rights->rowCount(), 0);
  EXPECT_FALSE(rights->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(UserWindowsCompany, NewUserBoxChecksAndSelectsTheNewUser) {
  ScriptedPrompter prompter;
  TfmySQLNewUsers window(company_.Main(), users_, prompter);
  window.show();
  auto* box = Control<QGroupBox>(&window, "gbNewUser");
  // The new-user box is hidden and deleting is disabled until a user is created or chosen.
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(Control<QAction>(&window, "btnDeleteUser")->isEnabled());
  Control<QAction>(&window, "btnNewUser")->trigger();
  EXPECT_TRUE(box->isVisible());
  test::TypeText(Control<QLineEdit>(&window, "xUser"), "cashier");
  test::TypeText(Control<QLineEdit>(&window, "xPwd"), "one");
  test::TypeText(Control<QLineEdit>(&window, "xVerifyPwd"), "two");
  // "one" against "two" is refused and the box stays open.
  Control<QPushButton>(&window, "btnNewApply")->click();
  ASSERT_EQ(prompter.Log().size(), 1u);
  EXPECT_EQ(prompter.Log()[0].text, "password verification failed !");
  EXPECT_TRUE(box->isVisible());

  // The verify value "ONE" against the typed "one" is accepted.
  Control<QLineEdit>(&window, "xVerifyPwd")->setText("ONE");
  Control<QPushButton>(&window, "btnNewApply")->click();
  EXPECT_FALSE(box->isVisible());
  // The new user appears upper-cased and selected, which enables deleting.
  EXPECT_EQ(Control<QComboBox>(&window, "cbUser")->currentText(), "CASHIER");
  EXPECT_TRUE(Control<QAction>(&window, "btnDeleteUser")->isEnabled());
  EXPECT_TRUE(users_.TryLogin({"CASHIER", "one"}));
}

TEST_F(UserWindowsCompany, EnterInTheBoxesMovesOnAndSavesInsteadOfClosingTheWindow) {
  ScriptedPrompter prompter;
  TfmySQLNewUsers window(company_.Main(), users_, prompter);
  window.show();
  window.activateWindow();
  Control<QAction>(&window, "btnNewUser")->trigger();
  const char* fields[] = {"xUser", "xName", "xPwd", "xVerifyPwd"};
  const char* typed[] = {"teller", "Teller", "pin", "pin"};
  for (int i = 0; i < 4; ++i) {
    auto* field = Control<QLineEdit>(&window, fields[i]);
    field->setFocus();
    test::TypeText(field, typed[i]);
    // Return in each of the first three fields moves focus to the next; Return in the last applies
    // the box.
    test::PressKey(field, Qt::Key_Return);
    if (i < 3) {
      EXPECT_EQ(window.focusWidget(), Control<QWidget>(&window, fields[i + 1])) << fields[i];
    }
  }
  EXPECT_TRUE(window.isVisible());
  // A result of 0 shows that Enter never ended the window as a dialog.
  EXPECT_EQ(window.result(), 0);
  EXPECT_TRUE(prompter.Log().empty());
  EXPECT_FALSE(Control<QGroupBox>(&window, "gbNewUser")->isVisible());
  EXPECT_TRUE(users_.TryLogin({"TELLER", "pin"}));

  // The password box likewise: Enter in "Verify Password" applies it.
  Control<QAction>(&window, "btnSetPassword")->trigger();
  test::TypeText(Control<QLineEdit>(&window, "mPassword"), "new");
  test::PressKey(Control<QLineEdit>(&window, "mPassword"), Qt::Key_Return);
  test::TypeText(Control<QLineEdit>(&window, "mVerifyPassword"), "new");
  test::PressKey(Control<QLineEdit>(&window, "mVerifyPassword"), Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(prompter.Log().empty());
  EXPECT_TRUE(users_.TryLogin({"TELLER", "new"}));
}

TEST_F(UserWindowsCompany, MemberDialogStopsAtAnUnknownName) {
  AddUser("CLERK", 2);
  ScriptedPrompter prompter;
  TfmySQLNewUsers window(company_.Main(), users_, prompter);
  // The window is never shown; choosing CLERK is enough for the member dialog.
  Choose(window, "CLERK");
  // The member dialog works on the window's model, so the list is written for CLERK.
  TfUserMember member(window.Model(), prompter, &window);
  member.show();
  EXPECT_EQ(member.windowTitle(), "Member Of..");
  Control<QPlainTextEdit>(&member, "mMember")->setPlainText("ADMIN\nGHOST");
  // One unknown name stops the whole apply and keeps the dialog open.
  Control<QPushButton>(&member, "btnApply")->click();
  EXPECT_TRUE(member.isVisible());
  ASSERT_EQ(prompter.Log().size(), 1u);
  EXPECT_EQ(prompter.Log()[0].text, "member GHOST not found !");
  // The trailing newline adds no empty member; the stored list is just "ADMIN".
  Control<QPlainTextEdit>(&member, "mMember")->setPlainText("ADMIN\n");
  Control<QPushButton>(&member, "btnApply")->click();
  EXPECT_EQ(member.result(), QDialog::Accepted);
  EXPECT_EQ(company_.Db()
                .Query("select memberlist from users where nouser='CLERK'")
                .First()
                .Text("memberlist"),
            "ADMIN");
}

}  // namespace
}  // namespace tolvek
