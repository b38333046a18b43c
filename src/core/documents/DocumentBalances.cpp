// The balance services of the document model: what a party owes or is owed, overdue days,
// credit left, the early-payment discount and the paid amounts of one document. Each is one
// grouped statement; the per-document paid sums are a derived table of that statement, so a
// service leaves nothing behind and creates no table inside a caller's unit of work.
#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/documents/DocumentData.h"
#include "core/documents/PaymentDiscount.h"

namespace tolvek {

namespace {

// Signed settled sum: credit and debit notes are settled with negative amounts.
constexpr const char* kSignedPaid = "sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end))";

// Paid per document of a side, over the vouchers of that side, with a program-written extra
// condition (placeholders bound by the caller).
std::string PaidPerDocument(DocSide side, const std::string& condition) {
  return std::string("select i.nofaktur, ") + kSignedPaid +
         " as curpaid from invoice i left join kasbank kb on kb.becreff=i.becreff where kb.transtype in " +
         VoucherKindsSql(side) + " " + condition + " group by i.nofaktur";
}

}  // namespace

// What a party owes (or is owed): the open amounts of its invoices less those of its credit or
// debit notes, cash documents left out, as the party lists show it. Counting a note's open
// amount as owed (or a cash sale, which no voucher settles) would show a customer with a credit
// note as owing more than without it.
Decimal DocumentData::GetCustomerBalance(const std::string& custid) {
  Result r = db_.Query("select sum((case when m.tipe='1' then 1 else -1 end) * "
                       "(m.jlhtotal - coalesce(m.lastpaid,0) - coalesce(t.curpaid,0))) as bal "
                       "from icslm m left join (" +
                           PaidPerDocument(DocSide::Receivable, "and kb.custid=?") +
                           ") t on t.nofaktur=m.nofaktur where m.custid=? and m.iscash=0",
                       {custid, custid});
  return r.Empty() ? Decimal() : r.First().Dec("bal");
}

Decimal DocumentData::GetVendorBalance(const std::string& suppid) {
  Result r = db_.Query("select sum((case when m.tipe='1' then 1 else -1 end) * "
                       "(m.jlhtotal - coalesce(m.lastpaid,0) - coalesce(t.curpaid,0))) as bal "
                       "from icbym m left join (" +
                           PaidPerDocument(DocSide::Payable, "and kb.suppid=?") +
                           ") t on t.nofaktur=m.nofaktur where m.suppid=? and m.iscash=0",
                       {suppid, suppid});
  return r.Empty() ? Decimal() : r.First().Dec("bal");
}

// A document without any settlement row counts as wholly unpaid (curpaid 0), so an invoice on
// which nothing was ever paid is overdue like any other. Only invoices fall due: a credit note
// is an amount owed to the customer.
int DocumentData::GetOverDueDays(const std::string& custid, const Date& today) {
  Result c = db_.Query("select overdue from customer where id=?", {custid});
  if (c.Empty()) return 0;
  const int64_t grace = c.First().Int("overdue");
  if (grace < 1) return 0;
  Result r = db_.Query("select min(m.duedate) as maxdue from icslm m left join (" +
                           PaidPerDocument(DocSide::Receivable, "and i.nofaktur in (select nofaktur from icslm "
                                                                "where custid=?)") +
                           ") t on t.nofaktur=m.nofaktur where m.custid=? and m.iscash=0 and m.tipe='1' "
                           "and m.jlhtotal > coalesce(t.curpaid,0) + coalesce(m.lastpaid,0)",
                       {custid, custid});
  if (r.Empty() || r.First().IsNull("maxdue")) return 0;
  const Date limit = r.First().DateValue("maxdue").AddDays(grace);
  if (today <= limit) return 0;
  return static_cast<int>(Date::DaysBetween(limit, today));
}

Decimal DocumentData::GetCreditRemain(const std::string& custid) {
  Result c = db_.Query("select plafon from customer where id=?", {custid});
  if (c.Empty()) return Decimal();
  const Decimal plafon = c.First().Dec("plafon");
  if (!(plafon > Decimal())) return Decimal();
  Result r = db_.Query(
      "select (select sum((case when m.tipe='1' then 1 else -1 end) * "
      "(m.jlhtotal - coalesce(m.lastpaid,0) - coalesce(t.curpaid,0))) from icslm m left join (" +
          PaidPerDocument(DocSide::Receivable,
                          "and i.nofaktur in (select nofaktur from icslm where custid=? and iscash=0)") +
          ") t on t.nofaktur=m.nofaktur where m.custid=? and m.iscash=0) as outstanding, "
          "(select sum(debet - credit) from dptrans where tipe=? and sourceid=?) as dp, "
          "(select sum(nilaigiro) from giroin where custid=? and status='N') as giro",
      {custid, custid, dptipe::kCustomer, custid, custid});
  const Row row = r.First();
  const Decimal outstanding = row.Dec("outstanding") - row.Dec("dp") + row.Dec("giro");
  return plafon - outstanding;
}

Decimal DocumentData::GetPaymentDiscount(const std::string& nofaktur, DocSide side, const Date& paydate) {
  Result r = db_.Query("select jlhfaktur - jlhdisc as baseval, tglfaktur, termsid from ? "
                       "where nofaktur=? and jlhfaktur - jlhdisc > 0",
                       {Ident{side == DocSide::Receivable ? "icslm" : "icbym"}, nofaktur});
  if (r.Empty() || Trim(r.First().Text("termsid")).empty() || r.First().IsNull("tglfaktur")) return Decimal();
  const Row doc = r.First();
  Result t = db_.Query("select discday, discpct from deftop where termsid=?", {doc.Text("termsid")});
  if (t.Empty()) return Decimal();
  return EarlyPaymentDiscount(doc.Dec("baseval"), doc.DateValue("tglfaktur"), doc.Text("termsid"),
                              t.First().Dec("discday"), t.First().Dec("discpct"), paydate);
}

PaidAmounts DocumentData::PaidOf(DocKind kind, const std::string& nofaktur) {
  const DocKindInfo& info = KindInfo(kind);
  Result r = db_.Query("select m.jlhtotal, m.lastpaid, (select " + std::string(kSignedPaid) +
                           " from invoice i left join kasbank kb on kb.becreff=i.becreff where i.nofaktur=m.nofaktur "
                           "and kb.transtype in " + VoucherKindsSql(info.side) +
                           ") as curpaid from ? m where m.nofaktur=?",
                       {Ident{info.table}, nofaktur});
  if (r.Empty()) return {};
  const Row row = r.First();
  return DerivePaid(row.Dec("jlhtotal"), row.Dec("lastpaid"), row.Dec("curpaid"), decimals_);
}

}  // namespace tolvek
