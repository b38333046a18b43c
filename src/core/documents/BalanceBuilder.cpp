// The balance builders of the lists: each call runs one statement batch that builds keyed
// scratch tables and answers their name; the caller drops them when done.
#include <string>
#include <vector>

#include "core/cash/CashData.h"
#include "core/db/WorkstationKey.h"
#include "core/documents/DocumentData.h"

namespace tolvek {

namespace {

constexpr const char* kSignedPaid = "sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end))";
constexpr const char* kSign = "(case when m.tipe='1' then 1 else -1 end)";
constexpr const char* kSignedPaidRow = "(i.paid * (case when i.type in ('D','K') then -1 else 1 end))";

// The side's names, all program-written.
struct SideNames {
  DocSide side;
  const char* table;   // icslm / icbym
  const char* party;   // custid / suppid
  const char* parties; // customer / vendor
};

constexpr SideNames kReceivableNames{DocSide::Receivable, "icslm", "custid", "customer"};
constexpr SideNames kPayableNames{DocSide::Payable, "icbym", "suppid", "vendor"};

// "create table T ... select" of the paid sum per document of a side. With a party the
// settlement rows are joined to their documents and kept for that party; with a document
// number they are kept for that document.
std::string PaidTableSql(Connection& db, const SideNames& s, const std::string& table, const std::string& party,
                         const std::string& nofaktur, bool with_order) {
  std::string sql = db.Render("create table ? (primary key (nofaktur)) select i.nofaktur, ", {Ident{table}}) +
                    kSignedPaid + " as curpaid, max(kb.tglbukti) as tglbukti from invoice i "
                    "left join kasbank kb on kb.becreff=i.becreff ";
  if (!party.empty()) sql += db.Render("left join ? m on m.nofaktur=i.nofaktur ", {Ident{s.table}});
  sql += std::string("where kb.transtype in ") + VoucherKindsSql(s.side);
  if (!party.empty()) sql += db.Render(" and m.? = ?", {Ident{s.party}, party});
  if (!nofaktur.empty()) sql += db.Render(" and i.nofaktur=?", {nofaktur});
  sql += " group by i.nofaktur";
  if (with_order && !party.empty()) sql += " order by nofaktur";
  return sql;
}

std::string BuildPaid(Connection& db, const SideNames& s, const std::string& party, const std::string& nofaktur) {
  const std::string t = NewScratchTableName();
  db.ExecuteBatch(db.Render("drop table if exists ?", {Ident{t}}) + ";\n" +
                  PaidTableSql(db, s, t, party, nofaktur, s.side == DocSide::Receivable));
  return t;
}

// B1: what was paid per party by the vouchers of the side, over its non-cash documents: the
// payments of the period (`paidbal`) and the signed sum that lowers the outstanding
// (`curpaid`). Summed per party straight from the settlement rows, which gives the same
// figures as summing a per-document table and needs no grouping by document.
std::string PartyPaidSql(Connection& db, const SideNames& s, const std::string& b1, const std::string& party) {
  std::string sql = db.Render("create table ? (primary key (?)) select m.? as ?, ",
                              {Ident{b1}, Ident{s.party}, Ident{s.party}, Ident{s.party}});
  sql += std::string("sum(case when m.lastprd=0 and m.islastnote=0 then ") + kSignedPaidRow +
         " else 0 end) as paidbal, sum(" + kSign + " * " + kSignedPaidRow + ") as curpaid ";
  sql += db.Render("from invoice i join kasbank kb on kb.becreff=i.becreff join ? m on m.nofaktur=i.nofaktur ",
                   {Ident{s.table}});
  sql += std::string("where kb.transtype in ") + VoucherKindsSql(s.side);
  sql += db.Render(" and m.iscash=0 and m.? is not null", {Ident{s.party}});
  if (!party.empty()) sql += db.Render(" and m.?=?", {Ident{s.party}, party});
  sql += db.Render(" group by m.?", {Ident{s.party}});
  return sql;
}

// B2: the party's sums over its non-cash documents, with B1's payments.
std::string PartySumsSql(Connection& db, const SideNames& s, const std::string& b2, const std::string& b1,
                         const std::string& party) {
  const bool receivable = s.side == DocSide::Receivable;
  std::string sql = db.Render(
      "create table ? (primary key (?)) select d.? as ?, d.initbal, d.?, d.?, coalesce(p.paidbal,0) as paidbal, "
      "d.openbal - coalesce(p.curpaid,0) as curbal from (select m.?, ",
      {Ident{b2}, Ident{s.party}, Ident{s.party}, Ident{s.party}, Ident{receivable ? "salebal" : "buybal"},
       Ident{receivable ? "crbal" : "dbbal"}, Ident{s.party}});
  sql += std::string("sum(case when m.lastprd=1 or m.islastnote=1 then ") + kSign +
         " * (coalesce(m.jlhtotal,0) - coalesce(m.lastpaid,0)) else 0 end) as initbal, "
         "sum(case when m.lastprd=0 and m.islastnote=0 and m.tipe='1' then coalesce(m.jlhtotal,0) else 0 end) as " +
         (receivable ? "salebal" : "buybal") +
         ", sum(case when m.lastprd=0 and m.islastnote=0 and m.tipe='2' then coalesce(m.jlhtotal,0) else 0 end) as " +
         (receivable ? "crbal" : "dbbal") + ", sum(" + kSign +
         " * (coalesce(m.jlhtotal,0) - coalesce(m.lastpaid,0))) as openbal ";
  sql += db.Render("from ? m where m.iscash=0 and m.? is not null", {Ident{s.table}, Ident{s.party}});
  if (!party.empty()) sql += db.Render(" and m.?=?", {Ident{s.party}, party});
  sql += db.Render(" group by m.?) d left join ? p on p.?=d.?",
                   {Ident{s.party}, Ident{b1}, Ident{s.party}, Ident{s.party}});
  return sql;
}

// B3: the down-payment balance per party (one sign convention for both parties).
std::string DownPaymentSql(Connection& db, const SideNames& s, const std::string& b3, const std::string& party) {
  const char* tipe = s.side == DocSide::Receivable ? dptipe::kCustomer : dptipe::kVendor;
  std::string sql = db.Render(
      "create table ? (primary key (?)) select sourceid as ?, sum(debet - credit) as totdp from dptrans "
      "where tipe=? and sourceid is not null",
      {Ident{b3}, Ident{s.party}, Ident{s.party}, tipe});
  if (!party.empty()) sql += db.Render(" and sourceid=?", {party});
  return sql + " group by sourceid";
}

std::string DropAllSql(Connection& db, const std::string& base) {
  return db.Render("drop table if exists ?, ?, ?, ?",
                   {Ident{base}, Ident{base + "1"}, Ident{base + "2"}, Ident{base + "3"}});
}

}  // namespace

std::string BalanceBuilder::BuildReceivablePaid(const std::string& custid, const std::string& nofaktur) {
  return BuildPaid(db_, kReceivableNames, custid, nofaktur);
}

std::string BalanceBuilder::BuildPayablePaid(const std::string& suppid, const std::string& nofaktur) {
  return BuildPaid(db_, kPayableNames, suppid, nofaktur);
}

void BalanceBuilder::DropScratch(const std::string& table) {
  if (table.empty()) return;
  db_.Execute("drop table if exists ?", {Ident{table}});
}

std::string BalanceBuilder::BuildCustomerBalances(const std::string& custid) {
  const SideNames& s = kReceivableNames;
  const std::string b = NewScratchTableName();
  std::string batch = DropAllSql(db_, b) + ";\n";
  batch += PartyPaidSql(db_, s, b + "1", custid) + ";\n";
  batch += PartySumsSql(db_, s, b + "2", b + "1", custid) + ";\n";
  batch += DownPaymentSql(db_, s, b + "3", custid) + ";\n";
  batch += db_.Render(
      "create table ? (primary key (id)) select c.id, c.name, c.currency, c.areacode, c.phone, c.userid, c.becreff, "
      "c.address, c.acccode, c.dpacc, c.taxcode, c.overdue, c.implicit, a.areaname, s.name as salesname, c.termsid, "
      "c.plafon, coalesce(b2.curbal,0) as curbal, coalesce(b2.salebal,0) as salebal, coalesce(b2.crbal,0) as crbal, "
      "coalesce(b2.paidbal,0) as paidbal, coalesce(b3.totdp,0) as dpbal, coalesce(b2.initbal,0) as initbal "
      "from customer c left join ? b2 on b2.custid=c.id left join ? b3 on b3.custid=c.id "
      "left join area a on a.areacode=c.areacode left join sales s on s.id=c.salesid",
      {Ident{b}, Ident{b + "2"}, Ident{b + "3"}});
  if (!custid.empty()) batch += db_.Render(" where c.id=?", {custid});
  db_.ExecuteBatch(batch);
  return b;
}

std::string BalanceBuilder::BuildVendorBalances() {
  const SideNames& s = kPayableNames;
  const std::string b = NewScratchTableName();
  std::string batch = DropAllSql(db_, b) + ";\n";
  batch += PartyPaidSql(db_, s, b + "1", "") + ";\n";
  batch += PartySumsSql(db_, s, b + "2", b + "1", "") + ";\n";
  batch += DownPaymentSql(db_, s, b + "3", "") + ";\n";
  batch += db_.Render(
      "create table ? (primary key (id)) select v.id, v.name, v.phone, v.currency, v.termsid, v.userid, v.becreff, "
      "v.address, v.acccode, v.dpacc, v.taxcode, v.implicit, b2.buybal, b2.paidbal, coalesce(b2.curbal,0) as curbal, "
      "coalesce(b2.initbal,0) as initbal, coalesce(b3.totdp,0) as dpbal "
      "from vendor v left join ? b2 on b2.suppid=v.id left join ? b3 on b3.suppid=v.id",
      {Ident{b}, Ident{b + "2"}, Ident{b + "3"}});
  db_.ExecuteBatch(batch);
  return b;
}

void BalanceBuilder::DropBalanceTables(const std::string& base) {
  if (base.empty()) return;
  db_.Execute(DropAllSql(db_, base));
}

}  // namespace tolvek
