/*
 * Lists journals with their lines for a date range, a voucher range and one book. BuildReport
 * reads everything at once; JournalSource reads it window by window for paged output. Both share
 * Definition, which checks the input and groups rows per journal record. They also share one
 * select, with the book condition appended and the order added last. The order starts with the
 * journal date, so consecutive date windows joined together keep the report's order.
 */
#include "core/statements/JournalReport.h"

#include <memory>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"

namespace tolvek {

namespace {

// The left joins keep a journal without lines as a row with null line fields. The placeholders are
// the first voucher, the last voucher twice (an empty last switches its test off), then the two
// dates. The trailing space lets a condition or the order follow directly.
constexpr const char* kSelect =
    "select gljrl.nojurnal, gljrl.becreff, gljrl.tgljurnal, gljrl.sourceid, gljrl.totaldb, gljrl.totalcr, "
    "glacc.accname, gltrn.nourut, gltrn.acccode, gltrn.amtdb, gltrn.amtcr, gljrl.uraian, gltrn.costctr "
    "from gljrl left join gltrn on (gljrl.becreff = gltrn.becreff) "
    "left join glacc on (gltrn.acccode = glacc.acccode) "
    "where gljrl.nojurnal>=? and (?='' or gljrl.nojurnal<=?) and gljrl.tgljurnal between ? and ? ";
constexpr const char* kOrder = "order by gljrl.tgljurnal, gljrl.nojurnal, gljrl.becreff, gltrn.nourut";

// The condition of each book on the lower-case source id, parenthesised so that it stays
// inside the date and number conditions.
const char* BookCondition(JournalBook book) {
  switch (book) {
    case JournalBook::General: return "and lower(gljrl.sourceid)='general' ";
    case JournalBook::Cash:
      return "and (lower(gljrl.sourceid) like 'cash%' or lower(gljrl.sourceid) like 'fund%') ";
    case JournalBook::PurchasePayable:
      return "and lower(gljrl.sourceid) in ('purchase','purch return','payable','debit note') ";
    case JournalBook::SalesReceivable:
      return "and lower(gljrl.sourceid) in ('sales','sales return','receivable','credit note') ";
    case JournalBook::Inventory: return "and lower(gljrl.sourceid) in ('usage','adjustment') ";
    case JournalBook::All: return "";
  }
  return "";
}

}  // namespace

const std::vector<JournalBookInfo>& JournalBooks() {
  static const std::vector<JournalBookInfo> books = {
      {JournalBook::General, "General Journals", "general journal"},
      {JournalBook::Cash, "Cash Journals", "cash journal"},
      {JournalBook::PurchasePayable, "Purchase && Payable Journals", "purchase & payable journal"},
      {JournalBook::SalesReceivable, "Sales && Receivable Journals", "sales & receivable journal"},
      {JournalBook::Inventory, "Inventory Journals", "inventory journal"},
      {JournalBook::All, "All Journals", ""}};
  return books;
}

JournalReportDialog::JournalReportDialog(Connection& db, const AppState& state, NumberFormats formats)
    : from(state.period_start), to(state.period_end), db_(db), state_(state), formats_(std::move(formats)) {}

Report JournalReportDialog::Definition() const {
  if (from.IsNull() || to.IsNull()) throw UserError("please enter journal date !");
  if (to < from) throw UserError("the end date is before the start date !");
  const std::string first = Trim(voucher_from), last = Trim(voucher_to);
  // Voucher numbers compare trimmed and upper-cased; an empty last voucher is not compared.
  if (!last.empty() && ToUpper(first) > ToUpper(last)) throw UserError("the first voucher is above the last voucher !");
  Report report;
  report.title = kTitle;
  report.company = state_.company_name;
  report.heading = kTitle;
  report.period_line = formats_.FormatDate(from) + " to " + formats_.FormatDate(to);
  for (const JournalBookInfo& info : JournalBooks())
    if (info.book == book && *info.subtitle != '\0') report.notes.push_back(info.subtitle);
  report.footer_text = PrintedAtLine(state_, formats_);
  report.formats = formats_;
  report.columns = {TableColumn::Text("becreff", "Rec").Hidden(),
                    TableColumn::DateColumn("tgljurnal", "Date").Hidden(),
                    TableColumn::Text("nojurnal", "Voucher No.").Hidden(),
                    TableColumn::Text("uraian", "Description").Hidden(),
                    TableColumn::Text("acccode", "Acc No.", 80),
                    TableColumn::Text("accname", "Account Name"),
                    TableColumn::Number("amtdb", "Debit", 90),
                    TableColumn::Number("amtcr", "Credit", 90)};
  report.groups = {{.keys = {"becreff"}, .header = "{tgljurnal}   Voucher No. {nojurnal}   {uraian}",
                    .footer = "",
                    .totals = {},
                    .new_page = false}};
  report.summary = {"Grand Total", {"amtdb", "amtcr"}};
  return report;
}

std::string JournalReportDialog::Statement() const {
  std::string sql = kSelect;
  // kOrder is left out so each caller appends it. The date placeholders then bind the whole range
  // in BuildReport and one window in JournalSource.
  sql += BookCondition(book);
  return sql;
}

Report JournalReportDialog::BuildReport() {
  Report report = Definition();
  const std::string first = Trim(voucher_from), last = Trim(voucher_to);
  report.AppendRows(db_.Query(Statement() + kOrder, {first, last, last, from, to}));
  return report;
}

namespace {

// The journal report's rows a window of days at a time, in the report's order. A mark is the
// window's first day and the rows of the window already given.
class JournalSource : public RowSource {
 public:
  JournalSource(Connection& db, Report definition, std::string statement, std::vector<SqlArg> filter, Date from,
                Date to)
      : db_(db), table_{std::move(definition.columns), {}}, statement_(std::move(statement)),
        filter_(std::move(filter)), from_(from), to_(to), window_(from) {}

