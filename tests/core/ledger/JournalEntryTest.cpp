// The journal entry screen and the journal list: line pre-fill, checks, saving, delete
// refusals, read-only rules, navigation and the list's filters.
#include "JournalEntryFixture.h"

#include "core/base/Errors.h"
#include "core/database/Properties.h"

namespace tolvek {
namespace {

// AppendLine pre-fills the side that balances the journal, and copies the header description to
// the new line. Totals add up each line after rounding it to two decimals.
TEST_F(JournalEntryTest, NewLinesArePrefilledToBalanceAndTotalsSumRoundedLines) {
  JournalEntry e = Entry();
  ASSERT_TRUE(e.NewJournal());
  // A new journal starts with source GENERAL, the fixture's today and the user ADMIN as owner.
  EXPECT_EQ(e.Header().sourceid, "GENERAL");
  EXPECT_EQ(e.Header().tgljurnal, Date(2026, 3, 15));
  EXPECT_EQ(e.Header().dbowner, "ADMIN");
  e.SetDescription("rent");
  AddLine(e, "6100", "100", "0");
  size_t second = e.AppendLine();
  EXPECT_EQ(e.Lines()[second].nourut, 2);
  EXPECT_EQ(e.Lines()[second].amtcr, D("100"));
  EXPECT_EQ(e.Lines()[second].amtdb, D("0"));
  EXPECT_EQ(e.Lines()[second].uraian, "rent");
  // CancelLine removes the appended line that was never posted.
  e.CancelLine();
  EXPECT_EQ(e.Lines().size(), 1u);

  // Each line is rounded to the company's two decimals before it is summed.
  AddLine(e, "6100", "10.125", "0");
  AddLine(e, "6100", "10.004", "0");
  EXPECT_EQ(e.Header().totaldb, D("120.13"));
  // The new line is numbered 4: the cancelled line's number 2 was taken again by the next line
  // added, so numbering follows the highest number in use.
  size_t fourth = e.AppendLine();
  EXPECT_EQ(e.Lines()[fourth].amtcr, D("120.13"));
  EXPECT_EQ(e.Lines()[fourth].nourut, 4);
  e.SetLineAccount("1101");
  e.PostLine();
  EXPECT_EQ(e.Header().totalcr, D("120.13"));
  EXPECT_EQ(e.HighestLine(), 4);
  // A debit line when credits lead.
  e.DeleteLine(0);
  size_t fifth = e.AppendLine();
  EXPECT_EQ(e.Lines()[fifth].amtdb, D("100"));
}

// SetLineAccount rejects an unknown account, a general account and the net-earnings account at
// once. PostLine rejects a missing account, a receivable account and a payable account, and keeps
// the line open for editing.
TEST_F(JournalEntryTest, AccountAndLineChecks) {
  JournalEntry e = Entry();
  e.NewJournal();
  e.AppendLine();
  e.SetLineAccount("");  // empty is accepted while typing
  const std::vector<std::pair<std::string, std::string>> refused{
      {"9999", journal_message::kInvalidAccount},
      {"1000", journal_message::kGeneralAccount},
      {"3400", journal_message::kNetEarningsAccount},
  };
  for (const auto& [account, message] : refused) {
    try {
      e.SetLineAccount(account);
      ADD_FAILURE() << account;
    } catch (const UserError& error) {
      EXPECT_EQ(error.what(), message) << account;
    }
  }
  // A refused account code is not kept, so the line still has the empty code it was given.
  EXPECT_EQ(e.Lines()[0].acccode, "");  // the refused codes did not stick
  const std::vector<std::pair<std::string, std::string>> line_checks{
      {"", journal_message::kNoAccount},
      {"1300", journal_message::kReceivableAccount},
      {"2200", journal_message::kPayableAccount},
      {"2100", journal_message::kPayableAccount},
  };
  // These accounts are accepted by SetLineAccount; the refusal comes from PostLine. Both 2200 and
  // 2100 give the payable message.
  for (const auto& [account, message] : line_checks) {
    e.SetLineAccount(account);
    try {
      e.PostLine();
      ADD_FAILURE() << account;
    } catch (const UserError& error) {
      EXPECT_EQ(error.what(), message) << account;
    }
    EXPECT_TRUE(e.EditingLine().has_value());  // the line stays in edit
  }
  e.SetLineAccount("1101");
  // Setting a valid account also fills the line's account name from the account table.
  EXPECT_EQ(e.Lines()[0].accname, "CASH");
  e.PostLine();
  EXPECT_FALSE(e.EditingLine().has_value());
}

// Each case corrects the fault of the case before it, so every message belongs to the first check
// that fails. The order is: number, then a date before the period, then a blank description (a
// single space counts as blank), then the balance of 10 against 1.
TEST_F(JournalEntryTest, HeaderChecksInOrderWriteNothing) {
  struct Case {
    const char* number;
    Date date;
    const char* description;
    const char* credit;
    const char* message;
  };
  const std::vector<Case> cases{
      {"", Date(2025, 12, 1), "", "1", journal_message::kNoNumber},
      {"J1", Date(2025, 12, 31), "", "1", kDateBelowPeriodMessage},
      {"J1", Date(2026, 1, 1), " ", "1", journal_message::kNoDescription},
      {"J1", Date(2026, 1, 1), "x", "1", journal_message::kNotBalanced},
  };
  for (const Case& c : cases) {
    JournalEntry e = Entry();
    e.NewJournal();
    e.SetNumber(c.number);
    e.SetDate(c.date);
    e.SetDescription(c.description);
    AddLine(e, "6100", "10", "0");
    AddLine(e, "1101", "0", c.credit);
    try {
      e.Apply();
      ADD_FAILURE() << c.message;
    } catch (const UserError& error) {
      EXPECT_EQ(error.what(), std::string(c.message));
    }
    EXPECT_TRUE(e.Modified());
  }
  // None of the four refused saves wrote a header.
  EXPECT_TRUE(company_.Db().Query("select * from gljrl").Empty());
  // A date after the period's end is accepted.
  JournalEntry e = Entry();
  e.NewJournal();
  e.SetNumber("j2");
  e.SetDate(Date(2027, 2, 1));
  e.SetDescription("after the end");
  AddLine(e, "6100", "10", "0");
  AddLine(e, "1101", "0", "10");
  // The number was typed as "j2" and is looked up as "J2", so numbers are stored in capitals.
  e.Apply();
  EXPECT_EQ(company_.Db()
                .Query("select tgljurnal from gljrl where nojurnal='J2'")
                .First()
                .DateValue("tgljurnal"),
            Date(2027, 2, 1));
}

// The stored journal has gaps in its line numbers, so the highest is 5. Saving renumbers the lines
// from 1, keeps CLERK as owner and the lower-case source, and records ADMIN as the user who saved.
TEST_F(JournalEntryTest, SavingRenumbersLinesKeepsOwnerAndSetsRealValuesOfLocalAccounts) {
  StoreJournal(50, "OLD", "general", Date(2026, 2, 1), "CLERK");
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(50));
  EXPECT_EQ(e.HighestLine(), 5);
  EXPECT_TRUE(e.Editable());
  e.SetNumber("new-1");
  // Move 40 of the expense to the two banks.
  e.EditLine(1);
  e.SetLineDebit(D("0"));
  e.PostLine();
  AddLine(e, "1201", "20", "0");
  AddLine(e, "1202", "20", "0");
  // The first added line is numbered 6, one above the highest stored number, before the save
  // renumbers it.
  EXPECT_EQ(e.Lines()[3].nourut, 6);
  e.Apply();
  Connection& db = company_.Db();
  // Changing the number replaces the old header, so only one header is left.
  EXPECT_TRUE(db.Query("select * from gljrl where nojurnal='OLD'").Empty());
  Result header =
      db.Query("select becreff, totaldb, totalcr, posted, dbowner, userid, sourceid from gljrl");
  ASSERT_EQ(header.RowCount(), 1u);
  EXPECT_EQ(header.First().Dec("totaldb"), D("140"));
  EXPECT_EQ(header.First().Int("posted"), 1);
  EXPECT_EQ(header.First().Text("dbowner"), "CLERK");
  EXPECT_EQ(header.First().Text("userid"), "ADMIN");
  EXPECT_EQ(header.First().Text("sourceid"), "general");
  Result lines = db.Query(
      "select nourut, acccode, amtdb, amtcr, dbrealvalue, crrealvalue from gltrn where becreff=? "
      "order by nourut",
      {header.First().Int("becreff")});
  ASSERT_EQ(lines.RowCount(), 5u);  // the emptied expense line stays
  const std::vector<std::tuple<int, const char*, const char*>> expected{
      {1, "1101", "100"}, {2, "6100", "0"}, {3, "4100", "140"}, {4, "1201", "0"}, {5, "1202", "20"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].Int("nourut"), std::get<0>(expected[i]));
    EXPECT_EQ(lines[i].Text("acccode"), std::get<1>(expected[i]));
    // The two real-value columns are added, so one expected figure covers whichever side a line
    // holds. 1201 ends at 0 while 1202 keeps its 20.
    EXPECT_EQ(lines[i].Dec("dbrealvalue") + lines[i].Dec("crrealvalue"),
              D(std::get<2>(expected[i])))
        << std::get<1>(expected[i]);
  }
  // The screen shows the saved journal again.
  EXPECT_EQ(e.Header().nojurnal, "NEW-1");
  EXPECT_EQ(e.Lines().size(), 5u);
  EXPECT_FALSE(e.Modified());
}

