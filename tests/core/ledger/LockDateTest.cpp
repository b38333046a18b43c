// The company lock date: journals dated on or before it are refused on save, change and
// delete, on the journal screen and in the posting service every module writes through;
// moving the date needs the lock (later) or unlock (back) right and every move is recorded.
#include "JournalEntryFixture.h"
#include "core/base/Errors.h"
#include "core/ledger/LockDate.h"

namespace tolvek {
namespace {

// The refusal text for the fixture's lock date of 31 March 2026, shown in the dd-mm-yyyy format
// the constructor sets. Tests compare whole strings, so a change to the wording or to the date
// format must change this too.
const char* const kLockedMessage =
    "the books are locked up to 31-03-2026: nothing dated on or before it can be saved, changed "
    "or deleted !";

// Every test starts with the books locked up to 31 March 2026 by ADMIN, and checks refusals by
// their exact message.
class LockDateTest : public JournalEntryTest {
 protected:
  LockDateTest() {
    // Set before the lock date so that refusal texts show the date as 31-03-2026, the form
    // kLockedMessage expects.
    company_.Db().Execute("update setup set datefmt='dd-mm-yyyy'");
    // Returns true because the date moves from none to 31 March. This move is the ADMIN entry with
    // an empty "from" that the history test finds oldest.
    EXPECT_TRUE(SetLockDate(company_.Db(), Rights(), "ADMIN", Date(2026, 3, 31)));
  }
  // Runs the action and returns the UserError text, or "accepted" when nothing is thrown. Any
  // other exception type passes through and fails the test.
  std::string Refusal(const std::function<void()>& action) {
    try {
      action();
    } catch (const UserError& error) {
      return error.what();
    }
    return "accepted";
  }
  // Counts all journal headers in gljrl, which shows that a refused save or delete wrote nothing.
  int64_t Journals() {
    return company_.Db().Query("select count(*) as n from gljrl").First().Int("n");
  }
  std::string StoredDescription(int64_t becreff) {
    return company_.Db()
        .Query("select uraian from gljrl where becreff=?", {becreff})
        .First()
        .Text("uraian");
  }
};

// The check is "on or before", so the lock date itself is refused. The same entry is applied again
// after the refusal, which shows a refused Apply leaves it usable.
TEST_F(LockDateTest, NewJournalOnTheLockDateIsRefusedAndTheDayAfterIsSaved) {
  JournalEntry e = Entry();
  ASSERT_TRUE(e.NewJournal());
  e.SetNumber("GJ-1");
  e.SetDate(Date(2026, 3, 31));
  e.SetDescription("accrual");
  AddLine(e, "6100", "100", "0");
  AddLine(e, "1101", "0", "100");
  EXPECT_EQ(Refusal([&] { e.Apply(); }), kLockedMessage);
  EXPECT_EQ(Journals(), 0);
  e.SetDate(Date(2026, 4, 1));
  EXPECT_EQ(Refusal([&] { e.Apply(); }), "accepted");
  EXPECT_EQ(Journals(), 1);
}

// A journal on the lock date opened editable and was refused only at Apply.
TEST_F(LockDateTest, StoredJournalOnTheLockDateOpensReadOnlyWithTheLockNote) {
  StoreJournal(7, "GJ-7", "GENERAL", Date(2026, 3, 31));
  StoreJournal(9, "GJ-9", "GENERAL", Date(2026, 4, 1));
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(7));
  // The lock shows as soon as the journal is opened, not only when Apply runs.
  EXPECT_FALSE(e.Editable());
  EXPECT_FALSE(e.CanDelete());
  EXPECT_EQ(e.LockNote(), kLockedMessage);
  // On a locked journal Delete returns false instead of throwing, and both journals stay.
  EXPECT_FALSE(e.Delete());
  EXPECT_EQ(Journals(), 2);
  // The day after the lock date, and a new journal, are editable without a note.
  ASSERT_TRUE(e.Open(9));
  EXPECT_TRUE(e.Editable());
  EXPECT_EQ(e.LockNote(), "");
  ASSERT_TRUE(e.NewJournal());
  EXPECT_TRUE(e.Editable());
  EXPECT_EQ(e.LockNote(), "");
}

TEST_F(LockDateTest, StoredJournalLockedWhileOpenCannotBeChangedOrDeleted) {
  StoreJournal(7, "GJ-7", "GENERAL", Date(2026, 4, 30));
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(7));
  ASSERT_TRUE(e.Editable());
  // Another workstation moves the lock date over the journal meanwhile.
  ASSERT_TRUE(MoveLockDate(company_.Db(), "BOSS", Date(2026, 4, 30)));
  const std::string message = LockDateMessage(company_.Db(), Date(2026, 4, 30));
  company_.Prompts().Clear();
  // A Yes is queued for the delete confirmation. The empty log shows the lock is checked before
  // any question is asked.
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_EQ(Refusal([&] { e.Delete(); }), message);
  EXPECT_TRUE(company_.Prompts().Log().empty()) << "refused before the question";
  EXPECT_EQ(Journals(), 1);
  e.SetDescription("changed");
  e.SetDate(Date(2026, 5, 2));  // moving it out of the locked books is a change too
  EXPECT_EQ(Refusal([&] { e.Apply(); }), message);
  // The stored journal keeps the description the fixture gave it, so neither the new description
  // nor the new date reached the database.
  EXPECT_EQ(StoredDescription(7), "stored");
  // Shown again, it is read-only with the note.
  e.Cancel();
  // Cancel reloads the stored journal, which now falls inside the locked books.
  EXPECT_FALSE(e.Editable());
  EXPECT_EQ(e.LockNote(), message);
}

