// The fund transfer's save checks, its voucher row and journal, and its delete.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/FundTransfer.h"
#include "core/database/DocumentNumbers.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

// Automatic numbering ("YES") allows an empty number, which Insert then generates; any other
// setting requires a typed one. Surrounding blanks are dropped in both cases.
std::string FundTransfer::CheckNumber() {
  const std::string number = Trim(Get<std::string>(transfer_field::kNumber));
  if (auto_number_ != "YES" && number.empty()) throw UserError(transfer_message::kNoNumber);
  return number;
}

// Checks run in a fixed order, so the first failure decides the message. Both codes must name
// existing cash or bank registers. Their comparison ignores case and surrounding blanks, so "kas1"
// and " KAS1" count as the same register.
void FundTransfer::CheckTransfer(const TransferAmounts& t) {
  using namespace transfer_field;
  const std::string from = Get<std::string>(kFrom), to = Get<std::string>(kTo);
  if (from.empty() || to.empty() || !FindCashRegister(gl_.Db(), from) || !FindCashRegister(gl_.Db(), to))
    throw UserError(transfer_message::kNoRegister);
  if (ToUpper(Trim(from)) == ToUpper(Trim(to))) throw UserError(transfer_message::kSameRegister);
  if (Get<Date>(kDate).IsNull()) throw UserError(transfer_message::kNoDate);
  if (t.amount.IsZero()) throw UserError(transfer_message::kNoAmount);
  const bool same_local = t.from_currency == t.to_currency && t.from_currency == t.local_currency;
  // From a foreign source, a rate still at its default of 1 is taken as not entered, even when
  // both sides share that foreign currency.
  if (t.from_currency != t.local_currency && t.rate == Decimal::FromInt(1))
    throw UserError(transfer_message::kNoRate);
  // A rate that converts must be above zero.
  if (!same_local && t.rate.Sign() <= 0) throw UserError(transfer_message::kNoRate);
  if (Trim(Get<std::string>(kDescription)).empty()) throw UserError(transfer_message::kNoDescription);
  // The derived home value V is held to the same journal limits as the typed figures.
  for (const Decimal& amount : {t.amount, t.rate, t.receive, TransferValue(t)}) CheckJournalAmount(amount);
}

// Deleting any journal under this number first lets a save be repeated without doubling lines.
// Both lines carry the same value V, one in each of the first two amount slots. The destination
// line also carries the receive amount, and the source line the transfer amount.
void FundTransfer::WriteJournal(const std::string& number, const TransferAmounts& t) {
  using namespace transfer_field;
  JournalPosting& posting = gl_.Posting();
  const std::string description = Get<std::string>(kDescription);
  const Decimal value = TransferValue(t);
  posting.DeleteJournal(number, source::kFundTransfer);
  const int64_t journal = posting.CreateJournal(number, source::kFundTransfer, description, Get<Date>(kDate));
  posting.AddJournalLine(journal, Get<std::string>(kTo), description, value, Decimal(), "", t.receive, Decimal());
  posting.AddJournalLine(journal, Get<std::string>(kFrom), description, Decimal(), value, "", Decimal(), t.amount);
  posting.PostJournal(journal);
}

void FundTransfer::Insert(const TransferAmounts& t, const std::string& typed_number) {
  using namespace transfer_field;
  Connection& db = gl_.Db();
  // The record number is reserved and remembered before the insert, so LastSaved() reports it once
  // Apply returns.
  const int64_t record = NextRecordNumber(db, "kasbank", "invoice", "newcashbank");
  last_saved_ = record;
  const std::string prefix = ShowsPrefix() ? Get<std::string>(kPrefix) : std::string();
  // The row is always written unlocked, with `posted` set to 1; the journal written after it is
  // posted straight away.
  auto insert = [&](const std::string& number) {
    db.Execute(
        "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,                    "
        "jenis,jenis2,jumlah,currency,rate,receiveamt,                    "
        "keterangan,islocked,posted,userid,dbowner,preid) values (?,\"2\",\"1\",?,?,?,?,?,?,?,?,?,0,1,?,?,?)",
        {record, number, Get<Date>(kDate), Get<std::string>(kFrom), Get<std::string>(kTo), t.amount,
         t.from_currency, t.rate, t.receive, Get<std::string>(kDescription), state_.user_id, state_.user_id, prefix});
  };
  std::string number;
  // Under automatic numbering, the generator draws a number from the transfer rows using the
  // prefix property followed by the typed prefix and the transfer date, and runs the insert with
  // it. A typed number gets the sub-company prefix instead.
  if (auto_number_ == "YES") {
    NumberRequest request{"nobukti", "kasbank", {"transtype=? and type=?", {std::string("2"), std::string("1")}},
                          prefix_property_ + prefix, Get<Date>(kDate)};
    number = SaveWithFreshNumber(db, request, insert);
  } else {
    number = ApplySubCompanyPrefix(db, typed_number);
    insert(number);
  }
  // The final number is put back on screen before the journal, which is written under that same
  // number.
  Put(kNumber, number);
  WriteJournal(number, t);
}

