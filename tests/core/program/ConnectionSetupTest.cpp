// The "Setup mySQL Connection" command and the store of the server in the settings file:
// each failure says what failed, and the file and the running program name the same server.
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/WorkstationAccount.h"
#include "core/program/ConnectionSetup.h"
#include "core/state/Settings.h"
#include "support/CompanyDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

class WizardOnlyHooks : public StartupHooks {
 public:
  std::optional<ConnectionWizardResult> answer;
  int wizards = 0;
  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string&) override {
    ++wizards;
    return answer;
  }
  void ShowSplash(const std::string&, const std::string&, int) override {}
  std::optional<int> DefaultPrinterIndex() override { return 0; }
  std::string ChooseCompany() override { return {}; }
  bool RunNewCompanyWizard() override { return false; }
};

// The program works with an old server that is gone; the user points it at the test server.
class ConnectionSetupTest : public ::testing::Test {
 protected:
  ConnectionSetupTest() : company_("connsetup"), main_(prompter_) {
    AppState& s = main_.State();
    s.app_folder = folder_.Path();
    s.host = "old.invalid";
    s.port = "3307";
    s.db_password = "oldpw";
    s.db_user = "oldws";
    s.tls_setting = "Y";
    s.tls_ca_file = "/old/server-ca.pem";
    s.company_db = company_.Name();
    WriteSettings(folder_.Path(), SettingsText("old.invalid", "3307", "oldpw"));
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    hooks_.answer =
        ConnectionWizardResult{e.host, std::to_string(e.port), e.user, e.password, "N", ""};
  }
  static std::string SettingsText(const std::string& host, const std::string& port,
                                  const std::string& password, bool with_tag_22 = true) {
    std::string text = "~" + std::string("multi") + "~1~";
    for (int n = 2; n <= 19; ++n) text += "~" + std::to_string(n) + "~";
    text += host + "~20~" + port + "~21~" + password;
    return with_tag_22 ? text + "~22~T~23~root~24~" : text;
  }
  ServerSettings Stored() { return ParseServerSettings(ReadSettings(folder_.Path())); }
  // The old server everywhere: in memory and in the file.
  void ExpectOldServerEverywhere() {
    EXPECT_EQ(main_.State().host, "old.invalid");
    EXPECT_EQ(main_.State().port, "3307");
    EXPECT_EQ(main_.State().db_password, "oldpw");
    EXPECT_EQ(main_.State().db_user, "oldws");
    EXPECT_EQ(main_.State().tls_setting, "Y");
    EXPECT_EQ(main_.State().tls_ca_file, "/old/server-ca.pem");
    EXPECT_EQ(Stored().host, "old.invalid");
    EXPECT_EQ(Stored().port, "3307");
  }

  test::CompanyDatabase company_;
  test::AppFolder folder_;
  test::ScriptedPrompter prompter_;
  MainModule main_;
  WizardOnlyHooks hooks_;
};

// The administrator's account typed in gives the workstation an account of its own: that one
// is connected and stored with the TLS choice, the administrator's password is not kept.
TEST_F(ConnectionSetupTest, NewServerIsConnectedAndStored) {
  EXPECT_TRUE(ConnectionSetup(main_, hooks_).SetupConnectionCommand());
  EXPECT_TRUE(prompter_.Log().empty());
  EXPECT_EQ(main_.State().host, hooks_.answer->host);
  EXPECT_EQ(main_.State().db_user, WorkstationAccountName());
  EXPECT_EQ(Stored().host, hooks_.answer->host);
  EXPECT_EQ(Stored().port, hooks_.answer->port);
  EXPECT_EQ(Stored().db_user, WorkstationAccountName());
  EXPECT_EQ(Stored().password, main_.State().db_password);
  EXPECT_NE(Stored().password, hooks_.answer->password);
  EXPECT_EQ(Stored().tls, "N");
  EXPECT_EQ(Stored().tls_ca_file, "");
  EXPECT_EQ(main_.Db().CurrentDatabase(), company_.Name());
  EXPECT_EQ(main_.Db().Query("select current_user()").First().Text(size_t{0}),
            WorkstationAccountName() + "@%");
}

// The file was rewritten before the company was opened on the new server; when that failed
// the memory went back to the old server and the file kept the new one.
TEST_F(ConnectionSetupTest, CompanyThatDoesNotOpenOnTheNewServerLeavesTheOldOneEverywhere) {
  main_.State().company_db = "tstnosuchcompany";
  EXPECT_FALSE(ConnectionSetup(main_, hooks_).SetupConnectionCommand());
  ASSERT_EQ(prompter_.Texts().size(), 1u);
  EXPECT_EQ(prompter_.Texts()[0].rfind("could not open company tstnosuchcompany on " +
                                           hooks_.answer->host + " !\r\n", 0),
            0u)
      << prompter_.Texts()[0];
  ExpectOldServerEverywhere();
}

