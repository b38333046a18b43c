/*
 * Edits users, their rights, member lists and passwords for the logged-in administrator, on a
 * connection of its own to the company database. The constructor records the administrator's
 * standing: admin_number_ is unset for the service login, -1 when the administrator's row is gone,
 * and their becreff otherwise. admin_first_ lifts the limits that other administrators face.
 * SelectUser must run before any rights, password, member-list or delete call. Unless admin_first_
 * is set, grants are limited to what the administrator holds. unticked_modules_ remembers modules
 * unticked since the last selection, because unticking leaves the module's title row in place.
 */
#include "core/users/UserMaintenance.h"

#include <algorithm>
#include <stdexcept>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/users/PasswordHash.h"
#include "core/users/SecurityCodes.h"

namespace tolvek {

namespace {

constexpr unsigned kDuplicateEntry = 1062;  // ER_DUP_ENTRY

// One trimmed member per line, with blank lines skipped: " ANA \n\nBUDI" gives ANA and BUDI. Case
// is kept; callers upper-case.
std::vector<std::string> MemberLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : Split(text, '\n')) {
    std::string member = Trim(line);
    if (!member.empty()) lines.push_back(std::move(member));
  }
  return lines;
}

}  // namespace

UserMaintenance::UserMaintenance(MainModule& main, UserService& users, Prompter& prompter)
    : users_(users), prompter_(prompter) {
  const AppState& s = main.State();
  // Outside the open period construction fails before any connection is opened.
  if (!Available(s)) throw std::logic_error("user maintenance works only in the open period");
  db_.Open(s.ServerParams(s.company_db));
  admin_id_ = s.user_id;
  // The service login has no users row. It counts as a first user, and admin_number_ is left
  // unassigned, which the queries read as the whole catalogue.
  if (users.IsServiceLogin()) {
    admin_first_ = true;
    return;
  }
  Result admin = db_.Query("select isfirst, becreff from users where nouser=?", {admin_id_});
  // An administrator whose row has gone meanwhile holds nothing here.
  admin_number_ = admin.Empty() ? -1 : admin.First().Int("becreff");
  admin_first_ = !admin.Empty() && admin.First().Int("isfirst") == 1;
}

std::vector<std::string> UserMaintenance::UserIds() {
  std::vector<std::string> ids;
  for (Row row : db_.Query("select nouser from users order by nouser"))
    ids.push_back(row.Text("nouser"));
  return ids;
}

std::vector<std::string> UserMaintenance::Groups() {
  std::vector<std::string> groups;
  // Groups come in the order of their lowest module number.
  for (Row row : db_.Query("select groupmod from module group by groupmod order by min(nourut)"))
    groups.push_back(row.Text("groupmod"));
  return groups;
}

void UserMaintenance::SelectUser(const std::string& user_id) {
  // State is cleared first, so an unknown or blank id leaves no selection at all.
  unticked_modules_.clear();
  selected_.clear();
  selected_number_ = -1;
  if (Trim(user_id).empty()) return;
  Result user = db_.Query("select nouser, becreff from users where nouser=?", {Trim(user_id)});
  if (user.Empty()) return;
  selected_ = user.First().Text("nouser");
  selected_number_ = user.First().Int("becreff");
  // The selection stays when a non-first administrator picks their own id; the message warns, and
  // the editing calls refuse.
  if (!RightsEditable()) prompter_.Error(kOwnAuthorizationRefused);
}

bool UserMaintenance::IsOwn(const std::string& user_id) const {
  return EqualsNoCase(user_id, admin_id_);
}

bool UserMaintenance::RightsEditable() const {
  // A first user may edit anyone, including themselves; other administrators may edit anyone but
  // themselves.
  return HasSelection() && (admin_first_ || !IsOwn(selected_));
}

int64_t UserMaintenance::SelectedNumber() const {
  RequireSelection();
  return selected_number_;
}

void UserMaintenance::RequireSelection() const {
  if (!HasSelection()) throw std::logic_error("no user selected");
}

void UserMaintenance::RequireEditableRights() const {
  RequireSelection();
  if (!RightsEditable()) throw UserError(kOwnAuthorizationRefused);
}

bool UserMaintenance::IsFirstUser(const std::string& user_id) {
  Result r = db_.Query("select isfirst from users where nouser=?", {user_id});
  return !r.Empty() && r.First().Int("isfirst") == 1;
}

void UserMaintenance::RequireNotProtected(const std::string& user_id) {
  // Only a first-user administrator may change or remove another first user, while one's own row
  // is always allowed.
  if (!admin_first_ && !IsOwn(user_id) && IsFirstUser(user_id))
    throw UserError(kFirstUserProtected);
}

