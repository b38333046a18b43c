/*
 * Stores, reads and checks the company lock date, and keeps its history. The date lives as
 * 'yyyy/mm/dd' text in myproperties; ReadLockDate turns blank or unparsable text into a null date,
 * which every check treats as not locked. SetLockDate checks the right for the direction of the
 * move and then hands over to MoveLockDate. MoveLockDate writes the property and a gllockhist row
 * in one unit of work and, after the commit, calls every registered LockDateListener.
 */
#include "core/ledger/LockDate.h"

#include <algorithm>
#include <mutex>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/UnitOfWork.h"
#include "core/formats/DateFormats.h"
#include "core/ledger/JournalEntry.h"

namespace tolvek {

namespace {

constexpr const char* kStoredPattern = "yyyy/mm/dd";

// Blank or unparsable text yields a null date, so such text reads as not locked.
Date ParseStored(const std::string& text) {
  const std::string value = Trim(text);
  if (value.empty()) return Date();
  if (std::optional<Date> date = Date::TryParse(value)) return *date;
  return Date();
}

// A null date is stored as empty text, which ParseStored reads back as null.
std::string StoredText(const Date& date) { return date.IsNull() ? std::string() : date.Format(kStoredPattern); }

// History rows store NULL for an unlocked side rather than an empty date.
SqlArg DateOrNull(const Date& date) {
  if (date.IsNull()) return SqlArg(nullptr);
  return SqlArg(date);
}

// The registry holds raw pointers; each listener adds itself on construction and removes itself on
// destruction under this mutex.
std::mutex listeners_mutex;
std::vector<LockDateListener*>& Listeners() {
  static std::vector<LockDateListener*> listeners;
  return listeners;
}

}  // namespace

LockDateListener::LockDateListener(std::function<void()> moved) : moved_(std::move(moved)) {
  const std::lock_guard<std::mutex> lock(listeners_mutex);
  Listeners().push_back(this);
}

LockDateListener::~LockDateListener() {
  const std::lock_guard<std::mutex> lock(listeners_mutex);
  std::erase(Listeners(), this);
}

void LockDateListener::NotifyAll() {
  // The list is copied under the lock and the callbacks run outside it, so the non-recursive mutex
  // is not held while a callback runs.
  std::vector<LockDateListener*> listeners;
  {
    const std::lock_guard<std::mutex> lock(listeners_mutex);
    listeners = Listeners();
  }
  for (LockDateListener* listener : listeners) listener->moved_();
}

Date ReadLockDate(Connection& db) {
  Result r = db.Query("select strdesc from myproperties where id=?", {kLockDateProperty});
  return r.Empty() ? Date() : ParseStored(r.First().Text("strdesc"));
}

namespace {
std::string CompanyShortDate(Connection& db, const Date& date) {
  std::string format;
  Result r = db.Query("select datefmt from setup limit 1");
  // Without a setup row the format text stays empty and ShortDateFormatOrDefault picks the
  // default.
  if (!r.Empty()) format = r.First().Text("datefmt");
  return FormatShortDate(date, ShortDateFormatOrDefault(format));
}
}  // namespace

std::string LockDateMessage(Connection& db, const Date& lock_date) {
  return "the books are locked up to " + CompanyShortDate(db, lock_date) +
         ": nothing dated on or before it can be saved, changed or deleted !";
}

std::string LockDateStatusText(Connection& db) {
  const Date lock = ReadLockDate(db);
  return lock.IsNull() ? std::string() : std::string(kLockDateLabel) + " " + CompanyShortDate(db, lock);
}

std::string LockedDateNote(Connection& db, const Date& date) {
  if (date.IsNull()) return std::string();
  const Date lock = ReadLockDate(db);
  return !lock.IsNull() && date <= lock ? LockDateMessage(db, lock) : std::string();
}

void CheckLockDate(Connection& db, const Date& date) {
  if (date.IsNull()) return;
  const Date lock = ReadLockDate(db);
  // A date equal to the lock date is refused as well: the lock day itself cannot be written.
  if (!lock.IsNull() && date <= lock) throw UserError(LockDateMessage(db, lock));
}

bool MoveLockDate(Connection& db, const std::string& user, const Date& to) {
  UnitOfWork work(db);
  const Date from = ReadLockDate(db);
  // An unchanged date returns before anything is written, so the history never records a non-move.
  if (from == to) return false;
  const DateTime now = Clock::Now();
  // The upsert creates the property on the first lock and overwrites it afterwards; unlocking
  // stores empty text rather than deleting the row.
  db.Execute(
      "insert into myproperties(id,strvalue,strdesc) values (?,?,?) "
      "on duplicate key update strvalue=values(strvalue), strdesc=values(strdesc)",
      {kLockDateProperty, std::string(kLockDateLabel), StoredText(to)});
  db.Execute("insert into gllockhist(userid,changed,fromdate,todate) values (?,?,?,?)",
             {user, now.date.Format(kStoredPattern) + " " + now.TimeText(), DateOrNull(from), DateOrNull(to)});
  work.Commit();
  // Listeners hear of the move only after the commit, so a listener that reads the lock date sees
  // the new one.
  LockDateListener::NotifyAll();
  return true;
}

bool SetLockDate(Connection& db, const RightCheck& rights, const std::string& user, const Date& to) {
  const Date from = ReadLockDate(db);
  if (from == to) return false;
  // Only a non-null target that is later than the current date, or any date when none is set,
  // counts as locking; clearing the date or moving it earlier needs the unlock right.
  const bool later = to.IsNull() ? false : (from.IsNull() || from < to);
  if (!rights(kJournalModule, later ? "lock" : "unlock")) throw UserError(kLockDateNoRightMessage);
  return MoveLockDate(db, user, to);
}

std::vector<LockDateChange> LockDateHistory(Connection& db) {
  std::vector<LockDateChange> out;
  Result r = db.Query(
      "select id, userid, date_format(changed,'%Y/%m/%d') as cday, date_format(changed,'%H:%i:%s') as ctime, "
      "fromdate, todate from gllockhist order by id desc");
  for (Row row : r) {
    LockDateChange change;
    change.id = row.Int("id");
    change.userid = row.Text("userid");
    change.changed.date = ParseStored(row.Text("cday"));
    const std::string time = row.Text("ctime");
    // The time is split only when it has the HH:MM:SS shape, at offsets 0, 3 and 6; any other
    // length leaves the time at its default.
    if (time.size() == 8) {
      change.changed.hour = std::stoi(time.substr(0, 2));
      change.changed.minute = std::stoi(time.substr(3, 2));
      change.changed.second = std::stoi(time.substr(6, 2));
    }
    change.from = row.IsNull("fromdate") ? Date() : row.DateValue("fromdate");
    change.to = row.IsNull("todate") ? Date() : row.DateValue("todate");
    out.push_back(change);
  }
  return out;
}

}  // namespace tolvek