void FundTransfer::Update(const TransferAmounts& t, const std::string& number) {
  using namespace transfer_field;
  Connection& db = gl_.Db();
  // The stored number is read before the update, because a changed number would otherwise leave
  // the old journal behind.
  const Result stored = db.Query("select nobukti from kasbank where becreff=?", {*record_});
  // The row first: a number another voucher holds is refused before any journal is touched.
  db.Execute(
      "update kasbank set nobukti=?,     tglbukti=?,     jenis=?,     jenis2=?,     jumlah=?,     "
      "receiveamt=?,     currency=?,     rate=?,     keterangan=?,     userid=? where becreff=?",
      {number, Get<Date>(kDate), Get<std::string>(kFrom), Get<std::string>(kTo), t.amount, t.receive,
       t.from_currency, t.rate, Get<std::string>(kDescription), state_.user_id, *record_});
  // Removes the journal under the old number; WriteJournal then clears and rewrites it under the
  // current number.
  if (!stored.Empty()) gl_.Posting().DeleteJournal(stored.First().Text("nobukti"), source::kFundTransfer);
  WriteJournal(number, t);
}

void FundTransfer::CheckApply() { CheckSave(); }

// The locked flag is tested first, so a locked transfer reports that before any field error. A
// transfer entirely in the local currency has its rate forced to 1 before checking, so a leftover
// rate cannot fail the rate checks.
std::pair<std::string, TransferAmounts> FundTransfer::CheckSave() {
  using namespace transfer_field;
  if (locked_) throw UserError(transfer_message::kLocked);
  std::string number = CheckNumber();
  // For a stored transfer under automatic numbering, the number shown on screen is saved as it
  // stands.
  if (record_ && auto_number_ == "YES") number = Trim(Get<std::string>(kNumber));
  TransferAmounts t = Amounts();
  if (t.from_currency == t.to_currency && t.from_currency == t.local_currency) {
    t.rate = Decimal::FromInt(1);
  }
  CheckTransfer(t);
  // Rounding happens after the limit checks; the rate is written back so the screen shows the
  // value that is saved.
  t.amount = t.amount.Round(4);
  t.receive = t.receive.Round(4);
  Put(kRate, t.rate);
  CheckLockDate(gl_.Db(), Get<Date>(kDate));
  // The stored date is checked as well as the new one, so a transfer cannot be moved out of a
  // locked period either.
  if (record_) {
    const Result stored = gl_.Db().Query("select tglbukti from kasbank where becreff=?", {*record_});
    if (!stored.Empty()) CheckLockDate(gl_.Db(), stored.First().DateValue("tglbukti"));
  }
  return {number, t};
}

// Both branches run inside one unit of work and are committed together with their journal.
// Afterwards an edited transfer is re-read from the database, and a new one leaves the screen
// blank for the next entry.
void FundTransfer::Apply() {
  const auto [number, t] = CheckSave();
  UnitOfWork work(gl_.Db());
  if (record_) {
    Update(t, number);
  } else {
    Insert(t, number);
  }
  work.Commit();
  if (record_) {
    ShowRecord(RecordKey(*record_));
  } else {
    NewRecord();
  }
}

// The lock flag is re-read from the database, so a lock set elsewhere since the record was shown
// also refuses the delete. If the row is gone, only the delete statement runs and no journal is
// touched.
void FundTransfer::DeleteRecord() {
  if (!record_) return;
  if (locked_) throw UserError(transfer_message::kLocked);
  Connection& db = gl_.Db();
  const Result stored = db.Query("select nobukti, islocked, tglbukti from kasbank where becreff=?", {*record_});
  if (!stored.Empty() && stored.First().Int("islocked") != 0) throw UserError(transfer_message::kLocked);
  if (!stored.Empty()) CheckLockDate(db, stored.First().DateValue("tglbukti"));
  UnitOfWork work(db);
  db.Execute("delete from kasbank where becreff=? and transtype=\"2\" and type=\"1\"", {*record_});
  if (!stored.Empty()) gl_.Posting().DeleteJournal(stored.First().Text("nobukti"), source::kFundTransfer);
  work.Commit();
  // Clearing the record leaves the screen in New mode; the fields still show the deleted values.
  record_.reset();
}

}  // namespace tolvek
