#pragma once
// The new company wizard `TfInstallWiz`: the ten pages' fields with their defaults, which
// fields are available, the checks of each page with their messages, the format samples
// and the next-year label, and Finish, which creates the company database and fills it.
// The wizard works on a connection of its own; the main connection is not touched.
#include <memory>
#include <string>
#include <vector>

#include "core/backup/BackupPassword.h"
#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/database/AccountTemplates.h"
#include "core/state/MainModule.h"

namespace tolvek {

enum class OnlineBackupTarget { None, Tolvek, MyOwn };

// Every field of the wizard (control names in the comments).
struct NewCompanyInput {
  // page 1
  bool use_default_folder = true;  // chkUseDefault
  std::string data_folder;         // mDataFolder
  // page 2
  std::string company_name;  // CompName (upper case)
  std::string addr1, addr2;  // CompAddr1, CompAddr2
  std::string email_name, email_addr;  // CompEmailName, CompEmailAddr: neither checked nor stored
  // page 3 (upper case)
  std::string user_id, user_name;      // mUserId, mUserName
  std::string password, verify_password;  // mPwd, mVerifyPwd
  // page 4
  int decimals = 2;           // mDec
  bool neg_par = true;        // chkNegPar
  bool show_all_dec = true;   // chkShowAllDec
  std::string date_format;    // mDateFormat (one of WizardDateFormats())
  // page 5
  bool backup_auto = true;    // mBackupAuto
  int backup_last = 10;       // mBackupLast
  std::string backup_folder;  // mBackupFolder
  bool online_backup = false;  // ib_Enable
  OnlineBackupTarget online_target = OnlineBackupTarget::None;  // ib_Tolvek / ib_myOwn
  std::string ftp_server, ftp_user, ftp_password;  // ib_ftp, ib_userid, ib_password
  // page 6
  std::string currency, currency_name, currency_symbol;  // mCurrency (upper case), ...
  // page 7
  Date fiscal_start, fiscal_end;  // mFiscalStart, mFiscalEnd
  // page 8
  std::string template_entry;   // mCOAList (empty: none)
  bool own_account_list = false;  // chkCOAManual
};

// Field limits (characters) of the entry controls.
namespace wizard_limit {
inline constexpr size_t kProfileText = 40;
inline constexpr size_t kUserId = 20;
inline constexpr size_t kUserName = 50;
inline constexpr size_t kPassword = 20;
inline constexpr size_t kCurrencyCode = 30;
inline constexpr size_t kCurrencyName = 100;
inline constexpr size_t kCurrencySymbol = 30;
inline constexpr size_t kFolder = 250;
inline constexpr size_t kFtpServer = 200;
inline constexpr size_t kFtpUser = 100;
inline constexpr size_t kFtpPassword = 100;
inline constexpr int kMinDecimals = 0;
inline constexpr int kMaxDecimals = 4;
inline constexpr int kMinBackupDays = 1;
inline constexpr int kMaxBackupDays = 20;
}  // namespace wizard_limit

// The date formats offered by mDateFormat, in order.
const std::vector<std::string>& WizardDateFormats();

// One row of the "Sample Numeric" group.
struct FormatSample {
  Decimal value;
  std::string value_text;      // "Value"
  std::string displayed_text;  // "Displayed Value"
};

class NewCompanyWizard {
 public:
  enum Page {
    kFirst, kDataFolder, kProfile, kFirstUser, kFormats,
    kBackup, kCurrency, kAccountingYear, kAccountList, kFinish
  };
  static constexpr int kPageCount = 10;

  // Reads the application state (folder, server, company database) and resets every field
  // to its default; fills the template list. Nothing is written.
  explicit NewCompanyWizard(MainModule& main);
  ~NewCompanyWizard();

  // ---- navigation ----
  int CurrentPage() const { return page_; }
  static std::string PageCaption(int page);
  // "new company setup wizard" on page 0, else that + " - " + the page caption.
  std::string WindowCaption() const;
  bool BackEnabled() const { return page_ > kFirst; }
  bool NextEnabled() const { return true; }
  // "Finish" on the last page, "Next >" elsewhere.
  std::string NextCaption() const;
  // One page back, without checks.
  void Back();
  // Checks the current page (UserError with the page's message) and moves on; on the last
  // page runs Finish. True when Finish completed.
  bool Next();
  // The checks of one page, in order; throws UserError with the first failing message.
  void CheckPage(int page);