std::vector<UserModuleRow> UserMaintenance::Modules(const std::string& group) {
  // With admin_number_ set, only modules whose title row the administrator holds are listed, and
  // none for -1. Unset means the service login, which sees every module.
  Result rows =
      admin_number_
          ? db_.Query(
                "select m.moduleid, m.uraian from userright a join module m on a.nourut=m.nourut "
                "where a.becreff=? and m.rightid='title' and m.groupmod=? order by m.nourut",
                {*admin_number_, group})
          : db_.Query(
                "select moduleid, uraian from module where rightid='title' and groupmod=? "
                "order by nourut",
                {group});
  std::set<std::string> held;
  if (HasSelection())
    for (Row row :
         db_.Query("select distinct moduleid from userright where becreff=?", {selected_number_}))
      held.insert(ToUpper(row.Text("moduleid")));
  std::vector<UserModuleRow> modules;
  for (Row row : rows) {
    const std::string key = ToUpper(row.Text("moduleid"));
    // A module shows ticked when the user holds any row of it and it was not unticked since the
    // selection; ids are compared upper-cased.
    modules.push_back({row.Text("moduleid"), row.Text("uraian"),
                       held.count(key) > 0 && unticked_modules_.count(key) == 0});
  }
  return modules;
}

std::vector<UserRightRow> UserMaintenance::Rights(const std::string& module_id) {
  // First users, the service login included, see every non-title right. Others see only the rights
  // they hold themselves, and none when their row is gone.
  Result rows =
      admin_first_
          ? db_.Query(
                "select moduleid, rightid, uraian, defvalue from module "
                "where moduleid=? and rightid<>'title' order by nourut",
                {module_id})
          : db_.Query(
                "select m.moduleid, m.rightid, m.uraian, m.defvalue from userright a "
                "join module m on a.nourut=m.nourut "
                "where a.becreff=? and m.moduleid=? and m.rightid<>'title' order by m.nourut",
                {admin_number_.value_or(-1), module_id});
  std::set<std::string> held;
  if (HasSelection())
    for (Row row : db_.Query("select rightid from userright where becreff=? and moduleid=?",
                             {selected_number_, module_id}))
      held.insert(ToUpper(row.Text("rightid")));
  std::vector<UserRightRow> rights;
  for (Row row : rows)
    rights.push_back({row.Text("moduleid"), row.Text("rightid"), row.Text("uraian"),
                      row.Int("defvalue") == 1, held.count(ToUpper(row.Text("rightid"))) > 0});
  return rights;
}

void UserMaintenance::GrantRight(const std::string& module_id, const std::string& right_id) {
  const int64_t number = SelectedNumber();
  // Deleting first keeps a single row per right. The insert copies nourut from module and adds
  // nothing for an unknown module and right pair.
  db_.Execute("delete from userright where becreff=? and moduleid=? and rightid=?",
              {number, module_id, right_id});
  db_.Execute(
      "insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
      "from module where moduleid=? and rightid=?",
      {number, module_id, right_id});
  // The title row makes the module count as held.
  GrantTitle(module_id);
}

void UserMaintenance::GrantTitle(const std::string& module_id) {
  // insert ignore skips a duplicate-key failure instead of raising it, so granting a title again
  // does not fail.
  db_.Execute(
      "insert ignore into userright(becreff,nourut,moduleid,rightid) "
      "select ?,nourut,moduleid,rightid from module where moduleid=? and rightid='title'",
      {SelectedNumber(), module_id});
}

void UserMaintenance::SetRight(const std::string& module_id, const std::string& right_id,
                               bool ticked) {
  RequireEditableRights();
  // Only what the administrator is shown may be granted or taken.
  const std::vector<UserRightRow> offered = Rights(module_id);
  if (std::none_of(offered.begin(), offered.end(),
                   [&](const UserRightRow& r) { return EqualsNoCase(r.right_id, right_id); }))
    throw std::invalid_argument("right " + module_id + "/" + right_id + " is not offered");
  if (ticked) {
    GrantRight(module_id, right_id);
    unticked_modules_.erase(ToUpper(module_id));
  } else {
    // Unticking one right leaves the title row, so the module stays ticked.
    db_.Execute("delete from userright where becreff=? and moduleid=? and rightid=?",
                {SelectedNumber(), module_id, right_id});
  }
}

