// Data checking, stages 2 and 3: the journals of the range written again, each through the
// posting of its own voucher, transfer, cheque or document and each as one unit of work.
#include "core/base/Text.h"
#include "core/cash/FundTransfer.h"
#include "core/checking/DataChecking.h"
#include "core/cheques/ChequeJournals.h"
#include "core/db/UnitOfWork.h"
#include "core/documents/DocumentKind.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {

namespace {

// Receipts are written from their vouchers, and so are the cash vouchers that replace a
// rejected cheque (transtype "7"): both journal under the receipts' sources.
constexpr const char* kReceipts =
    "select becreff, jumlah from kasbank where transtype in ('1','7') and tglbukti between ? and ? order by becreff";
// Payment vouchers are the transtype "2" rows of type "2" or "4". The transtype "2" rows of type
// "1" are the transfers that kTransfers reads and PostTransfers journals.
constexpr const char* kPayments =
    "select becreff, jumlah from kasbank where (type=\"2\" or type=\"4\") and transtype=\"2\" and tglbukti between ? and ? "
    "order by becreff";
// The left join brings in the currency of the account named by jenis2 as currency2. A transfer
// whose jenis2 matches no account is still returned, only without that currency.
constexpr const char* kTransfers =
    "select k.nobukti,k.tglbukti,k.keterangan,k.jumlah,k.rate,k.currency,k.jenis,k.jenis2,k.receiveamt,"
    "a.currency as currency2 from kasbank k left join glacc a on k.jenis2=a.acccode where k.type=\"1\" and "
    "k.transtype=\"2\" and k.tglbukti between ? and ? order by k.becreff";
// Cleared cheques whatever their dates, but none cleared inside the locked range.
constexpr const char* kIncomingCleared =
    "select nogiro from giroin where status='C' and (tglcair is null or tglcair>=?) order by nogiro";
constexpr const char* kOutgoingCleared =
    "select nogiro from giroout where status='C' and (tglcair is null or tglcair>=?) order by nogiro";
// The table name is bound as an identifier, so one statement serves icslm and icbym. islastnote=0
// leaves out the opening documents.
constexpr const char* kDocuments =
    "select becreff, tipe from ? where posted=1 and islastnote=0 and tglfaktur between ? and ? order by becreff";

// Only the sign of jumlah is kept, because VoucherSource needs nothing more to pick the source.
struct VoucherRecord {
  int64_t becreff;
  bool negative;
};

// The statement must return becreff and jumlah. Both dates are inclusive through its between.
std::vector<VoucherRecord> Records(Connection& db, const char* statement, const Date& from, const Date& to) {
  std::vector<VoucherRecord> out;
  for (Row row : db.Query(statement, {from, to})) out.push_back({row.Int("becreff"), row.Dec("jumlah").Sign() < 0});
  return out;
}

// The source a voucher journals under, as posting chooses it: a receipt of a negative amount
// and a payment of a positive one are cash payments.
std::string VoucherSource(bool receipt, bool negative) {
  // Example: a receipt of 100 gives true != false, which is receipts. A receipt of -100 gives
  // payments, and a payment of -100 gives receipts. The name is lower-cased as the counts are
  // kept.
  return ToLower(receipt != negative ? source::kCashReceipts : source::kCashPayments);
}

// A DocKind outside the four cases falls through to the empty string.
std::string DocumentSource(DocKind kind) {
  switch (kind) {
    case DocKind::Invoice: return source::kReceivable;
    case DocKind::CreditNote: return source::kCreditNote;
    case DocKind::Bill: return source::kPayable;
    case DocKind::DebitNote: return source::kDebitNote;
  }
  return "";
}

// Only the day after the lock is bound, so the range's end does not limit which cleared cheques
// come back.
std::vector<std::string> Cheques(Connection& db, const char* statement, const Date& after) {
  std::vector<std::string> out;
  for (Row row : db.Query(statement, {after})) out.push_back(row.Text("nogiro"));
  return out;
}

// With no lock date, 1900-01-01 lets every dated cleared cheque through. With a lock of 31 March,
// the result is 1 April, so a cheque cleared on the lock date itself is left out.
Date DayAfter(const Date& lock) { return lock.IsNull() ? Date(1900, 1, 1) : lock.AddDays(1); }

}  // namespace

// The bar's maximum adds four counts: every kasbank row of the range, the cleared cheques of both
// tables from the day after the lock, and the posted non-opening documents of both sides.
void DataChecking::Stage2(const Range& r, DataCheckingView& view) {
  Connection& db = documents_.Db();
  const Date after = DayAfter(r.lock);
  const int64_t total =
      db.Query("select count(becreff) as totrec from kasbank where tglbukti between ? and ?", {r.from, r.to})
          .First()
          .Int("totrec") +
      db.Query("select count(*) as n from giroin where status='C' and (tglcair is null or tglcair>=?)", {after})
          .First()
          .Int("n") +
      db.Query("select count(*) as n from giroout where status='C' and (tglcair is null or tglcair>=?)", {after})
          .First()
          .Int("n") +
      db.Query("select (select count(*) from icslm where posted=1 and islastnote=0 and tglfaktur between ? and ?) + "
               "(select count(*) from icbym where posted=1 and islastnote=0 and tglfaktur between ? and ?) as n",
               {r.from, r.to, r.from, r.to})
          .First()
          .Int("n");
  view.Stage(data_checking::kStep2, static_cast<int>(total));
  // One position is passed by reference through all four loops, so the bar keeps climbing across
  // them instead of restarting.
  int position = 0;
  PostVouchers(r, view, position);
  PostTransfers(r, view, position);
  PostCheques(r, view, position);
  PostDocuments(r, view, position);
}

