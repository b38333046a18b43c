/*
 * Builds the deposited cheques report from the dialog's fields. BuildReport checks the chosen date
 * pair, builds the common report shell and then hands it to BuildOneKind or BuildBothKinds. Both
 * of those pick the giroin or giroout select and append Condition, which adds the two range dates
 * to a fresh argument list and keeps only status 'C' rows ordered by cheque number. One kind sums
 * nilaigiro per currency and appends those totals at the end. Both kinds put received amounts
 * under debit and issued amounts under credit, and leave the sums to a currency group.
 */
#include "core/cashreports/DepositedCheques.h"

#include "core/base/Errors.h"
#include "core/cashreports/CashReportSupport.h"

namespace tolvek {

namespace {

constexpr const char* kReceived =
    "select nogiro, jatuhtmp, bankid, currency, nilaigiro, tglcair, keterangan, custid, pemilik as source, "
    "ischeque from giroin ";
// The issued select renames bankgiro, suppid's party column and a constant 0 to the received
// select's names (bankid, source, ischeque), so Number and the row builders read either result
// with the same column names.
constexpr const char* kIssued =
    "select nogiro, jatuhtmp, bankgiro as bankid, currency, nilaigiro, tglcair, keterangan, suppid, kepada as source, "
    "0 as ischeque from giroout ";

// The cheque number as listed: received cheques carry "c " or "g ".
std::string Number(Row& r, bool received) {
  if (!received) return r.Text("nogiro");
  // Any ischeque other than 1, including 0 or null, gives the "g " prefix.
  return (r.Int("ischeque") == 1 ? "c " : "g ") + r.Text("nogiro");
}

}  // namespace

DepositedChequesDialog::DepositedChequesDialog(Connection& db, const AppState& state, NumberFormats formats)
    : db_(db), state_(state), formats_(std::move(formats)) {}

std::string DepositedChequesDialog::Condition(std::vector<SqlArg>& args) const {
  // Exactly two args are appended, in placeholder order, so callers pass a fresh vector per query.
  // The text starts with "where" and ends with "order by", so it must directly follow the select
  // and nothing can be appended after it.
  if (by_processing_date) {
    args.insert(args.end(), {cair_from, cair_to});
    return "where tglcair between ? and ? and status='C' order by nogiro";
  }
  args.insert(args.end(), {due_from, due_to});
  return "where jatuhtmp between ? and ? and status='C' order by nogiro";
}

Report DepositedChequesDialog::BuildReport() {
  // Only the pair picked by by_processing_date is checked and used; the other pair is ignored.
  const Date& from = by_processing_date ? cair_from : due_from;
  const Date& to = by_processing_date ? cair_to : due_to;
  if (from.IsNull() || to.IsNull())
    throw UserError(by_processing_date ? "please enter bank processing date !" : "please enter cheque due-date !");
  CheckDateOrder(from, to);
  // The subtitle is the two formatted dates, as in "<from> to <to>".
  Report report = CashReportBase(state_, formats_, kCaption, "", formats_.FormatDate(from) + " to " +
                                                                     formats_.FormatDate(to));
  // Received and Issued both go to BuildOneKind; the flag is true only for Received.
  if (print_by == DepositedChoice::All) return BuildBothKinds(std::move(report));
  return BuildOneKind(std::move(report), print_by == DepositedChoice::Received);
}

Report DepositedChequesDialog::BuildOneKind(Report report, bool received) {
  report.heading = received ? "deposit receipt cheque" : "drawn of issued cheque";
  // The nine row values below follow this column order. The hidden band column is left empty in
  // every row and is named to AppendCurrencyTotals.
  report.columns = {TableColumn::Text("band", "Band").Hidden(), TableColumn::Text("bankid", "Bank", 70),
                    TableColumn::Text("source", received ? "receive from" : "pay to", 100),
                    TableColumn::Text("keterangan", "Description"), TableColumn::Number("jumlah", "Amount", 90),
                    TableColumn::Text("nogiro", "Cheque No.", 80), TableColumn::DateColumn("jatuhtmp", "DueDate", 60),
                    TableColumn::DateColumn("tglcair", "Drawn Date", 60), TableColumn::Text("currency", "Curr", 35)};
  std::vector<SqlArg> args;
  const std::string sql = std::string(received ? kReceived : kIssued) + Condition(args);
  CurrencyTotals totals;
  for (Row r : db_.Query(sql, args)) {
    report.AddRow({"", r.Text("bankid"), r.Text("source"), r.Text("keterangan"), r.Dec("nilaigiro"),
                   Number(r, received), r.DateValue("jatuhtmp"), r.DateValue("tglcair"), r.Text("currency")});
    totals.Add(r.Text("currency"), r.Dec("nilaigiro"));
  }
  // The totals rows put their label in keterangan and the summed amount in jumlah, one line per
  // currency collected above.
  AppendCurrencyTotals(report, totals, "jumlah total giro yang cair ", "keterangan", "jumlah", "band", {}, {});
  return report;
}

Report DepositedChequesDialog::BuildBothKinds(Report report) {
  report.heading = "Drawn/Deposit Cheque Report";
  report.orientation = PageOrientation::Landscape;
  report.columns = {TableColumn::Text("currency", "Curr").Hidden(), TableColumn::Text("bankid", "Bank", 70),
                    TableColumn::Text("source", "Reference", 100), TableColumn::Text("keterangan", "Description"),
                    TableColumn::Number("debet", "Debit", 90), TableColumn::Number("kredit", "Credit", 90),
                    TableColumn::Text("nogiro", "Cheque No.", 80), TableColumn::DateColumn("jatuhtmp", "DueDate", 60),
                    TableColumn::DateColumn("tglcair", "Process Date", 60)};
  // The hidden currency column is the group key; each group shows debet and kredit sums in its
  // footer and does not start a new page.
  report.groups = {{.keys = {"currency"},
                    .header = "Currency : {currency}",
                    .footer = "total in {currency}",
                    .totals = {"debet", "kredit"},
                    .new_page = false}};
  // Received rows are added before issued ones, each query with its own argument list because
  // Condition appends to it.
  for (bool received : {true, false}) {
    std::vector<SqlArg> args;
    const std::string sql = std::string(received ? kReceived : kIssued) + Condition(args);
    for (Row r : db_.Query(sql, args)) {
      const Decimal amount = r.Dec("nilaigiro");
      // Only one of debet and kredit gets the amount; the other gets a default Decimal.
      report.AddRow({r.Text("currency"), r.Text("bankid"), r.Text("source"), r.Text("keterangan"),
                     received ? amount : Decimal(), received ? Decimal() : amount, Number(r, received),
                     r.DateValue("jatuhtmp"), r.DateValue("tglcair")});
    }
  }
  return report;
}

}  // namespace tolvek
