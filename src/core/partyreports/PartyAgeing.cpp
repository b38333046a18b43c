/*
 * Builds the receivable or payable ageing report. BuildPagedReport checks the ranges and lays out
 * the landscape frame, the columns and the currency and party groups. It then hands an
 * AgeingRowSource the open documents and the party names, both read in full first. The side's
 * payments are summed per document in memory and subtracted from what each invoice had left after
 * `lastpaid`; documents with nothing left are dropped, and the rest are sorted into print order.
 * Rows are made only as the source is read, each spreading its open amount through AgeingBucket
 * against one today taken at build time. BuildReport reads every row into a plain Report.
 */
#include "core/partyreports/PartyAgeing.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/db/CollatedText.h"
#include "core/db/RowStream.h"

namespace tolvek {

namespace {

// The order must match the cells AgeingRowSource::Next pushes: seven leading cells, then "Due" and
// the four day columns, then the optional currency cell last.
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
  // The shown currency copies the hidden "currency" cell, which Next appends only when the same
  // side flag is set.
  if (s.ageing_currency_column) columns.push_back(TableColumn::Text("currency_shown", "Curr", 32).From("currency"));
  return columns;
}

}  // namespace

int AgeingBucket(AgeingMode mode, const Date& due, const Date& today) {
  // A document due today already counts as due.
  const bool is_due = !(today < due);
  // WillDue places only documents not yet due and AlreadyDued only due ones, so the other kind
  // gets -1. Example: due 45 days ahead gives 45 days and bucket 1 in WillDue, but -1 in
  // AlreadyDued.
  if (is_due != (mode == AgeingMode::AlreadyDued)) return -1;
  const int64_t days = is_due ? today.DaysSinceEpoch() - due.DaysSinceEpoch()
                              : due.DaysSinceEpoch() - today.DaysSinceEpoch();
  // The bounds are inclusive: 30 days is bucket 0, 31 is bucket 1, and 91 or more is bucket 3.
  if (days <= 30) return 0;
  if (days <= 60) return 1;
  if (days <= 90) return 2;
  return 3;
}

PartyAgeingDialog::PartyAgeingDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side)
    : PartyReportModel(db, state, std::move(formats), side) {}

namespace {

// An open document as the report lists it.
struct OpenDocument {
  CellValue currency, party, nofaktur;  // NULL: an empty cell
  Date tglfaktur, duedate;
  Decimal open;
  // The collation keys of the currency and the party, joined by a NUL, which sorts below
  // every character: one comparison orders by currency, then party.
  std::string order_key;
  // Everything after the first NUL of order_key is the party's collation key, the same key
  // PartyNames maps names by.
  std::string_view PartyKey() const { return std::string_view(order_key).substr(order_key.find('\0') + 1); }
};

// What the side's vouchers paid per document (notes' rows negated by their type "D"/"K"), keyed
// as the server matches document numbers. One pass over the settlement rows, summed here: a
// grouped derived table of them would spill to disk, and a lookup per document costs more.
std::unordered_map<std::string, Decimal> PaidPerDocument(Connection& db, DocSide side) {
  std::unordered_map<std::string, Decimal> paid;
  // Room for 65536 entries is reserved up front, so the map rehashes less while the stream is
  // read.
  paid.reserve(1 << 16);
  RowStream row(db, std::string("select i.nofaktur, i.paid, i.type in ('D','K') from invoice i "
                                "join kasbank kb on kb.becreff=i.becreff where kb.transtype in ") +
                        VoucherKindsSql(side));
  while (row.Next()) {
    const Decimal amount = row.Dec(1);
    // operator[] starts a new document's sum at a default Decimal. The key goes through
    // CollatedKey, so the lookup in OpenDocuments matches numbers the same way.
    Decimal& sum = paid[CollatedKey(row.Text(0))];
    // The third column is the result of the type test, 1 for "D"/"K" rows, whose amounts are
    // subtracted.
    sum += row.Int(2) == 1 ? -amount : amount;
  }
  return paid;
}

CellValue TextCell(const RowStream& row, size_t column) {
  // A NULL column becomes an empty cell, not an empty string.
  return row.IsNull(column) ? CellValue() : CellValue(std::string(row.Text(column)));
}

// Names of all the side's parties, keyed by collated id. When two ids collate alike, emplace keeps
// the one read first.
std::unordered_map<std::string, CellValue> PartyNames(Connection& db, const PartyReportSide& s) {
  std::unordered_map<std::string, CellValue> names;
  RowStream row(db, "select id, name from ?", {Ident{s.party_table}});
  while (row.Next()) names.emplace(CollatedKey(row.Text(0)), TextCell(row, 1));
  return names;
}

bool PrintOrder(const OpenDocument& a, const OpenDocument& b) {
  // One compare of the joined key orders by currency, then party. Ties go to the invoice date,
  // then to the collated invoice number.
  if (const int c = a.order_key.compare(b.order_key)) return c < 0;
  if (a.tglfaktur != b.tglfaktur) return a.tglfaktur < b.tglfaktur;
  return CompareCollated(a.nofaktur.Text(), b.nofaktur.Text()) < 0;
}

}  // namespace