// The lists are read on the documents' connection. Each voucher is then posted in its own unit of
// work on the cash connection. Written runs only after Commit returns, so a posting that throws is
// never counted.
void DataChecking::PostVouchers(const Range& r, DataCheckingView& view, int& position) {
  // Side 1 walks kReceipts and side 2 walks kPayments. The same number is passed to PostVoucher.
  for (int side : {1, 2}) {
    for (const VoucherRecord& v : Records(documents_.Db(), side == 1 ? kReceipts : kPayments, r.from, r.to)) {
      UnitOfWork work(cash_.Db());
      cash_.PostVoucher(side, v.becreff);
      work.Commit();
      Written(VoucherSource(side == 1, v.negative));
      Advance(view, position);
    }
  }
}

// The two-line journal of each transfer, by the fund transfer's own rule for its value.
void DataChecking::PostTransfers(const Range& r, DataCheckingView& view, int& position) {
  JournalPosting& gl = gl_.Posting();
  for (Row t : documents_.Db().Query(kTransfers, {r.from, r.to})) {
    // Both currencies and the local currency are trimmed and upper-cased before TransferValue sees
    // them, so all three reach it in the same form.
    TransferAmounts amounts{ToUpper(Trim(t.Text("currency"))), ToUpper(Trim(t.Text("currency2"))),
                            ToUpper(Trim(cash_.LocalCurrency())), t.Dec("jumlah"), t.Dec("rate"), t.Dec("receiveamt")};
    const Decimal value = TransferValue(amounts);
    const std::string number = t.Text("nobukti"), narrative = t.Text("keterangan");
    UnitOfWork work(gl_.Db());
    // Any journal already under this number and source is deleted first, so a rerun never leaves
    // two.
    gl.DeleteJournal(number, source::kFundTransfer);
    const int64_t j = gl.CreateJournal(number, source::kFundTransfer, narrative, t.DateValue("tglbukti"));
    // The receiving account (jenis2) is debited and the sending account (jenis) credited with the
    // same value, so the journal balances. The foreign columns carry the received amount and the
    // sent amount.
    gl.AddJournalLine(j, t.Text("jenis2"), narrative, value, Decimal(), "", amounts.receive, Decimal());
    gl.AddJournalLine(j, t.Text("jenis"), narrative, Decimal(), value, "", Decimal(), amounts.amount);
    gl.PostJournal(j);
    work.Commit();
    Written(ToLower(source::kFundTransfer));
    Advance(view, position);
  }
}

void DataChecking::PostCheques(const Range& r, DataCheckingView& view, int& position) {
  const Date after = DayAfter(r.lock);
  for (const std::string& nogiro : Cheques(documents_.Db(), kIncomingCleared, after)) {
    // Incoming clearings count under cash receipts and outgoing ones under cash payments. No unit
    // of work is opened here around the clearing.
    ClearIncomingCheque(cash_, nogiro);
    Written(ToLower(source::kCashReceipts));
    Advance(view, position);
  }
  for (const std::string& nogiro : Cheques(documents_.Db(), kOutgoingCleared, after)) {
    ClearOutgoingCheque(cash_, nogiro);
    Written(ToLower(source::kCashPayments));
    Advance(view, position);
  }
}

// Invoices, credit notes, bills and debit notes of the range, through the documents' own
// posting (opening documents have no journal).
void DataChecking::PostDocuments(const Range& r, DataCheckingView& view, int& position) {
  for (DocSide side : {DocSide::Receivable, DocSide::Payable}) {
    const char* table = side == DocSide::Receivable ? "icslm" : "icbym";
    for (Row row : documents_.Db().Query(kDocuments, {Ident{table}, r.from, r.to})) {
      // tipe is trimmed before KindOf reads it with the side to tell an invoice from a credit
      // note, or a bill from a debit note.
      const DocKind kind = KindOf(side, Trim(row.Text("tipe")));
      documents_.Post(kind, row.Int("becreff"));
      Written(DocumentSource(kind));
      Advance(view, position);
    }
  }
}

// Vouchers of the range that still have no journal.
void DataChecking::Stage3(const Range& r, DataCheckingView& view) {
  // A voucher counts as missing when its nobukti appears as no nojurnal in gljrl, whatever the
  // journal's source.
  Result missing = documents_.Db().Query(
      "select nobukti,transtype,becreff,jumlah from kasbank where (nobukti not in (select nojurnal from gljrl)) and "
      "tglbukti between ? and ? order by becreff",
      {r.from, r.to});
  view.Stage(data_checking::kStep3, static_cast<int>(missing.RowCount()));
  int position = 0;
  for (Row row : missing) {
    const std::string transtype = Trim(row.Text("transtype"));
    // Only receipts and payments are posted here. Any other transtype still moves the bar, so it
    // reaches RowCount.
    if (transtype == "1" || transtype == "2") {
      UnitOfWork work(cash_.Db());
      if (transtype == "1") cash_.PostReceipt(row.Int("becreff"));
      else cash_.PostPayment(row.Int("becreff"));
      work.Commit();
      Written(VoucherSource(transtype == "1", row.Dec("jumlah").Sign() < 0));
    }
    Advance(view, position);
  }
}

}  // namespace tolvek