bool UserMaintenance::ModuleOffered(const std::string& module_id) {
  // Uses the same rule as the module list: with admin_number_ set, only modules whose title row
  // the administrator holds are offered.
  if (!admin_number_)
    return !db_.Query("select moduleid from module where moduleid=? and rightid='title'",
                      {module_id})
                .Empty();
  return !db_.Query(
                 "select m.moduleid from userright a join module m on a.nourut=m.nourut "
                 "where a.becreff=? and m.moduleid=? and m.rightid='title'",
                 {*admin_number_, module_id})
              .Empty();
}

void UserMaintenance::SetModule(const std::string& module_id, bool ticked) {
  RequireEditableRights();
  if (!ModuleOffered(module_id))
    throw std::invalid_argument("module " + module_id + " is not offered");
  const int64_t number = SelectedNumber();
  // Only rights offered to the administrator are touched; on untick, rights the administrator
  // cannot see stay with the user.
  for (const UserRightRow& right : Rights(module_id)) {
    if (ticked && right.by_default) GrantRight(right.module_id, right.right_id);
    if (!ticked)
      db_.Execute("delete from userright where becreff=? and moduleid=? and rightid=?",
                  {number, right.module_id, right.right_id});
  }
  if (ticked) {
    GrantTitle(module_id);  // also when no right is ticked by default
    unticked_modules_.erase(ToUpper(module_id));
  } else {
    // The title row survives the untick, so this set is what shows the module as unticked.
    unticked_modules_.insert(ToUpper(module_id));
  }
}

void UserMaintenance::WritePassword(const std::string& user_id, const std::string& password) {
  const std::string hash = HashPassword(password);
  // The same hash goes into both password columns.
  db_.Execute("update users set usrpwd=?,     pwdcheck=? where nouser=?", {hash, hash, user_id});
}

void UserMaintenance::NewUser(const NewUserInput& input) {
  const std::string id = ToUpper(Trim(input.user_id));
  if (id.empty()) throw UserError("please enter user id !");
  if (input.password.empty()) throw UserError("please enter user password !");
  if (input.verify.empty()) throw UserError("please enter password verification !");
  if (input.password != input.verify) throw UserError("password verification failed !");
  // This check gives the usual message; the duplicate-key catch below covers an insert racing with
  // another workstation.
  if (!db_.Query("select * from users where nouser=?", {id}).Empty())
    throw UserError("user id already existed !");
  // becreff becomes the highest number plus one: 7 gives 8, and an empty table gives 1.
  try {
    // Numbered in the same statement, so two workstations never take the same number.
    db_.Execute(
        "insert into users(nouser,becreff,usrname) select ?,coalesce(max(becreff),0)+1,? from "
        "users",
        {id, input.user_name});
  } catch (const DbError& error) {
    if (error.Number() == kDuplicateEntry) throw UserError("user id already existed !");
    throw;
  }
  // The row exists before its password is written in a separate statement; the new user then
  // becomes the selection.
  WritePassword(id, input.password);
  SelectUser(id);
}

void UserMaintenance::SetPassword(const std::string& password, const std::string& confirmation) {
  RequireSelection();
  if (password.empty()) throw UserError("please enter user password !");
  if (confirmation.empty()) throw UserError("please enter user password confirmation !");
  if (password != confirmation) throw UserError("password verification failed !");
  // The password fields are checked before the first-user protection.
  RequireNotProtected(selected_);
  WritePassword(selected_, password);
}

bool UserMaintenance::DeleteUser() {
  RequireSelection();
  // The own id and protected first users are refused before the confirmation is asked.
  if (IsOwn(selected_)) throw UserError("unable to remove your own id !");
  RequireNotProtected(selected_);
  // Only Ok goes ahead; any other answer returns false with nothing changed.
  if (prompter_.Ask("delete user " + selected_ + " ?", "confirm", Buttons::OkCancel, Answer::Ok) !=
      Answer::Ok)
    return false;
  const int64_t number = SelectedNumber();
  // Rights are deleted first, then the users row, both by number; the selection is then cleared.
  db_.Execute("delete from userright where becreff=?", {number});
  db_.Execute("delete from users where becreff=?", {number});
  SelectUser("");
  return true;
}

std::string UserMaintenance::MemberList() {
  RequireSelection();
  Result r = db_.Query("select memberlist from users where nouser=?", {selected_});
  // A missing row gives an empty list.
  return r.Empty() ? std::string() : Trim(r.First().Text("memberlist"));
}

void UserMaintenance::CheckNames(const std::string& text) {
  // The first unknown name throws before anything is written.
  for (const std::string& member : MemberLines(text))
    if (db_.Query("select * from users where nouser=?", {ToUpper(member)}).Empty())
      throw UserError("member " + member + " not found !");
}

