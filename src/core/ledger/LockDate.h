#pragma once
// The company lock date: nothing dated on or before it (journals, vouchers, documents) can be
// saved, changed or deleted, in any module. It is kept in property 7991 of the company
// database ('yyyy/mm/dd', empty = not locked); every move of it is recorded in `gllockhist`.
#include <functional>
#include <string>
#include <vector>

#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

inline constexpr unsigned kLockDateProperty = 7991;
inline constexpr const char* kLockDateLabel = "books locked up to";
inline constexpr const char* kLockDateNoRightMessage = "you have no right to move the lock date !";

// The lock date, null when the books are not locked.
Date ReadLockDate(Connection& db);

// "the books are locked up to <date>: nothing dated on or before it can be saved, changed or
// deleted !", the date in the company's short date format.
std::string LockDateMessage(Connection& db, const Date& lock_date);

// The status bar's text: "books locked up to <date>" in the company's short date format,
// empty when the books are not locked.
std::string LockDateStatusText(Connection& db);

// The one check every writer runs before its first write, for the new date of a document and
// for the date it is stored with: throws UserError(LockDateMessage) when `date` lies on or
// before the lock date. A null date passes.
void CheckLockDate(Connection& db, const Date& date);

// One move of the lock date.
struct LockDateChange {
  int64_t id = 0;
  std::string userid;
  DateTime changed;
  Date from, to;  // null = not locked
};

// Moves the lock date to `to` (null = unlock entirely) and records the move. Moving it later
// needs the journal lock right, moving it back (unlocking) the journal unlock right; without
// it throws UserError(kLockDateNoRightMessage) and changes nothing. False when `to` is the
// current lock date.
bool SetLockDate(Connection& db, const RightCheck& rights, const std::string& user, const Date& to);

// The same move without the rights check, for the program's own steps (the year-end closing).
bool MoveLockDate(Connection& db, const std::string& user, const Date& to);

// Told of every move of the lock date that this process stores (the lock dialog, the year-end
// closing), right after it is stored, for as long as the listener lives: the main window's
// status bar follows the date with it.
class LockDateListener {
 public:
  explicit LockDateListener(std::function<void()> moved);
  ~LockDateListener();
  LockDateListener(const LockDateListener&) = delete;
  LockDateListener& operator=(const LockDateListener&) = delete;

 private:
  friend bool MoveLockDate(Connection& db, const std::string& user, const Date& to);
  static void NotifyAll();
  std::function<void()> moved_;
};

// A stored journal or document dated on or before the lock date opens read-only with this
// note (LockDateMessage); empty when `date` is null or after the lock date.
std::string LockedDateNote(Connection& db, const Date& date);

// Every recorded move, newest first.
std::vector<LockDateChange> LockDateHistory(Connection& db);

}  // namespace tolvek