// A new journal numbered "dup" collides with the stored "DUP" and is refused without changing it.
// After a successful save, a new journal leaves the screen on a blank new one.
TEST_F(JournalEntryTest, NewJournalAfterSaveAndNoReplacingAnotherJournal) {
  StoreJournal(60, "DUP", "GENERAL", Date(2026, 2, 1));
  JournalEntry e = Entry();
  e.NewJournal();
  e.SetNumber("dup");
  e.SetDescription("second");
  AddLine(e, "6100", "5", "0");
  AddLine(e, "1101", "0", "5");
  EXPECT_THROW(e.Apply(), UserError);
  // The stored journal keeps its total of 100, not the 5 of the refused save.
  EXPECT_EQ(
      company_.Db().Query("select totaldb from gljrl where nojurnal='DUP'").First().Dec("totaldb"),
      D("100"));
  e.SetNumber("J9");
  e.Apply();
  // After saving a new journal, the screen starts another blank one, unlike an edited journal,
  // which is shown again.
  EXPECT_TRUE(e.IsNew());
  EXPECT_TRUE(e.Header().nojurnal.empty());
  EXPECT_TRUE(e.Lines().empty());
  EXPECT_EQ(company_.Db().Query("select * from gljrl where nojurnal='J9'").RowCount(), 1u);
}

