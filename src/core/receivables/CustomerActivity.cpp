#include "core/receivables/CustomerActivity.h"

#include "core/cash/CashData.h"
#include "core/db/WorkstationKey.h"

namespace tolvek {

CustomerActivity::CustomerActivity(Connection& db) : db_(db) { Refresh(); }

CustomerActivity::~CustomerActivity() {
  try {
    Drop();
  } catch (const std::exception&) {
    // Left behind, a scratch table is harmless: the next build takes a new name and the
    // workstation's scratch tables are cleared at logout.
  }
}

void CustomerActivity::Drop() {
  if (table_.empty()) return;
  const std::string& a = table_;
  db_.Execute("drop table if exists ?, ?, ?, ?, ?",
              {Ident{a}, Ident{a + "_2"}, Ident{a + "_3"}, Ident{a + "_4"}, Ident{a + "_5"}});
}

void CustomerActivity::Refresh() {
  Drop();
  table_ = NewScratchTableName();
  const Ident a{table_}, a2{table_ + "_2"}, a3{table_ + "_3"}, a4{table_ + "_4"}, a5{table_ + "_5"};
  std::string batch = db_.Render(
      "create table ? (primary key (id)) select c.id, c.name, c.currency, a.areaname as areacode, "
      "cast(0 as decimal(20,4)) as cheque, cast(0 as decimal(20,4)) as dpamt, cast(0 as decimal(20,4)) as sale, "
      "cast(0 as decimal(20,4)) as credit, cast(0 as decimal(20,4)) as payment, "
      "cast(0 as decimal(20,4)) as balance from customer c left join area a on a.areacode=c.areacode;\n",
      {a});
  // Payments are counted from customer receipts and cheque clearings only.
  batch += db_.Render(
      "create table ? (primary key (nofaktur)) select i.nofaktur, "
      "sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end)) as curpaid from invoice i "
      "join kasbank kb on kb.becreff=i.becreff where kb.transtype in ('1','7') group by i.nofaktur;\n",
      {a2});
  batch += db_.Render(
      "create table ? (primary key (custid)) select m.custid, "
      "sum(case when m.lastprd=0 and m.islastnote=0 and m.tipe='1' then coalesce(m.jlhtotal,0) else 0 end) "
      "as salebal, sum(case when m.lastprd=0 and m.islastnote=0 and m.tipe='2' then coalesce(m.jlhtotal,0) "
      "else 0 end) as crbal, sum(case when m.lastprd=0 and m.islastnote=0 then "
      "(case when m.tipe='1' then 1 else -1 end) * coalesce(p.curpaid,0) else 0 end) as paidbal, "
      "sum((case when m.tipe='1' then 1 else -1 end) * "
      "(coalesce(m.jlhtotal,0) - coalesce(m.lastpaid,0) - coalesce(p.curpaid,0))) as curbal "
      "from icslm m left join ? p on p.nofaktur=m.nofaktur where m.iscash=0 and m.custid is not null "
      "group by m.custid;\n",
      {a3, a2});
  batch += db_.Render(
      "create table ? (primary key (custid)) select custid, sum(nilaigiro) as tot from giroin "
      "where status='N' and custid is not null group by custid;\n",
      {a4});
  batch += db_.Render(
      "create table ? (primary key (custid)) select sourceid as custid, sum(debet - credit) as tot from dptrans "
      "where tipe=? and sourceid is not null group by sourceid;\n",
      {a5, dptipe::kCustomer});
  batch += db_.Render(
      "update ? t, ? b set t.sale=b.salebal, t.credit=b.crbal, t.payment=b.paidbal, t.balance=b.curbal "
      "where t.id=b.custid;\n",
      {a, a3});
  batch += db_.Render("update ? t, ? b set t.cheque=b.tot where t.id=b.custid;\n", {a, a4});
  batch += db_.Render("update ? t, ? b set t.dpamt=b.tot where t.id=b.custid", {a, a5});
  db_.ExecuteBatch(batch);
  Result r = db_.Query(
      "select id, name, currency, areacode, cheque, sale, credit, dpamt, payment, balance from ? order by id", {a});
  std::vector<ActivityRow> rows;
  rows.reserve(r.RowCount());
  for (Row row : r)
    rows.push_back({row.Text("id"), row.Text("name"), row.Text("currency"), row.Text("areacode"),
                    row.Dec("cheque"), row.Dec("sale"), row.Dec("credit"), row.Dec("dpamt"), row.Dec("payment"),
                    row.Dec("balance")});
  rows_ = std::move(rows);
}

CellTable CustomerActivity::Grid() const {
  CellTable t;
  t.columns = {TableColumn::Text("id", kColumns[0], 90),      TableColumn::Text("name", kColumns[1], 200),
               TableColumn::Text("areacode", kColumns[2], 100), TableColumn::Text("currency", kColumns[3], 50),
               TableColumn::Number("sale", kColumns[4], 110).Summed(),
               TableColumn::Number("credit", kColumns[5], 110).Summed(),
               TableColumn::Number("payment", kColumns[6], 110).Summed(),
               TableColumn::Number("cheque", kColumns[7], 110).Summed(),
               TableColumn::Number("balance", kColumns[8], 110).Summed(),
               TableColumn::Number("dpamt", kColumns[9], 110).Summed()};
  for (const ActivityRow& r : rows_)
    t.AddRow({CellValue(r.id), CellValue(r.name), CellValue(r.areacode), CellValue(r.currency), CellValue(r.sale),
              CellValue(r.credit), CellValue(r.payment), CellValue(r.cheque), CellValue(r.balance),
              CellValue(r.dpamt)});
  return t;
}

}  // namespace tolvek
