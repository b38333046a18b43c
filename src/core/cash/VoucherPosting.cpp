// Posting and unposting of cash vouchers through the journal posting service.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/database/Properties.h"

namespace tolvek {

namespace {

struct VoucherHeader {
  std::string nobukti, keterangan, jenis, type;
  Date tglbukti;
  Decimal rate, jumlah;
};

VoucherHeader ReadHeader(const Row& row) {
  return {row.Text("nobukti"), row.Text("keterangan"), row.Text("jenis"), Trim(row.Text("type")),
          row.DateValue("tglbukti"), row.Dec("rate"), row.Dec("jumlah")};
}

// The settled documents of a voucher, one row per party account, with the voucher's rate.
// `documents` / `parties` / `party_key` name icslm, customer, custid or icbym, vendor, suppid.
Result SettledDocuments(Connection& db, int64_t becreff, const Decimal& rate, bool receivable) {
  const char* statement =
      receivable ? "select c.acccode, sum( i.paid * ?) as realpay, sum( i.paid ) as totpay, "
                   "sum( i.paid * m.rate) as realinv from invoice i left join icslm m on i.nofaktur=m.nofaktur "
                   "left join customer c on c.id=m.custid where i.becreff=? group by c.acccode"
                 : "select v.acccode, sum( i.paid * ?) as realpay, sum( i.paid ) as totpay, "
                   "sum( i.paid * m.rate) as realinv from invoice i left join icbym m on i.nofaktur=m.nofaktur "
                   "left join vendor v on v.id=m.suppid where i.becreff=? group by v.acccode";
  return db.Query(statement, {rate, becreff});
}

}  // namespace

void CashData::PostVoucher(int side, int64_t becreff) {
  if (side == 1) PostReceipt(becreff);
  else if (side == 2) PostPayment(becreff);
}

void CashData::PostReceipt(int64_t becreff) {
  db_.Execute("update kasbank set posted=1 where becreff=?", {becreff});
  Result r = db_.Query(
      "select nobukti, transtype, becreff, tglbukti, keterangan, currency, rate, jumlah, jenis, suppid, custid, "
      "kasid, bankid, kaslain, banklain, type, posted from kasbank where becreff=?",
      {becreff});
  if (r.Empty()) return;
  const VoucherHeader v = ReadHeader(r.First());
  JournalPosting& gl = *posting_;
  gl.DeleteJournal(v.nobukti, source::kCashReceipts);
  gl.DeleteJournal(v.nobukti, source::kCashPayments);
  const Decimal zero;
  const int64_t j = gl.CreateJournal(v.nobukti, v.jumlah.Sign() >= 0 ? source::kCashReceipts : source::kCashPayments,
                                     v.keterangan, v.tglbukti);
  // The register line comes first.
  const Decimal home = RegisterIsLocal(v.jenis) ? v.jumlah.Abs() : v.jumlah.Abs() * v.rate;
  if (v.jumlah.Sign() > 0) gl.AddJournalLine(j, v.jenis, v.keterangan, home, zero, "", v.jumlah, zero);
  if (v.jumlah.Sign() < 0) gl.AddJournalLine(j, v.jenis, v.keterangan, zero, home, "", zero, v.jumlah.Abs());
  Decimal difference;
  for (Row row : SettledDocuments(db_, becreff, v.rate, true)) {
    const Decimal realinv = row.Dec("realinv"), totpay = row.Dec("totpay");
    if (realinv.Sign() > 0) gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, zero, realinv, "", zero, totpay);
    if (realinv.Sign() < 0)
      gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, realinv.Abs(), zero, "", totpay.Abs(), zero);
    difference += row.Dec("realpay") - realinv;
  }
  if (difference.Sign() > 0) {
    gl.AddJournalLine(j, PropertyValue(db_, property::kRateExchangeIncome), v.keterangan, zero, difference, "", zero,
                      difference);
  } else if (difference.Sign() < 0) {
    gl.AddJournalLine(j, PropertyValue(db_, property::kRateExchangeExpense), v.keterangan, difference.Abs(), zero,
                      "", difference.Abs(), zero);
  }
  Result lines = db_.Query("select acccode,jumlah,status,costctr,keterangan from avncost where becreff=? "
                           "order by dummyfld", {becreff});
  for (Row line : lines) {
    if (line.Dec("jumlah").IsZero()) continue;
    const Decimal a = RoundAmount(line.Dec("jumlah"), decimals_);
    const std::string account = line.Text("acccode"), narrative = line.Text("keterangan");
    const std::string centre = line.Text("costctr");
    if (EqualsStatus(line.Text("status"), "CR"))
      gl.AddJournalLine(j, account, narrative, zero, v.rate * a, centre, zero, a);
    else
      gl.AddJournalLine(j, account, narrative, v.rate * a, zero, centre, a, zero);
  }
  gl.PostJournal(j);
}

