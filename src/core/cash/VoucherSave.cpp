#include "core/cash/VoucherSave.h"

#include <optional>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/VoucherChecks.h"
#include "core/cash/VoucherJournal.h"
#include "core/database/Properties.h"
#include "core/db/Script.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

namespace {

struct NumberProperties {
  unsigned auto_number, prefix, fixed_prefix;
  SqlCondition condition;
};

NumberProperties PropertiesFor(const std::string& transtype, const std::string& type) {
  if (transtype == "1" || transtype == "7") return {9200, 9201, 9267, {"transtype=?", {"1"}}};
  if (type == "1") return {9204, 9205, 9269, {"transtype=? and type=?", {"2", "1"}}};
  return {9202, 9203, 9268, {"transtype=?", {"2"}}};
}

std::string VoucherRowInsert(Connection& db, const VoucherDocument& v, const std::string& number,
                             const SqlArg& becreff, const std::string& user) {
  return db.Render(
      "insert into kasbank(nobukti,becreff,costctr,currency,custid,jenis,jumlah,keterangan,posted,rate,suppid,"
      "tglbukti,transtype,type,userid,ischeck,preid,cashtype,dbowner) values (?,?,?,?,?,?,?,?,0,?,?,?,?,?,?,0,?,?,?)",
      {number, becreff, v.costctr, v.currency, v.custid, v.jenis, v.jumlah, v.keterangan, v.rate, v.suppid,
       v.tglbukti, v.transtype, v.type, user, v.preid, v.cashtype, user});
}

void UpdateVoucherRow(Connection& db, const VoucherDocument& v, const std::string& user) {
  db.Execute(
      "update kasbank set nobukti=?,costctr=?,currency=?,custid=?,jenis=?,jumlah=?,keterangan=?,posted=0,rate=?,"
      "suppid=?,tglbukti=?,transtype=?,type=?,userid=?,ischeck=0,preid=?,cashtype=? where becreff=?",
      {v.nobukti, v.costctr, v.currency, v.custid, v.jenis, v.jumlah, v.keterangan, v.rate, v.suppid, v.tglbukti,
       v.transtype, v.type, user, v.preid, v.cashtype, v.becreff});
}

// The detail and settlement rows, replacing any stored ones, and the voucher's down-payment
// movements (`dptrans`) from its down-payment lines. `becreff` is the record number as SQL
// (a number or the variable an allocation in the same batch set).
void AddDetailRows(Connection& db, StatementBatch& batch, const VoucherDocument& v, const std::string& number,
                   const std::string& becreff, bool is_new) {
  const SqlFragment reff{becreff};
  batch.Add(db.Render("delete from avncost where becreff=?", {reff}));
  // A new record number lies above every settlement row's.
  if (!is_new) batch.Add(db.Render("delete from invoice where becreff=?", {reff}));
  const bool receiving = SideOfTransType(v.transtype) == VoucherSide::Receiving;
  const std::string tipe = receiving ? dptipe::kCustomer : dptipe::kVendor;
  std::string lines, movements;
  for (const VoucherLine& l : v.lines) {
    const std::string custid = l.custid.empty() ? v.custid : l.custid;
    const std::string suppid = l.suppid.empty() ? v.suppid : l.suppid;
    const std::string status = ToUpper(Trim(l.status));
    lines += lines.empty() ? "" : ",";
    lines += db.Render("(?,?,?,?,?,?,?,?,?,?)", {reff, l.acccode, l.jumlah, l.keterangan, status, l.costctr, custid,
                                                 suppid, l.isdp ? 1 : 0, l.nopanjar});
    if (!l.isdp) continue;
    // The side that adds to the party's balance: "CR" on a receipt, "DB" on a payment.
    const bool adds = status == (receiving ? "CR" : "DB");
    movements += movements.empty() ? "" : ",";
    movements += db.Render("(?,?,?,?,?,?,?)", {receiving ? custid : suppid, number, tipe, v.tglbukti,
                                               adds ? l.jumlah : Decimal(), adds ? Decimal() : l.jumlah, l.nopanjar});
  }
  if (!lines.empty()) {
    batch.Add("insert into avncost(becreff,acccode,jumlah,keterangan,status,costctr,custid,suppid,isdp,nopanjar) "
              "values " + lines);
  }
  std::string documents;
  for (const VoucherSettlement& s : v.settlements) {
    documents += documents.empty() ? "" : ",";
    documents += db.Render("(?,?,?,?,?,?,?)", {reff, s.nofaktur, s.amount, s.paid, s.type, s.cashdiscount,
                                               s.paid - s.cashdiscount});
  }
  if (!documents.empty()) {
    batch.Add("insert into invoice(becreff,nofaktur,amount,paid,type,cashdiscount,nettpaid) values " + documents);
  }
  batch.Add(db.Render("delete from dptrans where reffid=? and tipe=?", {number, tipe}));
  // Every movement is written in one statement: the voucher's rows appear together or not at all.
  if (!movements.empty())
    batch.Add("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit,noorder) values " + movements);
}

VoucherNumbering NumberingFrom(const NumberProperties& p, const std::vector<std::string>& values,
                               const std::string& transtype, const std::string& preid, const Date& date) {
  VoucherNumbering n;
  // The cash replacement of a rejected cheque always carries the number typed for it.
  n.auto_number = transtype != "7" && values[0] == "YES";
  n.fixed_prefix = values[1] == "YES";
  n.request = {"nobukti", "kasbank", p.condition, values[2] + preid, date};
  return n;
}

// A new voucher under a typed number: its record number, row, detail rows and down-payment
// movements in one round trip, marked posted and read for its journal (PostingReadStatements,
// `reff` its record number). An empty answer when the company has no counter row yet
// (nothing was written); the caller then takes the number the slow way.
Result InsertTypedVoucher(Connection& db, const VoucherDocument& v, const std::string& user, bool receiving) {
  StatementBatch batch;
  batch.Add(RecordNumberStatement(db, "kasbank", "invoice", "newcashbank"));
  batch.Add("set @tolvek_voucher := if(row_count()=1,last_insert_id()-1,null)");
  batch.Add(VoucherRowInsert(db, v, v.nobukti, SqlFragment{"@tolvek_voucher"}, user));
  AddDetailRows(db, batch, v, v.nobukti, "@tolvek_voucher", true);
  batch.Add(PostingReadStatements(db, SqlFragment{"@tolvek_voucher"}, receiving));
  try {
    return db.QueryBatch(batch.Text());
  } catch (const DbError& e) {
    if (e.Number() != 1048) throw;  // ER_BAD_NULL_ERROR: no counter row, the voucher row was refused
    return Result();
  }
}

}  // namespace

