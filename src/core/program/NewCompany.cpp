/*
 * Holds the new company wizard's state: the current page index, the field values, and the template
 * list read once at construction. Setters normalise each value as it comes in, by clipping to a
 * character limit, upper-casing, clamping, or checking against an offered list. Next runs
 * CheckPage for the current page before moving on. Finish checks every page again and makes the
 * company database through a second MainModule that copies the main state. It then writes the
 * setup, user, format, chart, currency and ledger rows in a fixed order on that module's
 * connection. The derived texts only read the fields.
 */
#include "core/program/NewCompany.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/backup/BackupPassword.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/database/Periods.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Script.h"
#include "core/formats/NumberFormats.h"
#include "core/formats/NumberPicture.h"
#include "core/users/PasswordHash.h"
#include "core/state/Settings.h"
#include "core/database/Properties.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

// Indexed by the Page enum, so the order of these captions must follow that enum.
constexpr const char* kPageCaptions[NewCompanyWizard::kPageCount] = {
    "First",    "Location of Data Folder", "Company Profile", "First User",   "Numeric And Date Format",
    "Backup Preferences", "Currency",     "Accounting Year", "Account List", "Finish"};

// At most `limit` characters of UTF-8 text (a field's maximum length).
std::string Clip(std::string_view text, size_t limit) {
  // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx) and cuts just before the
  // lead byte of character limit+1. For "héllo" with limit 2, the cut falls at byte 3, giving
  // "hé". A limit of 0 gives an empty string.
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == limit) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

// Upper-casing comes before clipping, so the limit applies to the text that is stored.
std::string UpperClip(std::string_view text, size_t limit) { return Clip(ToUpper(text), limit); }

// Text made only of whitespace counts as blank.
bool Blank(const std::string& text) { return Trim(text).empty(); }

}  // namespace

const std::vector<std::string>& WizardDateFormats() {
  // The first entry is the default that ResetFields sets.
  static const std::vector<std::string> formats = {
      "mm-dd-yyyy", "mm/dd/yyyy", "mm-dd-yy", "mm/dd/yy", "m-d-yyyy", "m/d/yyyy",
      "m-d-yy",     "m/d/yy",     "dd-mm-yyyy", "dd/mm/yyyy", "dd-mm-yy", "dd/mm/yy",
      "d-m-yyyy",   "d/m/yyyy",   "d-m-yy",   "d/m/yy"};
  return formats;
}

NewCompanyWizard::NewCompanyWizard(MainModule& main) : main_(main) {
  // Loaded once here; SetTemplate and ResetFields rely on this list.
  templates_ = ListAccountTemplates(main_.State().app_folder);
  ResetFields();
}

NewCompanyWizard::~NewCompanyWizard() = default;

// ---- navigation ----

std::string NewCompanyWizard::PageCaption(int page) {
  // A page outside 0..kPageCount-1 gets an empty caption.
  return page >= 0 && page < kPageCount ? kPageCaptions[page] : "";
}

std::string NewCompanyWizard::WindowCaption() const {
  if (page_ == kFirst) return wizard_text::kCaption;
  return std::string(wizard_text::kCaption) + " - " + PageCaption(page_);
}

std::string NewCompanyWizard::NextCaption() const {
  return page_ == kFinish ? wizard_text::kFinish : wizard_text::kNext;
}

void NewCompanyWizard::Back() {
  // Back runs no checks and stops at kFirst.
  if (page_ > kFirst) --page_;
}

// A failing CheckPage throws before the increment, so the user stays on the bad page. On kFinish
// the page never moves, so page_ never goes past kFinish.
bool NewCompanyWizard::Next() {
  if (page_ == kFinish) {
    Finish();
    return true;
  }
  CheckPage(page_);
  ++page_;
  return false;
}

