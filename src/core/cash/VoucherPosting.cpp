// Posting and unposting of cash vouchers through the journal posting service.
#include <optional>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/cash/VoucherJournal.h"
#include "core/database/Properties.h"
#include "core/ledger/JournalBatch.h"

namespace tolvek {

namespace {

// One voucher's header row as PostingReadStatements answers it. type and register_currency are
// trimmed, and has_journal is set when a gljrl row with the voucher's number exists under either
// cash source, compared in lower case.
struct VoucherHeader {
  std::string nobukti, keterangan, jenis, type, register_currency;
  Date tglbukti;
  Decimal rate, jumlah;
  bool has_journal = false;
};

// Marks the voucher posted and reads, in one round trip: its header with its register's
// currency and whether a cash journal of its number exists (part 0), the settled documents
// (part 1, one row per party account) and the detail lines (part 2, in entry order).
struct PostingRead {
  // Empty when the answer has no rows or its first row is not part 0, which is what happens when
  // no kasbank row has the record number.
  std::optional<VoucherHeader> header;
  Result rows;
};

}  // namespace

// Two statements joined by ";\n": the posted=1 update, then one union select whose branches all
// answer the same twenty columns, padded with literals and nulls. The order by part, line, acccode
// puts the header first, where FromPostingRows looks for it, then settled accounts by account,
// then detail lines in dummyfld order.
std::string PostingReadStatements(Connection& db, const SqlArg& becreff, bool receivable) {
  // Per party account, realpay is the paid amount at the voucher's rate, realinv the same amount
  // at each document's own rate, and totpay the plain sum paid. For example, 100 paid at voucher
  // rate 15000 on an invoice at rate 14800 gives realpay 1500000 and realinv 1480000.
  const char* settled =
      receivable ? "select 1, c.acccode, sum( i.paid * k.rate) as realpay, sum( i.paid ) as totpay, "
                   "sum( i.paid * m.rate) as realinv, 0, '', '', '', 0, null, null, null, null, null, null, null, "
                   "null, null, null from invoice i join kasbank k on k.becreff=i.becreff left join icslm m on "
                   "i.nofaktur=m.nofaktur left join customer c on c.id=m.custid where i.becreff=? group by c.acccode"
                 : "select 1, v.acccode, sum( i.paid * k.rate) as realpay, sum( i.paid ) as totpay, "
                   "sum( i.paid * m.rate) as realinv, 0, '', '', '', 0, null, null, null, null, null, null, null, "
                   "null, null, null from invoice i join kasbank k on k.becreff=i.becreff left join icbym m on "
                   "i.nofaktur=m.nofaktur left join vendor v on v.id=m.suppid where i.becreff=? group by v.acccode";
  std::string batch = db.Render("update kasbank set posted=1 where becreff=?", {becreff});
  batch += ";\n";
  // Placeholders bind in this order: the two lower-cased cash sources for the journal test,
  // becreff for the header, the settled select rendered separately and spliced in as a fragment,
  // then becreff for the detail lines.
  batch += db.Render(
      "select 0 as part, '' as acccode, 0 as realpay, 0 as totpay, 0 as realinv, 0 as jumlah, '' as status, "
      "'' as costctr, '' as keterangan, 0 as line, k.nobukti, k.keterangan as narrative, k.jenis, k.type, "
      "(select g.currency from glacc g where g.acccode=k.jenis limit 1) as regcurrency, k.tglbukti, k.rate, "
      "k.jumlah as total, "
      "exists(select 1 from gljrl j where j.nojurnal=k.nobukti and lower(j.sourceid) in (?,?)) as hasjournal, "
      "k.becreff as reff from kasbank k where k.becreff=? union all ? union all "
      "select 2, acccode, 0, 0, 0, jumlah, status, costctr, keterangan, dummyfld, null, null, null, null, null, "
      "null, null, null, null, null from avncost where becreff=? order by part, line, acccode",
      {ToLower(source::kCashReceipts), ToLower(source::kCashPayments), becreff,
       SqlFragment{db.Render(settled, {becreff})}, becreff});
  return batch;
}

namespace {

PostingRead FromPostingRows(Result rows) {
  PostingRead read;
  read.rows = std::move(rows);
  if (read.rows.Empty() || read.rows.First().Int("part") != 0) return read;
  const Row row = read.rows.First();
  read.header = VoucherHeader{row.Text("nobukti"), row.Text("narrative"), row.Text("jenis"), Trim(row.Text("type")),
                              Trim(row.Text("regcurrency")), row.DateValue("tglbukti"), row.Dec("rate"),
                              row.Dec("total"), row.Int("hasjournal") != 0};
  return read;
}

PostingRead ReadForPosting(Connection& db, int64_t becreff, bool receivable) {
  return FromPostingRows(db.QueryBatch(PostingReadStatements(db, becreff, receivable)));
}

// The journal of a receipt (its register line first), written through `gl`: the posting
// service, or a batch that sends it with the rest of the save.
template <class Ledger>
void JournalReceipt(Ledger& gl, CashData& cash, const VoucherHeader& v, const Result& rows) {
  const Decimal zero;
  // A negative voucher is journalled under the payments source, which is why unposting deletes
  // under both sources.
  const int64_t j = gl.CreateJournal(v.nobukti, v.jumlah.Sign() >= 0 ? source::kCashReceipts : source::kCashPayments,
                                     v.keterangan, v.tglbukti);
  // The register line comes first.
  const bool local = EqualsNoCase(v.register_currency, cash.LocalCurrency());
  // Each journal line takes a home pair, then a voucher-currency pair, each with a first and a
  // second side. A positive receipt puts its register line on the first side; for a foreign
  // register, jumlah 100 at rate 15000 gives home 1500000. A zero jumlah writes no register line.
  const Decimal home = local ? v.jumlah.Abs() : v.jumlah.Abs() * v.rate;
  if (v.jumlah.Sign() > 0) gl.AddJournalLine(j, v.jenis, v.keterangan, home, zero, "", v.jumlah, zero);
  if (v.jumlah.Sign() < 0) gl.AddJournalLine(j, v.jenis, v.keterangan, zero, home, "", zero, v.jumlah.Abs());
  Decimal difference;
  for (Row row : rows) {
    if (row.Int("part") != 1) continue;
    const Decimal realinv = row.Dec("realinv"), totpay = row.Dec("totpay");
    // A settled account goes on the side opposite the register line with its document-rate amount;
    // a negative realinv swaps the sides and uses absolute values.
    if (realinv.Sign() > 0) gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, zero, realinv, "", zero, totpay);
    if (realinv.Sign() < 0)
      gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, realinv.Abs(), zero, "", totpay.Abs(), zero);
    // Summed over all accounts, this is what the voucher rate and the document rates disagree on;
    // with the numbers above it is +20000.
    difference += row.Dec("realpay") - realinv;
  }
  // A positive difference goes to the exchange-income account on the second side, and a negative
  // one to the exchange-expense account on the first side, with the same amount in both pairs.
  // Zero writes nothing.
  if (difference.Sign() > 0) {
    gl.AddJournalLine(j, PropertyValue(cash.Db(), property::kRateExchangeIncome), v.keterangan, zero, difference, "", zero,
                      difference);
  } else if (difference.Sign() < 0) {
    gl.AddJournalLine(j, PropertyValue(cash.Db(), property::kRateExchangeExpense), v.keterangan, difference.Abs(), zero,
                      "", difference.Abs(), zero);
  }
  for (Row line : rows) {
    if (line.Int("part") != 2 || line.Dec("jumlah").IsZero()) continue;
    // Detail amounts are rounded to the cash decimals before the home amount is taken as rate
    // times the rounded value. "CR" lines sit on the second side, all others on the first.
    const Decimal a = RoundAmount(line.Dec("jumlah"), cash.Decimals());
    const std::string account = line.Text("acccode"), narrative = line.Text("keterangan");
    const std::string centre = line.Text("costctr");
    if (EqualsStatus(line.Text("status"), "CR"))
      gl.AddJournalLine(j, account, narrative, zero, v.rate * a, centre, zero, a);
    else
      gl.AddJournalLine(j, account, narrative, v.rate * a, zero, centre, a, zero);
  }
  gl.PostJournal(j);
}

