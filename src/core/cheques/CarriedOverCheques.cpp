/*
 * Enters, edits and deletes cheques carried over from before the first period, one class for
 * received cheques (giroin, flagged by islastprd) and one for issued cheques (giroout, flagged by
 * lastprd). Both classes share the same order of work. They check availability, validate the
 * entry, then write inside a unit of work, always in local currency at rate 1 with status 'N'. In
 * that same unit they recompute the cheque account's opening balance through
 * SetIncomingChequeOpening or SetOutgoingChequeOpening, so the cheques and the balance commit
 * together. Open, Save and Delete refuse, with an error box, any stored cheque whose carried-over
 * flag is zero.
 */
#include "core/cheques/CarriedOverCheques.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cheques/ChequeJournals.h"
#include "core/cheques/IncomingCheques.h"
#include "core/database/Properties.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

namespace {

// The limit counts bytes of the string as given, so a multi-byte character counts more than once.
void CheckLength(const std::string& what, const std::string& value, size_t limit) {
  if (value.size() > limit)
    throw UserError(what + " is too long (at most " + std::to_string(limit) + " characters) !");
}

// Common checks of both kinds, in the order the dialogs show them.
void CheckCommon(const CashData& cash, const std::string& nogiro, const Date& date, const Decimal& amount) {
  if (Trim(nogiro).empty()) throw UserError(IncomingChequeList::kNoChequeNumber);
  // The cheque's date must fall before the first day of the period in cash.State(). A cheque dated
  // on period_start itself is already refused.
  if (date >= cash.State().period_start) throw UserError(kNoPriorCheque);
  if (amount.Sign() <= 0) throw UserError(IncomingChequeList::kNoChequeAmount);
  CheckJournalAmount(amount);
  // Only the trimmed number is measured, because the trimmed number is what gets stored.
  CheckLength("cheque no.", Trim(nogiro), 30);
}

// Another cheque of that number (other than the one being edited) in the table.
void CheckUnique(Connection& db, const char* table, const std::string& nogiro, const std::string& original) {
  // While a cheque is being edited, keeping its own number, even with other case or spaces, needs
  // no lookup. Without this, the cheque would find itself and count as a duplicate.
  if (!original.empty() && EqualsNoCase(Trim(nogiro), Trim(original))) return;
  // The table name is passed as an Ident so it can go in place of the parameter. One row is enough
  // to prove the number is taken.
  if (!db.Query("select nogiro from ? where nogiro=? limit 1", {Ident{table}, Trim(nogiro)}).Empty())
    throw UserError(kDuplicateCheque);
}

// The stored cheque `nogiro` when it is a carried-over one; else the error box.
bool OpenCarriedOver(Connection& db, Prompter& prompter, const char* table, const char* flag,
                     const std::string& nogiro, Result& out) {
  out = db.Query("select * from ? where nogiro=?", {Ident{table}, nogiro});
  // A missing cheque and one with its carried-over flag at zero get the same error box. This keeps
  // cheques that came from vouchers out of this dialog.
  if (out.Empty() || out.First().Int(flag) == 0) {
    prompter.Error(kCannotEditCheque, "error");
    return false;
  }
  return true;
}

}  // namespace

std::vector<AccountChoice> ChequeAccounts(Connection& db) {
  std::vector<AccountChoice> out;
  // Non-general accounts of subtipeacc 20 with ischeque set. DraweeBanks takes the same subtype
  // with ischeque clear.
  for (Row r : db.Query("select acccode, accname from glacc where isgeneral=0 and subtipeacc=20 and ischeque=1 "
                        "order by acccode"))
    out.push_back({r.Text("acccode"), r.Text("accname")});
  return out;
}

const LookupQuery& CarriedOverCustomerLookup() {
  // The becreff column is a constant 0, so every row shares it; id, name and address fill data1 to
  // data3 in the order of the three captions.
  static const LookupQuery query{
      "select 0 as becreff, id as data1, name as data2, address as data3 from customer order by id",
      "lookup customer", "id", "name", "address"};
  return query;
}

const LookupQuery& CarriedOverVendorLookup() {
  static const LookupQuery query{
      "select 0 as becreff, id as data1, name as data2, address as data3 from vendor order by id",
      "lookup vendor", "id", "name", "address"};
  return query;
}

// ---- incoming

bool IncomingCarriedOver::Available() const { return ChequeOpeningPeriod(cash_); }

// Only the two dates are set; every other field keeps its default, an empty text or a zero amount.
CarriedOverIncoming IncomingCarriedOver::Blank(const Date& today) {
  CarriedOverIncoming e;
  e.tglgiro = today;
  e.jatuhtmp = today;
  return e;
}

