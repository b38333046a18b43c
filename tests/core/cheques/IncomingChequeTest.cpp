// Incoming cheques: the journals of deposit and clearing, the deposit's refusals, cancel
// deposit, cancel cheque, batch deposit and the read-only rule.
#include "ChequeFixture.h"
#include "core/cheques/BatchDeposit.h"
#include "core/cheques/IncomingCheques.h"
#include "core/cheques/OutgoingCheques.h"

namespace tolvek::test {
namespace {

// Lists are built with all rights unless a test passes a narrower set.
class IncomingChequeTest : public ChequeFixture {
 protected:
  IncomingChequeList List(ChequeRights rights = AllRights()) { return IncomingChequeList(Cash(), Prompts(), rights); }
  static ChequeRights AllRights() {
    ChequeRights r;
    r.ins = r.edit = r.del = r.export_ = r.incair = r.tolak = r.outcair = true;
    return r;
  }
  // Deposit date 2026-01-21 and processing date 2026-01-22. The journal takes the processing date,
  // as checked below.
  static DepositEntry Entry(const char* bank = "1201") {
    return DepositEntry{Date(2026, 1, 21), bank, Date(2026, 1, 22)};
  }
};

TEST_F(IncomingChequeTest, DepositWritesTheClearingJournal) {
  struct Case {
    const char* name;
    const char* amount;
    const char* currency;
    const char* rate;
    const char* cheque_account;
    const char* bank;
    const char* keterangan;
    Lines journal;
  };
  // Each line reads account:debit/credit in local money, then debit/credit in the cheque's
  // currency. 1000 USD at 15000 gives 15000000 locally and 1000 in dollars. The bank is debited
  // and the cheque account credited.
  const Case cases[] = {
      {"local currency", "1250", "IDR", "1", "1290", "1201", "cheque", {"1201:1250/0:1250/0", "1290:0/1250:0/1250"}},
      {"dollars at 15000", "1000", "USD", "15000", "1291", "1202", "cheque",
       {"1202:15000000/0:1000/0", "1291:0/15000000:0/1000"}},
      {"no description: the owner narrates", "10", "IDR", "1", "1290", "1201", "", {"1201:10/0:10/0", "1290:0/10:0/10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears cheques and journals per case, so Journal("G-1") sees only this case's lines.
    Db().ExecuteBatch("delete from giroin; delete from gljrl; delete from gltrn");
    Received("G-1", c.amount, c.currency, c.rate, c.cheque_account, c.keterangan);
    IncomingChequeList list = List();
    ASSERT_TRUE(list.CanDeposit());
    list.Deposit(Entry(c.bank));
    std::string source;
    EXPECT_EQ(Journal("G-1", &source), c.journal);
    EXPECT_EQ(source, "CASH RECEIPTS");
    // A deposit sets status C and stores the deposit date, processing date and bank on the cheque.
    EXPECT_EQ(Status("giroin", "G-1"), "C");
    const Result stored = Db().Query("select * from giroin where nogiro='G-1'");
    const Row g = stored.First();
    EXPECT_EQ(g.DateValue("tglsetor"), Date(2026, 1, 21));
    EXPECT_EQ(g.DateValue("tglcair"), Date(2026, 1, 22));
    EXPECT_EQ(g.Text("bankid"), c.bank);
    // The journal is dated by the processing date, not the deposit date.
    EXPECT_EQ(Db().Query("select tgljurnal from gljrl where nojurnal='G-1'").First().DateValue("tgljurnal"),
              Date(2026, 1, 22));
    const std::string narrative = Db().Query("select uraian from gltrn limit 1").First().Text("uraian");
    EXPECT_EQ(narrative, *c.keterangan ? c.keterangan : "Owner A");
    // The cheque leaves the Outstanding tab for Deposited.
    EXPECT_TRUE(list.Rows(IncomingTab::Outstanding).empty());
    ASSERT_EQ(list.Rows(IncomingTab::Deposited).size(), 1u);
  }
}

TEST_F(IncomingChequeTest, DepositRefusalsChangeNothing) {
  struct Case {
    const char* name;
    DepositEntry entry;
    const char* setup;
    std::string message;
  };
  // Missing fields, a processing date of 9 January before the cheque's receipt, a zero amount, and
  // a bank whose currency differs from the cheque's are each refused with UserError.
  const Case cases[] = {
      {"no deposit date", {Date(), "1201", Date(2026, 1, 22)}, "", IncomingChequeList::kNoDepositDate},
      {"no processing date", {Date(2026, 1, 21), "1201", Date()}, "", IncomingChequeList::kNoProcessingDate},
      {"no bank", {Date(2026, 1, 21), " ", Date(2026, 1, 22)}, "", IncomingChequeList::kNoDepositBank},
      {"processed before received", {Date(2026, 1, 21), "1201", Date(2026, 1, 9)}, "",
       IncomingChequeList::kDateBeforeReceipt},
      {"no amount", Entry(), "update giroin set nilaigiro=0", IncomingChequeList::kNoChequeAmount},
      {"bank of another currency", Entry("1202"), "", IncomingChequeList::kCurrencyMismatch},
      {"dollar cheque into a rupiah bank", Entry("1201"), "update giroin set currency='USD', rate=15000",
       IncomingChequeList::kCurrencyMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh G-1 per case, since a setup update may change the stored cheque.
    Db().Execute("delete from giroin");
    Received("G-1", "500");
    // An empty setup means no extra update for that case.
    if (*c.setup) Db().Execute(c.setup);
    IncomingChequeList list = List();
    const std::string before = Snapshot();
    try {
      list.Deposit(c.entry);
      ADD_FAILURE() << "deposited";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(Snapshot(), before);
  }
}

// Answering No keeps the deposit. Answering Yes restores status N and removes the journal.
TEST_F(IncomingChequeTest, CancelDepositThenDepositAgainLeavesOneJournal) {
  Received("G-1", "700");
  IncomingChequeList list = List();
  list.Deposit(Entry());
  Prompts().Answers({Answer::No});
  EXPECT_FALSE(list.CancelDeposit());
  EXPECT_EQ(Status("giroin", "G-1"), "C");
  Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(list.CancelDeposit());
  EXPECT_EQ(Prompts().Log().back().text, IncomingChequeList::kAskCancelDeposit);
  EXPECT_EQ(Prompts().Log().back().caption, "retrieve");
  EXPECT_EQ(Status("giroin", "G-1"), "N");
  EXPECT_EQ(Journals("G-1"), 0);
  // The dates and bank of the cancelled deposit stay on the cheque.
  EXPECT_EQ(Db().Query("select bankid from giroin").First().Text("bankid"), "1201");
  // The re-deposit writes one journal under the new processing date. Two gltrn lines in all show
  // the old lines were removed, not kept beside the new ones.
  list.Deposit(DepositEntry{Date(2026, 2, 1), "1201", Date(2026, 2, 3)});
  EXPECT_EQ(Journals("G-1"), 1);
  EXPECT_EQ(Db().Query("select tgljurnal from gljrl where nojurnal='G-1'").First().DateValue("tgljurnal"),
            Date(2026, 2, 3));
  EXPECT_EQ(Count("gltrn"), 2);
}

// CancelCheque acts on the current outstanding row, G-1. It sets status T, writes no journal and
// lists the cheque under Canceled, not yet replaced.
TEST_F(IncomingChequeTest, CancelChequeRejectsAnOutstandingChequeOnly) {
  Received("G-1", "300");
  Received("G-2", "400");
  IncomingChequeList list = List();
  Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(list.CancelCheque());
  EXPECT_EQ(Prompts().Log().back().text, IncomingChequeList::kAskCancelCheque);
  EXPECT_EQ(Prompts().Log().back().caption, "cancel cheque");
  EXPECT_EQ(Status("giroin", "G-1"), "T");
  EXPECT_EQ(Count("gljrl"), 0);
  ASSERT_EQ(list.Rows(IncomingTab::Canceled).size(), 1u);
  EXPECT_FALSE(list.Current(IncomingTab::Canceled)->isreplaced);

  // G-2 deposited by another workstation after this list was read: it keeps its deposit.
  IncomingChequeList other = List();
  IncomingChequeList stale = List();
  other.Deposit(Entry());
  Prompts().Answers({Answer::Yes});
  stale.CancelCheque();
  EXPECT_EQ(Status("giroin", "G-2"), "C");
  EXPECT_EQ(Journals("G-2"), 1);

  // Without tolak and incair, neither cancel nor deposit is offered, and G-3 stays outstanding.
  ChequeRights no_right = AllRights();
  no_right.tolak = no_right.incair = false;
  Received("G-3", "10");
  IncomingChequeList limited = List(no_right);
  EXPECT_FALSE(limited.CancelCheque());
  EXPECT_FALSE(limited.CanDeposit());
  EXPECT_EQ(Status("giroin", "G-3"), "N");
}

// Due 2026-01-25 and the fixture's own date for G-1 fall by 2026-01-31. G-3, due 2026-03-01, is
// left out of the batch.
TEST_F(IncomingChequeTest, BatchDepositClearsTheTickedChequesDueByTheDate) {
  Received("G-1", "100");
  Received("G-2", "200");
  Received("G-3", "300");
  Db().Execute("update giroin set jatuhtmp='2026/01/25' where nogiro='G-2'");
  Db().Execute("update giroin set jatuhtmp='2026/03/01' where nogiro='G-3'");
  BatchDeposit batch(Cash(), Date(2026, 1, 31));
  batch.Display();
  ASSERT_EQ(batch.Rows().size(), 2u);  // G-3 is due later
  EXPECT_EQ(batch.Rows()[0].nogiro, "G-1");
  for (const BatchCheque& c : batch.Rows()) EXPECT_FALSE(c.ticked);
  // The pay-later and down-payment entries are not offered as deposit banks.
  for (const RegisterLookupEntry& e : batch.Banks()) EXPECT_TRUE(e.id != kPayLater && e.id != kDownPayment);

  // Ticks row 1, G-2, since row 0 is G-1.
  batch.Tick(1, true);
  const std::string before = Snapshot();
  // No bank, no date, and bank 1202 for a rupiah cheque are each refused before anything is
  // written.
  for (const auto& [bank, date, message] : {std::tuple{"", Date(2026, 2, 1), BatchDeposit::kNoBank},
                                            std::tuple{"1201", Date(), BatchDeposit::kNoDate},
                                            std::tuple{"1202", Date(2026, 2, 1), IncomingChequeList::kCurrencyMismatch}}) {
    batch.bankid = bank;
    batch.tglcair = date;
    try {
      batch.Process();
      ADD_FAILURE() << message;
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), std::string(message));
    }
  }
  EXPECT_EQ(Snapshot(), before);

  batch.bankid = "1201";
  batch.tglcair = Date(2026, 2, 1);
  // Process returns the count of cleared cheques: only the ticked G-2, journalled into 1201.
  EXPECT_EQ(batch.Process(), 1);
  EXPECT_EQ(Status("giroin", "G-1"), "N");
  EXPECT_EQ(Status("giroin", "G-2"), "C");
  EXPECT_EQ(Journal("G-2"), (Lines{"1201:200/0:200/0", "1290:0/200:0/200"}));
  // The batch sets no deposit date.
  EXPECT_TRUE(Db().Query("select tglsetor from giroin where nogiro='G-2'").First().IsNull("tglsetor"));
  // After processing, the list holds only the still outstanding G-1.
  ASSERT_EQ(batch.Rows().size(), 1u);
}

// "Information" and "Deposit Cheque" did nothing on an empty list, and the batch deposit asked
// for a bank when no bank register held the cheque's currency.
TEST_F(IncomingChequeTest, EmptyListAndMissingBankRegisterAreToldToTheUser) {
  // Returns the UserError text, or "no message" when the command completes.
  auto message_of = [](const std::function<void()>& command) {
    try {
      command();
    } catch (const UserError& e) {
      return std::string(e.what());
    }
    return std::string("no message");
  };
  IncomingChequeList empty = List();
  OutgoingChequeList issued(Cash(), Prompts(), AllRights());
  // Information, deposit and drawn checks on an empty list now raise kNoChequeInList.
  EXPECT_EQ(message_of([&] { empty.Listed(IncomingTab::Outstanding); }), kNoChequeInList);
  EXPECT_EQ(message_of([&] { empty.Listed(IncomingTab::Canceled); }), kNoChequeInList);
  EXPECT_EQ(message_of([&] { empty.CheckDepositPossible(); }), kNoChequeInList);
  EXPECT_EQ(message_of([&] { issued.Listed(OutgoingTab::Drawn); }), kNoChequeInList);
  EXPECT_EQ(message_of([&] { issued.CheckDrawPossible(); }), kNoChequeInList);

  // G-EUR is in a currency no bank register holds. G-USD is booked on account 1291, which a dollar
  // bank can take.
  Received("G-EUR", "100", "EUR", "17000");
  Received("G-USD", "100", "USD", "15000", "1291");
  IncomingChequeList list = List();
  ASSERT_EQ(list.Rows(IncomingTab::Outstanding).size(), 2u);
  struct Case {
    int row;
    const char* expected;
  };
  for (const Case& c : {Case{0, "there is no bank register in currency EUR !"}, Case{1, "no message"}}) {
    list.SetCurrent(IncomingTab::Outstanding, c.row);
    EXPECT_EQ(message_of([&] { list.CheckDepositPossible(); }), c.expected) << c.row;
  }

  BatchDeposit batch(Cash(), Date(2026, 1, 31));
  batch.Display();
  ASSERT_EQ(batch.Rows().size(), 2u);
  batch.tglcair = Date(2026, 2, 1);
  const std::string before = Snapshot();
  // Ticking only the EUR cheque names the missing register. Ticking only the USD cheque passes
  // that check and stops at the missing bank.
  for (const Case& c : {Case{0, "there is no bank register in currency EUR !"},
                        Case{1, BatchDeposit::kNoBank}}) {
    batch.Tick(0, c.row == 0);
    batch.Tick(1, c.row == 1);
    EXPECT_EQ(message_of([&] { batch.Process(); }), c.expected) << c.row;
  }
  EXPECT_EQ(Snapshot(), before);
}

// Cash is connected while setup says period 2 is current. It stays read-only after curgen is set
// back, so every command below leaves the database unchanged.
TEST_F(IncomingChequeTest, NothingMovesInAClosedPeriod) {
  Received("G-1", "100");
  Db().Execute("update setup set curgen=2");
  Cash().ConnectCash();
  Db().Execute("update setup set curgen=1");
  ASSERT_TRUE(Cash().ReadOnly());
  IncomingChequeList list = List();
  EXPECT_FALSE(list.CanDeposit());
  EXPECT_FALSE(list.PopupAvailable());
  const std::string before = Snapshot();
  // In a read-only period, Deposit neither throws nor writes.
  list.Deposit(Entry());
  Prompts().Answers({Answer::Yes});
  EXPECT_FALSE(list.CancelCheque());
  BatchDeposit batch(Cash(), Date(2026, 1, 31));
  batch.Display();
  batch.Tick(0, true);
  batch.bankid = "1201";
  batch.tglcair = Date(2026, 2, 1);
  // The batch processes none of the ticked cheques.
  EXPECT_EQ(batch.Process(), 0);
  EXPECT_EQ(Snapshot(), before);
}

// InnoDB lets the failed journal roll back the status change. The trigger is created after the
// snapshot and fails the gljrl insert.
TEST_F(IncomingChequeTest, ADepositFailingAtTheJournalLeavesTheChequeOutstanding) {
  for (const char* table : {"giroin", "gljrl", "gltrn"}) Db().Execute("alter table ? engine=InnoDB", {Ident{table}});
  Received("G-1", "100");
  IncomingChequeList list = List();
  const std::string before = Snapshot();
  Db().Execute("create trigger tolvek_fail_journal before insert on gljrl for each row "
               "signal sqlstate '45000' set message_text='forced failure'");
  EXPECT_THROW(list.Deposit(Entry()), DbError);
  EXPECT_EQ(Snapshot(), before);
  Db().Execute("drop trigger tolvek_fail_journal");
  // After the trigger is dropped, the same list deposits G-1, so the failed attempt left it
  // usable.
  list.Deposit(Entry());
  EXPECT_EQ(Status("giroin", "G-1"), "C");
  for (const char* table : {"giroin", "gljrl", "gltrn"}) Db().Execute("alter table ? engine=MyISAM", {Ident{table}});
}

}  // namespace
}  // namespace tolvek::test