void UserMaintenance::ApplyMembers(const std::string& text) {
  RequireSelection();
  // A member list is a grant of rights like a tick: the same limits hold.
  if (!admin_first_ && IsOwn(selected_)) throw UserError(kOwnAuthorizationRefused);
  CheckNames(text);
  // Only a non-first administrator is limited to members whose rights the administrator holds,
  // including rights those members reach through their own member lists.
  if (!admin_first_) RequireGrantableMembers(MemberLines(text));
  // The trimmed text is stored as typed; names are not upper-cased here.
  db_.Execute("update users set memberlist=? where nouser=?", {Trim(text), selected_});
}

void UserMaintenance::RequireGrantableMembers(const std::vector<std::string>& members) {
  std::vector<std::string> visited;
  // visited is shared across all members, so a user reached twice is checked only once.
  for (const std::string& member : members)
    if (!HoldsOnlyGrantableRights(ToUpper(member), visited))
      throw UserError("unable to grant the rights of member " + member + " !");
}

bool UserMaintenance::HoldsOnlyGrantableRights(const std::string& user_id,
                                               std::vector<std::string>& visited) {
  // A user already visited counts as passing, which ends cycles such as A listing B while B lists
  // A.
  if (std::find(visited.begin(), visited.end(), user_id) != visited.end()) return true;
  visited.push_back(user_id);
  // Counts the user's non-title rights that the administrator lacks for the same module and right;
  // one such right refuses the member.
  Result beyond = db_.Query(
      "select count(*) as n from userright u join users r on u.becreff=r.becreff "
      "where r.nouser=? and u.rightid<>'title' and not exists (select 1 from userright a "
      "where a.becreff=? and a.moduleid=u.moduleid and a.rightid=u.rightid)",
      {user_id, admin_number_.value_or(-1)});
  if (beyond.First().Int("n") > 0) return false;
  Result members = db_.Query("select memberlist from users where nouser=?", {user_id});
  // An id with no users row has no rights and no members, so it passes; CheckNames has already
  // refused such names at the top level.
  if (members.Empty()) return true;
  for (const std::string& member : MemberLines(members.First().Text("memberlist")))
    if (!HoldsOnlyGrantableRights(ToUpper(member), visited)) return false;
  return true;
}

bool UserMaintenance::ApplyAll() {
  RequireSelection();
  // The own id is refused silently, returning false without a message.
  if (IsOwn(selected_)) return false;
  // Every right of every module changes hands here: the ticks of the grids are saved as they
  // are made, and this command is no "save" of them.
  if (prompter_.Ask(ApplyAllQuestion(selected_), "apply all", Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  // Only Yes reaches this point. The user's rights are then replaced wholesale by a copy of the
  // administrator's rows or of the catalogue.
  const int64_t number = SelectedNumber();
  db_.Execute("delete from userright where becreff=?", {number});
  if (admin_number_)
    db_.Execute(
        "insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
        "from userright where becreff=?",
        {number, *admin_number_});
  else  // the service login holds the whole catalogue
    db_.Execute(
        "insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
        "from module",
        {number});
  // Once the rights are a copy, the unticks of this selection no longer apply.
  unticked_modules_.clear();
  prompter_.Inform("Done.");
  return true;
}

bool UserMaintenance::CanIssueSecurityCodes() {
  // Codes carry the authority of a users row; the service login has none.
  return admin_number_.has_value() && users_.HasRight("system", "security");
}

std::vector<std::string> UserMaintenance::IssueSecurityCodes(int count) {
  if (!CanIssueSecurityCodes()) throw UserError(kNoSecurityRight);
  // Qualified so that it reaches the free function rather than this member; the codes go out on
  // the administrator's own id.
  return ::tolvek::IssueSecurityCodes(db_, admin_id_, count);
}

namespace {
// These dialogs answer nothing, so the service below cannot prompt, and the login rests on the
// given input alone.
class NoUserDialogs : public UserDialogs {
 public:
  std::optional<FirstUserInput> EnterFirstUser() override { return std::nullopt; }
  std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
};
}  // namespace

std::optional<std::vector<std::string>> IssueSecurityCodesWithLogin(MainModule& main,
                                                                    const LoginInput& login,
                                                                    int count) {
  NoUserDialogs dialogs;
  NullProgress progress;
  UserService users(main, dialogs, progress);
  // A failed login answers nullopt; a login without the system/security right throws.
  if (!users.TryLogin(login)) return std::nullopt;
  if (!users.HasRight("system", "security")) throw UserError(kNoSecurityRight);
  // Codes are issued on main's current user id over main's connection.
  return IssueSecurityCodes(main.Db(), main.State().user_id, count);
}

}  // namespace tolvek