void IncomingCarriedOver::Check(const CarriedOverIncoming& e, const std::string& original) const {
  CheckCommon(cash_, e.nogiro, e.tglgiro, e.nilaigiro);
  if (Trim(e.pemilik).empty()) throw UserError(kNoOwner);
  CheckLength("cheque owner", e.pemilik, 30);
  CheckLength("description", e.keterangan, 200);
  CheckLength("customer", e.custid, 30);
  CheckUnique(cash_.Db(), "giroin", e.nogiro, original);
}

void IncomingCarriedOver::Enter(const CarriedOverIncoming& e) {
  // When the entry is not available, the call returns without a word, not with a UserError.
  if (!Available()) return;
  // An empty original means no cheque is being edited, so any stored cheque with this number is a
  // duplicate.
  Check(e, "");
  Connection& db = cash_.Db();
  const std::string number = Trim(e.nogiro);
  UnitOfWork work(db);
  // The record number is drawn inside the unit of work, so it belongs to the same transaction as
  // the insert.
  const int64_t becreff = NextRecordNumber(db, "kasbank", "giroin", "newcashbank");
  // The trimmed number goes into both nogiro and nobukti. The currency is always the local one at
  // rate 1, and islastprd 1 marks the cheque as carried over for the opening-balance sum.
  db.Execute(
      "insert into giroin(nogiro,nobukti,tglgiro,jatuhtmp,currency,rate,custid,becreff,nilaigiro,"
      "giroacccode,keterangan,pemilik,status,ischeque,islastprd,userid) values (?,?,?,?,?,1,?,?,?,?,?,?,'N',0,1,?)",
      {number, number, e.tglgiro, e.jatuhtmp, cash_.LocalCurrency(), e.custid, becreff, e.nilaigiro, e.giroacccode,
       e.keterangan, e.pemilik, cash_.Posting().Settings().user_id});
  // The total is recomputed from the table after the insert, so the new cheque is already counted
  // in the balance.
  SetIncomingChequeOpening(cash_);
  work.Commit();
}

bool IncomingCarriedOver::Open(const std::string& nogiro, CarriedOverIncoming& e) {
  Result r;
  if (!OpenCarriedOver(cash_.Db(), prompter_, "giroin", "islastprd", nogiro, r)) return false;
  const Row g = r.First();
  e = CarriedOverIncoming{g.Text("nogiro"),  g.DateValue("tglgiro"), g.DateValue("jatuhtmp"),
                          g.Dec("nilaigiro"), g.Text("custid"),       g.Text("pemilik"),
                          g.Text("keterangan"), g.Text("giroacccode")};
  return true;
}

void IncomingCarriedOver::Save(const std::string& original, const CarriedOverIncoming& e) {
  if (!Available()) return;
  Connection& db = cash_.Db();
  Result r;
  // The stored cheque is opened under its old number first, which also gives the becreff the
  // update is keyed on.
  if (!OpenCarriedOver(db, prompter_, "giroin", "islastprd", original, r)) return;
  Check(e, original);
  const std::string number = Trim(e.nogiro);
  UnitOfWork work(db);
  // The key is both becreff and the old number, so renaming the cheque updates the one row that
  // was opened.
  db.Execute(
      "update giroin set nogiro=?, nobukti=?, tglgiro=?, jatuhtmp=?, currency=?, rate=1, custid=?, nilaigiro=?, "
      "giroacccode=?, keterangan=?, pemilik=?, userid=? where becreff=? and nogiro=?",
      {number, number, e.tglgiro, e.jatuhtmp, cash_.LocalCurrency(), e.custid, e.nilaigiro, e.giroacccode,
       e.keterangan, e.pemilik, cash_.Posting().Settings().user_id, r.First().Int("becreff"), original});
  SetIncomingChequeOpening(cash_);
  work.Commit();
}

