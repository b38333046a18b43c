// Registers: the list with its balances, the entry screen's figures, checks, delete rules and
// history, and "Cash Opening Balance".
#include <functional>
#include <string>

#include "CashScreensFixture.h"
#include "core/base/Errors.h"
#include "core/cash/CashOpeningBalance.h"
#include "core/cash/RegisterEntry.h"
#include "core/cash/RegisterList.h"

namespace tolvek {
namespace {

// Fixture on the "cashregisters" data set. The tests below expect four registers, 1101, 1102, 1201
// and 1202, and eight glacc rows in all, one of them named CASH IDR. Code 1300 exists in glacc but
// is no register.
class RegisterTest : public CashTest {
 protected:
  RegisterTest() : CashTest("cashregisters") {}
  // Sets both opening columns of a chart account. initrealvalue is the register's own-currency
  // amount and initbal the home amount. All three values are bound as parameters.
  void SetOpening(const std::string& code, const char* real, const char* home) {
    db().Execute("update glacc set initrealvalue=?, initbal=? where acccode=?", {D(real), D(home), code});
  }
  // Walks the rows the list last loaded and returns the cbbalance cell of the row whose key has
  // this code. An unknown code records a non-fatal failure and returns a default Decimal, so the
  // caller's comparison still runs and fails.
  Decimal ListBalance(RegisterList& list, const std::string& code) {
    for (size_t i = 0; i < list.Table().rows.size(); ++i)
      if (list.RowKey(i)->Code() == code) return list.Table().At(i, "cbbalance").Number();
    ADD_FAILURE() << "no register " << code;
    return {};
  }
  // Index of the code's row in the list's current table. Returns nullopt once the row is gone,
  // which lets a test check that a deleted register left the list.
  std::optional<size_t> ListRow(RegisterList& list, const std::string& code) {
    for (size_t i = 0; i < list.Table().rows.size(); ++i)
      if (list.RowKey(i)->Code() == code) return i;
    return std::nullopt;
  }
  // std::get throws bad_variant_access if the field holds something other than a Decimal.
  Decimal Figure(RegisterEntry& entry, const char* field) { return std::get<Decimal>(entry.Value(field)); }
  // Reads the first column of the first row as an integer, meant for single-value count(*)
  // statements.
  int64_t Count(const std::string& statement) { return db().Query(statement).First().Int(size_t{0}); }
};

// Test of the list balance, which is the opening real value plus receipts minus payments. For 1101
// that is 100 + 50 - 30 = 120. USD register 1102 gives 10 + 5 = 15, and its home figures 150000
// and 75000 play no part.
TEST_F(RegisterTest, ListBalanceIsOpeningPlusReceiptsMinusPaymentsInTheRegistersCurrency) {
  SetOpening("1101", "100", "100");
  Post("R1", Date(2026, 3, 1), "1101", "50", "0");
  Post("P1", Date(2026, 3, 2), "1101", "0", "30");
  // A USD register: its real values count, not the home amounts.
  SetOpening("1102", "10", "150000");
  Post("R2", Date(2026, 3, 1), "1102", "5", "0", "75000");
  RegisterList list(db());
  list.Load();
  // Four rows ordered by code. Rows 0 and 1 are the cash registers and rows 2 and 3 the bank ones,
  // as the cbtype checks confirm.
  ASSERT_EQ(list.Table().rows.size(), 4u);  // registers only, by code
  EXPECT_EQ(ListBalance(list, "1101"), D("120"));
  EXPECT_EQ(ListBalance(list, "1102"), D("15"));
  EXPECT_EQ(ListBalance(list, "1201"), D("0"));
  EXPECT_EQ(list.Table().At(0, "cbtype").Text(), "Cash");
  EXPECT_EQ(list.Table().At(2, "cbtype").Text(), "Bank");

  // "usd" matches two registers and "1201" matches one, so the search reaches more columns than
  // the code.
  list.SetSearch("usd");
  list.Load();
  ASSERT_EQ(list.Table().rows.size(), 2u);
  list.SetSearch("1201");
  list.Load();
  ASSERT_EQ(list.Table().rows.size(), 1u);
  // A term carrying quotes and an always-true condition must match nothing, so the search text
  // must reach the query as a value.
  list.SetSearch("x' or '1'='1");
  list.Load();
  EXPECT_TRUE(list.Table().rows.empty());
}

TEST_F(RegisterTest, ForeignRegisterShowsEveryFigureInItsOwnCurrency) {
  SetOpening("1102", "100", "1500000");
  Post("R1", Date(2026, 2, 28), "1102", "40", "0", "600000");
  Post("R2", Date(2026, 3, 10), "1102", "10", "0", "150000");
  Post("R3", Date(2026, 3, 20), "1102", "5", "0", "75000");
  Post("P1", Date(2026, 4, 2), "1102", "0", "7", "105000");
  RegisterEntry entry(*gl_, State());
  entry.ShowRecord(RecordKey("1102"));
  using namespace register_field;
  // Opening is the stored initrealvalue. Debit 55 = 40 + 10 + 5 and credit 7 add up every posted
  // line whatever its date, and the ending is 100 + 55 - 7 = 148.
  EXPECT_EQ(Figure(entry, kOpening), D("100"));
  EXPECT_EQ(Figure(entry, kDebit), D("55"));
  EXPECT_EQ(Figure(entry, kCredit), D("7"));
  EXPECT_EQ(Figure(entry, kEnding), D("148"));
  EXPECT_EQ(entry.BalanceCaption(), "Balances in USD");

  // The history of March (the default range): opening 100 + 40, then 150 and 155.
  const CellTable& h = entry.History().Table();
  // The default March range opens with a row that folds in earlier lines: 100 + 40 from 28
  // February = 140. R2 then brings lastbal to 150 and R3 to 155.
  ASSERT_EQ(h.rows.size(), 3u);
  EXPECT_EQ(h.At(0, "uraian").Text(), kRegisterOpeningText);
  EXPECT_EQ(h.At(0, "lastbal").Number(), D("140"));
  EXPECT_EQ(h.At(1, "lastbal").Number(), D("150"));
  EXPECT_EQ(h.At(1, "nojurnal").Text(), "R2");
  EXPECT_EQ(h.At(2, "lastbal").Number(), D("155"));
  EXPECT_EQ(h.At(2, "amtdb").Number(), D("5"));

  // Over April the opening row carries all of March at 155, then P1 takes 7 off for 148.
  const CellTable& april = entry.ViewHistory(Date(2026, 4, 1), Date(2026, 4, 30));
  ASSERT_EQ(april.rows.size(), 2u);
  EXPECT_EQ(april.At(0, "lastbal").Number(), D("155"));
  EXPECT_EQ(april.At(1, "lastbal").Number(), D("148"));
  // A range with an empty start date yields no rows.
  EXPECT_TRUE(entry.ViewHistory(Date(), Date(2026, 4, 30)).rows.empty());

  // The history lives in the screen's scratch table while the screen is open.
  const std::string scratch = entry.History().ScratchTable();
  ASSERT_FALSE(scratch.empty());
  // Counts tables of that name in the current schema, proving the scratch table exists while the
  // entry is alive.
  EXPECT_EQ(Count("select count(*) from information_schema.tables where table_schema=database() and "
                  "table_name='" + scratch + "'"), 1);
}

// The entry is destroyed at the end of the inner block, and the scratch table must be gone by
// then.
TEST_F(RegisterTest, HistoryScratchTableIsDroppedWhenTheScreenCloses) {
  std::string scratch;
  {
    RegisterEntry entry(*gl_, State());
    entry.ShowRecord(RecordKey("1101"));
    scratch = entry.History().ScratchTable();
  }
  EXPECT_EQ(Count("select count(*) from information_schema.tables where table_schema=database() and "
                  "table_name='" + scratch + "'"), 0);
}

TEST_F(RegisterTest, SaveChecksAndFixedColumns) {
  using namespace register_field;
  RegisterEntry entry(*gl_, State());
  struct Case {
    const char* code;
    const char* name;
    const char* message;
  } cases[] = {{"", "NEW CASH", register_message::kNoCode},
               {"1301", "  ", register_message::kNoName},
               {"1101", "DUPLICATE", register_message::kCodeExists}};
  // Each case must throw UserError with its own message. An empty code fails, a name of only
  // spaces counts as no name, and code 1101 already exists.
  for (const Case& c : cases) {
    entry.NewRecord();
    entry.SetValue(kCode, std::string(c.code));
    entry.SetValue(kName, std::string(c.name));
    try {
      entry.Apply();
      ADD_FAILURE() << "saved " << c.code;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The count stays at eight and 1101 keeps its name, so the refused duplicate neither inserted a
  // row nor overwrote the stored one.
  EXPECT_EQ(Count("select count(*) from glacc"), 8);
  EXPECT_EQ(Count("select count(*) from glacc where accname='CASH IDR'"), 1);

  entry.NewRecord();
  entry.SetValue(kCode, std::string("1203"));
  // Quotes, a semicolon and a comment marker in the name must be stored exactly as given.
  const std::string hostile = "Bank \"O'Brien\"; drop table glacc; --";
  entry.SetValue(kName, hostile);
  entry.SetValue(kCurrency, std::string("USD"));
  entry.SetValue(kType, std::string(kBankType));
  entry.SetValue(kCheque, true);
  entry.Apply();
  // After saving a new register the entry is back in New mode, ready for the next one.
  EXPECT_EQ(entry.Mode(), EntryMode::New);  // a fresh register follows
  Result stored = db().Query("select * from glacc where acccode='1203'");
  Row row = stored.First();
  EXPECT_EQ(row.Text("accname"), hostile);
  EXPECT_EQ(row.Text("currency"), "USD");
  // Bank type is stored as subtipeacc 20 and cash as 10 (see below). The remaining columns are
  // fixed by the save whatever the screen holds, and userid is the signed-in user.
  EXPECT_EQ(row.Int("subtipeacc"), 20);
  EXPECT_EQ(row.Int("ischeque"), 1);
  EXPECT_EQ(row.Text("acctype"), "Balance Sheet");
  EXPECT_EQ(row.Int("isgeneral"), 0);
  EXPECT_EQ(row.Int("tipeacc"), 1);
  EXPECT_EQ(row.Int("accdb"), 1);
  EXPECT_EQ(row.Int("poslevel"), 1);
  EXPECT_EQ(row.Text("userid"), "ADMIN");

  // Choosing "Cash" clears "UnDeposit Fund"; the code of a stored register stays.
  entry.ShowRecord(RecordKey("1203"));
  // ChequeEnabled follows the type. Switching the stored bank register to cash disables the flag
  // and also clears its value.
  EXPECT_TRUE(entry.ChequeEnabled());
  entry.SetValue(kType, std::string(kCashType));
  EXPECT_FALSE(entry.ChequeEnabled());
  EXPECT_FALSE(std::get<bool>(entry.Value(kCheque)));
  // On a stored record the code does not change, so Apply below updates 1203 rather than creating
  // 9999.
  entry.SetValue(kCode, std::string("9999"));
  EXPECT_EQ(std::get<std::string>(entry.Value(kCode)), "1203");
  entry.Apply();
  stored = db().Query("select * from glacc where acccode='1203'");
  row = stored.First();
  EXPECT_EQ(row.Int("subtipeacc"), 10);
  EXPECT_EQ(row.Int("ischeque"), 0);
}

// Every case starts from a reset and arranges a single blocker. The refusal must carry that
// blocker's message, and register 1201 must survive.
TEST_F(RegisterTest, EntryScreenDeleteRulesInOrder) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* message;
  } cases[] = {
      {"opening", [&] { SetOpening("1201", "5", "5"); }, register_message::kStillHasTransaction},
      {"lines that cancel out",
       [&] {
         Post("R1", Date(2026, 3, 1), "1201", "10", "0");
         Post("P1", Date(2026, 3, 1), "1201", "0", "10");
       },
       register_message::kStillHasTransaction},
      {"vendor down payment", [&] { db().Execute("update vendor set dpacc='1201'"); }, register_message::kVendorAccount},
      {"customer account", [&] { db().Execute("update customer set acccode='1201'"); },
       register_message::kCustomerAccount},
      {"jenis row", [&] { db().Execute("insert into jenis(id,acccode) values ('J1','1201')"); },
       register_message::kRegisterTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset: zero opening, no journal lines, vendors and customers pointing at other accounts, and
    // no jenis rows. After this, only the case's arrange step can block the delete.
    SetOpening("1201", "0", "0");
    db().Execute("delete from gltrn");
    db().Execute("delete from gljrl");
    db().Execute("update vendor set acccode='2100', dpacc=''");
    db().Execute("update customer set acccode='1300', dpacc=''");
    db().Execute("delete from jenis");
    c.arrange();
    RegisterEntry entry(*gl_, State());
    EntryScreen screen(entry, company_.Prompts(), {true, true, true, false});
    screen.Show(RecordKey("1201"));
    // Any confirmation question gets Yes, so only the delete rule can stop the delete.
    company_.Prompts().Answers({Answer::Yes});
    try {
      screen.Delete();
      ADD_FAILURE() << "deleted";
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(Count("select count(*) from glacc where acccode='1201'"), 1);
  }
  db().Execute("delete from jenis");
  RegisterEntry entry(*gl_, State());
  EntryScreen screen(entry, company_.Prompts(), {true, true, true, false});
  screen.Show(RecordKey("1201"));
  company_.Prompts().Answers({Answer::Yes});
  // With nothing blocking, the delete goes through and the entry moves to the next register by
  // code, 1202.
  screen.Delete();
  EXPECT_EQ(Count("select count(*) from glacc where acccode='1201'"), 0);
  EXPECT_EQ(entry.CurrentKey(), std::optional<RecordKey>(RecordKey("1202")));  // the next by code
}

// The list screen has its own check and message (kHasTransactions). It refuses a register with
// posted lines before any question is asked.
TEST_F(RegisterTest, ListDeleteRefusesARegisterWithLinesBeforeAsking) {
  Post("R1", Date(2026, 3, 1), "1101", "10", "0");
  RegisterList list(db());
  ListScreen screen(list, company_.Prompts(), ListRights{true, true, true});
  screen.Refresh();
  // Empties the prompt log so the check below sees only this delete's questions.
  company_.Prompts().Clear();
  try {
    screen.Delete(*ListRow(list, "1101"));
    ADD_FAILURE() << "deleted";
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()), register_message::kHasTransactions);
  }
  EXPECT_TRUE(company_.Prompts().Log().empty());  // refused before the question
  company_.Prompts().Answers({Answer::Yes});
  // Deleting 1201 asks kConfirmListDelete, returns true, drops the row from the loaded list and
  // takes glacc from 8 rows to 7.
  EXPECT_TRUE(screen.Delete(*ListRow(list, "1201")));
  EXPECT_EQ(company_.Prompts().Texts().back(), register_message::kConfirmListDelete);
  EXPECT_FALSE(ListRow(list, "1201"));
  EXPECT_EQ(Count("select count(*) from glacc"), 7);
}

TEST_F(RegisterTest, NavigationAndLookupStayWithinTheRegisters) {
  RegisterEntry entry(*gl_, State());
  EntryScreen screen(entry, company_.Prompts(), {true, true, true, false});
  // First and Last are 1101 and 1202. Next at the last register stays on 1202, and Prior goes to
  // 1201.
  screen.Move(EntryMove::First);
  EXPECT_EQ(entry.CurrentKey()->Code(), "1101");
  screen.Move(EntryMove::Last);
  EXPECT_EQ(entry.CurrentKey()->Code(), "1202");
  screen.Move(EntryMove::Next);
  EXPECT_EQ(entry.CurrentKey()->Code(), "1202");
  screen.Move(EntryMove::Prior);
  EXPECT_EQ(entry.CurrentKey()->Code(), "1201");
  const Result lookup = db().Query(entry.Lookup()->statement);
  // The lookup statement returns the four registers, with "cash" in data2 of its first row.
  ASSERT_EQ(lookup.RowCount(), 4u);
  EXPECT_EQ(lookup.First().Text("data2"), "cash");
  // A code that is no register is not shown.
  entry.ShowRecord(RecordKey("1300"));
  // Showing a non-register code leaves the entry in New mode instead of showing the account.
  EXPECT_EQ(entry.Mode(), EntryMode::New);
}

TEST_F(RegisterTest, CashOpeningBalanceUpdatesRegisterAndChartBalances) {
  SetOpening("1101", "0", "500");
  SetOpening("1102", "3", "45000");
  CashOpeningBalance screen(*gl_, State(), company_.Prompts());
  ASSERT_EQ(screen.Rows().size(), 4u);
  EXPECT_EQ(screen.Rows()[0].acccode, "1101");
  // Register 1101 has initrealvalue 0, yet its row shows the chart balance 500. The USD row 1102
  // shows its real value 3.
  EXPECT_EQ(screen.Rows()[0].initbal, D("500"));  // a local register takes its chart balance
  EXPECT_EQ(screen.Rows()[1].initbal, D("3"));

  screen.SetOpening(0, D("700"));
  screen.SetOpening(1, D("1000"));
  // "Cancel" before "Update" shows the stored values again.
  screen.Cancel();
  EXPECT_EQ(screen.Rows()[0].initbal, D("500"));
  EXPECT_EQ(screen.Rows()[1].initbal, D("3"));

  screen.SetOpening(0, D("700"));
  screen.SetOpening(1, D("1000"));
  // Row 2 refuses a 17-digit amount at entry with UserError.
  EXPECT_THROW(screen.SetOpening(2, D("99999999999999999")), UserError);
  screen.Update();
  EXPECT_EQ(company_.Prompts().Texts().back(), kCashOpeningUpdated);
  const Result idr_row = db().Query("select initrealvalue, initbal from glacc where acccode='1101'");
  const Row idr = idr_row.First();
  // For the local register Update writes 700 into both columns. For USD register 1102 it writes
  // only initrealvalue and leaves initbal at 45000. Row 2 was refused, so 1201 stays 0.
  EXPECT_EQ(idr.Dec("initrealvalue"), D("700"));
  EXPECT_EQ(idr.Dec("initbal"), D("700"));
  const Result usd_row = db().Query("select initrealvalue, initbal from glacc where acccode='1102'");
  const Row usd = usd_row.First();
  EXPECT_EQ(usd.Dec("initrealvalue"), D("1000"));
  EXPECT_EQ(usd.Dec("initbal"), D("45000"));
  EXPECT_EQ(db().Query("select initrealvalue from glacc where acccode='1201'").First().Dec("initrealvalue"), D("0"));
}

}  // namespace
}  // namespace tolvek
