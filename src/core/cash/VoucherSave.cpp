#include "core/cash/VoucherSave.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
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

void InsertVoucherRow(Connection& db, const VoucherDocument& v, const std::string& number, int64_t becreff,
                      const std::string& user) {
  db.Execute(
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

// The detail and settlement rows, replacing any stored ones, in one round trip.
void WriteDetailRows(Connection& db, const VoucherDocument& v, int64_t becreff) {
  StatementBatch batch;
  batch.Add(db.Render("delete from avncost where becreff=?", {becreff}));
  batch.Add(db.Render("delete from invoice where becreff=?", {becreff}));
  std::string lines;
  for (const VoucherLine& l : v.lines) {
    lines += lines.empty() ? "" : ",";
    lines += db.Render("(?,?,?,?,?,?,?,?,?,?)",
                       {becreff, l.acccode, l.jumlah, l.keterangan, ToUpper(Trim(l.status)), l.costctr,
                        l.custid.empty() ? v.custid : l.custid, l.suppid.empty() ? v.suppid : l.suppid,
                        l.isdp ? 1 : 0, l.nopanjar});
  }
  if (!lines.empty()) {
    batch.Add("insert into avncost(becreff,acccode,jumlah,keterangan,status,costctr,custid,suppid,isdp,nopanjar) "
              "values " + lines);
  }
  std::string documents;
  for (const VoucherSettlement& s : v.settlements) {
    documents += documents.empty() ? "" : ",";
    documents += db.Render("(?,?,?,?,?,?,?)", {becreff, s.nofaktur, s.amount, s.paid, s.type, s.cashdiscount,
                                               s.paid - s.cashdiscount});
  }
  if (!documents.empty()) {
    batch.Add("insert into invoice(becreff,nofaktur,amount,paid,type,cashdiscount,nettpaid) values " + documents);
  }
  batch.Run(db);
}

}  // namespace

VoucherNumbering VoucherNumberingFor(Connection& db, const std::string& transtype, const std::string& type,
                                     const std::string& preid, const Date& date) {
  const NumberProperties p = PropertiesFor(transtype, type);
  VoucherNumbering n;
  // The cash replacement of a rejected cheque always carries the number typed for it.
  const std::vector<std::string> values = PropertyValues(db, {p.auto_number, p.fixed_prefix, p.prefix});
  n.auto_number = transtype != "7" && values[0] == "YES";
  n.fixed_prefix = values[1] == "YES";
  n.request = {"nobukti", "kasbank", p.condition, values[2] + preid, date};
  return n;
}

SavedVoucher SaveVoucher(CashData& cash, const VoucherDocument& voucher) {
  Connection& db = cash.Db();
  const bool is_new = voucher.becreff == 0;
  const VoucherNumbering numbering = VoucherNumberingFor(db, voucher.transtype, voucher.type, voucher.preid,
                                                         voucher.tglbukti);
  const bool generate = is_new && numbering.auto_number;
  VoucherDocument typed = voucher;
  if (generate) {
    typed.nobukti.clear();
  } else {
    if (Trim(voucher.nobukti).empty()) throw UserError(kVoucherNumberBlankMessage);
    if (is_new) typed.nobukti = ApplySubCompanyPrefix(db, Trim(voucher.nobukti));
  }
  VoucherDocument v = CheckVoucher(cash, typed);
  const std::string user = cash.Posting().Settings().user_id;
  const bool receiving = SideOfTransType(v.transtype) == VoucherSide::Receiving;
  CheckLockDate(db, v.tglbukti);
  if (!is_new) {
    Result stored = db.Query("select tglbukti from kasbank where becreff=?", {v.becreff});
    if (!stored.Empty()) CheckLockDate(db, stored.First().DateValue("tglbukti"));
  }

  UnitOfWork work(db);
  SavedVoucher saved{v.nobukti, v.becreff};
  if (is_new) {
    saved.becreff = NextRecordNumber(db, "kasbank", "invoice", "newcashbank");
    auto insert = [&](const std::string& number) { InsertVoucherRow(db, v, number, saved.becreff, user); };
    if (generate) {
      saved.nobukti = SaveWithFreshNumber(db, numbering.request, insert);
    } else {
      insert(v.nobukti);
    }
  } else {
    Result stored = db.Query("select transtype from kasbank where becreff=?", {v.becreff});
    if (SideOfTransType(Trim(stored.First().Text("transtype"))) == VoucherSide::Receiving) cash.UnpostReceipt(v.becreff);
    else cash.UnpostPayment(v.becreff);
    UpdateVoucherRow(db, v, user);
  }
  WriteDetailRows(db, v, saved.becreff);
  cash.PostVoucher(receiving ? 1 : 2, saved.becreff);
  cash.WriteDownPayments(saved.becreff);
  work.Commit();
  return saved;
}

}  // namespace tolvek
