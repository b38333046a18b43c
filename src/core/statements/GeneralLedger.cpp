/*
 * Builds the general ledger from one account query, in two ways. ReadGeneralLedger reads every
 * account's lines in one pass and feeds a sink. GeneralLedgerSource hands out the same rows one at
 * a time for paged output. Each account yields an opening row, then one row per line with a
 * running balance started from the opening. Both paths leave out accounts with no lines and a zero
 * opening. Marks record the account index, the row within it and the carried balance, so a page
 * resumes without replaying earlier lines.
 */
#include "core/statements/GeneralLedger.h"

#include <map>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"
#include "core/statements/LedgerLines.h"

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

void CheckRange(const LedgerRange& range) {
  // Both dates are required and must not be reversed. Account codes compare trimmed and
  // upper-cased, and an empty last account is never compared.
  if (range.from.IsNull() || range.to.IsNull()) throw UserError("please enter journal date !");
  if (range.to < range.from) throw UserError("the end date is before the start date !");
  const std::string to = ToUpper(Trim(range.to_account));
  if (!to.empty() && ToUpper(Trim(range.from_account)) > to)
    throw UserError("the first account is above the last account !");
}

}  // namespace

Decimal LedgerShown(const LedgerAccount& account, const Decimal& balance) {
  // Example: a Credit-normal account with a debit-positive balance of -250 shows 250.
  return account.debit_normal ? balance : -balance;
}

namespace {

std::vector<LedgerAccount> ReadAccounts(Connection& db, const LedgerRange& range) {
  CheckRange(range);
  const std::string from = Trim(range.from_account), to = Trim(range.to_account);
  std::vector<LedgerAccount> accounts;
  // The arguments fill kAccounts in order: the first date and the code bounds for the
  // earlier-lines sum, then the same bounds for the accounts. Each upper bound appears twice
  // because an empty one switches its test off.
  for (Row a : db.Query(kAccounts, {range.from, from, to, to, from, to, to}))
    accounts.push_back({a.Text("acccode"), a.Text("accname"), a.Int("accdb") == 1, a.Dec("opening")});
  return accounts;
}

CellRow OpeningRow(const LedgerAccount& account) {
  // The opening row has a null date and empty debit and credit cells; only the balance is filled.
  return {account.acccode, account.accname, Date(), "", "INIT BAL.", CellValue(), CellValue(),
          LedgerShown(account, account.opening)};
}

CellRow LineRow(const LedgerAccount& account, const LedgerLine& line, const Decimal& balance) {
  return {account.acccode, account.accname, line.date, line.nojurnal, line.uraian, line.debit,
          line.credit, LedgerShown(account, balance)};
}

LedgerLine LineAt(const AccountLines& lines, size_t i) {
  return {lines.DateAt(i), std::string(lines.Journal(i)), std::string(lines.Description(i)), lines.Debit(i),
          lines.Credit(i)};
}

}  // namespace

GeneralLedgerSource::GeneralLedgerSource(Connection& db, const LedgerRange& range)
    : db_(db), range_(range), accounts_(ReadAccounts(db, range)) {}

GeneralLedgerSource::~GeneralLedgerSource() = default;

void GeneralLedgerSource::LoadLines() {
  if (!reading_to_end_) {
    lines_ = ReadAccountLines(db_, range_, accounts_[account_].acccode);
  } else {
    // ahead_ holds accounts from ahead_from_ on. When account_ falls outside that stretch, one
    // query reads every remaining account's lines. The first test keeps the unsigned subtraction
    // from wrapping.
    if (account_ < ahead_from_ || account_ - ahead_from_ >= ahead_.size()) {
      ahead_ = ReadLinesFrom(db_, range_, accounts_, account_);
      ahead_from_ = account_;
    }
    lines_ = std::move(ahead_[account_ - ahead_from_]);  // each account's lines are freed once read
  }
  loaded_ = true;
}

void GeneralLedgerSource::ReadToEnd() { reading_to_end_ = true; }