// Creation errors are ignored on purpose; only the final is_directory test decides. A folder that
// already exists passes, and the folders stay created even if the wizard is later cancelled.
void NewCompanyWizard::CheckDataFolder() {
  if (Blank(input_.data_folder)) throw UserError("please select your data folder !");
  fs::path folder(Trim(input_.data_folder));
  const fs::path database = folder / main_.State().company_db;
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::create_directory(database, ec);
  if (!fs::is_directory(database, ec)) throw UserError("unable to create data folder !");
}

// kFirst, kFormats, kAccountList and kFinish have no checks and fall to the default.
void NewCompanyWizard::CheckPage(int page) {
  const NewCompanyInput& in = input_;
  switch (page) {
    case kDataFolder:
      if (!in.use_default_folder) CheckDataFolder();
      break;
    case kProfile:
      if (Blank(in.company_name)) throw UserError("please enter your company name !");
      if (Blank(in.addr1) && Blank(in.addr2)) throw UserError("please enter your company address !");
      break;
    case kFirstUser:
      if (Blank(in.user_id)) throw UserError("please enter your user id !");
      if (Blank(in.user_name)) throw UserError("please enter user name !");
      if (in.password.empty() || in.verify_password.empty())
        throw UserError("please enter user password !");
      if (in.password != in.verify_password) throw UserError("verify password error !");
      break;
    case kBackup:
      // The own server's fields can only be typed while online backup is on.
      if (in.online_backup && in.online_target == OnlineBackupTarget::MyOwn) {
        if (Blank(in.ftp_server)) throw UserError("please enter your ftp server !");
        if (Blank(in.ftp_user)) throw UserError("please enter ftp user id !");
        if (in.ftp_password.empty()) throw UserError("please enter ftp password !");
      }
      break;
    case kCurrency:
      if (Blank(in.currency)) throw UserError("please enter currency code !");
      if (Blank(in.currency_name)) throw UserError("please enter currency name !");
      if (Blank(in.currency_symbol)) throw UserError("please enter currency symbol !");
      break;
    case kAccountingYear:
      if (in.fiscal_start.IsNull()) throw UserError("please enter starting entry date !");
      if (in.fiscal_end.IsNull())
        throw UserError("please enter end fiscal date of accounting period !");
      // Equal start and end dates pass; only a start after the end is rejected.
      if (in.fiscal_start > in.fiscal_end) throw UserError("error fiscal date !");
      break;
    default:
      break;
  }
}

// ---- fields ----

void NewCompanyWizard::ResetFields() {
  // The fiscal start defaults to the first day of this month and the end to 31 December of this
  // year. The page goes back to kFirst.
  input_ = NewCompanyInput{};
  input_.date_format = WizardDateFormats().front();
  const Date today = Clock::Today();
  input_.fiscal_start = today.FirstDayOfMonth();
  input_.fiscal_end = Date(today.Year(), 12, 31);
  input_.template_entry = templates_.empty() ? std::string() : templates_.front();
  page_ = kFirst;
}

void NewCompanyWizard::SetUseDefaultFolder(bool on) {
  input_.use_default_folder = on;
  // Clearing the folder makes Finish pass an empty path, which selects the server's default
  // folder.
  if (on) input_.data_folder.clear();
}

void NewCompanyWizard::SetDataFolder(const std::string& folder) {
  input_.data_folder = Clip(folder, wizard_limit::kFolder);
}

void NewCompanyWizard::SetCompanyName(const std::string& name) {
  input_.company_name = UpperClip(name, wizard_limit::kProfileText);
}

void NewCompanyWizard::SetAddress(const std::string& line1, const std::string& line2) {
  input_.addr1 = Clip(line1, wizard_limit::kProfileText);
  input_.addr2 = Clip(line2, wizard_limit::kProfileText);
}

void NewCompanyWizard::SetEmail(const std::string& name, const std::string& address) {
  // Stored unclipped; Finish writes neither field.
  input_.email_name = name;
  input_.email_addr = address;
}

void NewCompanyWizard::SetUserId(const std::string& id) {
  input_.user_id = UpperClip(id, wizard_limit::kUserId);
}

void NewCompanyWizard::SetUserName(const std::string& name) {
  input_.user_name = UpperClip(name, wizard_limit::kUserName);
}

