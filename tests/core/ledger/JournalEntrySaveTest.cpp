// Saving, deleting and reaching journals on the journal entry screen: what a failed save
// leaves, the record number a journal keeps, zero lines, the moves from a new journal, the
// journals a user without "viewall" reaches, locked journals and cost centres of lines.
#include <optional>

#include "JournalEntryFixture.h"
#include "core/base/Errors.h"

namespace tolvek {
namespace {

// A fixture that adds two helpers to JournalEntryTest: a text snapshot of both journal tables, and
// a way to capture the refusal message of a save.
class JournalSaveTest : public JournalEntryTest {
 protected:
  // Every stored row of the ledger but the edit timestamp, to compare before and after.
  std::string Ledger() {
    std::string out;
    // The edit timestamp is left out of the column list, so two snapshots taken around a refused
    // save can be compared as plain strings. Sorting by becreff keeps the row order stable between
    // the two reads.
    for (Row r : company_.Db().Query(
             "select becreff,nojurnal,tgljurnal,uraian,posted,sourceid,totaldb,totalcr,userid,"
             "islocked,dbowner from gljrl order by becreff")) {
      // Eleven is the count of the columns named in the query. Each value ends with "|", so empty
      // values still keep the columns apart.
      for (size_t i = 0; i < 11; ++i) out += r.Text(i) + "|";
      out += "\n";
    }
    // The lines use select *, so only their first eleven columns take part in the comparison.
    // Sorting by becreff and then nourut fixes the order.
    for (Row r : company_.Db().Query("select * from gltrn order by becreff, nourut")) {
      for (size_t i = 0; i < 11; ++i) out += r.Text(i) + "|";
      out += "\n";
    }
    return out;
  }
  // Returns the UserError text that Apply throws. If Apply succeeds, the test is marked failed and
  // an empty string comes back, so the caller's message checks fail as well. Other exception types
  // pass through.
  std::string ExpectRefused(JournalEntry& e) {
    try {
      e.Apply();
    } catch (const UserError& error) {
      return error.what();
    }
    ADD_FAILURE() << "the save went through";
    return {};
  }
};

// Each case edits the three stored lines and adds one more, so that the save overflows. The checks
// are that the refusal names an amount, that nothing in the database changes, and that Cancel
// brings back the stored journal.
TEST_F(JournalSaveTest, AFailedSaveOfAnEditedJournalLeftItWithoutLines) {
  StoreJournal(50, "JV-1", "general", Date(2026, 3, 1));  // lines 100 + 40 debit, 140 credit
  const std::string before = Ledger();
  // The debits of lines 1 and 2, the credit of line 3, and an extra line (debit, credit):
  // a line beyond the column, then lines that fit but whose totals do not.
  struct Case {
    const char *first, *second, *third, *extra_debit, *extra_credit;
  };
  // Case one has a 17-digit debit, which is too wide for a single amount. In case two every amount
  // fits, but the debits add up to 9999999999999999.99 + 1 = 10000000000000000.99, and so do the
  // credits once the extra line's 1 is counted.
  for (const Case& c : {Case{"20000000000000000", "0", "20000000000000000", "0", "0"},
                        Case{"9999999999999999.99", "1", "9999999999999999.99", "0", "1"}}) {
    JournalEntry e = Entry();
    ASSERT_TRUE(e.Open(50));
    const std::vector<std::pair<const char*, const char*>> amounts{
        {c.first, "0"}, {c.second, "0"}, {"0", c.third}};
    // EditLine(i) opens the stored line i in place. Both of its sides are set before it is posted.
    for (size_t i = 0; i < amounts.size(); ++i) {
      e.EditLine(i);
      e.SetLineDebit(D(amounts[i].first));
      e.SetLineCredit(D(amounts[i].second));
      e.PostLine();
    }
    AddLine(e, "1101", c.extra_debit, c.extra_credit);
    const std::string message = ExpectRefused(e);
    // Only the prefix and the suffix are checked, because the amount quoted in the message differs
    // between the two cases.
    EXPECT_EQ(message.substr(0, 7), "amount ") << message;
    EXPECT_NE(message.find("is too large !"), std::string::npos) << message;
    // After the refusal, the screen still holds the edits as unsaved.
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(Ledger(), before) << c.first;
    // Cancel drops the refused edits. The screen then shows record 50 again with its three lines
    // and the header total as it was stored.
    e.Cancel();
    EXPECT_EQ(e.Header().becreff, 50);
    EXPECT_EQ(e.Lines().size(), 3u);
    EXPECT_EQ(e.Header().totaldb, D("100"));  // the stored header's
  }
  EXPECT_EQ(Ledger(), before);
}

// For a new journal, the refused save must leave both tables empty. The message quotes the first
// amount that is too large, exactly as it was typed.
TEST_F(JournalSaveTest, AFailedSaveOfANewJournalLeftAnEmptyHeader) {
  JournalEntry e = Entry();
  e.NewJournal();
  e.SetNumber("JV-BIG");
  e.SetDescription("too large");
  AddLine(e, "6100", "20000000000000000", "0");
  AddLine(e, "1101", "0", "20000000000000000");
  EXPECT_EQ(ExpectRefused(e), "amount 20000000000000000 is too large !");
  EXPECT_TRUE(company_.Db().Query("select * from gljrl").Empty());
  EXPECT_TRUE(company_.Db().Query("select * from gltrn").Empty());
}

// Saving an opened journal keeps record 10. A list read before the save can still open it, and
// Next from it still reaches B.
TEST_F(JournalSaveTest, AnEditedJournalWasSavedUnderANewRecordNumber) {
  StoreJournal(10, "A", "general", Date(2026, 3, 1));
  StoreJournal(20, "B", "general", Date(2026, 3, 1));
  JournalList list = List();
  // The filter is set to All because the list starts on Today, and these journals are dated
  // 2026-03-01.
  list.SetFilter(JournalDateFilter::All);
  list.Refresh();
  ASSERT_EQ(list.Rows().size(), 2u);

  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(10));
  e.SetDescription("edited");
  e.Apply();
  EXPECT_EQ(e.Header().becreff, 10);
  EXPECT_EQ(company_.Db()
                .Query("select uraian from gljrl where becreff=10")
                .First()
                .Text("uraian"),
            "edited");
  // The list read before the edit still opens it, and it keeps its place in the order.
  JournalEntry other = Entry();
  EXPECT_TRUE(other.Open(list.Rows()[0].becreff));
  EXPECT_EQ(other.Header().uraian, "edited");
  EXPECT_TRUE(other.Next());
  EXPECT_EQ(other.Header().nojurnal, "B");

