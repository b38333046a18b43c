/*
 * Builds sample figures through the program's own models. It picks detail accounts from the chart
 * by code prefix, posts five journals, sets opening balances, and saves a receivable pair (invoice
 * and credit note) and a payable pair (bill and debit note) through their entry models. Every
 * public function starts with FindSampleAccounts, so a chart that lacks a required group makes
 * each of them throw before anything is written. The document functions return the two record
 * numbers, which the screen shots then open directly.
 */
#include "ui/tools/SampleData.h"

#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Decimal.h"
#include "core/db/SqlArg.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/OpeningBalances.h"
#include "core/program/Session.h"
#include "core/documents/DocumentEntry.h"
#include "core/payables/PayableDocumentKind.h"
#include "core/receivables/ReceivableDocumentKind.h"
#include "support/ScriptedPrompter.h"

namespace tolvek::tools {

namespace {

// The first detail account whose code starts with one of the prefixes.
std::string DetailAccount(Connection& db, std::initializer_list<const char*> prefixes) {
  // Prefixes are tried in order. With {"11", "1"}, a detail account under 11 is preferred,
  // otherwise any detail account starting with 1 is taken.
  for (const char* prefix : prefixes) {
    Result found = db.Query(
        "select acccode from glacc where isgeneral=0 and acccode like ? order by acccode limit 1",
        {std::string(prefix) + "%"});
    if (found.RowCount() > 0) return found.First().Text("acccode");
  }
  // The message names only the first prefix, even when several were tried.
  throw std::runtime_error(std::string("the chart has no detail account starting with ") +
                           *prefixes.begin());
}

// The second detail account of a group, or the first one when the group has only one.
std::string NextDetailAccount(Connection& db, const std::string& after) {
  // Takes the smallest detail code that is greater than `after` in the same first-character group.
  // If no such code exists, `after` itself is returned, so cash and bank can be one account.
  Result found = db.Query(
      "select acccode from glacc where isgeneral=0 and acccode like ? and acccode>? "
      "order by acccode limit 1",
      {after.substr(0, 1) + "%", after});
  return found.RowCount() > 0 ? found.First().Text("acccode") : after;
}

// The debit and credit strings are parsed with Decimal::Parse only when the line is posted.
struct Line {
  std::string account;
  const char* debit;
  const char* credit;
};

}  // namespace

SampleAccounts FindSampleAccounts(Session& session) {
  Connection& db = session.Ledger().Db();
  SampleAccounts a;
  a.cash = DetailAccount(db, {"11", "1"});
  a.bank = NextDetailAccount(db, a.cash);
  a.capital = DetailAccount(db, {"3"});
  a.sales = DetailAccount(db, {"4"});
  // Expense falls back through the groups 6, 5, 7 and 8 in that order.
  a.expense = DetailAccount(db, {"6", "5", "7", "8"});
  return a;
}

std::vector<std::string> AddSampleData(Session& session) {
  const SampleAccounts a = FindSampleAccounts(session);
  const AppState& state = session.Main().State();
  // Dated in the last weeks, so that the screens' default ranges (today, this month) show them.
  const struct {
    const char* number;
    int days_ago;
    const char* narrative;
    std::vector<Line> lines;
  } journals[] = {
      {"SMP-001", 20, "Capital paid in", {{a.bank, "50000000", "0"}, {a.capital, "0", "50000000"}}},
      {"SMP-002", 14, "Cash sales, week 1", {{a.cash, "7250000", "0"}, {a.sales, "0", "7250000"}}},
      {"SMP-003",
       9,
       "Advertising, newspaper",
       {{a.expense, "3500000", "0"}, {a.bank, "0", "3500000"}}},
      {"SMP-004", 4, "Cash to bank", {{a.bank, "5000000", "0"}, {a.cash, "0", "5000000"}}},
      {"SMP-005",
       0,
       "Cash sales, week 2 \"Toko O'Neil\"",
       {{a.cash, "4125000.50", "0"}, {a.sales, "0", "4125000.50"}}},
  };
  JournalPosting& posting = session.Ledger().Posting();
  std::vector<std::string> numbers;
  for (const auto& j : journals) {
    // Dates are clamped into the open period. For example, 20 days ago falling before period_start
    // is posted on period_start instead.
    Date date = Clock::Today().AddDays(-j.days_ago);
    if (date > state.period_end) date = state.period_end;
    if (date < state.period_start) date = state.period_start;
    // Each journal is created, given all its lines, and then posted; lines are added before
    // PostJournal.
    const int64_t record = posting.CreateJournal(j.number, source::kGeneral, j.narrative, date);
    for (const Line& l : j.lines)
      posting.AddJournalLine(record, l.account, j.narrative, Decimal::Parse(l.debit),
                             Decimal::Parse(l.credit), "", Decimal(), Decimal());
    posting.PostJournal(record);
    numbers.push_back(j.number);
  }

  // A prompter with no scripted answers is handed to the opening balances model.
  test::ScriptedPrompter quiet;
  OpeningBalances opening(session.Ledger(), state, quiet);
  const std::vector<OpeningBalanceRow>& rows = opening.Rows();
  // Rows are matched by account code. Debits of 1500000 + 12000000 balance the 13500000 credited
  // to capital. If bank fell back to the cash account, that row's debit is set to 1500000 and then
  // overwritten with 12000000.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].acccode == a.cash) opening.SetDebit(i, Decimal::Parse("1500000"));
    if (rows[i].acccode == a.bank) opening.SetDebit(i, Decimal::Parse("12000000"));
    if (rows[i].acccode == a.capital) opening.SetCredit(i, Decimal::Parse("13500000"));
  }
  // Update runs once, after every row has been set.
  opening.Update();
  return numbers;
}

