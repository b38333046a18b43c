#include "core/partyreports/PartyAgeing.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"

namespace tolvek {

namespace {

constexpr const char* kBucketColumns[4] = {"d30", "d60", "d90", "dover"};

std::vector<TableColumn> AgeingColumns(const PartyReportSide& s) {
  std::vector<TableColumn> columns = {TableColumn::Text("currency", "Currency").Hidden(),
                                      TableColumn::Text("party", "Party").Hidden(),
                                      TableColumn::Text("name", "Name").Hidden(),
                                      TableColumn::DateColumn("tglfaktur", "Date", 52),
                                      TableColumn::Text("nofaktur", "Invoice#", 80),
                                      TableColumn::DateColumn("duedate", "DueDate", 52),
                                      TableColumn::Number("openamt", s.ageing_open_caption, 72),
                                      TableColumn::Number("due", "Due", 72),
                                      TableColumn::Number("d30", "<= 30 Days", 72),
                                      TableColumn::Number("d60", "> 30 Days", 72),
                                      TableColumn::Number("d90", "> 60 Days", 72),
                                      TableColumn::Number("dover", "> 90 Days", 72)};
  if (s.ageing_currency_column) columns.push_back(TableColumn::Text("currency_shown", "Curr", 32).From("currency"));
  return columns;
}

}  // namespace

int AgeingBucket(AgeingMode mode, const Date& due, const Date& today) {
  const bool is_due = !(today < due);
  if (is_due != (mode == AgeingMode::AlreadyDued)) return -1;
  const int64_t days = is_due ? today.DaysSinceEpoch() - due.DaysSinceEpoch()
                              : due.DaysSinceEpoch() - today.DaysSinceEpoch();
  if (days <= 30) return 0;
  if (days <= 60) return 1;
  if (days <= 90) return 2;
  return 3;
}

PartyAgeingDialog::PartyAgeingDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side)
    : PartyReportModel(db, state, std::move(formats), side) {}

std::string PartyAgeingDialog::RowsSql() {
  const PartyReportSide& s = side_;
  const std::string party_sql = std::string("m.") + s.party_column;
  std::string sql = "select m.currency, " + party_sql + " as party, p2.name, m.nofaktur, m.tglfaktur, m.duedate, "
                    "m.jlhtotal - coalesce(m.lastpaid,0) - coalesce(p.paid,0) as openamt from ";
  sql += db_.Render("? m left join ? p2 on p2.id=", {Ident{s.table}, Ident{s.party_table}}) + party_sql;
  sql += " left join (" + PaidPerDocumentSql(db_, s.side, PaidSum::CurPaid) + ") p on p.nofaktur=m.nofaktur "
         "where m.iscash=0 and m.tipe='1' and m.jlhtotal > coalesce(m.lastpaid,0) + coalesce(p.paid,0)";
  sql += DateSpanSql(db_, "m.tglfaktur", invoice);
  sql += TextSpanSql(db_, party_sql, party);
  if (s.salesman_range && IsSet(salesman)) sql += TextSpanSql(db_, "m.salesid", salesman);
  sql += DateSpanSql(db_, "m.duedate", due);
  sql += " order by m.currency, " + party_sql + ", m.tglfaktur, m.nofaktur";
  return sql;
}

Report PartyAgeingDialog::BuildReport() {
  if (due.from.IsNull() || due.to.IsNull()) throw UserError("please enter invoice duedate !");
  CheckDateSpan(due);
  CheckDateSpan(invoice);
  CheckTextSpan(party, side_.party_word);
  if (side_.salesman_range) CheckTextSpan(salesman, "sales person");
  Report report = PartyReportFrame(state_, formats_, side_.ageing_title, side_.ageing_heading,
                                   "due at " + formats_.FormatDate(due.from) + " to " + formats_.FormatDate(due.to));
  report.orientation = PageOrientation::Landscape;
  report.columns = AgeingColumns(side_);
  const std::vector<std::string> five = {"due", "d30", "d60", "d90", "dover"};
  std::vector<std::string> party_totals = {"openamt"};
  party_totals.insert(party_totals.end(), five.begin(), five.end());
  report.groups = {{.keys = {"currency"}, .header = "Currency : {currency}", .footer = "Grand Total :", .totals = five},
                   {.keys = {"party"}, .header = "{name}", .footer = "Sub Total :", .totals = party_totals}};
  report.AppendRows(db_.Query(RowsSql()));
  const Date today = Clock::Today();
  const size_t open = report.RequireColumn("openamt"), due_at = report.RequireColumn("duedate");
  const size_t due_column = report.RequireColumn("due");
  size_t buckets[4];
  for (int b = 0; b < 4; ++b) buckets[b] = report.RequireColumn(kBucketColumns[b]);
  for (auto& row : report.rows) {
    const Date due_date = row[due_at].DateValue();
    const CellValue amount = row[open];
    row[due_column] = today < due_date ? CellValue("-") : amount;
    const int bucket = AgeingBucket(mode, due_date, today);
    for (int b = 0; b < 4; ++b)
      row[buckets[b]] = b == bucket ? amount : CellValue("-");
  }
  return report;
}

}  // namespace tolvek