  // A new journal is written under the number it was given at New, and keeps it.
  e.NewJournal();
  const int64_t given = e.Header().becreff;
  EXPECT_GT(given, 20);
  e.SetNumber("C");
  e.SetDescription("new");
  AddLine(e, "6100", "5", "0");
  AddLine(e, "1101", "0", "5");
  e.Apply();
  ASSERT_EQ(company_.Db()
                .Query("select becreff from gljrl where nojurnal='C'")
                .First()
                .Int("becreff"),
            given);
  // Reopening and saving again keeps the same record and leaves exactly the two lines, so the save
  // replaces the stored lines rather than adding to them.
  ASSERT_TRUE(e.Open(given));
  e.SetDescription("again");
  e.Apply();
  EXPECT_EQ(company_.Db().Query("select becreff from gljrl where nojurnal='C'").First().Int(
                "becreff"),
            given);
  EXPECT_EQ(company_.Db().Query("select * from gltrn where becreff=?", {given}).RowCount(), 2u);
}

TEST_F(JournalSaveTest, LinesOfZeroAmountsWereDroppedOnSave) {
  StoreJournal(30, "Z", "general", Date(2026, 3, 1));  // lines 1, 2, 5
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(30));
  // Line 2 loses its amount to a new zero line's neighbour; a line of zero amounts is added.
  e.EditLine(1);
  e.SetLineDebit(D("0"));
  e.PostLine();
  AddLine(e, "6100", "40", "0");
  AddLine(e, "6100", "0", "0");
  e.Apply();
  Result lines = company_.Db().Query(
      "select nourut, acccode, amtdb, amtcr from gltrn where becreff=30 order by nourut");
  const std::vector<std::tuple<int, const char*, const char*, const char*>> expected{
      {1, "1101", "100", "0"}, {2, "6100", "0", "0"}, {3, "4100", "0", "140"},
      {4, "6100", "40", "0"},  {5, "6100", "0", "0"}};
  ASSERT_EQ(lines.RowCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [number, account, debit, credit] = expected[i];
    EXPECT_EQ(lines[i].Int("nourut"), number);
    EXPECT_EQ(lines[i].Text("acccode"), account) << number;
    EXPECT_EQ(lines[i].Dec("amtdb"), D(debit)) << number;
    EXPECT_EQ(lines[i].Dec("amtcr"), D(credit)) << number;
  }
  // After the save, the screen shows the same five lines, and its highest line number matches the
  // renumbered table.
  EXPECT_EQ(e.Lines().size(), 5u);
  EXPECT_EQ(e.HighestLine(), 5);
}

