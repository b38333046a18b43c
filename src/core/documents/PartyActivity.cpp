/*
 * Builds the customer or vendor activity report for one ActivitySide. Refresh drops the previous
 * scratch tables, takes a fresh name, runs the SQL batch from BuildScript and reads the base table
 * back into rows_, which Grid then lays out for the screen. All five tables share the base name in
 * table_, so Drop and BuildScript only work once Refresh has set it, and the destructor drops them
 * again. The connection and the side are held by reference and must outlive the object.
 */
#include "core/documents/PartyActivity.h"

#include "core/db/WorkstationKey.h"

namespace tolvek {

PartyActivity::PartyActivity(Connection& db, const ActivitySide& side) : db_(db), side_(side) { Refresh(); }

PartyActivity::~PartyActivity() {
  // Drop can throw from the database call, and catching here keeps the destructor from throwing.
  try {
    Drop();
  } catch (const std::exception&) {
    // Left behind, a scratch table is harmless: the next build takes a new name and the
    // workstation's scratch tables are cleared at logout.
  }
}

void PartyActivity::Drop() {
  // Before the first build there is no name and so nothing to drop.
  if (table_.empty()) return;
  const std::string& a = table_;
  // All five tables go in one statement, and "if exists" also lets a partly built set from a
  // failed batch go.
  db_.Execute("drop table if exists ?, ?, ?, ?, ?",
              {Ident{a}, Ident{a + "_2"}, Ident{a + "_3"}, Ident{a + "_4"}, Ident{a + "_5"}});
}

// A: the parties; A_2: paid per document by the side's paying vouchers; A_3: per party the
// open amount carried in, the period's documents, notes and payments and the balance; A_4 the
// outstanding cheques; A_5 the down-payment balance. Documents carried in (opening or from an
// earlier period) count with what is still open of them; whatever was paid on a document of
// the period counts as payment, so that opening + documents - notes - payment = balance.
std::string PartyActivity::BuildScript() const {
  // The document table and party column come from the invoice kind for receivables and from the
  // bill kind otherwise.
  const DocKindInfo& kind = KindInfo(side_.side == DocSide::Receivable ? DocKind::Invoice : DocKind::Bill);
  const Ident a{table_}, a2{table_ + "_2"}, a3{table_ + "_3"}, a4{table_ + "_4"}, a5{table_ + "_5"};
  const Ident party{kind.party_column}, documents{side_.document_name}, notes{side_.note_name};
  const std::string area_column = side_.has_area ? "ar.areaname as areacode, " : "";
  const std::string area_join = side_.has_area ? " left join area ar on ar.areacode=p.areacode" : "";
  // Casting zero to decimal(20,4) in the create-select gives each amount column that type, so the
  // later updates keep four decimals, and parties with no activity show zero instead of null.
  constexpr const char* kZero = "cast(0 as decimal(20,4))";
  const std::string zero = std::string(kZero) + " as ";
  // A holds one row per party of the side's party table with every amount at zero. The updates
  // below fill in only the parties found in the other tables, so a party with no documents,
  // cheques or down payments keeps its zeros.
  std::string batch = db_.Render(
      "create table ? (primary key (id)) select p.id, p.name, p.currency, " + area_column + zero + "cheque, " +
          zero + "dpamt, " + zero + "initbal, " + zero + "?, " + zero + "?, " + zero + "payment, " + zero +
          "balance from ? p" + area_join + ";\n",
      {a, documents, notes, Ident{kind.party_table}});
  // A_2 holds, per document number, what the side's paying vouchers paid: kasbank rows whose
  // transtype is in paying_kinds, joined on becreff, with rows of type D or K counted negative.
  batch += db_.Render(
      "create table ? (primary key (nofaktur)) select i.nofaktur, "
      "sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end)) as curpaid from invoice i "
      "join kasbank kb on kb.becreff=i.becreff where kb.transtype in " +
          std::string(side_.paying_kinds) + " group by i.nofaktur;\n",
      {a2});
  // A_3 works per party over non-cash documents that have a party, counting tipe '1' as plus and
  // every other tipe as minus. Documents with lastprd or islastnote set give initbal as what is
  // still open of them. The rest give docbal (tipe '1' totals), notebal (other totals) and paidbal
  // (signed lastpaid plus curpaid). For example, an invoice of 100 with 30 in A_2 gives docbal
  // 100, paidbal 30 and curbal 70. An unpaid note of 20 gives notebal 20 and curbal -20.
  batch += db_.Render(
      "create table ? (primary key (party)) select m.? as party, "
      "sum(case when m.lastprd<>0 or m.islastnote<>0 then (case when m.tipe='1' then 1 else -1 end) * "
      "(coalesce(m.jlhtotal,0) - coalesce(m.lastpaid,0) - coalesce(p.curpaid,0)) else 0 end) as initbal, "
      "sum(case when m.lastprd=0 and m.islastnote=0 and m.tipe='1' then coalesce(m.jlhtotal,0) else 0 end) "
      "as docbal, sum(case when m.lastprd=0 and m.islastnote=0 and m.tipe='1' then 0 when m.lastprd=0 and "
      "m.islastnote=0 then coalesce(m.jlhtotal,0) else 0 end) as notebal, sum(case when m.lastprd=0 and "
      "m.islastnote=0 then (case when m.tipe='1' then 1 else -1 end) * (coalesce(p.curpaid,0) + "
      "coalesce(m.lastpaid,0)) else 0 end) as paidbal, sum((case when m.tipe='1' then 1 else -1 end) * "
      "(coalesce(m.jlhtotal,0) - coalesce(m.lastpaid,0) - coalesce(p.curpaid,0))) as curbal "
      "from ? m left join ? p on p.nofaktur=m.nofaktur where m.iscash=0 and m.? is not null group by m.?;\n",
      {a3, party, Ident{kind.table}, a2, party, party});
  // A_4 is, per party, the sum of nilaigiro over the side's cheque rows with status 'N'.
  batch += db_.Render(
      "create table ? (primary key (party)) select ? as party, sum(nilaigiro) as tot from ? "
      "where status='N' and ? is not null group by ?;\n",
      {a4, party, Ident{side_.cheque_table}, party, party});
  // A_5 is, per party, debet minus credit over the dptrans rows of the side's dp_tipe, with
  // sourceid holding the party.
  batch += db_.Render(
      "create table ? (primary key (party)) select sourceid as party, sum(debet - credit) as tot from dptrans "
      "where tipe=? and sourceid is not null group by sourceid;\n",
      {a5, side_.dp_tipe});
  // These multi-table updates copy the sums onto A by party id, and ids with no row in A_3, A_4 or
  // A_5 stay at zero.
  batch += db_.Render(
      "update ? t, ? b set t.initbal=b.initbal, t.?=b.docbal, t.?=b.notebal, t.payment=b.paidbal, "
      "t.balance=b.curbal where t.id=b.party;\n",
      {a, a3, documents, notes});
  batch += db_.Render("update ? t, ? b set t.cheque=b.tot where t.id=b.party;\n", {a, a4});
  batch += db_.Render("update ? t, ? b set t.dpamt=b.tot where t.id=b.party", {a, a5});
  return batch;
}

void PartyActivity::Refresh() {
  // The old set is dropped and a new name taken before BuildScript runs, because BuildScript reads
  // table_.
  Drop();
  table_ = NewScratchTableName();
  db_.ExecuteBatch(BuildScript());
  // Without an area the base table has no areacode column, so an empty literal is selected under
  // that name. The side's document and note columns are renamed documents and notes so rows read
  // the same for both sides.
  Result r = db_.Query(std::string("select id, name, currency, ") + (side_.has_area ? "areacode" : "''") +
                           " as areacode, initbal, ? as documents, ? as notes, cheque, dpamt, payment, balance "
                           "from ? order by id",
                       {Ident{side_.document_name}, Ident{side_.note_name}, Ident{table_}});
  std::vector<ActivityRow> rows;
  rows.reserve(r.RowCount());
  for (Row row : r)
    rows.push_back({row.Text("id"), row.Text("name"), row.Text("currency"), row.Text("areacode"),
                    row.Dec("initbal"), row.Dec("documents"), row.Dec("notes"), row.Dec("cheque"), row.Dec("dpamt"),
                    row.Dec("payment"), row.Dec("balance")});
  // Rows are swapped in only after every row has been read, so a failed query leaves the previous
  // rows in place.
  rows_ = std::move(rows);
}

CellTable PartyActivity::Grid() const {
  // Captions follow the fixed layout of ActivitySide::captions: 0 party, 1 name, 2 area, 3
  // currency, and 4 to 10 the seven amounts. Index 2 is skipped, not shifted, when the area is
  // hidden.
  const char* const* c = side_.captions;
  CellTable t;
  t.columns.push_back(TableColumn::Text("id", c[0], 90));
  t.columns.push_back(TableColumn::Text("name", c[1], 180));
  if (side_.has_area) t.columns.push_back(TableColumn::Text("areacode", c[2], 100));
  t.columns.push_back(TableColumn::Text("currency", c[3], 70));
  // The amounts go out in the screen's order, with payment before cheque. Captions c[4] to c[10]
  // follow this array, and the cell loop below must keep the same order.
  const char* amounts[] = {"initbal", side_.document_name, side_.note_name, "payment", "cheque", "balance", "dpamt"};
  for (size_t i = 0; i < std::size(amounts); ++i)
    t.columns.push_back(TableColumn::Number(amounts[i], c[4 + i], 100).Summed());
  for (const ActivityRow& r : rows_) {
    std::vector<CellValue> cells{CellValue(r.id), CellValue(r.name)};
    // The area cell is added only when its column was, so cells line up with columns.
    if (side_.has_area) cells.emplace_back(r.areacode);
    cells.emplace_back(r.currency);
    for (const Decimal* v : {&r.opening, &r.documents, &r.notes, &r.payment, &r.cheque, &r.balance, &r.dpamt})
      cells.emplace_back(*v);
    t.AddRow(std::move(cells));
  }
  return t;
}

}  // namespace tolvek