std::pair<long long, long long> AddSampleReceivables(Session& session) {
  using namespace document_field;
  const SampleAccounts a = FindSampleAccounts(session);
  DocumentData& docs = session.Documents();
  Connection& db = docs.Db();
  // The receivable account is the detail account after bank, within bank's first-digit group.
  const std::string receivable = NextDetailAccount(db, a.bank);
  db.Execute("insert ignore into sales(id,name) values ('SMP-S','Sandra Wijaya')");
  db.Execute(
      "insert ignore into customer(id,name,address,city,currency,acccode,salesid,termsid,plafon,overdue) "
      "values ('SMP-CUST','PT Toko O''Neil','Jl. Merdeka 12','Bandung',?,?,'SMP-S','',25000000,7)",
      {docs.HomeCurrency(), receivable});
  const AppState& state = session.Main().State();
  const EntryRights rights{true, true, true, false};
  // Each document is filled and saved through DocumentEntry::Apply, and its record number is then
  // read back with Becreff.
  auto save = [&](const DocumentKind& kind, const char* number, const char* amount, const std::string& account) {
    DocumentEntry doc(kind, docs, state, session.Formats(), rights);
    doc.SetValue(kNumber, std::string(number));
    doc.SetValue(kCustomer, std::string("SMP-CUST"));
    doc.SetValue(kSaleAccount, account);
    doc.SetValue(kAmount, Decimal::Parse(amount));
    doc.SetValue(kDescription, std::string(kind.kind == DocKind::Invoice ? "Goods delivered" : "Goods returned"));
    doc.Apply();
    return static_cast<long long>(doc.Becreff());
  };
  const long long invoice = save(InvoiceKind(), "SMP-INV-001", "12500000", a.sales);
  // The credit note is saved against the expense account, while the invoice uses sales.
  const long long credit = save(CreditNoteKind(), "SMP-CN-001", "1500000", a.expense);
  return {invoice, credit};
}

std::pair<long long, long long> AddSamplePayables(Session& session) {
  using namespace document_field;
  const SampleAccounts a = FindSampleAccounts(session);
  DocumentData& docs = session.Documents();
  Connection& db = docs.Db();
  // Taken the same way as the receivable account: the detail account after bank.
  const std::string payable = NextDetailAccount(db, a.bank);
  db.Execute(
      "insert ignore into vendor(id,name,address,city,currency,acccode,termsid) "
      "values ('SMP-VEND','CV Sumber Makmur','Jl. Gatot Subroto 8','Jakarta',?,?,'')",
      {docs.HomeCurrency(), payable});
  const AppState& state = session.Main().State();
  const EntryRights rights{true, true, true, false};
  auto save = [&](const DocumentKind& kind, const char* number, const char* amount) {
    DocumentEntry doc(kind, docs, state, session.Formats(), rights);
    doc.SetValue(kNumber, std::string(number));
    doc.SetValue(kVendor, std::string("SMP-VEND"));
    doc.SetValue(kPurchaseAccount, a.expense);
    doc.SetValue(kAmount, Decimal::Parse(amount));
    doc.SetValue(kDescription, std::string(kind.kind == DocKind::Bill ? "Office supplies" : "Damaged goods returned"));
    doc.Apply();
    return static_cast<long long>(doc.Becreff());
  };
  // The bill's record number comes first in the returned pair and the debit note's second,
  // matching the order ShootDocumentSide opens them.
  const long long bill = save(BillKind(), "SMP-BILL-001", "4750000");
  const long long debit = save(DebitNoteKind(), "SMP-DN-001", "350000");
  return {bill, debit};
}

}  // namespace tolvek::tools