TEST_F(ConnectionSetupTest, UnreachableServerKeepsTheSpecifiedMessage) {
  hooks_.answer->port = "1";
  EXPECT_FALSE(ConnectionSetup(main_, hooks_).SetupConnectionCommand());
  EXPECT_EQ(prompter_.Texts(),
            std::vector<std::string>{"could not connect mysql on " + hooks_.answer->host + " !"});
  ExpectOldServerEverywhere();
}

// A settings write that failed was reported as "could not connect mysql on ...", and a
// value the file had no place for was quietly not stored while the command said success.
TEST_F(ConnectionSetupTest, SettingsThatCannotTakeTheServerSaySoAndKeepTheOldOne) {
  WriteSettings(folder_.Path(), SettingsText("old.invalid", "3307", "oldpw", false));
  EXPECT_FALSE(ConnectionSetup(main_, hooks_).SetupConnectionCommand());
  EXPECT_EQ(prompter_.Texts(),
            std::vector<std::string>{
                "could not save the mysql connection in tolvek.inf !\r\nfile tolvek.inf has no "
                "place for value 21 (its tags are missing or out of order) !\r\nthe connection "
                "stays on old.invalid."});
  ExpectOldServerEverywhere();
}

// A file that no longer deciphers read as the empty text, which the write then skipped:
// the command reported success and nothing was stored.
TEST_F(ConnectionSetupTest, UndecipherableSettingsAreReportedBeforeTheWizard) {
  folder_.Write("tolvek.inf", "not enciphered by this installation");
  try {
    ConnectionSetup(main_, hooks_).SetupConnectionCommand();
    ADD_FAILURE() << "the command went on";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), ConnectionSetup::kUnreadableSettings);
  }
  EXPECT_EQ(hooks_.wizards, 0);
  EXPECT_EQ(main_.State().host, "old.invalid");
  EXPECT_THROW(ConnectionSetup::StoreServer(folder_.Path(), {"h", "3306", "u", "p", "", ""}),
               UserError);
  EXPECT_EQ(ReadFileText(folder_.File("tolvek.inf")), "not enciphered by this installation");
}

TEST_F(ConnectionSetupTest, ValuesAreCheckedBeforeAnythingConnects) {
  const std::vector<std::pair<ConnectionWizardResult, std::string>> cases = {
      {{"host~1", "3306", "root", "pw", "", ""}, "the character ~ cannot be used in host, port or password !"},
      {{"localhost", "3306", "root", "p~w", "", ""}, "the character ~ cannot be used in host, port or password !"},
      {{"localhost", "3306", "ro~ot", "pw", "", ""}, "the character ~ cannot be used in host, port or password !"},
      {{"localhost", "3306", "root", "pw", "Y", "/ca~1.pem"},
       "the character ~ cannot be used in host, port or password !"},
      {{"localhost", "", "root", "pw", "", ""}, "server port \"\" is not valid !\r\nenter a whole number from 1 to 65535."},
      {{"localhost", "65536", "root", "pw", "", ""},
       "server port \"65536\" is not valid !\r\nenter a whole number from 1 to 65535."},
  };
  for (const auto& [answer, message] : cases) {
    prompter_.Clear();
    hooks_.answer = answer;
    EXPECT_FALSE(ConnectionSetup(main_, hooks_).SetupConnectionCommand());
    EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{message});
    ExpectOldServerEverywhere();
  }
  EXPECT_TRUE(IsValidServerPort("1"));
  EXPECT_TRUE(IsValidServerPort("65535"));
  EXPECT_FALSE(IsValidServerPort("3306 "));
}

// At start a server that cannot be stored ends the start: the next start would not know it.
TEST_F(ConnectionSetupTest, StartThatCannotStoreTheServerFailsWithItsOwnMessage) {
  WriteSettings(folder_.Path(), SettingsText("", "", "", false));
  main_.State().host.clear();
  EXPECT_EQ(ConnectionSetup(main_, hooks_).SetupConnectionAtStart(), ConnectionSetup::Outcome::Failed);
  ASSERT_EQ(prompter_.Texts().size(), 1u);
  EXPECT_EQ(prompter_.Texts()[0].rfind("could not save the mysql connection in tolvek.inf !", 0), 0u);
  EXPECT_EQ(main_.State().host, "");
  EXPECT_FALSE(main_.Db().IsOpen());
  EXPECT_EQ(Stored().host, "");
}

}  // namespace
}  // namespace tolvek
