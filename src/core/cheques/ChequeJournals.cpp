/*
 * Posts the journals that clear cheques and keeps the opening balances of the cheque accounts. A
 * clearing reads the cheque row and works out its home value. It then replaces any journal of the
 * same number under the cash receipts or cash payments source with a two-line balanced journal,
 * and marks the cheque 'C', all in one unit of work. The opening-balance functions act only in the
 * first period, while the data is writable, and write a sum of carried-over cheques into the
 * initbal of the account named by a property.
 */
#include "core/cheques/ChequeJournals.h"

#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/db/UnitOfWork.h"

namespace tolvek {

Decimal ChequeHomeValue(const CashData& cash, const std::string& currency, const Decimal& amount,
                        const Decimal& rate) {
  // The currency is trimmed and compared without case. For example, a foreign cheque of 100 at
  // rate 15 is worth 1500, while a local cheque keeps its amount whatever its rate holds.
  return EqualsNoCase(Trim(currency), cash.LocalCurrency()) ? amount : amount * rate;
}

void ClearIncomingCheque(CashData& cash, const std::string& nogiro) {
  Connection& db = cash.Db();
  Result r = db.Query(
      "select nogiro,keterangan,tglcair,currency,nilaigiro,rate,bankid,giroacccode,pemilik from giroin where nogiro=?",
      {nogiro});
  // The return comes before the unit of work, so a cheque that is not found leaves nothing open.
  if (r.Empty()) return;
  const Row g = r.First();
  const Decimal amount = g.Dec("nilaigiro");
  const Decimal home = ChequeHomeValue(cash, g.Text("currency"), amount, g.Dec("rate"));
  // The owner stands in for the narrative when the description is blank. The journal's own
  // description stays the raw keterangan.
  const std::string narrative = Trim(g.Text("keterangan")).empty() ? g.Text("pemilik") : g.Text("keterangan");
  const Decimal zero;
  UnitOfWork work(db);
  JournalPosting& gl = cash.Posting();
  // The old journal is deleted first, so clearing the same cheque again replaces its journal
  // instead of adding a second one under the same number.
  gl.DeleteJournal(nogiro, source::kCashReceipts);
  const int64_t j = gl.CreateJournal(nogiro, source::kCashReceipts, g.Text("keterangan"), g.DateValue("tglcair"));
  // Each line carries the home value and, in the matching position, the cheque's own amount. Debit
  // and credit are both home, so the journal balances in home currency.
  gl.AddJournalLine(j, g.Text("bankid"), narrative, home, zero, "", amount, zero);
  gl.AddJournalLine(j, g.Text("giroacccode"), narrative, zero, home, "", zero, amount);
  gl.PostJournal(j);
  db.Execute("update giroin set status='C', lastedit=null where nogiro=?", {nogiro});
  work.Commit();
}

void ClearOutgoingCheque(CashData& cash, const std::string& nogiro) {
  Connection& db = cash.Db();
  Result r = db.Query(
      "select g.nogiro,g.keterangan,g.tglcair,g.currency,g.nilaigiro,g.rate,g.bankgiro,g.giroacccode,v.name "
      "from giroout g left join vendor v on v.id=g.suppid where g.nogiro=?",
      {nogiro});
  if (r.Empty()) return;
  const Row g = r.First();
  const Decimal amount = g.Dec("nilaigiro");
  const Decimal home = ChequeHomeValue(cash, g.Text("currency"), amount, g.Dec("rate"));
  const std::string narrative = Trim(g.Text("keterangan")).empty() ? g.Text("name") : g.Text("keterangan");
  const Decimal zero;
  UnitOfWork work(db);
  JournalPosting& gl = cash.Posting();
  gl.DeleteJournal(nogiro, source::kCashPayments);
  const int64_t j = gl.CreateJournal(nogiro, source::kCashPayments, g.Text("keterangan"), g.DateValue("tglcair"));
  gl.AddJournalLine(j, g.Text("giroacccode"), narrative, home, zero, "", amount, zero);
  gl.AddJournalLine(j, g.Text("bankgiro"), narrative, zero, home, "", zero, amount);
  gl.PostJournal(j);
  db.Execute("update giroout set status='C', lastedit=null where nogiro=?", {nogiro});
  work.Commit();
}

bool ChequeOpeningPeriod(const CashData& cash) { return !cash.ReadOnly() && cash.State().viewed_period == 1; }

void SetIncomingChequeOpening(CashData& cash) {
  if (!ChequeOpeningPeriod(cash)) return;
  Connection& db = cash.Db();
  // Only cheques flagged exactly 1 are summed.
  const Decimal total = db.Query("select sum(nilaigiro) as totnilai from giroin where islastprd=1")
                            .First().Dec("totnilai");
  db.Execute("update glacc set initbal=? where acccode=?",
             {total, PropertyValue(db, property::kChequeReceiptAccount)});
}

void SetOutgoingChequeOpening(CashData& cash) {
  if (!ChequeOpeningPeriod(cash)) return;
  Connection& db = cash.Db();
  const Decimal total = db.Query("select sum(nilaigiro) as totnilai from giroout where lastprd=1")
                            .First().Dec("totnilai");
  // The sum is negated to give a credit balance. For example, issued cheques of 300 and 200 set
  // initbal to -500.
  db.Execute("update glacc set initbal=? where acccode=?",
             {-total, PropertyValue(db, property::kChequeIssuedAccount)});
}

}  // namespace tolvek
