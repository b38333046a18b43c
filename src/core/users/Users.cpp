/*
 * Keeps the company's users and rights: at start-up it makes sure the rights catalogue `module`
 * and a first user exist, and refreshes the catalogue from the `module.inf` script. It runs up to
 * three login attempts, each preceded by a table optimization. It answers rights checks from
 * `userright` rows keyed by a user's `becreff`, plus rights inherited from the users named in his
 * `memberlist`, searched depth-first. A service login enabled in the settings bypasses the users
 * table and passes HasRight, GetEditRights and IsFirstUser. TryLogin writes the logged-in user
 * into the main module's state, and the later checks read it from there.
 */
#include "core/users/Users.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Script.h"
#include "core/users/LastLogin.h"
#include "core/users/PasswordHash.h"
#include "core/state/Settings.h"

namespace tolvek {

// Checks run in order and only the first failure is reported; a blank id with an empty password
// gives only the id message. Only the id is trimmed, so a password of spaces passes.
std::optional<std::string> CheckFirstUser(const FirstUserInput& input) {
  if (Trim(input.user_id).empty()) return "user id should not leave blank !!";
  if (input.password.empty()) return "password should not left blank !";
  if (input.password != input.verify) return "both password does not match, check it again !!";
  return std::nullopt;
}

// The id is trimmed and upper-cased but the password is kept as stored. TryLogin compares ids
// exactly, so only an upper-case typed id can match. Returning an empty struct resets a
// half-configured login to both fields empty.
ServiceLogin ReadServiceLogin(const std::string& settings_text) {
  ServiceLogin service{ToUpper(Trim(SettingsValue(settings_text, kSettingsServiceUser))),
                       SettingsValue(settings_text, kSettingsServicePassword)};
  if (!service.Enabled()) return {};
  return service;
}

std::string WorkstationUserName() {
  // getpwuid can fail or return no name, in which case the prefill is an empty string.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return ToUpper(pw->pw_name);
  return {};
}

std::string UserService::ModuleScript() const {
  return ApplyModuleReplacements(ReadFileText(main_.State().FilePath("module.inf")));
}

void UserService::EnsureModulesAndFirstUser() {
  Connection& db = main_.Db();
  // Without a catalogue table, the old users and their rights are emptied along with its creation.
  // The users check below then finds no rows and asks for a first user.
  if (db.Query("show tables like 'module'").Empty()) {
    StatementBatch batch;
    batch.Add(SchemaBuilder(main_).TableCreateStatement("module"));
    batch.Add("delete from users");
    batch.Add("delete from userright");
    batch.Run(db);
    RunScript(db, ModuleScript());
  }
  if (db.Query("select * from users limit 1").Empty()) {
    // Cancelling the dialog leaves the company without users, and the catalogue refresh is skipped
    // on this start.
    if (std::optional<FirstUserInput> input = dialogs_.EnterFirstUser()) CreateFirstUser(*input);
    return;
  }
  Result first = db.Query("select becreff from users where isfirst=1 limit 1");
  if (!first.Empty()) RefreshCatalogue(first.First().Int("becreff"));
}

// The first user always gets `becreff` 1 and one `userright` row for every catalogue row. Both
// password columns are widened to 250 and receive the same hash.
void UserService::CreateFirstUser(const FirstUserInput& input) {
  if (auto failure = CheckFirstUser(input)) throw UserError(*failure);
  Connection& db = main_.Db();
  const std::string hash = HashPassword(input.password);
  StatementBatch batch;
  batch.Add("alter table users modify column usrpwd varchar(250) default \"\"");
  batch.Add("alter table users modify column pwdcheck varchar(250) default \"\"");
  batch.Add(db.Render("insert into users(becreff,isfirst,nouser,usrname,usrpwd,pwdcheck) values (1,1,?,?,?,?)",
                      {ToUpper(Trim(input.user_id)), input.user_name, hash, hash}));
  batch.Add("insert into userright(moduleid,rightid,becreff,nourut) select moduleid,rightid,1,nourut from module");
  batch.Add("update setup set newusers=2");
  batch.Run(db);
}

void UserService::RefreshCatalogue(int64_t first_user) {
  Connection& db = main_.Db();
  // Creating with a select and then deleting leaves an empty table shaped like `module`.
  if (db.Query("show table status where name=\"moduletmp\"").Empty()) {
    db.Execute("create table moduletmp select * from module");
    db.Execute("delete from moduletmp");
  }
  // The catalogue script fills the scratch copy (its texts never name the table).
  RunScript(db, ReplaceAllNoCase(ModuleScript(), "module", "moduletmp"));
  // Only row counts are compared. For example, 120 fresh rows against 118 stored replace the
  // catalogue and reset the first user's rights to the whole new catalogue. A changed text with an
  // unchanged count is not copied, and other users' rights are left as they are.
  int64_t fresh = db.Query("select count(nourut) as t from moduletmp").First().Int("t");
  int64_t stored = db.Query("select count(nourut) as t from module").First().Int("t");
  if (fresh != stored) {
    StatementBatch batch;
    batch.Add("delete from module");
    batch.Add("insert into module(moduleid,rightid,nourut,uraian,groupmod,defvalue) select "
              "moduleid,rightid,nourut,uraian,groupmod,defvalue from moduletmp");
    batch.Add(db.Render("delete from userright where becreff=?", {first_user}));
    batch.Add(db.Render("insert into userright(moduleid,rightid,becreff,nourut) select moduleid,rightid,?,nourut from module",
                        {first_user}));
    batch.Add("repair table module extended");
    batch.Run(db);
  }
  // The scratch table is dropped whether or not the catalogue was replaced.
  db.Execute("drop table if exists moduletmp");
}

void UserService::RunLoginOptimization(bool full) {
  SchemaBuilder schema(main_);
  if (full) {
    schema.OptimizeTables(false, progress_);
    return;
  }
  Connection& db = main_.Db();
  // `isopt` is 1 only while a quick optimization runs, so a login in the meantime skips it. A flag
  // left at 1 on an earlier day is cleared here first. A finished run resets it to 0, so the next
  // login runs again.
  db.Execute("update setup set isopt=0 where dateopt<>current_date or dateopt is null");
  Result r = db.Query("select isopt from setup limit 1");
  if (r.Empty() || r.First().Int("isopt") != 0) return;
  db.Execute("update setup set isopt=1");
  schema.QuickOptimize(progress_);
  main_.Db().Execute("update setup set isopt=0, dateopt=current_date");
}

bool UserService::TryLogin(const LoginInput& input) {
  Prompter& ask = main_.Ask();
  AppState& s = main_.State();
  if (input.user_id.empty()) {
    ask.Error("please enter your id !");
    return false;
  }
  if (input.password.empty()) {
    ask.Error("please enter your password !");
    return false;
  }
  // The service login is checked before the users table, so a table user with the same id and
  // password cannot be reached. It does not set `user_number`.
  if (service_.Enabled() && input.user_id == service_.user_id && input.password == service_.password) {
    s.user_id = input.user_id;
    s.service_password = input.password;
    return true;
  }
  Result r = main_.Db().Query("select becreff, usrpwd from users where nouser=?", {input.user_id});
  if (r.Empty()) {
    ask.Error("user not found !");
    return false;
  }
  if (!VerifyPassword(r.First().Text("usrpwd"), input.password)) {
    ask.Error("password not correct !");
    return false;
  }
  s.user_id = input.user_id;
  s.user_number = static_cast<int>(r.First().Int("becreff"));
  // Clearing this ends any earlier service session, because IsServiceLogin compares the state's
  // stored password.
  s.service_password.clear();
  return true;
}

bool UserService::RunLogin() {
  const std::string& folder = main_.State().app_folder;
  const std::string prefill = LastLoginUser(folder);
  // Cancel stops at once. The optimization runs before every attempt, failed ones too, and the
  // prefill stays the remembered id.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::optional<LoginInput> input = dialogs_.EnterLogin(prefill);
    if (!input) return false;
    RunLoginOptimization(input->optimize);
    if (TryLogin(*input)) {
      // The service account's id is not offered to whoever sits down next.
      if (!IsServiceLogin()) RememberLoginUser(folder, main_.State().user_id);
      if (start_session_) start_session_();
      return true;
    }
  }
  return false;
}