void CashData::PostPayment(int64_t becreff) {
  Result r = db_.Query(
      "select nobukti, transtype, becreff, tglbukti, keterangan, currency, rate, jumlah, jenis, jenis2, suppid, "
      "custid, type, posted from kasbank where becreff=?",
      {becreff});
  if (r.Empty()) return;
  const VoucherHeader v = ReadHeader(r.First());
  // Fund transfers post through their own module.
  if (v.type != "2" && v.type != "4") return;
  db_.Execute("update kasbank set posted=1 where becreff=?", {becreff});
  JournalPosting& gl = *posting_;
  gl.DeleteJournal(v.nobukti, source::kCashReceipts);
  gl.DeleteJournal(v.nobukti, source::kCashPayments);
  const Decimal zero;
  const int64_t j = gl.CreateJournal(v.nobukti, v.jumlah.Sign() >= 0 ? source::kCashPayments : source::kCashReceipts,
                                     v.keterangan, v.tglbukti);
  if (v.type == "2") {
    Decimal difference;
    for (Row row : SettledDocuments(db_, becreff, v.rate, false)) {
      const Decimal realinv = row.Dec("realinv"), totpay = row.Dec("totpay");
      if (realinv.Sign() > 0) gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, realinv, zero, "", totpay, zero);
      if (realinv.Sign() < 0)
        gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, zero, realinv.Abs(), "", zero, totpay.Abs());
      difference += row.Dec("realpay") - realinv;
    }
    if (difference.Sign() > 0) {
      gl.AddJournalLine(j, PropertyValue(db_, property::kRateExchangeExpense), v.keterangan, difference, zero, "",
                        difference, zero);
    } else if (difference.Sign() < 0) {
      gl.AddJournalLine(j, PropertyValue(db_, property::kRateExchangeIncome), v.keterangan, zero, difference.Abs(),
                        "", zero, difference.Abs());
    }
  }
  Result lines = db_.Query("select acccode,jumlah,status,keterangan,costctr from avncost where becreff=? "
                           "order by dummyfld", {becreff});
  for (Row line : lines) {
    if (line.Dec("jumlah").IsZero()) continue;
    const Decimal a = v.type == "2" ? RoundAmount(line.Dec("jumlah"), decimals_) : line.Dec("jumlah");
    const std::string account = line.Text("acccode"), narrative = line.Text("keterangan");
    const std::string centre = line.Text("costctr");
    if (EqualsStatus(line.Text("status"), "DB"))
      gl.AddJournalLine(j, account, narrative, v.rate * a, zero, centre, a, zero);
    else
      gl.AddJournalLine(j, account, narrative, zero, v.rate * a, centre, zero, a);
  }
  // The register line comes last.
  const Decimal amount = RoundAmount(v.jumlah.Abs(), decimals_);
  const Decimal home = RegisterIsLocal(v.jenis) ? amount : amount * v.rate;
  if (v.jumlah.Sign() > 0) gl.AddJournalLine(j, v.jenis, v.keterangan, zero, home, "", zero, amount);
  if (v.jumlah.Sign() < 0) gl.AddJournalLine(j, v.jenis, v.keterangan, home, zero, "", amount, zero);
  gl.PostJournal(j);
}

void CashData::UnpostReceipt(int64_t becreff) {
  db_.Execute("update kasbank set posted=0 where becreff=?", {becreff});
  Result r = db_.Query("select nobukti, type, custid from kasbank where becreff=?", {becreff});
  if (r.Empty()) return;
  const std::string number = r.First().Text("nobukti");
  posting_->DeleteJournal(number, source::kCashReceipts);
  // A negative receipt was journalled under the other source.
  posting_->DeleteJournal(number, source::kCashPayments);
  DeleteDownPayments(number, dptipe::kCustomer);
}

void CashData::UnpostPayment(int64_t becreff) {
  db_.Execute("update kasbank set posted=0 where becreff=?", {becreff});
  Result r = db_.Query("select nobukti, type, suppid from kasbank where becreff=?", {becreff});
  if (r.Empty()) return;
  const std::string number = r.First().Text("nobukti");
  if (Trim(r.First().Text("type")) == "1") {
    posting_->DeleteJournal(number, source::kFundTransfer);
  } else {
    posting_->DeleteJournal(number, source::kCashPayments);
    // A negative payment was journalled under the other source.
    posting_->DeleteJournal(number, source::kCashReceipts);
  }
  DeleteDownPayments(number, dptipe::kVendor);
}

bool CashData::RegisterIsLocal(const std::string& account) {
  Result r = db_.Query("select currency from glacc where acccode=?", {account});
  return !r.Empty() && EqualsNoCase(Trim(r.First().Text("currency")), local_currency_);
}

}  // namespace tolvek
