#include "core/statements/GeneralLedger.h"

#include <map>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"

namespace tolvek {

namespace {

// Every detail account of the range with its opening balance at the first date: balance-sheet
// accounts add the net of their lines dated before it, income-statement accounts open at zero.
constexpr const char* kAccounts =
    "select g.acccode, g.accname, g.accdb, "
    "if(left(g.acctype,1)='B', ifnull(g.initbal,0)+ifnull(p.pre,0), 0) as opening "
    "from glacc g left join ("
    "select n.acccode, sum(ifnull(n.amtdb,0)-ifnull(n.amtcr,0)) as pre from gltrn n "
    "join gljrl j on j.becreff=n.becreff where j.tgljurnal<? and n.acccode>=? and (?='' or n.acccode<=?) "
    "group by n.acccode) p on p.acccode=g.acccode "
    "where g.isgeneral=0 and g.acccode>=? and (?='' or g.acccode<=?) order by g.acccode";

// The lines of one account within the range, in print order: date, debits before credits on
// one day (credit - debit ascending), journal number. One account at a time keeps the sort
// small enough for the server to do in memory, and only one account's lines are held here.
constexpr const char* kLines =
    "select j.tgljurnal, j.nojurnal, cast(n.uraian as char(255)) as uraian, ifnull(n.amtdb,0) as amtdb, "
    "ifnull(n.amtcr,0) as amtcr "
    "from gltrn n join gljrl j on j.becreff=n.becreff "
    "where n.acccode=? and j.tgljurnal between ? and ? "
    "order by j.tgljurnal, ifnull(n.amtcr,0)-ifnull(n.amtdb,0), j.nojurnal, n.becreff, n.nourut";

void CheckRange(const LedgerRange& range) {
  if (range.from.IsNull() || range.to.IsNull()) throw UserError("please enter journal date !");
  if (range.to < range.from) throw UserError("the end date is before the start date !");
  const std::string to = ToUpper(Trim(range.to_account));
  if (!to.empty() && ToUpper(Trim(range.from_account)) > to)
    throw UserError("the first account is above the last account !");
}

}  // namespace

Decimal LedgerShown(const LedgerAccount& account, const Decimal& balance) {
  return account.debit_normal ? balance : -balance;
}

void ReadGeneralLedger(Connection& db, const LedgerRange& range, LedgerSink& sink) {
  CheckRange(range);
  const std::string from = Trim(range.from_account), to = Trim(range.to_account);
  Result accounts = db.Query(kAccounts, {range.from, from, to, to, from, to, to});
  for (Row a : accounts) {
    LedgerAccount account{a.Text("acccode"), a.Text("accname"), a.Int("accdb") == 1, a.Dec("opening")};
    Result lines = db.Query(kLines, {account.acccode, range.from, range.to});
    if (lines.Empty() && account.opening.IsZero()) continue;
    sink.Account(account);
    for (Row l : lines)
      sink.Line(account, {l.DateValue("tgljurnal"), l.Text("nojurnal"), l.Text("uraian"), l.Dec("amtdb"),
                          l.Dec("amtcr")});
  }
}

GeneralLedgerDialog::GeneralLedgerDialog(Connection& db, const AppState& state, NumberFormats formats)
    : db_(db), state_(state), formats_(std::move(formats)) {
  range.from = state.period_start;
  range.to = state.period_end;
}

namespace {

// Rows of the report: per account an "INIT BAL." row, then its lines with the running balance.
class LedgerReportSink : public LedgerSink {
 public:
  explicit LedgerReportSink(Report& report) : report_(report) {}
  void Account(const LedgerAccount& account) override {
    balance_ = account.opening;
    report_.AddRow({account.acccode, account.accname, Date(), "", "INIT BAL.", CellValue(), CellValue(),
                    LedgerShown(account, balance_)});
  }
  void Line(const LedgerAccount& account, const LedgerLine& line) override {
    balance_ += line.debit - line.credit;
    report_.AddRow({account.acccode, account.accname, line.date, line.nojurnal, line.uraian, line.debit,
                    line.credit, LedgerShown(account, balance_)});
  }

 private:
  Report& report_;
  Decimal balance_;
};

}  // namespace

Report GeneralLedgerDialog::BuildReport() {
  Report report;
  report.title = kCaption;
  report.company = state_.company_name;
  report.heading = kCaption;
  report.period_line = formats_.FormatDate(range.from) + " to " + formats_.FormatDate(range.to);
  report.footer_text = PrintedAtLine(state_, formats_);
  report.formats = formats_;
  report.columns = {TableColumn::Text("acccode", "Acc No.").Hidden(),
                    TableColumn::Text("accname", "Account Name").Hidden(),
                    TableColumn::DateColumn("tgljurnal", "DATE", 58),
                    TableColumn::Text("nojurnal", "JOURNAL", 75),
                    TableColumn::Text("uraian", "DESCRIPTION"),
                    TableColumn::Number("debit", "DEBIT", 80),
                    TableColumn::Number("credit", "CREDIT", 80),
                    TableColumn::Number("endbal", "END BAL.", 85)};
  report.groups = {{.keys = {"acccode"},
                    .header = "{acccode}  {accname}",
                    .footer = "Total {acccode}",
                    .totals = {"debit", "credit"},
                    .new_page = one_account_per_page}};
  LedgerReportSink sink(report);
  ReadGeneralLedger(db_, range, sink);
  return report;
}

}  // namespace tolvek
