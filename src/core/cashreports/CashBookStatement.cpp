/*
 * Builds the cash book statement from two queries: one reads each register of the code range with
 * its balance at the start date, and the other reads the journal lines of those registers in print
 * order. The lines are put in buckets by register code. The registers are then walked in code
 * order, each getting an opening row and one row per line with the running balance. The balance is
 * kept as debit minus credit and printed with its sign flipped for registers that are not
 * debit-normal. CheckPrint is a separate precondition, and BuildReport does not call it.
 */
#include "core/cashreports/CashBookStatement.h"

#include <map>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cashreports/CashReportSupport.h"

namespace tolvek {

namespace {

// Register filter on the account table aliased "a". It takes three arguments: the first code, then
// the last code twice, so that an empty last code makes ?='' true and drops the upper bound.
constexpr const char* kRegisterCondition =
    "(a.subtipeacc=10 or a.subtipeacc=20) and a.isgeneral=0 and a.acccode>=? and (?='' or a.acccode<=?) ";

// Every register of the range with its opening balance in its own currency at the range
// start: the opening balance plus the real values of its lines dated before it.
constexpr const char* kRegisters =
    "select a.acccode, a.accname, a.accdb, a.currency, "
    "ifnull(a.initrealvalue,0)+ifnull(p.postdb,0)-ifnull(p.postcr,0) as initbal "
    "from glacc a left join ("
    "select n.acccode, sum(n.dbrealvalue) as postdb, sum(n.crrealvalue) as postcr "
    "from gltrn n join gljrl j on n.becreff=j.becreff where j.tgljurnal<? group by n.acccode) p "
    "on p.acccode=a.acccode where ";

// The lines of the registers in print order: register, date, debits before credits on one
// day (largest debit first, then the smallest credit), journal number.
constexpr const char* kLines =
    "select n.acccode, j.nojurnal, j.tgljurnal, n.dbrealvalue as amtdb, n.crrealvalue as amtcr, "
    "cast(n.uraian as char(255)) as uraian "
    "from gltrn n join gljrl j on n.becreff=j.becreff join glacc a on a.acccode=n.acccode where ";

// One register as read by the first query; opening is its balance at the range start, as debit
// minus credit.
struct Register {
  std::string accname, currency;
  // Set from accdb == 1; any other value makes the printed balances change sign.
  bool debit_normal = true;
  Decimal opening;
};

}  // namespace

CashBookStatementDialog::CashBookStatementDialog(Connection& db, const AppState& state, NumberFormats formats)
    : from(state.period_start), to(state.period_end), db_(db), state_(state), formats_(std::move(formats)) {}

void CashBookStatementDialog::CheckPrint() const {
  if (Trim(bank_from).empty()) throw UserError("please enter cash/bank book id !");
}

Report CashBookStatementDialog::BuildReport() {
  // Only daily mode needs both dates, but the period line below still prints from and to in either
  // mode.
  if (daily && (from.IsNull() || to.IsNull())) throw UserError("please enter cash transaction date !");
  if (daily) CheckDateOrder(from, to);
  CheckCodeOrder(bank_from, bank_to, "the first cash/bank book is above the last one !");
  const std::string first = Trim(bank_from), last = Trim(bank_to);
  const std::string period = formats_.FormatDate(from) + " to " + formats_.FormatDate(to);
  Report report = CashReportBase(state_, formats_, kCaption, "Cash Book History", period);
  report.columns = {TableColumn::Text("acccode", "Cash Book").Hidden(),
                    TableColumn::Text("accname", "Description").Hidden(),
                    TableColumn::Text("currency", "Currency").Hidden(),
                    TableColumn::DateColumn("tgljurnal", "DATE", 58),
                    TableColumn::Text("nojurnal", "REFF. NO.", 75),
                    TableColumn::Text("uraian", "DESCRIPTION"),
                    TableColumn::Number("amtdb", "DEBIT", 80),
                    TableColumn::Number("amtcr", "CREDIT", 80),
                    TableColumn::Number("endbal", "END BAL.", 85)};
  report.groups = {{.keys = {"acccode"},
                    .header = "Cash Book : {acccode}    Description : {accname}    Currency : {currency}",
                    .footer = "",
                    .totals = {"amtdb", "amtcr"},
                    .new_page = false}};
  // "All Transaction" opens with the registers' own opening balances: nothing is before it.
  const Date start = daily ? from : Date(1900, 1, 1);
  // A vector keeps the query's code order, which drives the print order. The arguments fill the
  // subquery's date placeholder first and then the three register-condition placeholders, matching
  // their order in the text.
  std::vector<std::pair<std::string, Register>> registers;
  for (Row r : db_.Query(std::string(kRegisters) + kRegisterCondition + "order by a.acccode",
                         {start, first, last, last}))
    registers.emplace_back(r.Text("acccode"),
                           Register{r.Text("accname"), r.Text("currency"), r.Int("accdb") == 1, r.Dec("initbal")});
  // The arguments follow the placeholder order: the register condition's three, then the two dates
  // in daily mode.
  std::string sql = std::string(kLines) + kRegisterCondition;
  std::vector<SqlArg> args = {first, last, last};
  if (daily) {
    sql += "and j.tgljurnal between ? and ? ";
    args.insert(args.end(), {from, to});
  }
  // crrealvalue-dbrealvalue puts debits, which are negative here, before credits. For example, a
  // debit of 500 gives -500, a debit of 100 gives -100 and a credit of 50 gives 50, so the lines
  // print in that order. Journal number, becreff and nourut then break ties.
  sql += "order by n.acccode, j.tgljurnal, n.crrealvalue-n.dbrealvalue, j.nojurnal, n.becreff, n.nourut";
  // Each entry holds date, journal number, trimmed description, debit and credit; the loop below
  // reads them by index 0 to 4.
  std::map<std::string, std::vector<std::vector<CellValue>>> lines;
  for (Row l : db_.Query(sql, args))
    lines[l.Text("acccode")].push_back({l.DateValue("tgljurnal"), l.Text("nojurnal"), Trim(l.Text("uraian")),
                                        l.Dec("amtdb"), l.Dec("amtcr")});
  for (const auto& [code, reg] : registers) {
    auto found = lines.find(code);
    // A register with no lines and a zero opening is skipped. One with lines prints even when its
    // opening is zero.
    if (found == lines.end() && reg.opening.IsZero()) continue;
    // For a credit-normal register with opening -1000, the opening row prints 1000. A later credit
    // line of 200 makes the balance -1200, which prints 1200.
    const Decimal sign = Decimal::FromInt(reg.debit_normal ? 1 : -1);
    Decimal balance = reg.opening;
    // Date, debit and credit stay empty on the opening row, so the group's amtdb and amtcr totals
    // sum only the journal lines.
    report.AddRow({code, reg.accname, reg.currency, CellValue(), "", "Opening Balance", CellValue(), CellValue(),
                   balance * sign});
    if (found == lines.end()) continue;
    for (const auto& line : found->second) {
      balance += line[3].Number() - line[4].Number();
      report.AddRow({code, reg.accname, reg.currency, line[0], line[1], line[2], line[3], line[4], balance * sign});
    }
  }
  return report;
}

}  // namespace tolvek