void NewCompanyWizard::SetPassword(const std::string& password) {
  // Both password fields are upper-cased, so the comparison in CheckPage and the stored hash work
  // on upper-case text.
  input_.password = UpperClip(password, wizard_limit::kPassword);
}

void NewCompanyWizard::SetVerifyPassword(const std::string& password) {
  input_.verify_password = UpperClip(password, wizard_limit::kPassword);
}

void NewCompanyWizard::SetDecimals(int places) {
  // Out-of-range values are pulled into range: 7 becomes 4, and -1 becomes 0.
  input_.decimals = std::clamp(places, wizard_limit::kMinDecimals, wizard_limit::kMaxDecimals);
}

void NewCompanyWizard::SetNegativeInParentheses(bool on) { input_.neg_par = on; }
void NewCompanyWizard::SetShowAllDecimals(bool on) { input_.show_all_dec = on; }

void NewCompanyWizard::SetDateFormat(const std::string& format) {
  const auto& formats = WizardDateFormats();
  if (std::find(formats.begin(), formats.end(), format) == formats.end())
    throw UserError("unknown date format " + format + " !");
  input_.date_format = format;
}

void NewCompanyWizard::SetBackupAuto(bool on) { input_.backup_auto = on; }

void NewCompanyWizard::SetBackupLast(int days) {
  // Clamped to 1..20 days, so 30 becomes 20.
  input_.backup_last = std::clamp(days, wizard_limit::kMinBackupDays, wizard_limit::kMaxBackupDays);
}

void NewCompanyWizard::SetBackupFolder(const std::string& folder) {
  input_.backup_folder = Clip(folder, wizard_limit::kFolder);
}

void NewCompanyWizard::SetOnlineBackup(bool on) { input_.online_backup = on; }
void NewCompanyWizard::SetOnlineTarget(OnlineBackupTarget target) { input_.online_target = target; }

void NewCompanyWizard::SetFtp(const std::string& server, const std::string& user,
                              const std::string& password) {
  input_.ftp_server = Clip(server, wizard_limit::kFtpServer);
  input_.ftp_user = Clip(user, wizard_limit::kFtpUser);
  input_.ftp_password = Clip(password, wizard_limit::kFtpPassword);
}

void NewCompanyWizard::SetCurrency(const std::string& code, const std::string& name,
                                   const std::string& symbol) {
  input_.currency = UpperClip(code, wizard_limit::kCurrencyCode);
  input_.currency_name = Clip(name, wizard_limit::kCurrencyName);
  input_.currency_symbol = Clip(symbol, wizard_limit::kCurrencySymbol);
}

void NewCompanyWizard::SetFiscalStart(const Date& date) { input_.fiscal_start = date; }
void NewCompanyWizard::SetFiscalEnd(const Date& date) { input_.fiscal_end = date; }

void NewCompanyWizard::SetTemplate(const std::string& entry) {
  // An empty entry is allowed and means that no template is installed.
  if (!entry.empty() && std::find(templates_.begin(), templates_.end(), entry) == templates_.end())
    throw UserError("account list " + entry + " not found !");
  input_.template_entry = entry;
}

void NewCompanyWizard::SetOwnAccountList(bool on) { input_.own_account_list = on; }

bool NewCompanyWizard::FtpServerEnabled() const {
  // Server and user stay available for both real targets; the password needs MyOwn (see
  // FtpPasswordEnabled).
  return input_.online_backup && input_.online_target != OnlineBackupTarget::None;
}

bool NewCompanyWizard::FtpPasswordEnabled() const {
  return input_.online_backup && input_.online_target == OnlineBackupTarget::MyOwn;
}

// ---- derived texts ----

MainModule& NewCompanyWizard::WorkModule() {
  // Created on first use from main_.Ask() and then shared by DefaultLocation and Finish.
  if (!work_) work_ = std::make_unique<MainModule>(main_.Ask());
  return *work_;
}