// With no starting record, FindJournal gives 30 for both Prior and Next. From a new journal, each
// of the two moves opens record 30. First still gives 10.
TEST_F(JournalSaveTest, PriorAndNextFromANewJournalReachedTheFirstJournal) {
  StoreJournal(10, "A", "general", Date(2026, 3, 1));
  StoreJournal(20, "B", "general", Date(2026, 3, 1));
  StoreJournal(30, "C", "general", Date(2026, 3, 1));
  JournalEntry e = Entry();
  for (EntryMove move : {EntryMove::Prior, EntryMove::Next}) {
    EXPECT_EQ(e.FindJournal(move, std::nullopt), 30);
    e.NewJournal();
    EXPECT_TRUE(move == EntryMove::Prior ? e.Prior() : e.Next());
    EXPECT_EQ(e.Header().becreff, 30);
  }
  EXPECT_EQ(e.FindJournal(EntryMove::First, std::nullopt), 10);
}

// Journals 20 and 40 belong to CLERK. Without "viewall", every move, every open and the lookup
// skip them.
TEST_F(JournalSaveTest, UsersWithoutViewAllReachedOtherUsersJournals) {
  StoreJournal(10, "MINE-1", "general", Date(2026, 3, 1));
  StoreJournal(20, "CLERK-1", "general", Date(2026, 3, 1), "CLERK");
  StoreJournal(30, "MINE-2", "general", Date(2026, 3, 1));
  StoreJournal(40, "CLERK-2", "general", Date(2026, 3, 1), "CLERK");
  // The Entry below is built while "viewall" is denied. Clearing denied_ later changes what the
  // same entry finds, so the right is read at each call.
  denied_ = {"viewall"};
  JournalEntry e = Entry();
  struct Case {
    EntryMove move;
    std::optional<int64_t> from;
    std::optional<int64_t> found;
  };
  // Traced: First gives 10 and Last gives 30. Next from 10 skips CLERK's 20 and lands on 30, and
  // Prior from 30 lands on 10. Next from 30 has no later own journal, so it stays on 30. Prior
  // with no start gives 30.
  for (const Case& c : {Case{EntryMove::First, std::nullopt, 10}, Case{EntryMove::Last, std::nullopt, 30},
                        Case{EntryMove::Next, 10, 30}, Case{EntryMove::Prior, 30, 10},
                        Case{EntryMove::Next, 30, 30}, Case{EntryMove::Prior, std::nullopt, 30}})
    EXPECT_EQ(e.FindJournal(c.move, c.from), c.found)
        << static_cast<int>(c.move) << " from " << c.from.value_or(0);
  // Record 35 does not exist. The only journal above it is CLERK's 40, which is hidden, so the
  // result is 30.
  EXPECT_EQ(e.FindAfterDelete(35), 30);
  // Open returns false for a journal of another user instead of showing it.
  EXPECT_FALSE(e.Open(20));
  ASSERT_TRUE(e.Open(10));
  EXPECT_TRUE(e.Next());
  EXPECT_EQ(e.Header().becreff, 30);
  std::vector<std::string> looked_up;
  for (const JournalLookupRow& row : e.LookupRows()) looked_up.push_back(row.nojurnal);
  EXPECT_EQ(looked_up, (std::vector<std::string>{"MINE-1", "MINE-2"}));
  // With "viewall" every journal.
  denied_.clear();
  EXPECT_EQ(e.FindJournal(EntryMove::Next, 30), 40);
  EXPECT_EQ(e.LookupRows().size(), 4u);
}

