/*
 * Builds the cash receipts or cash payments report from kasbank vouchers. The side chosen at
 * construction picks, from a two-entry table, the transaction type, the per-filter SQL fragments,
 * the party join and the captions. BuildReport checks the inputs and then hands the prepared frame
 * to BuildSummary or BuildDetail, each of which sets its columns and groups and runs one query.
 * Conditions appends its arguments to the caller's vector, so its text must be placed exactly
 * where those arguments fall. The detail query calls it twice, once per half of a union.
 */
#include "core/cashreports/CashVoucherReport.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cashreports/CashReportSupport.h"

namespace tolvek {

namespace {

// Entry 0 is receipts and entry 1 is payments, as CashVoucherSideOf expects. conditions[i] is the
// fragment for filters[i]. A non-empty fragment starts with " and " so it can follow Conditions'
// text directly. The receipts "all" fragment is empty and so admits every type.
const CashVoucherSide kSides[] = {
    {CashSide::Receipts, "TfPrCBIn", "Cash Receipts", "1",
     {"Customer Payments", "Other Receipts", "All Receipts"},
     {" and k.type='2' ", " and k.type='4' ", ""},
     "left join icslm m on m.nofaktur=i.nofaktur left join customer c on c.id=m.custid ", "CR",
     "customer payment", "other receipt", "From Customer", "Other Receipt", "Cash Receipts - Summary",
     "TfRptCBInDtl", "TfRptCBIn"},
    // Fund transfers (type "3") are never payments of this report.
    {CashSide::Payments, "TfPrCBOut", "Cash Payments", "2",
     {"Pay Bills To Vendor", "Other Payments", "All Payments"},
     {" and k.type='2' ", " and k.type='4' ", " and (k.type='2' or k.type='4') "},
     "left join icbym m on m.nofaktur=i.nofaktur left join vendor c on c.id=m.suppid ", "DB", "pay bill",
     "other payment", "To Vendor", "Other Payment", "Cash Payments - Summary", "TfRptCBOutDtl", "TfRptCBOut"}};

// Both layouts start with these three hidden columns, which the register group header reads.
std::vector<TableColumn> RegisterColumns() {
  return {TableColumn::Text("jenis", "Cash Book").Hidden(), TableColumn::Text("accname", "Description").Hidden(),
          TableColumn::Text("currency", "Currency").Hidden()};
}

// Both layouts group on the register code jenis: the summary totals both amount columns, and the
// detail passes no totals and no footer.
ReportGroup RegisterGroup(std::vector<std::string> totals, const char* footer) {
  return {.keys = {"jenis"},
          .header = "Cash Book : {jenis}    Description : {accname}    Currency : {currency}",
          .footer = footer,
          .totals = std::move(totals),
          .new_page = false};
}

}  // namespace

const CashVoucherSide& CashVoucherSideOf(CashSide side) { return kSides[side == CashSide::Receipts ? 0 : 1]; }

CashVoucherReportDialog::CashVoucherReportDialog(Connection& db, const AppState& state, NumberFormats formats,
                                                 CashSide side)
    : from(state.period_start),
      to(state.period_end),
      db_(db),
      state_(state),
      formats_(std::move(formats)),
      side_(CashVoucherSideOf(side)) {}

void CashVoucherReportDialog::Check() const {
  // Only daily mode needs both dates, and only daily mode adds the date condition.
  if (daily && (from.IsNull() || to.IsNull())) throw UserError("please enter receipts date !");
  if (daily) CheckDateOrder(from, to);
  CheckCodeOrder(bank_from, bank_to, "the first cash book is above the last one !");
  // Only 0 to 2 index the side's three filter fragments.
  if (filter < 0 || filter > 2) throw UserError("please choose a filter !");
}

std::string CashVoucherReportDialog::Conditions(std::vector<SqlArg>& args) const {
  const std::string first = Trim(bank_from), last = Trim(bank_to);
  // The register range uses the empty-means-unbounded pattern. Its arguments are transtype, first,
  // last, last.
  std::string sql = "k.transtype=? and k.jenis>=? and (?='' or k.jenis<=?) ";
  args.insert(args.end(), {side_.transtype, first, last, last});
  if (daily) {
    sql += "and k.tglbukti between ? and ? ";
    args.insert(args.end(), {from, to});
  }
  // The filter fragment goes last and carries no arguments.
  return sql + side_.conditions[filter];
}

Report CashVoucherReportDialog::BuildReport() {
  Check();
  // All-transaction mode prints the period name instead of the two dates.
  const std::string period = daily ? formats_.FormatDate(from) + " to " + formats_.FormatDate(to) : state_.period_name;
  Report report = CashReportBase(state_, formats_, side_.caption, detail ? side_.caption : side_.summary_heading,
                                 period);
  return detail ? BuildDetail(std::move(report)) : BuildSummary(std::move(report));
}

Report CashVoucherReportDialog::BuildSummary(Report report) {
  report.columns = RegisterColumns();
  for (TableColumn column : {TableColumn::DateColumn("tglbukti", "Date", 58), TableColumn::Text("nobukti", "Reff No.", 80),
                             TableColumn::Text("keterangan", "Description"),
                             TableColumn::Number("custpayment", side_.party_column, 85),
                             TableColumn::Number("otherpayment", side_.other_column, 85)})
    report.columns.push_back(std::move(column));
  // Each voucher's amount lands in custpayment when its type is '2', in otherpayment when it is
  // '4', and in neither for another type, which only the receipts "all" filter admits.
  report.groups = {RegisterGroup({"custpayment", "otherpayment"}, "Total :")};
  std::vector<SqlArg> args;
  const std::string sql =
      "select k.nobukti, k.tglbukti, k.jenis, g.currency, g.accname, k.keterangan, "
      "if(k.type='2',k.jumlah,0) as custpayment, if(k.type='4',k.jumlah,0) as otherpayment "
      "from kasbank k left join glacc g on k.jenis=g.acccode where " +
      Conditions(args) + " order by k.jenis, k.tglbukti, k.nobukti";
  report.AppendRows(db_.Query(sql, args));
  return report;
}

// Under each voucher the documents it settled (their number and party) and then its lines
// (account and name); a voucher with neither is left out.
Report CashVoucherReportDialog::BuildDetail(Report report) {
  report.columns = RegisterColumns();
  for (TableColumn column :
       {TableColumn::DateColumn("tglbukti", "Date").Hidden(), TableColumn::Text("nobukti", "Reff No.").Hidden(),
        TableColumn::Text("keterangan", "Description").Hidden(), TableColumn::Text("acccode", "Account/Invoice", 95),
        TableColumn::Text("accdesc", "Description"), TableColumn::Number("amount", "Invoice", 85),
        TableColumn::Number("amountexp", "Income/Exp.", 85)})
    report.columns.push_back(std::move(column));
  report.groups = {RegisterGroup({}, ""),
                   {.keys = {"nobukti"},
                    .header = "{tglbukti}    Reff No. : {nobukti}    {keterangan}",
                    .footer = "Sub Total :",
                    .totals = {"amount", "amountexp"},
                    .new_page = false}};
  // This column list is repeated in both halves of the union. Its keterangan joins the register
  // name, party_word for type '2' (otherwise other_word) and the voucher text with ';'. Its two
  // placeholders need two arguments per half.
  const std::string voucher =
      "k.jenis, g.accname, g.currency, k.tglbukti, k.nobukti, "
      "concat(ifnull(g.accname,''),';',if(k.type='2',?,?),';',ifnull(k.keterangan,'')) as keterangan, ";
  std::vector<SqlArg> args = {side_.party_word, side_.other_word};
  // The first half lists the settled documents as part 0. It skips empty invoice numbers, and the
  // side's party join supplies c.name.
  std::string sql = "select " + voucher +
                    "0 as part, i.nofaktur as acccode, c.name as accdesc, i.paid as amount, 0 as amountexp "
                    "from invoice i join kasbank k on k.becreff=i.becreff left join glacc g on k.jenis=g.acccode " +
                    side_.party_documents + "where i.nofaktur<>'' and " + Conditions(args);
  // The second half's placeholders take, in order, the two description words, line_sign for the
  // status test, and then the arguments that Conditions appends below.
  args.insert(args.end(), {side_.party_word, side_.other_word, side_.line_sign});
  // With line_sign "DB", a line of 100 whose status is "DB" gives 100, and any other status gives
  // -100.
  sql += " union all select " + voucher +
         "1 as part, a.acccode, ga.accname as accdesc, 0 as amount, if(a.status=?,1,-1)*a.jumlah as amountexp "
         "from avncost a join kasbank k on k.becreff=a.becreff left join glacc g on k.jenis=g.acccode "
         "left join glacc ga on ga.acccode=a.acccode where ifnull(a.acccode,'')<>'' and ";
  // Ordering by part puts each voucher's documents before its income or expense lines within the
  // nobukti group.
  sql += Conditions(args) + " order by jenis, tglbukti, nobukti, part";
  report.AppendRows(db_.Query(sql, args));
  return report;
}

}  // namespace tolvek