  bool Next(CellRow& row) override {
    while (at_ >= table_.rows.size()) {
      if (window_.IsNull() || to_ < window_) return false;
      // The first call loads the window at from_. After that, an exhausted window moves to the
      // next one, looping past windows that give no rows.
      if (loaded_) NextWindow();
      else Load();
    }
    row = table_.rows[at_++];
    ++row_;
    return true;
  }
  SourceMark Mark() const override {
    SourceMark mark;
    mark.row = row_;
    mark.offset = at_;
    // offset is the position within the window, so Seek reloads only that window.
    mark.key = {CellValue(window_)};
    return mark;
  }
  void Seek(const SourceMark& mark) override {
    const Date window = mark.key.empty() ? from_ : mark.key[0].DateValue();
    // A window that is already loaded is not queried again.
    if (!(window == window_) || !loaded_) {
      window_ = window;
      Load();
    }
    at_ = static_cast<size_t>(mark.offset);
    row_ = mark.row;
  }

 private:
  Date WindowEnd() const {
    // Example: a window from the 1st with to_ on the 31st ends on the 7th; with to_ on the 4th it
    // ends on the 4th.
    const Date end = window_.AddDays(kWindowDays - 1);
    return to_ < end ? to_ : end;
  }
  void Load() {
    table_.rows.clear();
    at_ = 0;
    loaded_ = true;
    if (window_.IsNull() || to_ < window_) return;
    std::vector<SqlArg> args = filter_;
    args.push_back(window_);
    args.push_back(WindowEnd());
    // The filter arguments come first, then the window bounds fill kSelect's date placeholders.
    table_.AppendRows(db_.Query(statement_ + kOrder, args));
  }
  // The next window starts at the next day with a journal, so that long empty stretches cost
  // one query.
  void NextWindow() {
    // This query has neither the book nor the voucher condition, so the window it finds can still
    // give no rows, and Next then moves on again.
    const Result next =
        db_.Query("select min(tgljurnal) as d from gljrl where tgljurnal>? and tgljurnal<=?", {WindowEnd(), to_});
    // With no later journal up to to_, min gives null, and the null window ends the rows.
    window_ = next.First().DateValue(0);
    Load();
  }

  static constexpr int kWindowDays = 7;
  Connection& db_;
  CellTable table_;  // the window's rows
  std::string statement_;
  std::vector<SqlArg> filter_;
  Date from_, to_, window_;
  size_t at_ = 0;
  bool loaded_ = false;
  uint64_t row_ = 0;
};

}  // namespace

PagedReport JournalReportDialog::BuildPagedReport() {
  PagedReport paged;
  paged.definition = Definition();
  const std::string first = Trim(voucher_from), last = Trim(voucher_to);
  // Definition runs first and throws on bad input before the source exists. The source takes its
  // own copy of the definition.
  paged.source = std::make_unique<JournalSource>(db_, paged.definition, Statement(), std::vector<SqlArg>{first, last, last},
                                                 from, to);
  return paged;
}

}  // namespace tolvek