TEST_F(LockDateTest, JournalCannotBeMovedIntoTheLockedBooks) {
  StoreJournal(8, "GJ-8", "GENERAL", Date(2026, 4, 1));
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(8));
  // The new date is checked as well as the stored one, so moving from 1 April to 1 March is
  // refused and the stored date stays 1 April.
  e.SetDate(Date(2026, 3, 1));
  EXPECT_EQ(Refusal([&] { e.Apply(); }), kLockedMessage);
  EXPECT_EQ(company_.Db().Query("select tgljurnal from gljrl where becreff=8").First().DateValue("tgljurnal"),
            Date(2026, 4, 1));
  // Cancel puts back the stored 1 April date, so a change of description alone passes.
  e.Cancel();
  e.SetDescription("changed after the lock date");
  EXPECT_EQ(Refusal([&] { e.Apply(); }), "accepted");
  EXPECT_EQ(StoredDescription(8), "changed after the lock date");
}

TEST_F(LockDateTest, PostingServiceRefusesJournalsOnTheLockDate) {
  JournalPosting& posting = gl_->Posting();
  EXPECT_EQ(Refusal([&] { posting.CreateJournal("R-1", "CASH RECEIPTS", "x", Date(2026, 3, 31)); }),
            kLockedMessage);
  EXPECT_EQ(Journals(), 0);
  StoreJournal(9, "R-9", "CASH RECEIPTS", Date(2026, 3, 31));
  // The source is given in lower case, yet the locked journal is found and refused, and it is not
  // deleted.
  EXPECT_EQ(Refusal([&] { posting.DeleteJournal("R-9", "cash receipts"); }), kLockedMessage);
  EXPECT_EQ(Journals(), 1);
  StoreJournal(10, "R-10", "CASH RECEIPTS", Date(2026, 4, 1));
  EXPECT_EQ(Refusal([&] { posting.DeleteJournal("R-10", "CASH RECEIPTS"); }), "accepted");
  // A whole journal after the lock date is accepted: header, two lines of 5 that balance, then
  // posting. With R-9 it makes two journals.
  EXPECT_EQ(Refusal([&] {
              const int64_t j = posting.CreateJournal("R-11", "CASH RECEIPTS", "x", Date(2026, 4, 1));
              posting.AddJournalLine(j, "1101", "x", D("5"), Decimal(), "", Decimal(), Decimal());
              posting.AddJournalLine(j, "4100", "x", Decimal(), D("5"), "", Decimal(), Decimal());
              posting.PostJournal(j);
            }),
            "accepted");
  EXPECT_EQ(Journals(), 2);
}