// On the entry screen, a journal from another source can only be viewed. Its deletion is refused
// after the confirm question. A locked journal is refused, and a general one is deleted and the
// next record is shown. The list deletes the other-source journal but not the locked one.
TEST_F(JournalEntryTest, DeleteRefusesOtherModulesOnTheEntryScreenButTheListDeletes) {
  StoreJournal(70, "KM-1", "CASH RECEIPTS", Date(2026, 3, 15));
  StoreJournal(71, "G-1", "general", Date(2026, 3, 15));
  StoreJournal(72, "G-2", "GENERAL", Date(2026, 3, 15), "ADMIN", 1);
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(70));
  EXPECT_FALSE(e.Editable());
  company_.Prompts().Answers({Answer::Yes});
  try {
    e.Delete();
    ADD_FAILURE();
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), journal_message::kOtherModule);
  }
  // The last prompt logged is the confirm question, so for another module's journal the refusal
  // comes after asking, unlike the locked case.
  EXPECT_EQ(company_.Prompts().Log().back().text, journal_message::kConfirmDelete);
  // A locked journal is not deleted at all.
  ASSERT_TRUE(e.Open(72));
  EXPECT_THROW(e.Delete(), UserError);
  // A general journal goes, and the next one by record number is shown.
  ASSERT_TRUE(e.Open(71));
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(e.Delete());
  // After 71 is deleted, the next higher record, 72, is shown.
  EXPECT_EQ(e.Header().becreff, 72);
  EXPECT_TRUE(company_.Db().Query("select * from gltrn where becreff=71").Empty());

  JournalList list = List();
  list.SetFilter(JournalDateFilter::All);
  // The cash receipts journal appears under the Cash tab, and deleting it from the list also
  // removes its lines.
  list.SetTab(JournalTab::Cash);
  list.Refresh();
  ASSERT_EQ(list.Rows().size(), 1u);
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(list.Delete(0));
  EXPECT_TRUE(list.Rows().empty());
  EXPECT_TRUE(company_.Db().Query("select * from gltrn where becreff=70").Empty());
  list.SetTab(JournalTab::GeneralLedger);
  list.Refresh();
  ASSERT_EQ(list.Rows().size(), 1u);
  // Only the locked journal 72 is left on the general ledger tab, and the list refuses to delete
  // it.
  EXPECT_THROW(list.Delete(0), UserError);  // locked
  EXPECT_EQ(company_.Db().Query("select * from gljrl where becreff=72").RowCount(), 1u);
}

