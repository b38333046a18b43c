/*
 * Computes the per-account worksheet and lays it out as a report. ComputeWorksheet sums each
 * account's movements in one query. It then moves the opening balances of income-statement
 * accounts into the current-year earnings account and drops the net earnings account and all-zero
 * rows. WorksheetDialog keeps a period index validated against StatementPeriods. It turns the
 * computed rows into Debit and Credit pairs for four bands, with totals and a profit-and-loss
 * note. Amounts stay debit-positive until Debit and Credit split them.
 */
#include "core/statements/Worksheet.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"
#include "core/ledger/Balances.h"

namespace tolvek {

namespace {

// Per account: opening balance, the net before the range, the net of the range's ordinary
// journals and the net of its adjusting journals.
constexpr const char* kSums =
    "select g.acccode, g.accname, g.acctype, ifnull(g.initbal,0) as initbal, ifnull(a.pre,0) as pre, "
    "ifnull(a.trial,0) as trial, ifnull(a.adjust,0) as adjust "
    "from glacc g left join ("
    "select n.acccode, "
    "sum(if(j.tgljurnal<?, ifnull(n.amtdb,0)-ifnull(n.amtcr,0), 0)) as pre, "
    "sum(if(j.tgljurnal>=? and left(j.nojurnal,3)<>'ADJ', ifnull(n.amtdb,0)-ifnull(n.amtcr,0), 0)) as trial, "
    "sum(if(j.tgljurnal>=? and left(j.nojurnal,3)='ADJ', ifnull(n.amtdb,0)-ifnull(n.amtcr,0), 0)) as adjust "
    "from gltrn n join gljrl j on j.becreff=n.becreff where j.tgljurnal<=? group by n.acccode"
    ") a on a.acccode=g.acccode order by g.acccode";

// The two account codes read from glsetup: lrthn receives the pooled income-statement opening
// balances, and rows matching lracc are left out.
struct EarningsSetup {
  std::string lrthn, lracc;
};

EarningsSetup ReadSetup(Connection& db) {
  Result r = db.Query("select lrthn, lracc from glsetup limit 1");
  // Without a glsetup row both codes are empty.
  if (r.Empty()) return {};
  return {r.First().Text("lrthn"), r.First().Text("lracc")};
}

// A debit-positive amount goes to one column only: 250 shows as debit 250, -250 as credit 250, and
// zero shows in neither.
Decimal Debit(const Decimal& v) { return v.Sign() > 0 ? v : Decimal(); }
Decimal Credit(const Decimal& v) { return v.Sign() < 0 ? v.Abs() : Decimal(); }

}  // namespace

std::vector<WorksheetRow> ComputeWorksheet(Connection& db, const DateRange& range) {
  if (range.start.IsNull() || range.end.IsNull()) throw UserError("please select the period !");
  if (range.end < range.start) throw UserError("the end date is before the start date !");
  const EarningsSetup setup = ReadSetup(db);
  std::vector<WorksheetRow> all;
  // The start date is passed three times, for the pre, trial and adjust sums, then the end date as
  // the upper bound. Movements before the start join the opening balance.
  for (Row row : db.Query(kSums, {range.start, range.start, range.start, range.end}))
    all.push_back({row.Text("acccode"), row.Text("accname"), row.Text("acctype"),
                   row.Dec("initbal") + row.Dec("pre"), row.Dec("trial"), row.Dec("adjust")});
  Decimal earlier;
  // Income-statement accounts start the range at zero, and their carried balances are pooled:
  // openings of 300 and -1000 give -700.
  for (WorksheetRow& r : all) {
    if (!r.IncomeStatement()) continue;
    earlier += r.initbal;
    r.initbal = Decimal();
  }
  // A zero pool needs no earnings account.
  bool placed = earlier.IsZero();
  for (WorksheetRow& r : all) {
    // Every row that matches lrthn receives the pool.
    if (!setup.lrthn.empty() && SameAccount(r.acccode, setup.lrthn)) {
      r.initbal += earlier;
      placed = true;
    }
  }
  // A nonzero pool with no matching earnings account is refused rather than dropped.
  if (!placed)
    throw UserError("the current year earnings account is not set or not found, please check the default accounts !");
  std::vector<WorksheetRow> rows;
  for (WorksheetRow& r : all) {
    if (!setup.lracc.empty() && SameAccount(r.acccode, setup.lracc)) continue;
    // Accounts with no balance and no movement are not printed.
    if (r.initbal.IsZero() && r.trial.IsZero() && r.adjust.IsZero()) continue;
    rows.push_back(std::move(r));
  }
  return rows;
}

WorksheetDialog::WorksheetDialog(Connection& db, const AppState& state, NumberFormats formats)
    : db_(db), state_(state), formats_(std::move(formats)), periods_(db, state) {}

void WorksheetDialog::SetPeriodIndex(int index) {
  // Range throws for an index outside the list before period_index_ changes, so the stored index
  // always names a listed period.
  periods_.Range(index);  // refuses an index outside the list
  period_index_ = index;
}

Report WorksheetDialog::BuildReport() {
  const DateRange& range = periods_.Range(period_index_);
  Report report;
  report.title = kCaption;
  report.company = state_.company_name;
  report.heading = kCaption;
  report.period_line = periods_.Items()[static_cast<size_t>(period_index_)];
  report.footer_text = PrintedAtLine(state_, formats_);
  report.formats = formats_;
  report.orientation = PageOrientation::Landscape;
  // Each band gets a Debit and a Credit column named by prefix, such as tbdb and tbcr; the summary
  // totals refer to these names.
  const auto pair = [](const char* name, const char* band) {
    return std::vector<TableColumn>{TableColumn::Number(std::string(name) + "db", "Debit", 70).InBand(band),
                                    TableColumn::Number(std::string(name) + "cr", "Credit", 70).InBand(band)};
  };
  report.columns = {TableColumn::Text("acccode", "Acc No.", 55), TableColumn::Text("accname", "Account Name")};
  for (const auto& [name, band] : {std::pair{"tb", "TRIAL BALANCE"}, {"adj", "ADJUSTMENT"},
                                   {"pl", "PROFIT & LOSS"}, {"bs", "BALANCE SHEET"}})
    for (TableColumn& c : pair(name, band)) report.columns.push_back(std::move(c));
  Decimal pl_result;
  for (const WorksheetRow& r : ComputeWorksheet(db_, range)) {
    const Decimal tb = r.TrialBalance(), final_value = r.Final();
    // The combined trial and adjustment balance lands in exactly one of the two final bands,
    // chosen by account type.
    const Decimal pl = r.IncomeStatement() ? final_value : Decimal();
    const Decimal bs = r.IncomeStatement() ? Decimal() : final_value;
    // pl_result is debit-positive: income of -5000 and expenses of 3000 give -2000, which the note
    // prints negated as 2000.
    pl_result += pl;
    report.AddRow({r.acccode, r.accname, Debit(tb), Credit(tb), Debit(r.adjust), Credit(r.adjust), Debit(pl),
                   Credit(pl), Debit(bs), Credit(bs)});
  }
  report.summary = {"Total", {"tbdb", "tbcr", "adjdb", "adjcr", "pldb", "plcr", "bsdb", "bscr"}};
  // A profit is a credit balance of the income-statement accounts.
  report.notes.push_back("PROFIT AND LOSS : " + formats_.FormatAmount(-pl_result));
  return report;
}

}  // namespace tolvek