bool IncomingCarriedOver::Delete(const std::string& nogiro) {
  if (!Available()) return false;
  Result r;
  if (!OpenCarriedOver(cash_.Db(), prompter_, "giroin", "islastprd", nogiro, r)) return false;
  // The question defaults to No, so anything but an explicit Yes leaves the cheque in place.
  if (prompter_.Ask(kAskDeleteCheque, "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
  UnitOfWork work(cash_.Db());
  // The carried-over flag is repeated in the delete, so a cheque that is not carried over under
  // this number is never removed.
  cash_.Db().Execute("delete from giroin where nogiro=? and islastprd<>0", {nogiro});
  SetIncomingChequeOpening(cash_);
  work.Commit();
  return true;
}

// ---- outgoing

bool OutgoingCarriedOver::Available() const { return ChequeOpeningPeriod(cash_); }

std::vector<AccountChoice> OutgoingCarriedOver::DraweeBanks() {
  std::vector<AccountChoice> out;
  for (Row r : cash_.Db().Query("select acccode, accname from glacc where isgeneral=0 and subtipeacc=20 and "
                                "ischeque=0 order by acccode"))
    out.push_back({r.Text("acccode"), r.Text("accname")});
  return out;
}

CarriedOverOutgoing OutgoingCarriedOver::Blank(const Date& today) {
  CarriedOverOutgoing e;
  e.tglgiro = today;
  e.jatuhtmp = today;
  return e;
}

void OutgoingCarriedOver::CheckCanEnter() {
  // The property holds the code of the account whose opening balance the outgoing cheques make up.
  // Without it there is no account to set.
  if (Trim(PropertyValue(cash_.Db(), property::kChequeIssuedAccount)).empty()) throw UserError(kNoIssuedAccount);
}

void OutgoingCarriedOver::Check(const CarriedOverOutgoing& e, const std::string& original) const {
  CheckCommon(cash_, e.nogiro, e.tglgiro, e.nilaigiro);
  if (Trim(e.suppid).empty()) throw UserError(kNoVendor);
  CheckLength("vendor", e.suppid, 30);
  CheckLength("pay to", e.kepada, 30);
  CheckLength("description", e.keterangan, 200);
  CheckLength("drawee bank", e.bankgiro, 40);
  CheckUnique(cash_.Db(), "giroout", e.nogiro, original);
}

void OutgoingCarriedOver::Enter(const CarriedOverOutgoing& e) {
  if (!Available()) return;
  // Entering a new cheque alone is refused while the issued-cheque account property is empty.
  CheckCanEnter();
  Check(e, "");
  Connection& db = cash_.Db();
  const std::string number = Trim(e.nogiro);
  UnitOfWork work(db);
  const int64_t becreff = NextRecordNumber(db, "kasbank", "giroout", "newcashbank");
  // giroout has no ischeque column here, and its carried-over flag is lastprd rather than
  // islastprd.
  db.Execute(
      "insert into giroout(nogiro,nobukti,tglgiro,jatuhtmp,currency,rate,suppid,becreff,nilaigiro,"
      "bankgiro,giroacccode,keterangan,kepada,status,lastprd,userid) values (?,?,?,?,?,1,?,?,?,?,?,?,?,'N',1,?)",
      {number, number, e.tglgiro, e.jatuhtmp, cash_.LocalCurrency(), e.suppid, becreff, e.nilaigiro, e.bankgiro,
       e.giroacccode, e.keterangan, e.kepada, cash_.Posting().Settings().user_id});
  SetOutgoingChequeOpening(cash_);
  work.Commit();
}

bool OutgoingCarriedOver::Open(const std::string& nogiro, CarriedOverOutgoing& e) {
  Result r;
  if (!OpenCarriedOver(cash_.Db(), prompter_, "giroout", "lastprd", nogiro, r)) return false;
  const Row g = r.First();
  e = CarriedOverOutgoing{g.Text("nogiro"),     g.DateValue("tglgiro"), g.DateValue("jatuhtmp"),
                          g.Dec("nilaigiro"),   g.Text("kepada"),       g.Text("suppid"),
                          g.Text("keterangan"), g.Text("bankgiro"),     g.Text("giroacccode")};
  return true;
}

void OutgoingCarriedOver::Save(const std::string& original, const CarriedOverOutgoing& e) {
  if (!Available()) return;
  Connection& db = cash_.Db();
  Result r;
  if (!OpenCarriedOver(db, prompter_, "giroout", "lastprd", original, r)) return;
  Check(e, original);
  const std::string number = Trim(e.nogiro);
  UnitOfWork work(db);
  // The bankgiro drawee bank is stored with the rest of the entry, and the same becreff and
  // old-number key as the incoming update is used.
  db.Execute(
      "update giroout set nogiro=?, nobukti=?, tglgiro=?, jatuhtmp=?, currency=?, rate=1, suppid=?, bankgiro=?, "
      "nilaigiro=?, giroacccode=?, keterangan=?, kepada=?, userid=? where becreff=? and nogiro=?",
      {number, number, e.tglgiro, e.jatuhtmp, cash_.LocalCurrency(), e.suppid, e.bankgiro, e.nilaigiro,
       e.giroacccode, e.keterangan, e.kepada, cash_.Posting().Settings().user_id, r.First().Int("becreff"),
       original});
  SetOutgoingChequeOpening(cash_);
  work.Commit();
}

bool OutgoingCarriedOver::Delete(const std::string& nogiro) {
  if (!Available()) return false;
  Result r;
  if (!OpenCarriedOver(cash_.Db(), prompter_, "giroout", "lastprd", nogiro, r)) return false;
  if (prompter_.Ask(kAskDeleteCheque, "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
  UnitOfWork work(cash_.Db());
  cash_.Db().Execute("delete from giroout where nogiro=? and lastprd<>0", {nogiro});
  SetOutgoingChequeOpening(cash_);
  work.Commit();
  return true;
}

}  // namespace tolvek