TEST_F(JournalEntryTest, ReadOnlyWhenLockedFromAnotherSourceOrInAPastPeriod) {
  StoreJournal(80, "G-1", "general", Date(2026, 3, 1));
  StoreJournal(81, "G-2", "general", Date(2026, 3, 1), "ADMIN", 1);
  StoreJournal(82, "P-1", "payable", Date(2026, 3, 1));
  JournalEntry e = Entry();
  const std::vector<std::pair<int64_t, bool>> cases{{80, true}, {81, false}, {82, false}};
  // 80 is an unlocked general journal, 81 is locked and 82 comes from the payable source, so only
  // 80 can be edited.
  for (const auto& [record, editable] : cases) {
    ASSERT_TRUE(e.Open(record));
    EXPECT_EQ(e.Editable(), editable) << record;
  }
  // The entry still holds 82, which cannot be edited, so a setter throws logic_error instead of
  // changing it.
  EXPECT_THROW(e.SetDescription("x"), std::logic_error);
  // Denying "edit" makes even the unlocked general journal read-only when it is opened.
  denied_.insert("edit");
  ASSERT_TRUE(e.Open(80));
  EXPECT_FALSE(e.Editable());
  denied_.clear();
  AppState& s = company_.Main().State();
  s.viewed_period = 2;  // a closed period is looked at
  ASSERT_TRUE(e.Open(80));
  // Viewing a closed period makes the entry read-only and also switches off New and Delete there
  // and in the list.
  EXPECT_FALSE(e.Editable());
  EXPECT_FALSE(e.CanNew());
  EXPECT_FALSE(e.CanDelete());
  JournalList list = List();
  EXPECT_FALSE(list.CanDelete());
  EXPECT_FALSE(list.CanLock());
  EXPECT_FALSE(list.CanUnlock());
  EXPECT_FALSE(list.CanNew());
}

