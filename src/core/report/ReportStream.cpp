/*
 * Turns rows, one at a time, into the report's bands. FlowStream compares each row's group keys
 * with the previous row's. It closes the groups whose keys changed, emitting footers with their
 * running totals, opens new ones with headings and emits the detail, while the summary sums run
 * over all rows. Column indexes are resolved once into a shared, immutable Shape, so copying a
 * stream copies only the per-group state, the sums and the current row. StreamBands drives a
 * RowSource through a stream, and ReadAllRows rebuilds a whole in-memory report from a paged one.
 */
#include "core/report/ReportStream.h"

namespace tolvek {

// What does not change while rows stream: the column indexes of keys and totals.
struct FlowStream::Shape {
  // One index list per group level, in the order of the definition's groups.
  std::vector<std::vector<size_t>> keys, totals;
  std::vector<size_t> summary;
};

namespace {

std::vector<size_t> Indexes(const Report& report, const std::vector<std::string>& names) {
  std::vector<size_t> indexes;
  for (const std::string& name : names) indexes.push_back(report.RequireColumn(name));
  return indexes;
}

std::vector<std::pair<size_t, Decimal>> Totals(const std::vector<size_t>& columns,
                                               const std::vector<Decimal>& sums) {
  std::vector<std::pair<size_t, Decimal>> totals;
  for (size_t i = 0; i < columns.size(); ++i) totals.emplace_back(columns[i], sums[i]);
  return totals;
}

// Only numeric cells count; text, dates, empty cells and indexes past the row leave the sums
// unchanged.
void Add(const std::vector<size_t>& columns, const CellRow& cells, std::vector<Decimal>& sums) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] < cells.size() && cells[columns[i]].IsNumber()) sums[i] += cells[columns[i]].Number();
  }
}

}  // namespace

std::string FillPlaceholders(const Report& report, const std::string& text, const CellRow& cells) {
  static const CellValue kEmpty;
  std::string out;
  size_t at = 0;
  // Each "{name}" is replaced by that column's cell formatted by the column and the report's
  // formats; "Account {acct}" with acct holding 1200 gives "Account " followed by the formatted
  // 1200.
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    // With no "{" left, or a "{" without a later "}", the rest of the text is copied unchanged.
    if (close == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const size_t column = report.RequireColumn(text.substr(open + 1, close - open - 1));
    out += FormatCell(report.columns[column], column < cells.size() ? cells[column] : kEmpty, report.formats);
    at = close + 1;
  }
  return out;
}

FlowStream::FlowStream(const Report& definition) : report_(&definition) {
  definition.Validate();
  auto shape = std::make_shared<Shape>();
  for (const ReportGroup& group : definition.groups) {
    shape->keys.push_back(Indexes(definition, group.keys));
    shape->totals.push_back(Indexes(definition, group.totals));
  }
  shape->summary = Indexes(definition, definition.summary.totals);
  summary_sums_.assign(shape->summary.size(), Decimal());
  // One OpenGroup slot per group level; Open fills a slot each time its group starts.
  open_.resize(definition.groups.size());
  shape_ = std::move(shape);
}

size_t FlowStream::FirstBreak(const CellRow& row) const {
  static const CellValue kEmpty;
  for (size_t level = 0; level < shape_->keys.size(); ++level) {
    for (size_t key : shape_->keys[level]) {
      const CellValue& a = key < current_.size() ? current_[key] : kEmpty;
      const CellValue& b = key < row.size() ? row[key] : kEmpty;
      // Returns the outermost level whose key changed; every deeper level breaks with it. With
      // groups by account and then by month, a new month under the same account returns 1.
      if (!(a == b)) return level;
    }
  }
  // No key differs: the group count, so Close and Open then do nothing.
  return shape_->keys.size();
}

void FlowStream::Close(size_t to, std::vector<FlowBand>& out) {
  // Closes innermost first, so a nested group's footer comes before its parent's.
  for (size_t level = open_.size(); level-- > to;) {
    const ReportGroup& group = report_->groups[level];
    OpenGroup& state = open_[level];
    // rows_ has not yet counted the row that caused the close, so rows_ - first_row is exactly the
    // group's row count. The footer is printed only when it has a text or totals.
    out.push_back(FlowBand{FlowKind::GroupFooter, level, state.first_row, rows_ - state.first_row, state.footer,
                           Totals(shape_->totals[level], state.sums),
                           !(group.footer.empty() && group.totals.empty())});
  }
}

// Opens outermost first, so each heading precedes the headings nested in it; a heading prints only
// when its text is not empty.
void FlowStream::Open(size_t from, std::vector<FlowBand>& out) {
  for (size_t level = from; level < open_.size(); ++level) {
    const ReportGroup& group = report_->groups[level];
    OpenGroup& state = open_[level];
    // rows_ is the ordinal the incoming row is about to get.
    state.first_row = rows_;
    state.sums.assign(shape_->totals[level].size(), Decimal());
    // The footer names the group's first row, which is the current one.
    state.footer = FillPlaceholders(*report_, group.footer, current_);
    out.push_back(FlowBand{FlowKind::GroupHeader, level, rows_, 0, FillPlaceholders(*report_, group.header, current_),
                           {}, !group.header.empty()});
  }
}

void FlowStream::Add(CellRow row, std::vector<FlowBand>& out) {
  if (row.size() > report_->columns.size()) throw std::invalid_argument("a row has more cells than the report has columns");
  // Short rows are padded with empty cells, so later index lookups stay inside the row.
  row.resize(report_->columns.size());
  // The first row opens every level; later rows open only from the first broken level down.
  const size_t from = rows_ == 0 ? 0 : FirstBreak(row);
  if (rows_ > 0) Close(from, out);
  current_ = std::move(row);
  Open(from, out);
  out.push_back(FlowBand{FlowKind::Detail, 0, rows_, 1, {}, {}, true});
  // Sums are added after Open has reset them, so the row counts toward the groups it just opened.
  for (size_t level = 0; level < open_.size(); ++level) tolvek::Add(shape_->totals[level], current_, open_[level].sums);
  tolvek::Add(shape_->summary, current_, summary_sums_);
  ++rows_;
}

void FlowStream::Finish(std::vector<FlowBand>& out) {
  // With no rows no group is open, so at most the summary follows.
  if (rows_ > 0) Close(0, out);
  const ReportSummary& summary = report_->summary;
  // The summary band appears only with a label or totals; its row count is the number of rows
  // read.
  if (!summary.label.empty() || !summary.totals.empty()) {
    out.push_back(FlowBand{FlowKind::Summary, 0, 0, static_cast<size_t>(rows_), summary.label,
                           Totals(shape_->summary, summary_sums_), true});
  }
}

void StreamBands(RowSource& source, FlowStream& flow, const BandVisit& visit) {
  std::vector<FlowBand> bands;
  CellRow row;
  // The row is moved into the stream and then reset, so Next always starts from a fresh row.
  while (source.Next(row)) {
    bands.clear();
    flow.Add(std::move(row), bands);
    row = CellRow();
    // An early stop skips Finish, so no closing footers or summary are produced.
    if (!visit(bands, false)) return;
  }
  bands.clear();
  flow.Finish(bands);
  visit(bands, true);
}

Report ReadAllRows(PagedReport& paged) {
  // A copy of the definition receives every row from the start of the source, so the result holds
  // the whole table in memory.
  Report report = paged.definition;
  paged.source->Seek(SourceMark{});
  paged.source->ReadToEnd();
  CellRow row;
  while (paged.source->Next(row)) report.AddRow(std::move(row));
  return report;
}

}  // namespace tolvek
