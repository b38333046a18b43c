/*
 * Lists the outstanding incoming cheques due by a date, lets the user tick rows, and deposits the
 * ticked ones into one bank on one processing date. Display fills rows_ from giroin, and Tick
 * marks rows by their index in that list. Process checks the bank, the date, each ticked cheque's
 * currency and the lock date before anything is written. Only then does it stamp each chosen
 * cheque and have ClearIncomingCheque post its journal, all inside one unit of work, and it
 * refreshes the list at the end.
 */
#include "core/cheques/BatchDeposit.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cheques/ChequeJournals.h"
#include "core/cheques/IncomingCheques.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

BatchDeposit::BatchDeposit(CashData& cash, const Date& today) : due_by(today), cash_(cash) {}

void BatchDeposit::Display() {
  // The list is rebuilt from scratch, so every earlier tick is dropped and row indexes follow the
  // new order.
  rows_.clear();
  Result r = cash_.Db().Query(
      "select nogiro,jatuhtmp,nilaigiro,currency,keterangan,tglgiro,pemilik,bankgiro from giroin "
      "where status='N' and jatuhtmp <= ? order by jatuhtmp, nogiro",
      {due_by});
  for (Row row : r) {
    BatchCheque c;
    c.nogiro = row.Text("nogiro");
    c.bankgiro = row.Text("bankgiro");
    c.currency = row.Text("currency");
    c.pemilik = row.Text("pemilik");
    c.keterangan = row.Text("keterangan");
    c.jatuhtmp = row.DateValue("jatuhtmp");
    c.tglgiro = row.DateValue("tglgiro");
    c.nilaigiro = row.Dec("nilaigiro");
    rows_.push_back(std::move(c));
  }
}

void BatchDeposit::Tick(size_t row, bool ticked) {
  // An index past the end of the list is ignored.
  if (row < rows_.size()) rows_[row].ticked = ticked;
}

std::vector<RegisterLookupEntry> BatchDeposit::Banks() const {
  std::vector<RegisterLookupEntry> banks;
  for (const RegisterLookupEntry& e : cash_.JenisLookUp())
    if (e.id != kPayLater && e.id != kDownPayment) banks.push_back(e);
  return banks;
}

int BatchDeposit::Process() {
  if (cash_.ReadOnly()) return 0;
  if (Trim(bankid).empty()) {
    // With nothing to choose from, the question for a bank would not help the user.
    for (const BatchCheque& c : rows_)
      if (c.ticked) RequireBankRegisterIn(cash_.Db(), c.currency);
    throw UserError(kNoBank);
  }
  if (tglcair.IsNull()) throw UserError(kNoDate);
  Connection& db = cash_.Db();
  std::vector<std::string> chosen;
  for (const BatchCheque& c : rows_) {
    if (!c.ticked) continue;
    // A cheque of another currency than the bank's would be posted at the wrong value.
    CheckDepositCurrency(db, bankid, c.currency);
    chosen.push_back(c.nogiro);
  }
  CheckLockDate(db, tglcair);
  int deposited = 0;
  {
    UnitOfWork work(db);
    for (const std::string& nogiro : chosen) {
      // Skip a cheque another workstation deposited or rejected since the list was shown.
      if (db.Execute("update giroin set tglcair=?, bankid=? where nogiro=? and status='N'", {tglcair, bankid, nogiro}) ==
              0 &&
          db.Query("select nogiro from giroin where nogiro=? and status='N'", {nogiro}).Empty())
        continue;
      ClearIncomingCheque(cash_, nogiro);
      ++deposited;
    }
    work.Commit();
  }
  Display();
  return deposited;
}

}  // namespace tolvek