TEST_F(LockDateTest, MovingTheDateNeedsTheRightAndEveryMoveIsRecorded) {
  Connection& db = company_.Db();
  struct Case {
    const char* what;
    const char* denied;
    Date to;
    bool moved;
  };
  const Case cases[] = {
      {"later without the lock right", "lock", Date(2026, 4, 30), false},
      {"back without the unlock right", "unlock", Date(2026, 2, 28), false},
      {"clearing without the unlock right", "unlock", Date(), false},
      {"back with the unlock right", "lock", Date(2026, 2, 28), true},
      {"later with the lock right", "unlock", Date(2026, 3, 31), true},
  };
  // The cases run in order, and each starts from the date the one before left. Clearing to an
  // empty Date counts as moving back and needs the unlock right. Only the last two cases move the
  // date: to 28 February, then back to 31 March.
  for (const Case& c : cases) {
    denied_ = {c.denied};
    const Date before = ReadLockDate(db);
    const std::string result = Refusal([&] { SetLockDate(db, Rights(), "CLERK", c.to); });
    EXPECT_EQ(result, c.moved ? "accepted" : kLockDateNoRightMessage) << c.what;
    EXPECT_EQ(ReadLockDate(db), c.moved ? c.to : before) << c.what;
  }
  denied_.clear();
  // An unchanged date returns false and adds nothing to the history.
  EXPECT_FALSE(SetLockDate(db, Rights(), "CLERK", Date(2026, 3, 31))) << "unchanged";
  EXPECT_TRUE(SetLockDate(db, Rights(), "CLERK", Date())) << "unlocked entirely";
  // With no lock date, any date passes, even one in 2000.
  EXPECT_EQ(Refusal([&] { CheckLockDate(db, Date(2000, 1, 1)); }), "accepted");

  const std::vector<LockDateChange> history = LockDateHistory(db);
  // Four moves: ADMIN's first one, then CLERK's moves back, forward and clearing. Refused and
  // unchanged calls add nothing.
  ASSERT_EQ(history.size(), 4u);  // newest first
  EXPECT_EQ(history[0].from, Date(2026, 3, 31));
  EXPECT_TRUE(history[0].to.IsNull());
  EXPECT_EQ(history[1].from, Date(2026, 2, 28));
  EXPECT_EQ(history[1].to, Date(2026, 3, 31));
  EXPECT_EQ(history[2].userid, "CLERK");
  EXPECT_EQ(history[2].from, Date(2026, 3, 31));
  EXPECT_EQ(history[2].to, Date(2026, 2, 28));
  EXPECT_EQ(history[2].changed.date, Date(2026, 3, 15));  // the clock of the fixture
  EXPECT_EQ(history[3].userid, "ADMIN");
  EXPECT_TRUE(history[3].from.IsNull());
}

TEST_F(LockDateTest, LockDialogsDateChoiceMovesTheLockDate) {
  Connection& db = company_.Db();
  RecordLockDialog dialog(LockMode::Lock, JournalLockTarget("GJ-1", "GENERAL"));
  // The lock-date choice exists only after OfferLockDate gives the connection, the rights and the
  // user.
  EXPECT_FALSE(dialog.LockDateOffered()) << "only where the caller says who works";
  dialog.OfferLockDate(db, Rights(), "ADMIN");
  EXPECT_EQ(dialog.LockDateValue(), Date(2026, 3, 31)) << "starts at the current lock date";
  dialog.SetChoice(LockChoice::LockDate);
  EXPECT_TRUE(dialog.LockDateEnabled());
  // Choosing the lock date enables its own field and disables the range dates.
  EXPECT_FALSE(dialog.DatesEnabled());
  dialog.SetLockDateValue(Date(2026, 4, 30));
  // Apply returns the number of changes: 1 when the date moved, 0 when it already had that value.
  EXPECT_EQ(dialog.Apply(db), 1u);
  EXPECT_EQ(ReadLockDate(db), Date(2026, 4, 30));
  EXPECT_EQ(dialog.Apply(db), 0u) << "already there";

  denied_ = {"unlock"};
  RecordLockDialog unlock(LockMode::Unlock, JournalLockTarget("GJ-1", "GENERAL"));
  unlock.OfferLockDate(db, Rights(), "CLERK");
  unlock.SetChoice(LockChoice::LockDate);
  unlock.SetLockDateValue(Date(2026, 1, 31));
  // The dialog uses the same right check as SetLockDate: moving back from 30 April to 31 January
  // without the unlock right is refused and the date stays.
  EXPECT_EQ(Refusal([&] { unlock.Apply(db); }), kLockDateNoRightMessage);
  EXPECT_EQ(ReadLockDate(db), Date(2026, 4, 30));
}

TEST_F(LockDateTest, DepreciationInsideTheLockedBooksIsKeptAtCompanyOpen) {
  // A depreciation journal of a locked month stays as reported; none is written into it.
  StoreJournal(20, "depr;260228", "fixed asset", Date(2026, 2, 28));
  // RunDepreciationJournals otherwise replaces "depr;" journals. Journal 20 is dated inside the
  // locked books, so it must stay.
  gl_->RunDepreciationJournals();
  EXPECT_EQ(company_.Db().Query("select count(*) as n from gljrl where becreff=20").First().Int("n"), 1);
}

}  // namespace
}  // namespace tolvek
