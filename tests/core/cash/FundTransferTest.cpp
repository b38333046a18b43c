// Fund transfer: the receive-amount rule, the journal with V for each pair of currencies,
// the save refusals in order, edit, delete from the screen and from the list, numbering and
// bad input.
#include <string>

#include "CashScreensFixture.h"
#include "core/base/Errors.h"
#include "core/cash/FundTransfer.h"
#include "core/cash/FundTransferList.h"
#include "core/database/Properties.h"

namespace tolvek {
namespace {

using namespace transfer_field;

class FundTransferTest : public CashTest {
 protected:
  // A separate database keeps these transfers apart from the lock-date tests.
  FundTransferTest() : CashTest("cashtransfer") {}

  // Returns a fresh screen by value. Its date is left at the default, which these tests show as
  // the fixed clock day 2026-03-15.
  FundTransfer Screen() { return FundTransfer(*gl_, State(), kDefaultDateFormat); }
  void Fill(FundTransfer& t, const std::string& number, const std::string& from, const std::string& to,
            const char* amount, const char* rate, const std::string& description = "move") {
    t.SetValue(kNumber, number);
    t.SetValue(kFrom, from);
    t.SetValue(kTo, to);
    // The rate is set before the amount, so the receive amount is worked out with the intended
    // rate.
    t.SetValue(kRate, D(rate));
    t.SetValue(kAmount, D(amount));
    t.SetValue(kDescription, description);
  }
  std::string Refused(FundTransfer& t) {
    try {
      t.Apply();
    } catch (const UserError& e) {
      return e.what();
    }
    return "saved";
  }
  // Reads the first column by index, so any single count statement works.
  int64_t Count(const std::string& statement) { return db().Query(statement).First().Int(size_t{0}); }
  // The sum of three tables. Zero means no transfer, journal header or journal line was stored.
  int64_t Written() {
    return Count("select count(*) from kasbank") + Count("select count(*) from gljrl") +
           Count("select count(*) from gltrn");
  }
  // The journal line of an account under the transfer's number.
  Result Line(const std::string& number, const std::string& account) {
    // Finds a journal line through its header's number. The test expects exactly one line per
    // account.
    Result r = db().Query(
        "select n.amtdb, n.amtcr, n.dbrealvalue, n.crrealvalue, n.uraian, j.sourceid from gltrn n "
        "join gljrl j on j.becreff=n.becreff where j.nojurnal=? and n.acccode=?",
        {number, account});
    EXPECT_EQ(r.RowCount(), 1u) << number << " " << account;
    return r;
  }
};

TEST_F(FundTransferTest, JournalValueForEachPairOfCurrencies) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* amount;
    const char* rate;
    const char* receive;
    const char* value;
  } cases[] = {
      {"foreign source", "1102", "1201", "100", "15000", "1500000", "1500000"},
      {"foreign destination", "1201", "1202", "1500000", "15000", "100", "1500000"},
      {"both foreign", "1102", "1202", "100", "15000", "100", "1500000"},
      {"both local", "1101", "1201", "250000", "1", "250000", "250000"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string number = "FT" + std::to_string(++n);
    FundTransfer t = Screen();
    Fill(t, number, c.from, c.to, c.amount, c.rate);
    EXPECT_EQ(std::get<Decimal>(t.Value(kReceive)), D(c.receive));
    t.Apply();
    // A successful save returns the screen to a new transfer with an empty number.
    EXPECT_EQ(t.Mode(), EntryMode::New);
    EXPECT_TRUE(std::get<std::string>(t.Value(kNumber)).empty());
    const Result stored = db().Query("select * from kasbank where nobukti=?", {number});
    const Row k = stored.First();
    EXPECT_EQ(k.Text("transtype"), "2");
    EXPECT_EQ(k.Text("type"), "1");
    EXPECT_EQ(k.Dec("jumlah"), D(c.amount));
    EXPECT_EQ(k.Dec("receiveamt"), D(c.receive));
    // The stored currency is that of the source register. Here only 1102 is a foreign source.
    EXPECT_EQ(k.Text("currency"), std::string(c.from) == "1102" ? "USD" : "IDR");
    EXPECT_EQ(k.Int("posted"), 1);
    EXPECT_EQ(k.Text("dbowner"), "ADMIN");
    // The destination is debited with the home value, its real value being the receive amount. The
    // source is credited with the same home value, its real value being the amount sent.
    const Result debit_line = Line(number, c.to);
    const Row debit = debit_line.First();
    EXPECT_EQ(debit.Dec("amtdb"), D(c.value));
    EXPECT_EQ(debit.Dec("dbrealvalue"), D(c.receive));
    EXPECT_EQ(debit.Text("sourceid"), source::kFundTransfer);
    const Result credit_line = Line(number, c.from);
    const Row credit = credit_line.First();
    EXPECT_EQ(credit.Dec("amtcr"), D(c.value));
    EXPECT_EQ(credit.Dec("crrealvalue"), D(c.amount));
  }
}

TEST_F(FundTransferTest, ReceiveAmountRule) {
  FundTransfer t = Screen();
  // Two local registers: the rate becomes 1 when the receive amount is recomputed.
  Fill(t, "A1", "1101", "1201", "500", "3");
  EXPECT_EQ(std::get<Decimal>(t.Value(kRate)), D("1"));
  EXPECT_EQ(std::get<Decimal>(t.Value(kReceive)), D("500"));
  // Changing only the destination leaves the receive amount as it was.
  t.SetValue(kTo, std::string("1202"));
  EXPECT_EQ(std::get<std::string>(t.Value(kToCurrency)), "USD");
  EXPECT_EQ(std::get<Decimal>(t.Value(kReceive)), D("500"));
  // Local into foreign divides: 800000 / 16000 = 50.
  t.SetValue(kRate, D("16000"));
  t.SetValue(kAmount, D("800000"));
  EXPECT_EQ(std::get<Decimal>(t.Value(kReceive)), D("50"));
  // An amount of zero gives a receive amount of zero.
  t.SetValue(kAmount, D("0"));
  EXPECT_EQ(std::get<Decimal>(t.Value(kReceive)), D("0"));
  // The receive amount may be overtyped and is stored as typed.
  t.SetValue(kAmount, D("800000"));
  // The typed 49.5 is stored and becomes the destination's real debit. The home value stays
  // 800000, taken from the local amount.
  t.SetValue(kReceive, D("49.5"));
  t.Apply();
  EXPECT_EQ(db().Query("select receiveamt from kasbank where nobukti='A1'").First().Dec("receiveamt"), D("49.5"));
  EXPECT_EQ(Line("A1", "1202").First().Dec("dbrealvalue"), D("49.5"));
  EXPECT_EQ(Line("A1", "1202").First().Dec("amtdb"), D("800000"));
  // Clearing a register clears its name and currency.
  t.SetValue(kFrom, std::string("1101"));
  t.SetValue(kFrom, std::string());
  EXPECT_EQ(std::get<std::string>(t.Value(kFromName)), "");
  EXPECT_EQ(std::get<std::string>(t.Value(kFromCurrency)), "");
}

// Each case breaks one rule, and every field before it is valid, so the message shows the order of
// the checks. An account that is not a register (1300) gets the same message as an empty one. A
// blank description is refused too.
TEST_F(FundTransferTest, SaveRefusalsInOrderWriteNothing) {
  struct Case {
    const char* name;
    const char* number;
    const char* from;
    const char* to;
    const char* amount;
    const char* rate;
    const char* description;
    bool no_date;
    const char* message;
  } cases[] = {
      {"no number", "", "1101", "1201", "10", "1", "d", false, transfer_message::kNoNumber},
      {"no register", "N1", "", "1201", "10", "1", "d", false, transfer_message::kNoRegister},
      {"not a register", "N1", "1300", "1201", "10", "1", "d", false, transfer_message::kNoRegister},
      {"same register", "N1", "1201", "1201", "10", "1", "d", false, transfer_message::kSameRegister},
      {"no date", "N1", "1101", "1201", "10", "1", "d", true, transfer_message::kNoDate},
      {"no amount", "N1", "1101", "1201", "0", "1", "d", false, transfer_message::kNoAmount},
      {"foreign at rate 1", "N1", "1102", "1201", "10", "1", "d", false, transfer_message::kNoRate},
      {"negative rate", "N1", "1102", "1202", "10", "-2", "d", false, transfer_message::kNoRate},
      {"no description", "N1", "1101", "1201", "10", "1", " ", false, transfer_message::kNoDescription},
      {"too large", "N1", "1101", "1201", "99999999999999999", "1", "d", false, "amount 99999999999999999 is too large !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FundTransfer t = Screen();
    Fill(t, c.number, c.from, c.to, c.amount, c.rate, c.description);
    // A default Date stands for "no date".
    if (c.no_date) t.SetValue(kDate, Date());
    EXPECT_EQ(Refused(t), c.message);
    EXPECT_EQ(Written(), 0);
  }
  // A rate of zero from the local currency into another is refused where it divides.
  FundTransfer t = Screen();
  // Local into foreign divides by the rate, so SetValue already throws for 0. A later Apply is
  // still refused with kNoRate, and nothing is written.
  Fill(t, "N2", "1101", "1202", "10", "15000");
  EXPECT_THROW(t.SetValue(kRate, D("0")), UserError);
  EXPECT_EQ(Refused(t), transfer_message::kNoRate);
  EXPECT_EQ(Written(), 0);
}

TEST_F(FundTransferTest, EditMovesTheJournalToTheNewNumberAndDeleteFromScreen) {
  FundTransfer t = Screen();
  EntryScreen screen(t, company_.Prompts(), {true, true, true, false});
  // The description holds quotes and statement text. It must come back unchanged from both the
  // transfer and the journal line.
  const std::string hostile = "pay 'x'; delete from kasbank; -- \"q\"";
  Fill(t, "OLD1", "1101", "1201", "100", "1", hostile);
  screen.Apply();
  const int64_t record = db().Query("select becreff from kasbank where nobukti='OLD1'").First().Int("becreff");
  // After the save the screen holds a fresh, untouched transfer: leaving it asks nothing.
  company_.Prompts().Clear();
  screen.Show(RecordKey(record));
  EXPECT_TRUE(company_.Prompts().Log().empty());
  EXPECT_EQ(std::get<std::string>(t.Value(kDescription)), hostile);
  t.SetValue(kNumber, std::string("NEW1"));
  t.SetValue(kAmount, D("120"));
  screen.Apply();
  // Saving an existing transfer keeps the screen in Edit mode, unlike a new save. The journal
  // moves from OLD1 to NEW1 with the new amount 120.
  EXPECT_EQ(t.Mode(), EntryMode::Edit);
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='OLD1'"), 0);
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='NEW1'"), 1);
  EXPECT_EQ(Line("NEW1", "1201").First().Dec("amtdb"), D("120"));
  EXPECT_EQ(Line("NEW1", "1201").First().Text("uraian"), hostile);

  // A number another transfer holds is refused by the server and the journal stays.
  FundTransfer other = Screen();
  Fill(other, "OTHER", "1201", "1101", "5", "1");
  other.Apply();
  t.SetValue(kNumber, std::string("OTHER"));
  // The duplicate number is refused by the database as a DbError, not a UserError, and the NEW1
  // journal stays.
  EXPECT_THROW(t.Apply(), DbError);
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='NEW1'"), 1);
  // Queues a No for the prompt that Show raises while the failed change is still on screen.
  company_.Prompts().Answers({Answer::No});
  screen.Show(RecordKey(record));

  // Deleting goes on to the next transfer; deleting the only one leaves a new transfer.
  company_.Prompts().Answers({Answer::Yes});
  screen.Delete();
  EXPECT_EQ(company_.Prompts().Texts().back(), transfer_message::kConfirmDelete);
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='NEW1'"), 0);
  // After the first delete the screen holds the next transfer, OTHER. Deleting that last one
  // leaves a new transfer and empty tables.
  ASSERT_TRUE(t.CurrentKey());
  EXPECT_EQ(std::get<std::string>(t.Value(kNumber)), "OTHER");
  company_.Prompts().Answers({Answer::Yes});
  screen.Delete();
  EXPECT_EQ(t.Mode(), EntryMode::New);
  EXPECT_EQ(Written(), 0);
}

TEST_F(FundTransferTest, LockedTransferIsReadOnlyAndKeptByTheList) {
  FundTransfer t = Screen();
  Fill(t, "L1", "1101", "1201", "100", "1");
  t.Apply();
  Fill(t, "L2", "1201", "1101", "40", "1");
  t.Apply();
  // The lock is set directly in the table, so nothing on screen changes it.
  db().Execute("update kasbank set islocked=1 where nobukti='L1'");

  FundTransferList list(*gl_, State());
  ListScreen screen(list, company_.Prompts(), ListRights{true, true, true});
  // Both transfers carry the default date, the fixed clock day, so Today lists 2 rows.
  screen.ChooseShowFor({ShowFor::Today, Date(), Date()});
  ASSERT_EQ(list.Table().rows.size(), 2u);
  // Row 1 is deleted together with its journal. L1's journal stays.
  EXPECT_FALSE(screen.Delete(0));  // L1 is locked: nothing happens, nothing is asked
  EXPECT_EQ(Count("select count(*) from kasbank"), 2);
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(screen.Delete(1));
  EXPECT_EQ(company_.Prompts().Texts().back(), transfer_message::kConfirmListDelete);
  EXPECT_EQ(Count("select count(*) from kasbank where nobukti='L2'"), 0);
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='L2'"), 0);
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='L1'"), 1);

  const int64_t record = db().Query("select becreff from kasbank where nobukti='L1'").First().Int("becreff");
  t.ShowRecord(RecordKey(record));
  // Shown on screen, the locked transfer refuses both save and delete. The one remaining row is
  // kept.
  EXPECT_TRUE(t.Locked());
  EXPECT_EQ(Refused(t), transfer_message::kLocked);
  EXPECT_THROW(t.DeleteRecord(), UserError);
  EXPECT_EQ(Count("select count(*) from kasbank"), 1);
}

TEST_F(FundTransferTest, ListShowForChoices) {
  FundTransfer t = Screen();
  Fill(t, "M1", "1101", "1201", "100", "1");
  t.SetValue(kDate, Date(2026, 2, 1));
  t.Apply();
  Fill(t, "M2", "1101", "1201", "100", "1");
  t.Apply();
  FundTransferList list(*gl_, State());
  struct Case {
    ShowForRange range;
    size_t rows;
  } cases[] = {{{ShowFor::Today, Date(), Date()}, 1},
               {{ShowFor::CurrentPeriod, Date(), Date()}, 2},
               {{ShowFor::All, Date(), Date()}, 2},
               {{ShowFor::FromDate, Date(2026, 2, 1), Date(2026, 2, 28)}, 1}};
  for (const Case& c : cases) {
    list.SetShowFor(c.range);
    list.Load();
    EXPECT_EQ(list.Table().rows.size(), c.rows) << ShowForCaption(c.range.choice);
  }
  EXPECT_FALSE(list.ShowsPrintCount());
}

TEST_F(FundTransferTest, AutomaticNumberAndNavigation) {
  // With these two properties set, the number cannot be typed, focus starts on the date and saved
  // numbers begin with FT.
  SetPropertyValue(db(), 9204, "YES");
  SetPropertyValue(db(), 9205, "FT");
  FundTransfer t = Screen();
  EXPECT_FALSE(t.NumberEditable());
  EXPECT_EQ(t.FocusField(), kDate);
  for (int i = 0; i < 3; ++i) {
    // An empty number lets each of the three saves take a generated one.
    Fill(t, "", "1101", "1201", "10", "1");
    t.Apply();
  }
  const Result numbers = db().Query("select nobukti from kasbank order by becreff");
  ASSERT_EQ(numbers.RowCount(), 3u);
  EXPECT_NE(numbers.At(0).Text("nobukti"), numbers.At(1).Text("nobukti"));
  EXPECT_EQ(numbers.At(0).Text("nobukti").rfind("FT", 0), 0u);

  EntryScreen screen(t, company_.Prompts(), {true, true, true, false});
  company_.Prompts().Answers({Answer::No});
  screen.Move(EntryMove::Prior);  // from a new transfer: the lowest
  EXPECT_EQ(std::get<std::string>(t.Value(kNumber)), numbers.At(0).Text("nobukti"));
  company_.Prompts().Answers({Answer::No});
  screen.Move(EntryMove::Last);
  EXPECT_EQ(std::get<std::string>(t.Value(kNumber)), numbers.At(2).Text("nobukti"));
  // The lookup statement is run directly. Its data2 column shows the clock day in month/day/year
  // form.
  const Result lookup = db().Query(t.Lookup()->statement);
  EXPECT_EQ(lookup.RowCount(), 3u);
  EXPECT_EQ(lookup.First().Text("data2"), "03/15/2026");
}

}  // namespace
}  // namespace tolvek