bool UserService::IsServiceLogin() const {
  const AppState& s = main_.State();
  return service_.Enabled() && s.user_id == service_.user_id && s.service_password == service_.password;
}

bool UserService::IsFirstUser() {
  if (IsServiceLogin()) return true;
  const AppState& s = main_.State();
  if (!s.LoggedIn()) return false;
  Result r = main_.Db().Query("select isfirst from users where becreff=?", {s.user_number});
  return !r.Empty() && r.First().Int("isfirst") == 1;
}

// Module and right are upper-cased before matching. Beyond the user's own rows, the member lists
// are searched starting with his own id on the path.
bool UserService::HasRight(const std::string& module, const std::string& right) {
  if (IsServiceLogin()) return true;
  const AppState& s = main_.State();
  Connection& db = main_.Db();
  if (!db.Query("select moduleid,rightid from userright where becreff=? and moduleid=? and rightid=?",
                {s.user_number, ToUpper(module), ToUpper(right)})
           .Empty())
    return true;
  Result members = db.Query("select memberlist from users where becreff=?", {s.user_number});
  if (members.Empty()) return false;
  std::vector<std::string> path{ToUpper(s.user_id)};
  return MembersHaveRight(members.First().Text("memberlist"), module, right, path);
}

EditRights UserService::GetEditRights(const std::string& module) {
  if (IsServiceLogin()) return {true, true, true};
  return {HasRight(module, "ins"), HasRight(module, "edit"), HasRight(module, "del")};
}

