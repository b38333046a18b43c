#pragma once
// The rules that keep closed data closed: the past-period rule, the date rule, and the record
// lock (`islocked`) that freezes single documents or a date range, with the "Data Locking"
// dialog model `TfLockData` and the lock targets of every list screen.
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/database/DocumentNumbers.h"

namespace tolvek {

// Whether the logged-in user holds a right (module id, right id) of the catalogue; screens
// are given the users service's `HasRight`, tests a table.
using RightCheck = std::function<bool(const std::string& module, const std::string& right)>;

// While another period than the open one is worked in, every ledger screen disables New,
// Edit, Delete, Lock and Unlock.
bool IsPastPeriod(const AppState& state);

inline constexpr const char* kDateBelowPeriodMessage =
    "do not enter date below accounting period !";
// Throws UserError(kDateBelowPeriodMessage) when the date lies before the working period's
// start. Dates after the period's end are accepted.
void CheckNotBeforePeriod(const AppState& state, const Date& date);

// What a lock or unlock acts on: the table, its date and key fields, an extra condition that
// separates the kinds of document sharing the table, and the selected document's key value.
struct LockTarget {
  std::string table;
  std::string date_field;
  SqlCondition extra;  // program-written, e.g. {"transtype=?", {"1"}}; may be empty
  std::string key_value;
  std::string key_field;
  // Narrows the record choice only: a journal number is unique within its source id alone.
  SqlCondition record_extra;
};

// The targets of the list screens.
LockTarget JournalLockTarget(const std::string& nojurnal, const std::string& sourceid);
LockTarget ReceiptVoucherLockTarget(
    const std::string& nobukti);  // customer payments, other receipts
LockTarget PaymentVoucherLockTarget(
    const std::string& nobukti);  // bill and other payments, fund transfers
LockTarget ReceivableInvoiceLockTarget(const std::string& nofaktur);
LockTarget CreditNoteLockTarget(const std::string& nofaktur);
LockTarget BillLockTarget(const std::string& nofaktur);
LockTarget DebitNoteLockTarget(const std::string& nofaktur);

enum class LockMode { Lock, Unlock };
// LockDate: the company lock date (LockDate.h), offered where the caller says who works.
enum class LockChoice { Record, DateRange, LockDate };

inline constexpr const char* kLockRangeMissingMessage = "range tanggal harus di-entri !";

// The record lock dialog `TfLockData` ("Data Locking"): lock or unlock the selected document
// or every document of a date range.
class RecordLockDialog {
 public:
  RecordLockDialog(LockMode mode, LockTarget target);

  LockMode Mode() const { return mode_; }
  const LockTarget& Target() const { return target_; }
  // "lock record" / "unlock record" (the form is "Data Locking" until the operation retitles it).
  std::string Caption() const;
  // The group box: "lock" / "unlock".
  std::string GroupCaption() const;
  // The OK button: "&lock" / "&unlock"; the cancel button is "&Batal".
  std::string OkCaption() const;
  static constexpr const char* kFormCaption = "Data Locking";
  static constexpr const char* kCancelCaption = "&Batal";
  static constexpr const char* kRangeCaption = "Tanggal";
  static constexpr const char* kRangeSeparator = "s/d";
  // "record: " followed by the selected document's key value.
  std::string RecordCaption() const;

  LockChoice Choice() const { return choice_; }
  void SetChoice(LockChoice choice) { choice_ = choice; }
  // The date boxes are enabled only for the range choice.
  bool DatesEnabled() const { return choice_ == LockChoice::DateRange; }
  const Date& From() const { return from_; }
  const Date& To() const { return to_; }
  void SetFrom(const Date& date) { from_ = date; }
  void SetTo(const Date& date) { to_ = date; }

  // The lock date choice "books locked up to" with one date box (the current lock date, else
  // the last day of the previous month); moving it needs the user's lock or unlock right.
  static constexpr const char* kLockDateCaption = "books locked up to";
  void OfferLockDate(Connection& db, RightCheck rights, std::string user);
  bool LockDateOffered() const { return static_cast<bool>(rights_); }
  bool LockDateEnabled() const { return choice_ == LockChoice::LockDate; }
  const Date& LockDateValue() const { return lock_date_; }
  void SetLockDateValue(const Date& date) { lock_date_ = date; }

  // OK: writes the flag and answers the number of rows changed. A range with an empty date
  // throws UserError(kLockRangeMissingMessage) and changes nothing. The lock date choice
  // moves the company lock date (1 when it moved, 0 when it was already there).
  uint64_t Apply(Connection& db) const;

 private:
  LockMode mode_;
  LockTarget target_;
  LockChoice choice_ = LockChoice::Record;
  Date from_, to_;  // first and last day of the current month
  RightCheck rights_;
  std::string user_;
  Date lock_date_;
};

// How the desktop shows the dialog: true when the user pressed OK and Apply succeeded.
class LockDialogRunner {
 public:
  virtual ~LockDialogRunner() = default;
  virtual bool Run(RecordLockDialog& dialog) = 0;
};

// `LockRecords` / `UnlockRecords`: show the dialog for the target; true when rows were locked
// or unlocked through it.
bool LockRecords(LockDialogRunner& runner, const LockTarget& target);
bool UnlockRecords(LockDialogRunner& runner, const LockTarget& target);
// The same, also offering the lock date choice to the user of `rights`.
bool LockRecords(LockDialogRunner& runner, const LockTarget& target, Connection& db,
                 const RightCheck& rights, const std::string& user);
bool UnlockRecords(LockDialogRunner& runner, const LockTarget& target, Connection& db,
                   const RightCheck& rights, const std::string& user);

}  // namespace tolvek