std::string NewCompanyWizard::DefaultLocation() {
  try {
    MainModule& work = WorkModule();
    // The main state is copied each time, so the server is asked with the current settings. The
    // connection is closed before returning, and any failure gives an empty string.
    work.State() = main_.State();
    work.ConnectMain("mysql");
    std::string folder = work.ServerDataFolder("");
    work.Db().Close();
    return folder;
  } catch (const std::exception&) {
    return {};
  }
}

std::string NewCompanyWizard::AmountFormat() const {
  return NumberFormatRule(input_.decimals, input_.show_all_dec, input_.neg_par);
}

std::vector<FormatSample> NewCompanyWizard::Samples() const {
  // These fixed values are each shown twice: as plain text through ToString and through the
  // picture built from the current format rule.
  static const Decimal kValues[] = {Decimal::FromInt(4567), Decimal::FromInt(-4567),
                                    Decimal::Parse("1234567.891"), Decimal()};
  const NumberPicture picture(AmountFormat());
  std::vector<FormatSample> samples;
  for (const Decimal& value : kValues)
    samples.push_back({value, value.ToString(), picture.Format(value)});
  return samples;
}

std::string NewCompanyWizard::NextFiscalLabel() const {
  const Date& end = input_.fiscal_end;
  if (end.IsNull()) return {};
  // For an end date of 31 December, the label runs from 1 January of the next year to
  // NextPeriodEnd(end), both in the chosen date format.
  return end.AddDays(1).Format(input_.date_format) + " to " +
         NextPeriodEnd(end).Format(input_.date_format);
}

std::vector<PreviewAccount> NewCompanyWizard::ViewAccountList() {
  const AppState& s = main_.State();
  // The script stays empty when the user builds their own list, no template is chosen or the
  // template folder is missing; PreviewTemplate then gets an empty script.
  std::string script;
  if (!input_.own_account_list && !input_.template_entry.empty() &&
      fs::is_directory(TemplateFolderPath(s.app_folder)))
    script = LoadTemplateScript(s.app_folder, input_.template_entry);
  return PreviewTemplate(s, script);
}

// ---- Finish ----

void NewCompanyWizard::Finish() {
  // Every page is checked again because Back skips checks and fields may have changed after a page
  // was passed. kAccountList is in the range but has no checks.
  for (int page = kDataFolder; page < kFinish; ++page) CheckPage(page);
  CheckCompanyCode(main_.State().company_db);
  MainModule& work = WorkModule();
  work.State() = main_.State();
  work.ConnectMain("mysql");
  try {
    // An empty path here means the default folder, as set by SetUseDefaultFolder.
    SchemaBuilder(work).CreateCompanyDatabase(input_.use_default_folder ? std::string()
                                                                        : Trim(input_.data_folder));
  } catch (...) {
    // created_company_db is copied back even on failure, so the main state knows about a database
    // made before the error. data_folder_flag is copied only on success.
    main_.State().created_company_db = work.State().created_company_db;
    throw;
  }
  main_.State().created_company_db = work.State().created_company_db;
  main_.State().data_folder_flag = work.State().data_folder_flag;
  Connection& db = work.Db();
  // Order matters. The setup row must be inserted before the later updates without a where clause
  // can change it, and the ledger setup reads glacc accounts that WriteChartAndCurrency installs.
  WriteProfileAndPeriods(db);
  WriteFirstUser(db);
  WriteFormatsAndBackup(db);
  WriteChartAndCurrency(db);
  WriteLedgerSetupAndProperties(db);
  // Close is reached only when every write succeeded; a throwing step leaves the connection to the
  // exception path.
  db.Close();
}

void NewCompanyWizard::WriteProfileAndPeriods(Connection& db) {
  db.Execute("insert into setup(company,addr1,addr2,newusers,curgen) values (?,?,?,2,1)",
             {input_.company_name, input_.addr1, input_.addr2});
  StatementBatch periods;
  // All periods between the fiscal dates are gathered into one batch and run together.
  GeneratePeriods(db, periods, input_.fiscal_start, input_.fiscal_end, input_.date_format);
  periods.Run(db);
}