// The journal of a payment (its register line last); fund transfers are journalled by their
// own screen.
template <class Ledger>
void JournalPayment(Ledger& gl, CashData& cash, const VoucherHeader& v, const Result& rows) {
  // Only bill payments (type "2") and other payments (type "4") get a journal here; any other type
  // returns before a journal is created.
  if (v.type != "2" && v.type != "4") return;
  const Decimal zero;
  const int64_t j = gl.CreateJournal(v.nobukti, v.jumlah.Sign() >= 0 ? source::kCashPayments : source::kCashReceipts,
                                     v.keterangan, v.tglbukti);
  // Only a bill payment has settled documents. Its sides mirror the receipt's, so a positive
  // difference here goes to exchange expense.
  if (v.type == "2") {
    Decimal difference;
    for (Row row : rows) {
      if (row.Int("part") != 1) continue;
      const Decimal realinv = row.Dec("realinv"), totpay = row.Dec("totpay");
      if (realinv.Sign() > 0) gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, realinv, zero, "", totpay, zero);
      if (realinv.Sign() < 0)
        gl.AddJournalLine(j, row.Text("acccode"), v.keterangan, zero, realinv.Abs(), "", zero, totpay.Abs());
      difference += row.Dec("realpay") - realinv;
    }
    if (difference.Sign() > 0) {
      gl.AddJournalLine(j, PropertyValue(cash.Db(), property::kRateExchangeExpense), v.keterangan, difference, zero, "",
                        difference, zero);
    } else if (difference.Sign() < 0) {
      gl.AddJournalLine(j, PropertyValue(cash.Db(), property::kRateExchangeIncome), v.keterangan, zero, difference.Abs(),
                        "", zero, difference.Abs());
    }
  }
  for (Row line : rows) {
    if (line.Int("part") != 2 || line.Dec("jumlah").IsZero()) continue;
    // Rounding applies to bill-payment lines only; other-payment lines keep their stored amount.
    // "DB" lines sit on the first side.
    const Decimal a = v.type == "2" ? RoundAmount(line.Dec("jumlah"), cash.Decimals()) : line.Dec("jumlah");
    const std::string account = line.Text("acccode"), narrative = line.Text("keterangan");
    const std::string centre = line.Text("costctr");
    if (EqualsStatus(line.Text("status"), "DB"))
      gl.AddJournalLine(j, account, narrative, v.rate * a, zero, centre, a, zero);
    else
      gl.AddJournalLine(j, account, narrative, zero, v.rate * a, centre, zero, a);
  }
  // The register line comes last.
  const Decimal amount = RoundAmount(v.jumlah.Abs(), cash.Decimals());
  const Decimal home = EqualsNoCase(v.register_currency, cash.LocalCurrency()) ? amount : amount * v.rate;
  if (v.jumlah.Sign() > 0) gl.AddJournalLine(j, v.jenis, v.keterangan, zero, home, "", zero, amount);
  if (v.jumlah.Sign() < 0) gl.AddJournalLine(j, v.jenis, v.keterangan, home, zero, "", amount, zero);
  gl.PostJournal(j);
}