// Prior at the first journal and Next at the last one return true and stay where they are. Leaving
// unsaved edits asks to save them: Yes stores them and No discards them.
TEST_F(JournalEntryTest, NavigationByRecordNumberAsksBeforeLeavingUnsavedEdits) {
  StoreJournal(10, "A", "general", Date(2026, 3, 1));
  StoreJournal(20, "B", "general", Date(2026, 3, 1));
  StoreJournal(30, "C", "general", Date(2026, 3, 1));
  JournalEntry e = Entry();
  ASSERT_TRUE(e.Open(20));
  EXPECT_TRUE(e.Prior());
  EXPECT_EQ(e.Header().becreff, 10);
  EXPECT_TRUE(e.Prior());  // none below: the first journal
  EXPECT_EQ(e.Header().becreff, 10);
  EXPECT_TRUE(e.Last());
  EXPECT_TRUE(e.Next());  // none above: the last journal
  EXPECT_EQ(e.Header().becreff, 30);
  EXPECT_TRUE(e.First());
  EXPECT_EQ(e.Header().becreff, 10);

  e.SetDescription("changed");
  // The answer is queued before the move so that the save question is answered. The log shows its
  // text and the caption "save".
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(e.Next());
  EXPECT_EQ(company_.Prompts().Log().back().text, journal_message::kConfirmSave);
  EXPECT_EQ(company_.Prompts().Log().back().caption, "save");
  EXPECT_EQ(e.Header().nojurnal, "B");
  EXPECT_EQ(
      company_.Db().Query("select uraian from gljrl where nojurnal='A'").First().Text("uraian"),
      "changed");
  e.SetDescription("dropped");
  company_.Prompts().Answers({Answer::No});
  EXPECT_TRUE(e.Next());
  EXPECT_EQ(
      company_.Db().Query("select uraian from gljrl where nojurnal='B'").First().Text("uraian"),
      "stored");

  std::vector<JournalLookupRow> rows = e.LookupRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].nojurnal, "B");
  // The lookup shows dates as month/day/year: 2026-03-01 becomes "03/01/2026".
  EXPECT_EQ(rows[1].date, "03/01/2026");
}

// A pre-filled balancing credit stayed when a debit was typed, and a negative debit was
// saved as such.
TEST_F(JournalEntryTest, ALineAmountClearsTheOtherSideAndANegativeOneChangesSides) {
  JournalEntry e = Entry();
  e.NewJournal();
  e.SetNumber("ONE-SIDE");
  e.SetDescription("one side per line");
  AddLine(e, "6100", "200", "0");
  e.AppendLine();
  ASSERT_EQ(e.Lines()[1].amtcr, D("200")) << "pre-filled to balance";
  e.SetLineAccount("1101");
  e.SetLineDebit(D("100"));
  EXPECT_EQ(e.Lines()[1].amtdb, D("100"));
  EXPECT_EQ(e.Lines()[1].amtcr, D("0")) << "the typed debit clears the pre-filled credit";
  // A negative amount switches sides: a debit of -300 becomes a credit of 300 and the debit is
  // cleared.
  e.SetLineDebit(D("-300"));
  EXPECT_EQ(e.Lines()[1].amtdb, D("0"));
  EXPECT_EQ(e.Lines()[1].amtcr, D("300")) << "a negative debit is a credit";
  // In the same way, a credit of -50 becomes a debit of 50.
  e.SetLineCredit(D("-50"));
  EXPECT_EQ(e.Lines()[1].amtdb, D("50"));
  EXPECT_EQ(e.Lines()[1].amtcr, D("0"));
  // Zeroing the debit and setting a credit of 200 makes the line balance the first line's debit of
  // 200, so Apply succeeds.
  e.SetLineDebit(D("0"));
  e.SetLineCredit(D("200"));
  e.PostLine();
  e.Apply();
  Result lines = company_.Db().Query(
      "select t.amtdb, t.amtcr from gltrn t join gljrl j on j.becreff=t.becreff "
      "where j.nojurnal='ONE-SIDE' order by t.nourut");
  ASSERT_EQ(lines.RowCount(), 2u);
  EXPECT_EQ(lines[1].Dec("amtdb"), D("0"));
  EXPECT_EQ(lines[1].Dec("amtcr"), D("200"));
}

// Whether the cost-centre column is shown is fixed when the entry is built, so only an Entry made
// after the property was set shows it. The code "adm" is saved on the line as "ADM".
TEST_F(JournalEntryTest, CostCentreColumnFollowsProperty8107) {
  EXPECT_FALSE(Entry().ShowsCostCentre());
  SetPropertyValue(company_.Db(), property::kUseProfitCenter, "yes");
  JournalEntry e = Entry();
  EXPECT_TRUE(e.ShowsCostCentre());
  company_.Db().Execute("insert into costctr(costid,costdesc) values ('ADM','Administration')");
  e.NewJournal();
  e.SetNumber("CC");
  e.SetDescription("with cost centre");
  e.AppendLine();
  e.SetLineAccount("6100");
  e.SetLineCostCentre("adm");
  e.SetLineDebit(D("7"));
  e.PostLine();
  AddLine(e, "1101", "0", "7");
  e.Apply();
  EXPECT_EQ(
      company_.Db().Query("select costctr from gltrn where acccode='6100'").First().Text("costctr"),
      "ADM");
}

