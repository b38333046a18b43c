/*
 * Lists received or issued cheques, filtered by number, party, bank, dates and status types. The
 * query comes from the side table chosen at construction, and its rows are read into ChequeRow
 * with a status letter. They are then stable-sorted in memory by the chosen key and written out.
 * Whenever the letter changes from one row to the next, a run ends and per-currency totals for
 * that run are appended. The only group is on the hidden letter column, so a letter that comes
 * back after another one starts a new run. BuildReport calls Check before Query builds the SQL.
 */
#include "core/cashreports/ChequeReport.h"

#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cashreports/CashReportSupport.h"

namespace tolvek {

namespace {

// Received cheques use both the number range and the deposit-date range. Their extra columns are
// read as pending and ischeque, and their three types are OR'ed together when not all types are
// chosen.
const ChequeSide kReceived{
    ChequeKind::Received, "TfPrGrTerima", "Received Cheques", "giroin", "pemilik", "bankid",
    "pending, ischeque", true, true,
    {{"Outstanding Cheque", "(status='N' and (bankid='' or (bankid is null)))"},
     {"Deposit Cheque", "(status='C')"},
     {"Canceled Cheque", "(status='T')"}},
    {{"Cheques No.", "TfRptGiroInNoGiro", "Recipt Cheque Report - By Cheque No.", ChequeKey::Number, "grand total "},
     {"Cheques Owner", "TfRptGiroInCust", "Receipt Cheque Report - By Cheque Owner", ChequeKey::Party, "grand total"},
     {"Received Date", "TfRptGiroInTerima", "Reciept Cheque Report - By Receive Date", ChequeKey::Date,
      "grand total "},
     {"Due-Date", "TfRptGiroInJatuh", "Receipt Cheque Report - By DueDate", ChequeKey::Due, "grand total "},
     {"Deposit Date", "TfRptGiroInBank", "Receipt Cheque Report", ChequeKey::Bank, "grand total"}},
    "Receive Date", "Receive From", "Deposit To"};

// Issued cheques have neither range, and their extra columns are constant zeros so that the row
// reader stays the same for both kinds.
const ChequeSide kIssued{
    ChequeKind::Issued, "TfPrGrTerbit", "Issued Cheques", "giroout", "kepada", "bankgiro",
    "0 as pending, 0 as ischeque", false, false,
    {{"Outstanding Cheque", "(status='N')"}, {"Deposit Cheque", "(status='C')"}},
    {{"Drawee Bank", "TfRptGiroOutBank", "Issued Date Report - By Drawee Bank", ChequeKey::Bank, "grand total "},
     {"Pay To", "TfRptGiroOutSupp", "Issued Cheque Report - by Payee", ChequeKey::Party, "jumlah total "},
     {"Issued Date", "TfRptGiroOutTerbit", "Issued Cheque Report - By Issued Date", ChequeKey::Date, "grand total "},
     {"Due-Date", "TfRptGiroOutJatuh", "Issued Cheque Report - By DueDate", ChequeKey::Due, "grand total "}},
    "Issued Date", "Payee", "Bank"};

// A text range: rows with no value pass only while the start is empty.
std::string TextCondition(const std::string& column, const TextRange& range, std::vector<SqlArg>& args) {
  // The arguments are a flag, the start, then the end twice. With an empty start the flag is 0:
  // null rows pass and the column needs only >= ''. With start "B" the flag is 1: null rows are
  // dropped and the column must be >= 'B'.
  const std::string first = Trim(range.from), last = Trim(range.to);
  args.insert(args.end(), {first.empty() ? 0 : 1, first, last, last});
  return "(((" + column + " is null) and (?=0)) or (" + column + ">=? and (?='' or " + column + "<=?))) and ";
}

std::string DateCondition(const char* column, const Date& from, const Date& to, std::vector<SqlArg>& args) {
  // An empty bound becomes 2000-01-01 or 2099-01-01, so between always gets two values; rows dated
  // outside those limits drop out even when a bound is left open.
  args.insert(args.end(), {from.IsNull() ? Date(2000, 1, 1) : from, to.IsNull() ? Date(2099, 1, 1) : to});
  return std::string("(") + column + " between ? and ?) ";
}

struct ChequeRow {
  std::string number, party, bank, keterangan, currency, letter;
  Date date, due;
  Decimal amount;
};

// Three-way comparison: text keys ignore case, and date keys use Date's ordering.
int Compare(const ChequeRow& a, const ChequeRow& b, ChequeKey key) {
  auto text = [](const std::string& x, const std::string& y) {
    const std::string u = ToUpper(x), v = ToUpper(y);
    return u < v ? -1 : (v < u ? 1 : 0);
  };
  auto date = [](const Date& x, const Date& y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (key) {
    case ChequeKey::Number: return text(a.number, b.number);
    case ChequeKey::Party: return text(a.party, b.party);
    case ChequeKey::Date: return date(a.date, b.date);
    case ChequeKey::Due: return date(a.due, b.due);
    case ChequeKey::Bank: return text(a.bank, b.bank);
  }
  return 0;
}

}  // namespace

const ChequeSide& ChequeSideOf(ChequeKind kind) { return kind == ChequeKind::Received ? kReceived : kIssued; }

std::string ChequeLetter(ChequeKind kind, const std::string& status, const std::string& bank, bool pending) {
  // For issued cheques, status N gives A, C gives B, and every other status gives an empty letter.
  if (kind == ChequeKind::Issued) return status == "N" ? "A" : (status == "C" ? "B" : "");
  std::string letter;
  // Later assignments win: pending overrides everything with E. For example, status N with bank
  // "X1" and no pending gives D, while status N with no bank gives A.
  if (status == "N" && bank.empty()) letter = "A";
  if (status == "C") letter = "B";
  if (status == "T") letter = "C";
  if (status == "N" && !bank.empty()) letter = "D";
  if (pending) letter = "E";
  return letter;
}

// For received cheques, letters D and E and the empty letter get an empty heading. For issued
// cheques, every letter other than A, including the empty one, reads "Drawn Cheque".
std::string ChequeRunHeading(ChequeKind kind, const std::string& letter, ChequeKey key) {
  if (kind == ChequeKind::Issued) {
    if (letter == "A") return key == ChequeKey::Due ? "Outstanding" : "Outstanding Cheque";
    return "Drawn Cheque";
  }
  if (letter == "A") return "Outstanding Cheque";
  if (letter == "B") return "Deposit Cheque";
  if (letter == "C") return "Canceled Cheque";
  return "";
}

ChequeReportDialog::ChequeReportDialog(Connection& db, const AppState& state, NumberFormats formats, ChequeKind kind)
    : db_(db), state_(state), formats_(std::move(formats)), side_(ChequeSideOf(kind)) {
  // One flag per type of the side, all on at first.
  types.assign(side_.types.size(), true);
}

void ChequeReportDialog::Check() const {
  // With all_types off, at least one flag must be set, because only the set flags make up the
  // status condition.
  if (!all_types && std::find(types.begin(), types.end(), true) == types.end())
    throw UserError("please choose at least one type of cheque !");
  // sort must index the side's sort table; BuildReport reads it without another bound check.
  if (sort < 0 || sort >= static_cast<int>(side_.sorts.size())) throw UserError("please choose the print order !");
  CheckDateOrder(date_from, date_to);
  CheckDateOrder(due_from, due_to);
  CheckDateOrder(deposit_from, deposit_to);
  CheckCodeOrder(number.from, number.to, "the first cheque number is above the last one !");
  CheckCodeOrder(party.from, party.to, "the first party is above the last one !");
  CheckCodeOrder(bank.from, bank.to, "the first bank is above the last one !");
}

std::string ChequeReportDialog::Query(std::vector<SqlArg>& args) const {
  const std::string table = side_.table, party_col = side_.party_column, bank_col = side_.bank_column;
  std::string sql = "select nogiro, tglgiro, jatuhtmp, " + party_col + " as party, " + bank_col +
                    " as bankid, keterangan, currency, status, nilaigiro, " + side_.extra + " from " + table +
                    " where ";
  if (side_.number_range) {
    const std::string first = Trim(number.from), last = Trim(number.to);
    sql += "(nogiro>=? and (?='' or nogiro<=?)) and ";
    args.insert(args.end(), {first, last, last});
  }
  sql += TextCondition(party_col, party, args);
  sql += TextCondition(bank_col, bank, args);
  // The conditions are written in the same order their arguments are pushed: number, party, bank,
  // due date, cheque date, deposit date.
  sql += DateCondition("jatuhtmp", due_from, due_to, args) + "and ";
  sql += DateCondition("tglgiro", date_from, date_to, args);
  if (side_.deposit_range) {
    // The flag comes before the two deposit dates because its placeholder comes first in the text.
    // Rows without a deposit date pass only while deposit_from is empty.
    args.push_back(deposit_from.IsNull() ? 0 : 1);
    sql += "and (((tglsetor is null) and (?=0)) or " + DateCondition("tglsetor", deposit_from, deposit_to, args) + ") ";
  }
  if (!all_types) {
    std::string group;
    for (size_t i = 0; i < side_.types.size(); ++i)
      if (i < types.size() && types[i]) group += std::string(group.empty() ? "" : " or ") + side_.types[i].condition;
    sql += "and (" + group + ") ";
  }
  // The SQL order sets the tie order: the stable sort below keeps cheque-number order among rows
  // with equal keys.
  return sql + "order by nogiro";
}

Report ChequeReportDialog::BuildReport() {
  Check();
  const ChequeSort& order = side_.sorts[static_cast<size_t>(sort)];
  std::vector<SqlArg> args;
  std::vector<ChequeRow> rows;
  for (Row r : db_.Query(Query(args), args)) {
    ChequeRow row{r.Text("nogiro"), r.Text("party"), r.Text("bankid"), r.Text("keterangan"), r.Text("currency"),
                  ChequeLetter(side_.kind, r.Text("status"), r.Text("bankid"), r.Int("pending") == 1),
                  r.DateValue("tglgiro"), r.DateValue("jatuhtmp"), r.Dec("nilaigiro")};
    // The prefix is added before sorting, so under the number key every "c " cheque sorts before
    // every "g " one.
    if (side_.kind == ChequeKind::Received) row.number = (r.Int("ischeque") == 1 ? "c " : "g ") + row.number;
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const ChequeRow& a, const ChequeRow& b) { return Compare(a, b, order.key) < 0; });

