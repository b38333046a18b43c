/*
 * Prints the cash receipts or cash disbursement journal for a date range. The side passed to the
 * constructor picks the caption, the source id and the date joiner from a two-entry table. One
 * query returns every line of the matching journals, and the report groups them by journal
 * reference with debit and credit sums and a grand total. The constructor defaults the dates to
 * the working period.
 */
#include "core/cashreports/CashJournalReport.h"

#include "core/base/Errors.h"
#include "core/cashreports/CashReportSupport.h"

namespace tolvek {

namespace {

// Entry 0 is receipts and entry 1 is payments; CashJournalSideOf depends on this order. The source
// field is bound to the query's sourceid placeholder.
const CashJournalSide kSides[] = {
    {CashSide::Receipts, "TfPrCbRcp", "Cash Receipts Journals", "cash receipts", "Receipts Date", " - "},
    {CashSide::Payments, "TfPrCbDisb", "Cash Disbursement Journals", "cash payments", "Disbursement Date", " to "}};

// Display mask shared by the debit and credit columns.
constexpr const char* kMask = ",0.##";

// The left joins keep a journal header that has no lines, with null line columns. The ordering
// keeps each journal's lines together in nourut order, so each becreff forms one run for the
// grouping.
constexpr const char* kSelect =
    "select gljrl.nojurnal, gljrl.becreff, gljrl.tgljurnal, gljrl.sourceid, gljrl.uraian, glacc.accname, "
    "gltrn.acccode, gltrn.amtdb, gltrn.amtcr, gltrn.costctr "
    "from gljrl left join gltrn on (gljrl.becreff = gltrn.becreff) "
    "left join glacc on (gltrn.acccode = glacc.acccode) "
    "where (gljrl.tgljurnal between ? and ?) and gljrl.sourceid=? "
    "order by gljrl.tgljurnal, gljrl.nojurnal, gljrl.becreff, gltrn.nourut";

}  // namespace

// Every value other than Receipts maps to the payments entry.
const CashJournalSide& CashJournalSideOf(CashSide side) { return kSides[side == CashSide::Receipts ? 0 : 1]; }

CashJournalReportDialog::CashJournalReportDialog(Connection& db, const AppState& state, NumberFormats formats,
                                                 CashSide side)
    : from(state.period_start),
      to(state.period_end),
      db_(db),
      state_(state),
      formats_(std::move(formats)),
      side_(CashJournalSideOf(side)) {}

Report CashJournalReportDialog::BuildReport() {
  // Both dates are required here, unlike the daily-only check of the other dialogs.
  if (from.IsNull() || to.IsNull()) throw UserError("please enter journal date !");
  CheckDateOrder(from, to);
  Report report = CashReportBase(state_, formats_, side_.caption, side_.caption,
                                 formats_.FormatDate(from) + side_.joiner + formats_.FormatDate(to));
  report.columns = {TableColumn::Text("becreff", "Rec").Hidden(),
                    TableColumn::DateColumn("tgljurnal", "Date").Hidden(),
                    TableColumn::Text("nojurnal", "Voucher No.").Hidden(),
                    TableColumn::Text("uraian", "Description").Hidden(),
                    TableColumn::Text("acccode", "Acc No.", 80),
                    TableColumn::Text("accname", "Account Name"),
                    TableColumn::Number("amtdb", "Debit", 90, kMask),
                    TableColumn::Number("amtcr", "Credit", 90, kMask),
                    TableColumn::Text("costctr", "Cost Center", 70)};
  // Each group is one journal: its header shows the date, voucher number and description, and its
  // footer sums the journal's debits and credits.
  report.groups = {{.keys = {"becreff"},
                    .header = "{tgljurnal}    {nojurnal}    {uraian}",
                    .footer = "",
                    .totals = {"amtdb", "amtcr"},
                    .new_page = false}};
  report.summary = {"Grand Total", {"amtdb", "amtcr"}};
  // The arguments fill the placeholders in order: start date, end date, then source id.
  report.AppendRows(db_.Query(kSelect, {from, to, side_.source}));
  return report;
}

}  // namespace tolvek