// The list keeps to its date filter and its tab (one group of sources each), and it narrows to the
// user's own journals when "viewall" is denied.
TEST_F(JournalEntryTest, ListFiltersByDateSourceAndOwner) {
  StoreJournal(1, "T-1", "general", Date(2026, 3, 15));
  StoreJournal(2, "T-2", "general", Date(2026, 3, 2), "CLERK");
  StoreJournal(3, "T-3", "general", Date(2027, 1, 5));
  StoreJournal(4, "F-1", "fund transfer", Date(2026, 3, 15));
  StoreJournal(5, "R-1", "receivable", Date(2026, 3, 15));
  StoreJournal(6, "D-1", "Debit Note", Date(2026, 3, 15));
  JournalList list = List();
  // Refresh is called before the rows are read, so each filter or tab change takes effect only
  // after a refresh.
  auto numbers = [&list]() {
    list.Refresh();
    std::vector<std::string> out;
    for (const JournalListRow& row : list.Rows()) out.push_back(row.nojurnal);
    return out;
  };
  // Only T-1 carries the fixture's today, so it alone shows under the default.
  EXPECT_EQ(numbers(), (std::vector<std::string>{"T-1"}));  // "Today" is the default
  list.SetFilter(JournalDateFilter::CurrentPeriod);
  // The current period brings in T-2 but not T-3, which is dated 2027.
  EXPECT_EQ(numbers(), (std::vector<std::string>{"T-1", "T-2"}));
  list.SetRange(Date(2026, 3, 1), Date(2026, 3, 10));
  // The range is set before the filter switches to Range, which keeps only T-2 (dated 2026-03-02).
  list.SetFilter(JournalDateFilter::Range);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"T-2"}));
  list.SetFilter(JournalDateFilter::All);
  // All still shows only general journals, because the list starts on the general ledger tab.
  EXPECT_EQ(numbers(), (std::vector<std::string>{"T-1", "T-2", "T-3"}));
  const std::vector<std::pair<JournalTab, std::string>> tabs{
      {JournalTab::Cash, "F-1"},
      {JournalTab::SalesReceivable, "R-1"},
      {JournalTab::PurchasingPayable, "D-1"}};
  // Traced: "fund transfer" lists under Cash, "receivable" under sales, and "Debit Note" under
  // purchasing. No stored source falls under Inventory.
  for (const auto& [tab, number] : tabs) {
    list.SetTab(tab);
    EXPECT_EQ(numbers(), (std::vector<std::string>{number})) << JournalList::TabCaption(tab);
  }
  list.SetTab(JournalTab::Inventory);
  EXPECT_TRUE(numbers().empty());

  // Without "viewall" only the user's own journals, even on "All"; without "allactive" only
  // "Today".
  denied_ = {"viewall"};
  list.SetTab(JournalTab::GeneralLedger);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"T-1", "T-3"}));
  // Here only "allactive" is denied, and asking for any filter other than Today throws
  // invalid_argument.
  denied_ = {"allactive"};
  EXPECT_EQ(list.AvailableFilters(), (std::vector<JournalDateFilter>{JournalDateFilter::Today}));
  EXPECT_THROW(list.SetFilter(JournalDateFilter::CurrentPeriod), std::invalid_argument);
  EXPECT_EQ(list.CommandForKey(ListKey::Delete, false, false), ListCommand::Delete);
  // With the first flag set, the Delete key maps to no command.
  EXPECT_EQ(list.CommandForKey(ListKey::Delete, true, false), ListCommand::None);
}

}  // namespace
}  // namespace tolvek
