/*
 * Copies a company's opening balances into a separate database named for the company and the day,
 * lists those backups, and copies a chosen one back. BackupOpeningBalance asks first, then drops
 * and recreates the day's database in one batch. It copies all of glacc and the islastnote=1 rows
 * of icbym and icslm into it. ListOpeningBalanceBackups finds these databases by name prefix and
 * reads the date from the six-digit yymmdd stamp. OpeningBalanceRestore loads that list once,
 * keeps a selected index, and Restore replaces the live islastnote=1 rows and every account's
 * initbal from the selected backup.
 */
#include "core/ledger/OpeningBalanceBackup.h"

#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"

namespace tolvek {

namespace {

// Restore uses the same list for the insert columns and the select columns. Each backup column
// therefore goes into the live column of the same name, whatever the column order of either table.
constexpr const char* kPayableColumns =
    "becreff,nofaktur,tglfaktur,suppid,currency,rate,duedate,tipe,islastnote,jlhfaktur,jlhdpp,"
    "jlhtotal,jlhdisc,jlhppn,pctdisc,pctppn,posted,termsid,taxacc,terms,userid,iscash,kasid,"
    "islocked,taxcode,shipper,freight,isfixedasset,iswarranty,whid,compid,isprint,printed,preid,"
    "lastedit,isapmodul";
constexpr const char* kReceivableColumns =
    "becreff,nofaktur,tglfaktur,custid,currency,rate,duedate,tipe,jlhfaktur,jlhdpp,jlhdisc,salesid,"
    "termsid,terms,isarmodul,islastnote,jlhtotal,jlhppn,lastprd,pctdisc,pctppn,uraian,islocked,"
    "iscash,kasid,freight,shipper,salestatus,whid,compid,preid,lastedit";

// A LIKE pattern matching the text literally.
std::string LikeLiteral(const std::string& text) {
  // Puts a backslash before _, % and backslash, so each matches only itself in LIKE. For example
  // "a_b" becomes "a\_b". This matters because the prefix itself contains "_".
  std::string out;
  for (char c : text) {
    if (c == '_' || c == '%' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string OpeningBalanceBackupName(const std::string& company_db, const Date& day) {
  // Lower-casing the company database name keeps it matching the prefix that
  // ListOpeningBalanceBackups searches for. Company "Main" gives "openbak_main_" followed by the
  // day as yymmdd.
  return kOpeningBackupPrefix + ToLower(company_db) + "_" + day.Format("yymmdd");
}

bool BackupOpeningBalance(Connection& db, const std::string& company_db, Prompter& prompter) {
  // The default answer is Yes. Any other answer returns false before anything is written.
  if (prompter.Ask(kAskBackupOpening, kBackupOpeningCaption, Buttons::YesNo, Answer::Yes) !=
      Answer::Yes)
    return false;
  const std::string backup = CheckIdentifier(OpeningBalanceBackupName(company_db, Clock::Today()));
  StatementBatch batch;
  // Dropping the database first lets a second backup on the same day replace the earlier one
  // instead of failing on create.
  batch.Add(db.Render("drop database if exists ?", {Ident{backup}}));
  batch.Add(db.Render("create database ? character set utf8mb4 collate utf8mb4_general_ci",
                      {Ident{backup}}));
  // glacc is copied whole, because Restore reads initbal from it by acccode. Only the islastnote=1
  // rows of icbym and icslm are kept.
  batch.Add(db.Render("create table ? select * from glacc", {Ident{backup + ".glacc"}}));
  batch.Add(db.Render("create table ? select * from icbym where islastnote=1",
                      {Ident{backup + ".icbym"}}));
  batch.Add(db.Render("create table ? select * from icslm where islastnote=1",
                      {Ident{backup + ".icslm"}}));
  // Inform is reached only after Run returns, so the success message follows the whole batch.
  batch.Run(db);
  prompter.Inform(kBackupOpeningDone, kBackupOpeningCaption);
  return true;
}

std::vector<OpeningBackupItem> ListOpeningBalanceBackups(Connection& db,
                                                         const std::string& company_db) {
  // The trailing underscore keeps company "acme" from also listing the backups of "acme2".
  const std::string prefix = kOpeningBackupPrefix + ToLower(company_db) + "_";
  std::vector<OpeningBackupItem> items;
  for (Row row : db.Query("show databases like ?", {LikeLiteral(prefix) + "%"})) {
    const std::string name = row.Text(size_t{0});
    // Only a remainder of exactly six digits is accepted. For company "acme", the database
    // "openbak_acme_x_" plus six digits leaves an eight-character remainder and is skipped.
    const std::string stamp =
        name.size() > prefix.size() ? name.substr(prefix.size()) : std::string();
    if (stamp.size() != 6 || !AllDigits(stamp)) continue;
    const int yy = std::stoi(stamp.substr(0, 2)), mm = std::stoi(stamp.substr(2, 2)),
              dd = std::stoi(stamp.substr(4, 2));
    // The year is read as 2000 + yy, so stamps cover 2000 to 2099. A stamp with an impossible day,
    // such as month 13, is skipped instead of building an invalid Date.
    if (!Date::IsValidYmd(2000 + yy, mm, dd)) continue;
    const Date date(2000 + yy, mm, dd);
    items.push_back({name, date, date.Format("yyyy-mm-dd")});
  }
  return items;
}

OpeningBalanceRestore::OpeningBalanceRestore(Connection& db, const AppState& state,
                                             Prompter& prompter)
    : db_(db), state_(state), prompter_(prompter) {
  // The list is read once here, so backups made later are not seen by this object.
  items_ = ListOpeningBalanceBackups(db_, state_.company_db);
  // On an empty list, selected_ stays -1, and that keeps CanRestore false.
  if (!items_.empty()) selected_ = 0;
}

void OpeningBalanceRestore::Select(int index) {
  // An out-of-range index throws and leaves the current selection unchanged.
  if (index < 0 || index >= static_cast<int>(items_.size()))
    throw std::out_of_range("opening balance backup");
  selected_ = index;
}

// Also false while state_.ReadOnly() is true.
bool OpeningBalanceRestore::CanRestore() const { return selected_ >= 0 && !state_.ReadOnly(); }

void OpeningBalanceRestore::Restore() {
  if (!CanRestore()) throw std::logic_error("no opening balance backup can be restored");
  // The selected database name is passed through CheckIdentifier again before it is built into the
  // statements.
  const std::string backup = CheckIdentifier(items_[static_cast<size_t>(selected_)].database);
  StatementBatch batch;
  // The live islastnote=1 rows are deleted before the insert. insert ignore then skips any backup
  // row whose key collides with a row still present, instead of failing the batch.
  batch.Add("delete from icbym where islastnote=1");
  batch.Add(db_.Render(
      "insert ignore into icbym(?) select ? from ?",
      {SqlFragment{kPayableColumns}, SqlFragment{kPayableColumns}, Ident{backup + ".icbym"}}));
  batch.Add("delete from icslm where islastnote=1");
  batch.Add(db_.Render("insert ignore into icslm(?) select ? from ?",
                       {SqlFragment{kReceivableColumns}, SqlFragment{kReceivableColumns},
                        Ident{backup + ".icslm"}}));
  // Zeroing first leaves accounts that are absent from the backup at 0. The join update then sets
  // only accounts whose acccode matches a backup row.
  batch.Add("update glacc set initbal=0");
  batch.Add(db_.Render("update glacc g, ? o set g.initbal=o.initbal where g.acccode=o.acccode",
                       {Ident{backup + ".glacc"}}));
  batch.Run(db_);
  prompter_.Inform(kRestoreOpeningDone, kRestoreOpeningCaption);
}

}  // namespace tolvek
