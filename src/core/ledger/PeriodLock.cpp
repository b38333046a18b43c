/*
 * Implements the past-period rule, the date rule and the record lock dialog. Each lock target
 * names a table, its date and key fields, and the condition that tells apart the document kinds
 * sharing that table. `RecordLockDialog` starts with the current month as its range. The lock date
 * choice works only after `OfferLockDate` has stored a right check. `Apply` turns the chosen
 * option into one update statement. The four free functions only build the dialog in the right
 * mode and hand it to the runner.
 */
#include "core/ledger/PeriodLock.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

bool IsPastPeriod(const AppState& state) { return state.ReadOnly(); }

void CheckNotBeforePeriod(const AppState& state, const Date& date) {
  // A null period start or a null date skips the check. A date equal to the period start passes.
  if (!state.period_start.IsNull() && !date.IsNull() && date < state.period_start)
    throw UserError(kDateBelowPeriodMessage);
}

namespace {
LockTarget Target(const char* table, const char* date_field, SqlCondition extra,
                  const std::string& key, const char* key_field) {
  return LockTarget{table, date_field, std::move(extra), key, key_field, {}};
}
}  // namespace

LockTarget JournalLockTarget(const std::string& nojurnal, const std::string& sourceid) {
  // A journal number is unique only within its source id, so the record choice also matches
  // `sourceid`. The date range choice ignores it.
  LockTarget target = Target("gljrl", "tgljurnal", {}, nojurnal, "nojurnal");
  target.record_extra = {"sourceid=?", {sourceid}};
  return target;
}
LockTarget ReceiptVoucherLockTarget(const std::string& nobukti) {
  // `transtype` 1 or 2 keeps a receipt lock from touching payment vouchers in the shared `kasbank`
  // table, and the reverse.
  return Target("kasbank", "tglbukti", {"transtype=?", {"1"}}, nobukti, "nobukti");
}
LockTarget PaymentVoucherLockTarget(const std::string& nobukti) {
  return Target("kasbank", "tglbukti", {"transtype=?", {"2"}}, nobukti, "nobukti");
}
LockTarget ReceivableInvoiceLockTarget(const std::string& nofaktur) {
  // `tipe` separates invoices from credit notes, and `isarmodul=1` limits the lock to rows of the
  // receivables module.
  return Target("icslm", "tglfaktur", {"tipe=? and isarmodul=1", {"1"}}, nofaktur, "nofaktur");
}
LockTarget CreditNoteLockTarget(const std::string& nofaktur) {
  return Target("icslm", "tglfaktur", {"tipe=? and isarmodul=1", {"2"}}, nofaktur, "nofaktur");
}
LockTarget BillLockTarget(const std::string& nofaktur) {
  return Target("icbym", "tglfaktur", {"tipe=? and isapmodul=1", {"1"}}, nofaktur, "nofaktur");
}
LockTarget DebitNoteLockTarget(const std::string& nofaktur) {
  return Target("icbym", "tglfaktur", {"tipe=? and isapmodul=1", {"2"}}, nofaktur, "nofaktur");
}

RecordLockDialog::RecordLockDialog(LockMode mode, LockTarget target)
    : mode_(mode), target_(std::move(target)) {
  // The range defaults to the first through the last day of the current month.
  const Date today = Clock::Today();
  from_ = today.FirstDayOfMonth();
  to_ = today.LastDayOfMonth();
}

std::string RecordLockDialog::Caption() const {
  return mode_ == LockMode::Lock ? "lock record" : "unlock record";
}
std::string RecordLockDialog::GroupCaption() const {
  return mode_ == LockMode::Lock ? "lock" : "unlock";
}
std::string RecordLockDialog::OkCaption() const {
  return mode_ == LockMode::Lock ? "&lock" : "&unlock";
}
std::string RecordLockDialog::RecordCaption() const { return "record: " + target_.key_value; }

void RecordLockDialog::OfferLockDate(Connection& db, RightCheck rights, std::string user) {
  rights_ = std::move(rights);
  user_ = std::move(user);
  lock_date_ = ReadLockDate(db);
  // With no stored lock date, this offers the day before the first of the current month, which is
  // the last day of the previous month.
  if (lock_date_.IsNull()) lock_date_ = Clock::Today().FirstDayOfMonth().AddDays(-1);
}

uint64_t RecordLockDialog::Apply(Connection& db) const {
  if (choice_ == LockChoice::LockDate) {
    // `rights_` is empty unless `OfferLockDate` ran, so this choice then changes nothing and
    // answers 0.
    if (!LockDateOffered()) return 0;
    if (lock_date_.IsNull()) throw UserError(kLockRangeMissingMessage);
    return SetLockDate(db, rights_, user_, lock_date_) ? 1 : 0;
  }
  const int flag = mode_ == LockMode::Lock ? 1 : 0;
  std::string statement = "update ? set islocked=? where ";
  std::vector<SqlArg> args{Ident{target_.table}, flag};
  // `between` includes both ends, so rows dated on `from_` and on `to_` are both changed.
  if (choice_ == LockChoice::DateRange) {
    if (from_.IsNull() || to_.IsNull()) throw UserError(kLockRangeMissingMessage);
    statement += "? between ? and ?";
    args.insert(args.end(), {Ident{target_.date_field}, from_, to_});
  } else {
    statement += "?=?";
    args.insert(args.end(), {Ident{target_.key_field}, target_.key_value});
    // `record_extra` narrows only the single-record choice.
    if (!target_.record_extra.Empty()) {
      statement += " and (" + target_.record_extra.text + ")";
      args.insert(args.end(), target_.record_extra.args.begin(), target_.record_extra.args.end());
    }
  }
  // The kind condition applies to the range and record choices alike, so a range lock on `kasbank`
  // changes only rows of the target's `transtype`.
  if (!target_.extra.Empty()) {
    statement += " and (" + target_.extra.text + ")";
    args.insert(args.end(), target_.extra.args.begin(), target_.extra.args.end());
  }
  // Answers the affected row count, which the runner can use to judge success.
  return db.Execute(statement, args);
}

bool LockRecords(LockDialogRunner& runner, const LockTarget& target) {
  RecordLockDialog dialog(LockMode::Lock, target);
  return runner.Run(dialog);
}

bool UnlockRecords(LockDialogRunner& runner, const LockTarget& target) {
  RecordLockDialog dialog(LockMode::Unlock, target);
  return runner.Run(dialog);
}

bool LockRecords(LockDialogRunner& runner, const LockTarget& target, Connection& db,
                 const RightCheck& rights, const std::string& user) {
  RecordLockDialog dialog(LockMode::Lock, target);
  dialog.OfferLockDate(db, rights, user);
  return runner.Run(dialog);
}

bool UnlockRecords(LockDialogRunner& runner, const LockTarget& target, Connection& db,
                   const RightCheck& rights, const std::string& user) {
  RecordLockDialog dialog(LockMode::Unlock, target);
  dialog.OfferLockDate(db, rights, user);
  return runner.Run(dialog);
}

}  // namespace tolvek