  // ---- fields ----
  const NewCompanyInput& Input() const { return input_; }
  // Resets every field to its default (dates from the clock).
  void ResetFields();
  void SetUseDefaultFolder(bool on);  // checking it clears the folder
  void SetDataFolder(const std::string& folder);
  void SetCompanyName(const std::string& name);
  void SetAddress(const std::string& line1, const std::string& line2);
  void SetEmail(const std::string& name, const std::string& address);
  void SetUserId(const std::string& id);
  void SetUserName(const std::string& name);
  void SetPassword(const std::string& password);
  void SetVerifyPassword(const std::string& password);
  void SetDecimals(int places);
  void SetNegativeInParentheses(bool on);
  void SetShowAllDecimals(bool on);
  // Throws UserError for a format not in the list.
  void SetDateFormat(const std::string& format);
  void SetBackupAuto(bool on);
  void SetBackupLast(int days);
  void SetBackupFolder(const std::string& folder);
  void SetOnlineBackup(bool on);
  void SetOnlineTarget(OnlineBackupTarget target);
  void SetFtp(const std::string& server, const std::string& user, const std::string& password);
  void SetCurrency(const std::string& code, const std::string& name, const std::string& symbol);
  void SetFiscalStart(const Date& date);
  void SetFiscalEnd(const Date& date);
  // An entry of Templates() or empty; throws UserError for an unknown entry.
  void SetTemplate(const std::string& entry);
  void SetOwnAccountList(bool on);

  // ---- availability ----
  bool DataFolderEnabled() const { return !input_.use_default_folder; }
  bool BackupLastEnabled() const { return input_.backup_auto; }
  bool OnlineTargetsEnabled() const { return input_.online_backup; }
  bool FtpServerEnabled() const;
  bool FtpUserEnabled() const { return FtpServerEnabled(); }
  bool FtpPasswordEnabled() const;
  bool TemplateListEnabled() const { return !input_.own_account_list; }

  // ---- derived texts ----
  // The server's data folder (lblDefLocation); empty when the server cannot be asked.
  std::string DefaultLocation();
  // The amount format of page 4 and the four samples shown through it.
  std::string AmountFormat() const;
  std::vector<FormatSample> Samples() const;
  // mNextFiscal: the day after the end "to" the next year's end, in the chosen format;
  // empty without an end date.
  std::string NextFiscalLabel() const;
  // The account-list templates (mCOAList).
  const std::vector<std::string>& Templates() const { return templates_; }

  // View Account List: the chosen template's accounts through the preview database.
  std::vector<PreviewAccount> ViewAccountList();

  // Creates and fills the company database (every page's checks first). A failing step
  // throws with the server's error; what ran before it stays.
  void Finish();

 private:
  MainModule& WorkModule();
  void WriteProfileAndPeriods(Connection& db);
  void WriteFirstUser(Connection& db);
  void WriteFormatsAndBackup(Connection& db);
  void WriteChartAndCurrency(Connection& db);
  void WriteLedgerSetupAndProperties(Connection& db);
  void CheckDataFolder();