  Report report = CashReportBase(state_, formats_, side_.caption, order.heading, state_.period_name);
  report.orientation = PageOrientation::Landscape;
  report.columns = {TableColumn::Text("jenis", "Type").Hidden(), TableColumn::Text("heading", "Heading").Hidden(),
                    TableColumn::Text("band", "Band").Hidden(), TableColumn::Text("nogiro", "Cheque No.", 95),
                    TableColumn::DateColumn("tglgiro", side_.date_caption, 60),
                    TableColumn::DateColumn("jatuhtmp", "DueDate", 60),
                    TableColumn::Text("party", side_.party_caption, 110), TableColumn::Text("currency", "Curr", 35),
                    TableColumn::Number("nilaigiro",
                                        side_.kind == ChequeKind::Received && order.key != ChequeKey::Party
                                            ? "Cheque Amount"
                                            : "Amount",
                                        90),
                    TableColumn::Text("bankid", side_.bank_caption, 80), TableColumn::Text("keterangan", "Description")};
  report.groups = {{.keys = {"jenis"}, .header = "{heading}", .footer = "", .totals = {}, .new_page = false}};
  CurrencyTotals totals;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChequeRow& r = rows[i];
    const std::string heading = ChequeRunHeading(side_.kind, r.letter, order.key);
    // The band stays empty on cheque rows; AppendCurrencyTotals writes "total" there on its rows.
    report.AddRow({r.letter, heading, "", r.number, r.date, r.due, r.party, r.currency, r.amount, r.bank,
                   r.keterangan});
    totals.Add(r.currency, r.amount);
    // A run ends at the last row or when the next letter differs. Letters A, A, B, A give three
    // runs with totals after the second row, the third and the fourth.
    if (i + 1 == rows.size() || rows[i + 1].letter != r.letter) {
      // The just-added row is the model, so the total rows copy its letter and heading and stay in
      // the group they close. The label plus currency goes in the number column.
      AppendCurrencyTotals(report, totals, order.total_label, "nogiro", "nilaigiro", "band", report.rows.back(),
                           {"jenis", "heading"});
      totals.Clear();
    }
  }
  return report;
}

}  // namespace tolvek