bool GeneralLedgerSource::Next(CellRow& row) {
  while (account_ < accounts_.size()) {
    const LedgerAccount& account = accounts_[account_];
    if (!loaded_) LoadLines();
    // This is the same skip rule as ReadGeneralLedger, so both paths give the same rows. offset_
    // is still 0 here, so it needs no reset.
    if (offset_ == 0 && lines_.Empty() && account.opening.IsZero()) {
      ++account_;
      loaded_ = false;
      continue;
    }
    if (offset_ == 0) {
      balance_ = account.opening;
      row = OpeningRow(account);
    } else if (offset_ - 1 < lines_.Size()) {
      const LedgerLine line = LineAt(lines_, static_cast<size_t>(offset_ - 1));
      balance_ += line.debit - line.credit;
      row = LineRow(account, line, balance_);
    } else {
      ++account_;
      loaded_ = false;
      offset_ = 0;
      continue;
    }
    ++offset_;
    ++row_;
    return true;
  }
  return false;
}

// A mark taken after a row points at the next one. carried keeps the running balance, so Seek need
// not replay the account's earlier lines.
SourceMark GeneralLedgerSource::Mark() const {
  SourceMark mark;
  mark.row = row_;
  mark.part = account_;
  mark.offset = offset_;
  mark.carried = balance_;
  return mark;
}

void GeneralLedgerSource::Seek(const SourceMark& mark) {
  // A page shown from here reads one account at a time again.
  reading_to_end_ = false;
  // Lines read ahead are dropped because paging goes back to one account at a time. The capacity
  // test limits the release to after a read-to-end pass.
  if (ahead_.capacity() > 0) {
    ahead_.clear();
    ahead_.shrink_to_fit();
#ifdef __GLIBC__
    // The pass freed a book's lines in pieces the allocator would keep; give them back.
    malloc_trim(0);
#endif
  }
  // Lines already held for the same account are kept, so seeking within one account issues no
  // query.
  if (mark.part != account_ || !loaded_) {
    account_ = static_cast<size_t>(mark.part);
    loaded_ = false;
    lines_ = AccountLines();
  }
  offset_ = mark.offset;
  balance_ = mark.carried;
  row_ = mark.row;
}

void ReadGeneralLedger(Connection& db, const LedgerRange& range, LedgerSink& sink) {
  const std::vector<LedgerAccount> accounts = ReadAccounts(db, range);
  std::vector<AccountLines> lines = ReadLinesFrom(db, range, accounts, 0);
  for (size_t a = 0; a < accounts.size(); ++a) {
    const LedgerAccount& account = accounts[a];
    // lines is indexed like accounts, since it was read from account 0.
    if (lines[a].Empty() && account.opening.IsZero()) continue;
    sink.Account(account);
    for (size_t i = 0; i < lines[a].Size(); ++i) sink.Line(account, LineAt(lines[a], i));
    lines[a] = AccountLines();
  }
}

GeneralLedgerDialog::GeneralLedgerDialog(Connection& db, const AppState& state, NumberFormats formats)
    : db_(db), state_(state), formats_(std::move(formats)) {
  // Dates default to the viewed period. Both account bounds start empty, so every detail account
  // is included.
  range.from = state.period_start;
  range.to = state.period_end;
}

namespace {

// Rows of the report: per account an "INIT BAL." row, then its lines with the running balance.
class LedgerReportSink : public LedgerSink {
 public:
  explicit LedgerReportSink(Report& report) : report_(report) {}
  void Account(const LedgerAccount& account) override {
    // The sink's running balance restarts at each account's opening.
    balance_ = account.opening;
    report_.AddRow(OpeningRow(account));
  }
  void Line(const LedgerAccount& account, const LedgerLine& line) override {
    balance_ += line.debit - line.credit;
    report_.AddRow(LineRow(account, line, balance_));
  }

 private:
  Report& report_;
  Decimal balance_;
};

}  // namespace

Report GeneralLedgerDialog::BuildReport() {
  Report report = Definition();
  LedgerReportSink sink(report);
  ReadGeneralLedger(db_, range, sink);
  return report;
}

PagedReport GeneralLedgerDialog::BuildPagedReport() {
  PagedReport paged;
  // The source's constructor checks the range and reads the accounts, so a bad range throws before
  // the definition is built.
  paged.source = std::make_unique<GeneralLedgerSource>(db_, range);
  paged.definition = Definition();
  return paged;
}

Report GeneralLedgerDialog::Definition() const {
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
  // One group per account totals debit and credit and shows the hidden code and name in its
  // header. one_account_per_page starts each group on a new page.
  report.groups = {{.keys = {"acccode"},
                    .header = "{acccode}  {accname}",
                    .footer = "Total {acccode}",
                    .totals = {"debit", "credit"},
                    .new_page = one_account_per_page}};
  return report;
}

}  // namespace tolvek
