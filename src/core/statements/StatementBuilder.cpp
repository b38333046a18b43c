/*
 * Turns the chart of accounts and one or two columns of figures into the printed lines of the
 * profit and loss and of the balance sheet. `LineWriter` numbers and stores the lines, and each
 * section goes through `BuildSection`. That function walks the accounts in code order, writes
 * header, detail, sub-total and total lines, and returns the section's sum. The two Build
 * functions chain those sums into gross profit, net profit and the side totals. Percentage columns
 * are filled last, over line ranges remembered before the sections were written.
 */
#include "core/statements/StatementBuilder.h"

#include <algorithm>

namespace tolvek {

namespace {

// The multiplier that turns a ratio into a percentage in `Percent`.
const Decimal kHundred = Decimal::FromInt(100);

// One figure per column.
struct Pair {
  Decimal cur, cmp;
  bool NonZero() const { return !cur.IsZero() || !cmp.IsZero(); }
  Pair& operator+=(const Pair& o) {
    cur += o.cur;
    cmp += o.cmp;
    return *this;
  }
  Pair operator-(const Pair& o) const { return {cur - o.cur, cmp - o.cmp}; }
  Pair operator+(const Pair& o) const { return {cur + o.cur, cmp + o.cmp}; }
  Pair operator-() const { return {-cur, -cmp}; }
};

// Describes one section: which account classes it takes, how their figures are signed, whether
// headers close running sub-totals, and its total line.
struct SectionSpec {
  std::vector<int> classes;
  int sign = 1;                  // +1 shows the debit-positive figure, -1 its negation
  bool closes_subsections = true;
  const char* total = nullptr;   // no total line when null
  bool negated_total = false;    // the total line prints minus the section sum
};

// Collects statement lines, giving each one the current side and a sequence number. The number
// keeps counting after `SetSide`, so the balance sheet's side 2 continues side 1's numbering.
class LineWriter {
 public:
  explicit LineWriter(std::string side) : side_(std::move(side)) {}

  // The returned reference is only valid until the next line is added, so callers set their extra
  // fields at once.
  StatementLine& Add(std::string text, const char* type) {
    StatementLine line;
    line.uraian = std::move(text);
    line.type = type;
    line.glside = side_;
    line.nourut = ++last_;
    lines_.push_back(std::move(line));
    return lines_.back();
  }
  StatementLine& Total(std::string text, const Pair& values) {
    StatementLine& line = Add(std::move(text), line_type::kTotal);
    line.glvalue = values.cur;
    line.glvalue2 = values.cmp;
    line.desc_bold = line.val_bold = true;
    return line;
  }
  void Rule(const char* rule) { Add(rule, line_type::kText); }
  void Blank() { Add("", line_type::kText); }
  void SetSide(std::string side) { side_ = std::move(side); }
  std::vector<StatementLine>& Lines() { return lines_; }