bool UserService::UserHasRight(const std::string& user_id, const std::string& module,
                               const std::string& right) {
  std::vector<std::string> path;
  return UserHasRightVisited(user_id, module, right, path);
}

bool UserService::MembersHaveRight(const std::string& member_list, const std::string& module,
                                   const std::string& right, std::vector<std::string>& path) {
  // Each line is trimmed and blank lines are skipped. The first member that has the right ends the
  // search.
  for (const std::string& line : Split(member_list, '\n')) {
    std::string member = Trim(line);
    if (!member.empty() && UserHasRightVisited(member, module, right, path)) return true;
  }
  return false;
}

// The user is found by `nouser` as given, while the visited path holds the upper-cased id. Trace:
// A lists B and B lists A. With path [A], B's own rows fail, so B's list is searched with path
// [A,B]. A is then found on the path and that branch answers false.
bool UserService::UserHasRightVisited(const std::string& user_id, const std::string& module,
                                      const std::string& right, std::vector<std::string>& path) {
  const std::string key = ToUpper(user_id);
  // Two users naming each other as members must not make the search run without end.
  if (std::find(path.begin(), path.end(), key) != path.end()) return false;
  Connection& db = main_.Db();
  if (!db.Query("select u.moduleid,u.rightid from userright u left join users r on u.becreff=r.becreff "
                "where r.nouser=? and u.moduleid=? and u.rightid=?",
                {user_id, ToUpper(module), ToUpper(right)})
           .Empty())
    return true;
  Result members = db.Query("select memberlist from users where nouser=?", {user_id});
  if (members.Empty()) return false;
  // The id is popped after its members are searched, so a user reached through two separate lists
  // is searched on both.
  path.push_back(key);
  bool found = MembersHaveRight(members.First().Text("memberlist"), module, right, path);
  path.pop_back();
  return found;
}

// The row is found by the state's `user_id`, and both password columns receive the same hash.
void UserService::ChangeOwnPassword(const std::string& password, const std::string& confirmation) {
  if (password.empty() || confirmation.empty()) throw UserError("password harus di-entri !");
  if (password != confirmation) throw UserError("password confirmation error");
  const std::string hash = HashPassword(password);
  main_.Db().Execute("update users set usrpwd=?,     pwdcheck=? where nouser=?",
                     {hash, hash, main_.State().user_id});
  main_.Ask().Inform("Your password already changed !");
}

bool UserService::DeleteAllUsers() {
  Prompter& ask = main_.Ask();
  if (ask.Ask("this will delete all exists user in this application !\r\nare you sure deleting all users ?",
              "delete", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
    return false;
  Connection& db = main_.Db();
  // The create statement is built before anything is dropped, so a missing definition throws while
  // the users still exist.
  std::string create = SchemaBuilder(main_).TableCreateStatement("module");
  if (create.empty()) throw UserError("required file not found !");
  StatementBatch batch;
  batch.Add("drop table module");
  batch.Add("delete from users");
  batch.Add("delete from userright");
  batch.Add(create);
  batch.Run(db);
  RunScript(db, ModuleScript());
  ask.Inform("all users already deleted !\r\nthis application will be terminate !");
  // After the catalogue is rebuilt, the session ends; the caller then terminates the process.
  main_.UserLogout();
  return true;
}

}  // namespace tolvek