// Deletes under both cash sources because the voucher's sign decides which one its journal used.
// Skipped when the read found no such journal.
void DeleteCashJournals(JournalPosting& gl, const VoucherHeader& v) {
  if (!v.has_journal) return;
  gl.DeleteJournal(v.nobukti, source::kCashReceipts);
  gl.DeleteJournal(v.nobukti, source::kCashPayments);
}

}  // namespace

// Side 1 posts a receipt and side 2 a payment; any other value does nothing.
void CashData::PostVoucher(int side, int64_t becreff) {
  if (side == 1) PostReceipt(becreff);
  else if (side == 2) PostPayment(becreff);
}

void CashData::PostReceipt(int64_t becreff) {
  const PostingRead read = ReadForPosting(db_, becreff, true);
  // Any old cash journal is removed before the new one is written through the posting service.
  if (!read.header) return;
  DeleteCashJournals(*posting_, *read.header);
  JournalReceipt(*posting_, *this, *read.header, read.rows);
}

void CashData::PostPayment(int64_t becreff) {
  const PostingRead read = ReadForPosting(db_, becreff, false);
  if (!read.header) return;
  // Fund transfers keep their journal.
  if (read.header->type != "2" && read.header->type != "4") return;
  DeleteCashJournals(*posting_, *read.header);
  JournalPayment(*posting_, *this, *read.header, read.rows);
}

bool AddVoucherJournal(CashData& cash, const Result& rows, bool receiving, const std::optional<Date>& lock_date,
                       StatementBatch& batch) {
  // Answers true when the rows hold no header, so the save skips its own posting. Answers false
  // only when a journal of the number already exists, which leaves its removal to the usual
  // posting.
  const PostingRead read = FromPostingRows(rows);
  if (!read.header) return true;
  if (read.header->has_journal) return false;
  JournalBatch gl(cash.Db(), cash.Posting().Settings(), lock_date, batch);
  if (receiving) JournalReceipt(gl, cash, *read.header, read.rows);
  else JournalPayment(gl, cash, *read.header, read.rows);
  return true;
}

void CashData::UnpostReceipt(int64_t becreff) {
  // posted is cleared before the lookup, so the update runs even when no row is found. Journals
  // under both cash sources are then deleted, followed by the customer down-payment rows keyed by
  // the number.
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
  // A type "1" payment only has its fund-transfer journal removed; other payments lose both
  // cash-source journals. Vendor down-payment rows are removed in either case.
  if (Trim(r.First().Text("type")) == "1") {
    posting_->DeleteJournal(number, source::kFundTransfer);
  } else {
    posting_->DeleteJournal(number, source::kCashPayments);
    // A negative payment was journalled under the other source.
    posting_->DeleteJournal(number, source::kCashReceipts);
  }
  DeleteDownPayments(number, dptipe::kVendor);
}


}  // namespace tolvek
