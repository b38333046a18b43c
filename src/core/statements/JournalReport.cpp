#include "core/statements/JournalReport.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"

namespace tolvek {

namespace {

constexpr const char* kSelect =
    "select gljrl.nojurnal, gljrl.becreff, gljrl.tgljurnal, gljrl.sourceid, gljrl.totaldb, gljrl.totalcr, "
    "glacc.accname, gltrn.nourut, gltrn.acccode, gltrn.amtdb, gltrn.amtcr, gljrl.uraian, gltrn.costctr "
    "from gljrl left join gltrn on (gljrl.becreff = gltrn.becreff) "
    "left join glacc on (gltrn.acccode = glacc.acccode) "
    "where gljrl.nojurnal>=? and (?='' or gljrl.nojurnal<=?) and gljrl.tgljurnal between ? and ? ";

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

Report JournalReportDialog::BuildReport() {
  if (from.IsNull() || to.IsNull()) throw UserError("please enter journal date !");
  if (to < from) throw UserError("the end date is before the start date !");
  const std::string first = Trim(voucher_from), last = Trim(voucher_to);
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
  std::string sql = kSelect;
  sql += BookCondition(book);
  sql += "order by gljrl.tgljurnal, gljrl.nojurnal, gljrl.becreff, gltrn.nourut";
  report.AppendRows(db_.Query(sql, {first, last, last, from, to}));
  return report;
}

}  // namespace tolvek