 private:
  std::string side_;
  std::vector<StatementLine> lines_;
  int last_ = 0;
};

// The account's figure in each column, zero in the comparison column when there is none. A sign of
// -1 negates both, so credit balances print as positive.
Pair Figures(const StatementColumns& columns, const std::string& acccode, int sign) {
  Pair p{columns.current.Get(acccode), columns.comparison ? columns.comparison->Get(acccode) : Decimal()};
  return sign < 0 ? -p : p;
}

// Closes a sub-section with a rule and an untitled total whose description is not bold.
void CloseRunning(LineWriter& out, const Pair& running) {
  out.Rule(kSingleRule);
  out.Total("", running).desc_bold = false;
}

// Builds one section and answers the sum of its detail figures.
Pair BuildSection(LineWriter& out, const std::vector<StatementAccount>& accounts, const StatementColumns& columns,
                  const SectionSpec& spec) {
  Pair running, section;
  int counted = 0;
  for (const StatementAccount& a : accounts) {
    if (std::find(spec.classes.begin(), spec.classes.end(), a.tipeacc) == spec.classes.end()) continue;
    // Indents two per level below the first: poslevel 1 gives 0, poslevel 3 gives 4.
    const int margin = 2 * std::max(0, a.poslevel - 1);
    if (a.header) {
      // A header ends the running sub-total of the accounts above it, but only in sections that
      // close sub-sections. The sub-total is printed only if it is not zero.
      if (spec.closes_subsections) {
        if (running.NonZero()) {
          CloseRunning(out, running);
          out.Blank();
          // `counted` counts closed sub-sections with a current figure. The last sub-section gets
          // its own sub-total only when at least one such sub-section came before it.
          if (!running.cur.IsZero()) ++counted;
        }
        running = {};
      }
      StatementLine& line = out.Add(a.accname, line_type::kText);
      line.desc_underline = true;
      line.descmar = margin;
      continue;
    }
    // Zero accounts still pass through the sums, but only accounts with a figure in some column
    // get a detail line.
    const Pair f = Figures(columns, a.acccode, spec.sign);
    running += f;
    section += f;
    if (!f.cur.IsZero() || !f.cmp.IsZero()) {
      StatementLine& line = out.Add(a.accname, line_type::kDetail);
      line.glvalue = f.cur;
      line.glvalue2 = f.cmp;
      line.descmar = margin;
    }
  }
  // For example, with headers A and B, each followed by non-zero details: A's sub-total is printed
  // when B's header arrives, and B's is printed here.
  if (spec.closes_subsections && running.NonZero() && counted > 0) CloseRunning(out, running);
  if (spec.total != nullptr && section.NonZero()) {
    out.Rule(kSingleRule);
    out.Total(spec.total, spec.negated_total ? -section : section);
  }
  if (spec.closes_subsections) out.Blank();
  return section;
}

// Only text lines carry no figures.
bool HasValue(const StatementLine& line) { return !line.IsText(); }

// The caller must make sure the base is not zero. For example, 1400 against 1500 gives 93.3333.
Decimal Percent(const Decimal& amount, const Decimal& base) { return (amount * kHundred / base).Round(4); }

// Percentages of the sales section's lines [first, end): positive details 100, negative
// details against the final base, sub-totals and the section total against the base so far.
Pair SalesPercentages(std::vector<StatementLine>& lines, size_t first) {
  // Each column's base is the sum of the positive detail figures, built up line by line.
  Pair base;
  for (size_t i = first; i < lines.size(); ++i) {
    StatementLine& l = lines[i];
    if (l.type == line_type::kDetail) {
      if (l.glvalue.Sign() > 0) {
        base.cur += l.glvalue;
        l.glpct1 = kHundred;
      }
      if (l.glvalue2.Sign() > 0) {
        base.cmp += l.glvalue2;
        l.glpct2 = kHundred;
      }
    } else if (l.type == line_type::kTotal) {
      // Totals use the base up to their own position. With details 1000, 500 and -100, the section
      // total of 1400 comes after all details, so it is taken against 1500 and gives 93.3333.
      if (!base.cur.IsZero()) l.glpct1 = Percent(l.glvalue, base.cur);
      if (!base.cmp.IsZero()) l.glpct2 = Percent(l.glvalue2, base.cmp);
    }
  }
  // Negative details can only be taken against the final base, so they wait for a second pass. In
  // the example, -100 against 1500 gives -6.6667.
  for (size_t i = first; i < lines.size(); ++i) {
    StatementLine& l = lines[i];
    if (l.type != line_type::kDetail) continue;
    if (l.glvalue.Sign() < 0 && !base.cur.IsZero()) l.glpct1 = Percent(l.glvalue, base.cur);
    if (l.glvalue2.Sign() < 0 && !base.cmp.IsZero()) l.glpct2 = Percent(l.glvalue2, base.cmp);
  }
  return base;
}

// Every valued line from `first` on against the base; `positive_only` computes only for a
// base above zero, otherwise for any base not zero.
void ApplyPercentages(std::vector<StatementLine>& lines, size_t first, const Pair& base, bool positive_only) {
  const bool cur = positive_only ? base.cur.Sign() > 0 : !base.cur.IsZero();
  const bool cmp = positive_only ? base.cmp.Sign() > 0 : !base.cmp.IsZero();
  for (size_t i = first; i < lines.size(); ++i) {
    StatementLine& l = lines[i];
    if (!HasValue(l)) continue;
    if (cur) l.glpct1 = Percent(l.glvalue, base.cur);
    if (cmp) l.glpct2 = Percent(l.glvalue2, base.cmp);
  }
}

}  // namespace

// Classes 1 to 10 belong to the balance sheet and 50 to 55 to the profit and loss. The ordering by
// code puts each header ahead of the accounts it heads.
std::vector<StatementAccount> ReadStatementAccounts(Connection& db) {
  Result r = db.Query(
      "select acccode, accname, isgeneral, tipeacc, poslevel from glacc "
      "where tipeacc between 1 and 10 or tipeacc between 50 and 55 order by acccode");
  std::vector<StatementAccount> accounts;
  accounts.reserve(r.RowCount());
  for (Row row : r)
    accounts.push_back({row.Text("acccode"), row.Text("accname"), row.Int("isgeneral") != 0,
                        static_cast<int>(row.Int("tipeacc")), static_cast<int>(row.Int("poslevel"))});
  return accounts;
}

std::vector<StatementLine> BuildProfitLossLines(const std::vector<StatementAccount>& accounts,
                                                const StatementColumns& columns) {
  LineWriter out("");
  // Sales are credit-side figures, so their sign is -1.
  const Pair sales = BuildSection(out, accounts, columns, {{50}, -1, true, pl_text::kSales});
  const Pair base = SalesPercentages(out.Lines(), 0);
  const size_t after_sales = out.Lines().size();
  // Cost of goods sold has no sub-totals. Its total prints minus the section sum, while the sum
  // returned stays positive, so that sales minus it gives gross profit.
  const Pair cogs = BuildSection(out, accounts, columns, {{55}, 1, false, pl_text::kCogs, true});
  out.Total(pl_text::kGrossProfit, sales - cogs);
  out.Blank();
  const Pair expense = BuildSection(out, accounts, columns, {{51}, 1, true, pl_text::kExpense});
  const Pair income = BuildSection(out, accounts, columns, {{54}, -1, true, pl_text::kIncome});
  const Pair other = BuildSection(out, accounts, columns, {{53}, 1, true, pl_text::kOtherExpense});
  out.Rule(kSingleRule);
  out.Total(pl_text::kNettProfit, sales - cogs - expense - other + income);
  out.Rule(kDoubleRule);
  // Every line after the sales section is taken against the sales base, and only for a base above
  // zero.
  ApplyPercentages(out.Lines(), after_sales, base, true);
  return std::move(out.Lines());
}

std::vector<StatementLine> BuildBalanceSheetLines(const std::vector<StatementAccount>& accounts,
                                                  const StatementColumns& columns, bool staffel) {
  LineWriter out("1");
  if (staffel) out.Add(bs_text::kActiva, line_type::kText).desc_bold = true;
  Pair assets = BuildSection(out, accounts, columns, {{1}, 1, true, bs_text::kCurrentAssets});
  assets += BuildSection(out, accounts, columns, {{2}, 1, true, bs_text::kFixedAssets});
  assets += BuildSection(out, accounts, columns, {{3}, 1, true, bs_text::kOtherAssets});
  out.Total(bs_text::kTotalActiva, assets);
  out.Rule(kDoubleRule);
  // The asset side is taken against total activa, and only when that total is positive.
  ApplyPercentages(out.Lines(), 0, assets, true);

  const size_t liabilities_first = out.Lines().size();
  out.SetSide("2");
  if (staffel) {
    out.Blank();
    out.Add(bs_text::kPasiva, line_type::kText).desc_bold = true;
  }
  const Pair current = BuildSection(out, accounts, columns, {{4}, -1, true, bs_text::kCurrentLiabilities});
  const Pair long_term = BuildSection(out, accounts, columns, {{5}, -1, true, bs_text::kLongTermLiabilities});
  const Pair other = BuildSection(out, accounts, columns, {{6}, -1, true, bs_text::kOtherLiabilities});
  const Pair liabilities = current + long_term + other;
  // With only current liabilities, their section total already stands for the whole, so no
  // liabilities total is printed.
  if (long_term.NonZero() || other.NonZero()) out.Total(bs_text::kTotalLiabilities, liabilities);
  const Pair equity = BuildSection(out, accounts, columns, {{7}, -1, false, nullptr});
  // Classes 8 to 10 form one section without a total of its own.
  const Pair earnings = BuildSection(out, accounts, columns, {{8, 9, 10}, -1, false, nullptr});
  out.Rule(kSingleRule);
  out.Total(bs_text::kTotalPasiva, liabilities + equity + earnings);
  out.Rule(kDoubleRule);
  // Side 2's lines are taken against total pasiva, and any non-zero total is used, even a negative
  // one.
  ApplyPercentages(out.Lines(), liabilities_first, liabilities + equity + earnings, false);
  return std::move(out.Lines());
}

}  // namespace tolvek