// For a locked journal, delete is offered, but it is refused with kLockedJournal before any
// question is asked. This holds on the entry screen and in the list.
TEST_F(JournalSaveTest, DeletingALockedJournalSaidNothing) {
  // The trailing 1 stores this journal already locked.
  StoreJournal(10, "L-1", "general", Date(2026, 3, 15), "ADMIN", 1);
  StoreJournal(20, "L-2", "general", Date(2026, 3, 15));
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(10));
  EXPECT_TRUE(e.CanDelete()) << "offered, to say why it is refused";
  // The prompt log is cleared so that an empty log afterwards proves that no question was asked.
  company_.Prompts().Clear();
  try {
    e.Delete();
    ADD_FAILURE();
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), journal_message::kLockedJournal);
  }
  EXPECT_TRUE(company_.Prompts().Log().empty()) << "refused before the question";
  // Locked on another workstation after the journal was shown.
  ASSERT_TRUE(e.Open(20));
  // The lock is set in the table after the journal was opened. The refusal shows that Delete reads
  // the lock again at delete time. A Yes is queued in case the question comes first.
  company_.Db().Execute("update gljrl set islocked=1 where becreff=20");
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_THROW(e.Delete(), UserError);

  JournalList list = List();
  // Both journals carry the date that the fixture treats as today, so the Today filter lists both
  // of them.
  list.SetFilter(JournalDateFilter::Today);
  list.Refresh();
  ASSERT_EQ(list.Rows().size(), 2u);
  company_.Prompts().Clear();
  try {
    // By now both journals are locked, so row 0 is refused whichever journal it is.
    list.Delete(0);
    ADD_FAILURE();
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), journal_message::kLockedJournal);
  }
  EXPECT_TRUE(company_.Prompts().Log().empty());
  EXPECT_EQ(company_.Db().Query("select * from gljrl").RowCount(), 2u);
  // Both headers remain, and all six lines remain, three for each journal.
  EXPECT_EQ(company_.Db().Query("select * from gltrn").RowCount(), 6u);
}

// While a past period is viewed, every list action is switched off, including Edit by menu and by
// Enter. NewJournal then takes no record number.
TEST_F(JournalSaveTest, TheListsEditStayedOnWhileAPastPeriodIsOpen) {
  JournalList list = List();
  EXPECT_TRUE(list.CanEdit());
  company_.Main().State().viewed_period = 2;
  using Check = bool (JournalList::*)() const;
  for (Check check : {&JournalList::CanNew, &JournalList::CanEdit, &JournalList::CanDelete,
                      &JournalList::CanLock, &JournalList::CanUnlock})
    EXPECT_FALSE((list.*check)());
  EXPECT_FALSE(list.MenuEnabled(JournalMenu::EditJournal));
  EXPECT_EQ(list.CommandForKey(ListKey::Enter, false, false), ListCommand::None);
  // Nothing is taken from the counters of a closed period's data.
  JournalEntry e = Entry();
  e.NewJournal();
  // Record 0 here means that no number was taken, and the nextrec counter is left at 1.
  EXPECT_EQ(e.Header().becreff, 0);
  EXPECT_EQ(company_.Db().Query("select newjournal from nextrec").First().Int("newjournal"), 1);
}

// Codes are matched without regard to case: "adm" is stored as "ADM". An unknown code, a general
// centre, an inactive centre and a code with a quote are each refused with kInvalidCostCentre. A
// blank code clears the line.
TEST_F(JournalSaveTest, ALineAcceptedACostCentreThatDoesNotExist) {
  Connection& db = company_.Db();
  db.Execute(
      "insert into costctr(costid,costdesc,isgeneral,isactive) values ('ADM','Admin',0,1),"
      "('GRP','Group',1,1),('OLD','Closed',0,0)");
  JournalEntry e = Entry();
  e.NewJournal();
  e.AppendLine();
  e.SetLineAccount("6100");
  e.SetLineCostCentre("adm");
  for (const char* refused : {"NOPE", "GRP", "OLD", "ADM'--"}) {
    try {
      e.SetLineCostCentre(refused);
      ADD_FAILURE() << refused;
    } catch (const UserError& error) {
      EXPECT_STREQ(error.what(), journal_message::kInvalidCostCentre) << refused;
    }
  }
  // A refused code leaves the cost centre that was accepted before it in place.
  EXPECT_EQ(e.Lines()[0].costctr, "ADM") << "the line keeps its cost centre";
  e.SetLineCostCentre(" ");
  EXPECT_EQ(e.Lines()[0].costctr, "");
}

}  // namespace
}  // namespace tolvek
