/*
 * Builds the party balance report from one grouped query. RowsSql sums each party's non-cash
 * invoices and notes dated up to the as-of date, joined to the party table and to the payments per
 * document up to that date. In summary it yields one signed open amount per party; in detail it
 * yields the carried-in opening balance, the period's invoices and notes, and the payments.
 * BuildReport lays out the columns for the chosen form, runs the query and, in detail, works out
 * each row's ending balance.
 */
#include "core/partyreports/PartyBalance.h"

namespace tolvek {

namespace {

// Documents flagged as carried in (lastprd or islastnote set) make up the opening balance instead
// of the period's invoices and notes.
constexpr const char* kCarried = "(m.lastprd=1 or m.islastnote=1)";

}  // namespace

PartyBalanceDialog::PartyBalanceDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side)
    : PartyReportModel(db, state, std::move(formats), side) {}

std::string PartyBalanceDialog::RowsSql() {
  const PartyReportSide& s = side_;
  const std::string party_sql = std::string("m.") + s.party_column;
  // The currency comes from the party when the side keeps it there, otherwise from each document.
  // The query groups and orders by it.
  const std::string currency = s.party_currency ? "p2.currency" : "m.currency";
  const std::string sign = kDocumentSignSql;
  // What was paid on a document as of the date, with what it carried in.
  const std::string amtpaid = "(coalesce(m.lastpaid,0) + abs(coalesce(p.paid,0)))";
  std::string sql = "select " + currency + " as currency, " + party_sql + " as party, p2.name, p2.acccode, ";
  if (summary) {
    sql += "sum(" + sign + " * (m.jlhtotal - " + amtpaid + ")) as totbal";
  } else {
    sql += "sum(case when " + std::string(kCarried) + " then " + sign +
           " * (m.jlhtotal - coalesce(m.lastpaid,0)) else 0 end) as initbal, ";
    sql += "sum(case when not " + std::string(kCarried) + " and m.tipe='1' then m.jlhtotal else 0 end) as salebal, ";
    sql += "sum(case when not " + std::string(kCarried) + " and m.tipe='2' then m.jlhtotal else 0 end) as creditbal, ";
    // Payments count on every document, carried ones too. Each is made positive by abs before the
    // document sign is applied.
    sql += "sum(" + sign + " * abs(coalesce(p.paid,0))) as paidbal";
  }
  sql += " from " + db_.Render("? m left join ? p2 on p2.id=", {Ident{s.table}, Ident{s.party_table}}) + party_sql;
  // The left join keeps documents with no payments, and their coalesced paid is 0.
  sql += " left join (" + PaidPerDocumentSql(db_, s.side, PaidSum::Plain, as_of) + ") p on p.nofaktur=m.nofaktur";
  sql += " where m.iscash=0 and m.tipe in ('1','2')";
  sql += TextSpanSql(db_, party_sql, party);
  // With no as-of date, every document counts.
  if (!as_of.IsNull()) sql += db_.Render(" and m.tglfaktur<=?", {as_of});
  sql += " group by " + currency + ", " + party_sql + ", p2.name, p2.acccode";
  return sql + " order by " + currency + ", " + party_sql;
}

Report PartyBalanceDialog::BuildReport() {
  CheckTextSpan(party, side_.party_word);
  const std::string period = as_of.IsNull() ? std::string() : "As Of " + formats_.FormatDate(as_of);
  Report report = PartyReportFrame(state_, formats_, side_.balance_title,
                                   summary ? side_.summary_heading : side_.detail_heading, period);
  report.columns = {TableColumn::Text("currency", "Currency").Hidden(),
                    TableColumn::Text("party", side_.party_caption, 70),
                    TableColumn::Text("name", side_.party_name_caption, summary ? 200 : 130)};
  std::vector<std::string> totals;
  if (summary) {
    report.columns.push_back(TableColumn::Text("acccode", "GL Account", 70));
    report.columns.push_back(TableColumn::Number("totbal", "Balance", 90, "#,##0"));
    totals = {"totbal"};
  } else {
    report.columns.push_back(TableColumn::Number("initbal", "Begining Bal.", 72, kSignedMask));
    report.columns.push_back(TableColumn::Number("salebal", side_.forward_caption, 72, kSignedMask));
    report.columns.push_back(TableColumn::Number("creditbal", side_.note_caption, 72, kSignedMask));
    report.columns.push_back(TableColumn::Number("paidbal", "Payment", 72, kSignedMask));
    report.columns.push_back(TableColumn::Number("endbal", "Ending Bal.", 72, kSignedMask));
    totals = {"initbal", "salebal", "creditbal", "paidbal", "endbal"};
  }
  report.groups = {{.keys = {"currency"},
                    .header = "Currency : {currency}",
                    .footer = summary ? side_.summary_footer : side_.detail_footer,
                    .totals = totals}};
  report.AppendRows(db_.Query(RowsSql()));
  if (!summary) {
    const size_t init = report.RequireColumn("initbal"), sale = report.RequireColumn("salebal"),
                 credit = report.RequireColumn("creditbal"), paid = report.RequireColumn("paidbal"),
                 end = report.RequireColumn("endbal");
    // The query selects no ending balance, so each row gets it here. Example: opening 100,
    // invoices 500, notes 50 and payments 300 give 100 + 500 - 50 - 300 = 250.
    for (auto& row : report.rows)
      row[end] = row[init].Number() + row[sale].Number() - row[credit].Number() - row[paid].Number();
  }
  return report;
}

}  // namespace tolvek