  MainModule& main_;
  std::unique_ptr<MainModule> work_;  // the wizard's own connection (cn)
  NewCompanyInput input_;
  std::vector<std::string> templates_;
  int page_ = kFirst;
};


// Captions of the wizard, by control (the view shows them as they stand).
namespace wizard_text {
inline constexpr const char* kFormName = "TfInstallWiz";
inline constexpr const char* kCaption = "new company setup wizard";
inline constexpr const char* kBack = "< Back";
inline constexpr const char* kNext = "Next >";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kBrowse = "Browse";
// page 0
inline constexpr const char* kWelcome =
    "Welcome to Tolvek Accounting System. This wizard sets up your new company file.";
inline constexpr const char* kWelcomeList =
    "You will be asked for:\n- the location of your data folder\n- your company profile\n"
    "- the first user\n- the numeric and date format\n- your backup preferences\n"
    "- your local currency\n- your accounting year\n- your starting account list";
inline constexpr const char* kPressNext = "Press NEXT button to continue";
// page 1
inline constexpr const char* kUseDefault = "Use default folder";
inline constexpr const char* kDefaultLocation = "Default location is :";
inline constexpr const char* kDataFolder = "Enter your data folder";
inline constexpr const char* kFolderNote1 =
    "For data security, we recomend you not to place your data folder under sharing folder "
    "or to share your data folder. NO NEED TO SHARE DATA FOLDER even you are running in "
    "network environment.";
inline constexpr const char* kFolderNote2 =
    "If mySQL database server located at another computer. then you should use default folder.";
// page 2
inline constexpr const char* kCompName = "Company Name";
inline constexpr const char* kCompAddr1 = "Address (Line 1)";
inline constexpr const char* kCompAddr2 = "Address (Line 2)";
inline constexpr const char* kCompEmail = "Company Email";
inline constexpr const char* kCompEmailName = "Email Name";
inline constexpr const char* kCompEmailAddr = "Email Address";
// page 3
inline constexpr const char* kFirstUserNote = "First User will have all supervisor rights";
inline constexpr const char* kUserId = "User id";
inline constexpr const char* kUserName = "User Name";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kVerifyPassword = "Verify Password";
// page 4
inline constexpr const char* kDecimals = "Decimal Digits";
inline constexpr const char* kNegPar = "Display negative value in parathensis";
inline constexpr const char* kShowAllDec = "Show decimal value for zero value";
inline constexpr const char* kSampleGroup = "Sample Numeric";
inline constexpr const char* kSampleValue = "Value";
inline constexpr const char* kSampleDisplayed = "Displayed Value";
inline constexpr const char* kDateFormat = "Date Format";
inline constexpr const char* kDateFormatNote = "Select date format to use";
// page 5
inline constexpr const char* kDailyTab = " Daily Backup ";
inline constexpr const char* kBackupAuto = "Perform Auto Daily Backup";
inline constexpr const char* kBackupLast = "Keep last backup for";
inline constexpr const char* kDays = "days";
inline constexpr const char* kBackupNote =
    "Auto backup will perform only once a day. For data security, you are suggested to "
    "active this auto backup feature.";
inline constexpr const char* kRegularBackup = "Regular Backup";
inline constexpr const char* kBackupFolder = "Backup data to default folder :";
inline constexpr const char* kOnlineTab = " Backup Online ";
inline constexpr const char* kOnlineEnable = "Use backup online feature";
inline constexpr const char* kOnlineTolvek = "Backup to Tolvek webserver";
inline constexpr const char* kOnlineMyOwn = "Backup to my own webserver";
inline constexpr const char* kFtpServer = "FTP Server";
inline constexpr const char* kFtpUser = "User Id";
inline constexpr const char* kFtpPassword = "Password";
inline constexpr const char* kFtpNote = "Note! user id and password is case-sensitive";
// page 6
inline constexpr const char* kLocalCurrency = "Local Currency";
inline constexpr const char* kCurrencyNote =
    "Define your default currency to use. This currency will become your base currency in "
    "all accounting report";
inline constexpr const char* kCurrencyCode = "Currency Code";
inline constexpr const char* kCurrencyName = "Currency Name";
inline constexpr const char* kCurrencySymbol = "Symbol";
// page 7
inline constexpr const char* kYearNote =
    "Tolvek use 12 month timeframe to define your accounting year. It does not have to match "
    "the calendar year.";
inline constexpr const char* kFiscalStart = "When does your transaction will be entered ?";
inline constexpr const char* kFiscalEnd = "When does your accounting year end ?";
inline constexpr const char* kNextYearGroup = " Next Accounting Year Will Be ";
// page 8
inline constexpr const char* kBuildList = "Build Account List";
inline constexpr const char* kSelectList = "Select account list that most fixs your needs below :";
inline constexpr const char* kOwnList = "I want to build my own account list";
inline constexpr const char* kViewList = "View Account List";
// page 9
inline constexpr const char* kCongratulations = "Congratulations !";
inline constexpr const char* kFinishNote =
    "You have entered all needed informations to setup your new company file. All this "
    "information still be able to modify in the middle of running our applicaton.";
inline constexpr const char* kThanks = "Thanks for using Tolvek Accounting System";
}  // namespace wizard_text

// Captions of the account viewer `TfViewAccount`.
namespace view_account_text {
inline constexpr const char* kFormName = "TfViewAccount";
inline constexpr const char* kCaption = "View Account";
inline constexpr const char* kAccountNo = "Account No.";
inline constexpr const char* kAccountName = "Account Name";
inline constexpr const char* kAccountType = "Acc Type";
inline constexpr const char* kNormalBalance = "Normal Balance";
inline constexpr const char* kReportClass = "Report Class";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kClose = "Close";
}  // namespace view_account_text

}  // namespace tolvek