// Selects non-cash invoices (tipe '1') that have a total, with what was left after `lastpaid` as
// column 5. The party, invoice-date and due-date spans add conditions, and so does a set salesman
// span when the side has one.
std::string PartyAgeingDialog::DocumentsSql() {
  const PartyReportSide& s = side_;
  const std::string party_sql = std::string("m.") + s.party_column;
  std::string sql = "select m.currency, " + party_sql + ", m.nofaktur, m.tglfaktur, m.duedate, "
                    "m.jlhtotal - coalesce(m.lastpaid,0) from " + db_.Render("? m", {Ident{s.table}}) +
                    " where m.iscash=0 and m.tipe='1' and m.jlhtotal is not null";
  sql += DateSpanSql(db_, "m.tglfaktur", invoice);
  sql += TextSpanSql(db_, party_sql, party);
  if (s.salesman_range && IsSet(salesman)) sql += TextSpanSql(db_, "m.salesid", salesman);
  sql += DateSpanSql(db_, "m.duedate", due);
  return sql;
}

namespace {

// The open documents the statement selects, in print order: currency, party, date, number.
std::vector<OpenDocument> OpenDocuments(Connection& db, DocSide side, const std::string& documents_sql) {
  const std::unordered_map<std::string, Decimal> paid = PaidPerDocument(db, side);
  std::vector<OpenDocument> open;
  RowStream row(db, documents_sql);
  while (row.Next()) {
    Decimal amount = row.Dec(5);
    // A document with no payment rows keeps its amount. Example: jlhtotal 1000 and lastpaid 200
    // give 800; with 300 paid here, 500 is left.
    if (const auto p = paid.find(CollatedKey(row.Text(2))); p != paid.end()) amount -= p->second;
    // Documents with nothing left, or overpaid, are skipped: 1000 - 200 - 800 = 0 drops the row.
    if (!(amount > Decimal())) continue;
    open.push_back({TextCell(row, 0), TextCell(row, 1), TextCell(row, 2), row.DateValue(3), row.DateValue(4), amount,
                    CollatedKey(row.Text(0)) + '\0' + CollatedKey(row.Text(1))});
  }
  // The query has no order by, so PrintOrder sets the print order here.
  std::sort(open.begin(), open.end(), PrintOrder);
  return open;
}

}  // namespace

namespace {

// The rows of the ageing from its open documents (held compactly, in print order), each row
// made when it is read.
class AgeingRowSource : public RowSource {
 public:
  AgeingRowSource(std::vector<OpenDocument> documents, std::unordered_map<std::string, CellValue> names,
                  AgeingMode mode, const Date& today, bool currency_column)
      : documents_(std::move(documents)),
        names_(std::move(names)),
        mode_(mode),
        today_(today),
        currency_column_(currency_column) {}

  bool Next(CellRow& row) override {
    // at_.row is the index of the next document. Mark and Seek save and restore it, so a reader
    // can go back to a position and get the same rows again.
    if (at_.row >= documents_.size()) return false;
    const OpenDocument& d = documents_[static_cast<size_t>(at_.row++)];
    // A party missing from the party table gets an empty name.
    const auto name = names_.find(std::string(d.PartyKey()));
    const CellValue amount(d.open), dash("-");
    const int bucket = AgeingBucket(mode_, d.duedate, today_);
    // In either mode, "Due" shows the amount once the due date is reached and a dash before it. So
    // in WillDue a due document fills only "Due" and gets dashes in every day column.
    row = {d.currency, d.party, name == names_.end() ? CellValue() : name->second, d.tglfaktur, d.nofaktur,
           d.duedate, amount, today_ < d.duedate ? dash : amount};
    // At most one day column gets the amount, and none when the bucket is -1.
    for (int b = 0; b < 4; ++b) row.push_back(b == bucket ? amount : dash);
    if (currency_column_) row.push_back(d.currency);
    return true;
  }
  SourceMark Mark() const override { return at_; }
  void Seek(const SourceMark& mark) override { at_ = mark; }

 private:
  std::vector<OpenDocument> documents_;
  std::unordered_map<std::string, CellValue> names_;
  AgeingMode mode_;
  Date today_;
  bool currency_column_;
  SourceMark at_;  // its row: the document read next
};

}  // namespace

Report PartyAgeingDialog::BuildReport() {
  PagedReport paged = BuildPagedReport();
  // Reads every row of the paged source into a plain report.
  return ReadAllRows(paged);
}

PagedReport PartyAgeingDialog::BuildPagedReport() {
  // Both due dates are required; the other spans are only passed to their checks.
  if (due.from.IsNull() || due.to.IsNull()) throw UserError("please enter invoice duedate !");
  CheckDateSpan(due);
  CheckDateSpan(invoice);
  CheckTextSpan(party, side_.party_word);
  if (side_.salesman_range) CheckTextSpan(salesman, "sales person");
  Report report = PartyReportFrame(state_, formats_, side_.ageing_title, side_.ageing_heading,
                                   "due at " + formats_.FormatDate(due.from) + " to " + formats_.FormatDate(due.to));
  report.orientation = PageOrientation::Landscape;
  report.columns = AgeingColumns(side_);
  // The currency footer totals "Due" and the four day columns; the party footer also totals the
  // open amount.
  const std::vector<std::string> five = {"due", "d30", "d60", "d90", "dover"};
  std::vector<std::string> party_totals = {"openamt"};
  party_totals.insert(party_totals.end(), five.begin(), five.end());
  report.groups = {{.keys = {"currency"}, .header = "Currency : {currency}", .footer = "Grand Total :", .totals = five},
                   {.keys = {"party"}, .header = "{name}", .footer = "Sub Total :", .totals = party_totals}};
  PagedReport paged;
  paged.source = std::make_unique<AgeingRowSource>(OpenDocuments(db_, side_.side, DocumentsSql()),
                                                   PartyNames(db_, side_), mode, Clock::Today(),
                                                   side_.ageing_currency_column);
  paged.definition = std::move(report);
  return paged;
}

}  // namespace tolvek