VoucherNumbering VoucherNumberingFor(Connection& db, const std::string& transtype, const std::string& type,
                                     const std::string& preid, const Date& date) {
  const NumberProperties p = PropertiesFor(transtype, type);
  return NumberingFrom(p, PropertyValues(db, {p.auto_number, p.fixed_prefix, p.prefix}), transtype, preid, date);
}

std::vector<unsigned> VoucherSaveProperties(const std::string& transtype, const std::string& type) {
  const NumberProperties p = PropertiesFor(transtype, type);
  return {p.auto_number, p.fixed_prefix, p.prefix, property::kSingleCompany, property::kSubCompanyId,
          kLockDateProperty};
}

SavedVoucher SaveVoucher(CashData& cash, const VoucherDocument& voucher) {
  // The properties and everything the checks need, read with the number as typed.
  return SaveVoucherWith(cash, voucher,
                         VoucherFacts::Read(cash.Db(), voucher, Trim(voucher.nobukti),
                                            VoucherSaveProperties(voucher.transtype, voucher.type)),
                         {});
}

SavedVoucher SaveVoucherWith(CashData& cash, const VoucherDocument& voucher, VoucherFacts facts,
                             const VoucherSaveFinish& finish) {
  Connection& db = cash.Db();
  const bool is_new = voucher.becreff == 0;
  const NumberProperties p = PropertiesFor(voucher.transtype, voucher.type);
  const std::vector<unsigned> ids = VoucherSaveProperties(voucher.transtype, voucher.type);
  // A number the sub-company id is put in front of is read again.
  std::vector<std::string> values;
  for (unsigned id : ids) values.push_back(facts.Property(id));
  const VoucherNumbering numbering = NumberingFrom(p, values, voucher.transtype, voucher.preid, voucher.tglbukti);
  const bool generate = is_new && numbering.auto_number;
  VoucherDocument typed = voucher;
  if (generate) {
    typed.nobukti.clear();
  } else {
    if (Trim(voucher.nobukti).empty()) throw UserError(kVoucherNumberBlankMessage);
    // Only a sub-company puts its id in front of a typed number.
    if (is_new && values[3] != "YES" && !Trim(values[4]).empty())
      typed.nobukti = ApplySubCompanyPrefix(db, Trim(voucher.nobukti));
  }
  if (Trim(typed.nobukti) != facts.Number()) facts = VoucherFacts::Read(db, typed, Trim(typed.nobukti), ids);
  VoucherDocument v = CheckVoucherWith(cash, typed, facts);
  const std::string user = cash.Posting().Settings().user_id;
  const bool receiving = SideOfTransType(v.transtype) == VoucherSide::Receiving;
  const std::optional<Date> lock = Date::TryParse(Trim(facts.Property(kLockDateProperty)));
  const auto check_lock = [&](const Date& date) {
    if (lock && !date.IsNull() && date <= *lock) throw UserError(LockDateMessage(db, *lock));
  };
  check_lock(v.tglbukti);
  const std::string* stored = is_new ? nullptr : facts.Find("stored");  // "transtype|fromts|islocked|tglbukti"
  const std::vector<std::string> stored_parts = stored ? Split(*stored, '|') : std::vector<std::string>{};
  if (stored) check_lock(Date::TryParse(stored_parts.at(3)).value_or(Date()));

  UnitOfWork work(db);
  SavedVoucher saved{v.nobukti, v.becreff};
  StatementBatch details, closing;
  bool posted = false;
  if (is_new && !generate) {
    // The journal goes with the closing statements; a number that has a journal already
    // is posted the usual way, which removes that journal first.
    const Result read = InsertTypedVoucher(db, v, user, receiving);
    if (!read.Empty()) {
      saved.becreff = read.First().Int("reff");
      posted = AddVoucherJournal(cash, read, receiving, lock, closing);
    }
  }
  if (is_new && saved.becreff == 0) {
    saved.becreff = NextRecordNumber(db, "kasbank", "invoice", "newcashbank");
    auto insert = [&](const std::string& number) {
      db.Execute(VoucherRowInsert(db, v, number, SqlArg(saved.becreff), user));
    };
    if (generate) {
      saved.nobukti = SaveWithFreshNumber(db, numbering.request, insert);
    } else {
      insert(v.nobukti);
    }
    AddDetailRows(db, details, v, saved.nobukti, db.Render("?", {saved.becreff}), true);
  } else if (!is_new) {
    if (SideOfTransType(Trim(stored_parts.at(0))) == VoucherSide::Receiving) cash.UnpostReceipt(v.becreff);
    else cash.UnpostPayment(v.becreff);
    UpdateVoucherRow(db, v, user);
    AddDetailRows(db, details, v, saved.nobukti, db.Render("?", {saved.becreff}), false);
  }
  if (!details.Empty()) details.Run(db);
  if (!posted) cash.PostVoucher(receiving ? 1 : 2, saved.becreff);
  if (finish) finish(closing, saved);
  if (!closing.Empty()) closing.Run(db);
  work.Commit();
  return saved;
}

}  // namespace tolvek