// The same rows as the first-user dialog: user number 1 with every right of the catalogue.
void NewCompanyWizard::WriteFirstUser(Connection& db) {
  // The same hash goes into both usrpwd and pwdcheck.
  const std::string hash = HashPassword(input_.password);
  StatementBatch batch;
  batch.Add(db.Render(
      "insert into users(becreff,isfirst,nouser,usrname,usrpwd,pwdcheck) values (1,1,?,?,?,?)",
      {Trim(input_.user_id), input_.user_name, hash, hash}));
  // Copies every row of module as a right for user 1.
  batch.Add("insert into userright(moduleid,rightid,becreff,nourut) select moduleid,rightid,1,nourut from module");
  batch.Add("update setup set newusers=2");
  batch.Run(db);
}

void NewCompanyWizard::WriteFormatsAndBackup(Connection& db) {
  const NewCompanyInput& in = input_;
  db.Execute("update setup set decdigit=?,          negpar=?,          showalldec=?,          datefmt=?",
             {in.decimals, in.neg_par, in.show_all_dec, in.date_format});
  // ib_tolvekserver is true only for the Tolvek target. The FTP user and server are stored
  // whatever the target, and the FTP password is enciphered with the application folder before it
  // is stored.
  db.Execute(
      "update setup set backupauto=?, backuplast=?, backupfolder=?, ib_internetbackup=?, "
      "ib_tolvekserver=?, ib_user=?, ib_ftp=?, ib_pwd=?",
      {in.backup_auto, in.backup_last, in.backup_folder, in.online_backup,
       in.online_target == OnlineBackupTarget::Tolvek, in.ftp_user, in.ftp_server,
       EncipherBackupPassword(main_.State().app_folder, in.ftp_password)});
}

void NewCompanyWizard::WriteChartAndCurrency(Connection& db) {
  const NewCompanyInput& in = input_;
  const std::string& app = main_.State().app_folder;
  // Same conditions as ViewAccountList, so Finish installs what the preview showed.
  if (!in.own_account_list && !in.template_entry.empty() && fs::is_directory(TemplateFolderPath(app)))
    InstallTemplate(db, LoadTemplateScript(app, in.template_entry));
  // Every account of the template takes the home currency.
  StatementBatch batch;
  // This runs after the template install, so the glacc update reaches every account the template
  // added. The single currency row gets rate 1.
  batch.Add("delete from currency");
  batch.Add(db.Render(
      "insert into currency(currency,description,userid,currrate,currsymbol) values (?,?,?,1,?)",
      {Trim(in.currency), in.currency_name, Trim(in.user_id), in.currency_symbol}));
  batch.Add(db.Render("update glacc set currency=?,                 userid=?",
                      {Trim(in.currency), Trim(in.user_id)}));
  batch.Run(db);
}

// The ledger setup names the chart's earnings accounts; the properties get their defaults
// and the home currency, so the company opens in the currency it was created with.
void NewCompanyWizard::WriteLedgerSetupAndProperties(Connection& db) {
  // Returns the lowest acccode of the given tipeacc, or an empty string when the chart has none.
  // Classes 8, 9 and 10 fill lracc, lrthn and lrthnglb in that order.
  auto first_of_class = [&db](int tipeacc) {
    Result r = db.Query("select acccode from glacc where tipeacc=? order by acccode limit 1", {tipeacc});
    return r.Empty() ? std::string() : r.First().Text("acccode");
  };
  const std::string net = first_of_class(8), current = first_of_class(9), retained = first_of_class(10);
  StatementBatch batch;
  batch.Add("delete from glsetup");
  batch.Add(db.Render("insert into glsetup(lracc,lrthn,lrthnglb) values (?,?,?)", {net, current, retained}));
  batch.Run(db);
  // The local currency is set after seeding, so it is the last value written for that property.
  SeedProperties(db);
  SetPropertyValue(db, property::kLocalCurrency, Trim(input_.currency));
}

}  // namespace tolvek
