// Replacing a rejected cheque by other cheques and by a cash receipt voucher (transtype "7").
#include "ChequeFixture.h"
#include "core/cheques/ChequeReplacement.h"

namespace tolvek::test {
namespace {

// Each test starts from one received cheque, G-1 for 1000. Its status is set straight to 'T' in
// giroin, so it arrives as a rejected cheque that can be replaced.
class ChequeReplacementTest : public ChequeFixture {
 protected:
  void SetUp() override {
    ChequeFixture::SetUp();
    Received("G-1", "1000");
    Db().Execute("update giroin set status='T' where nogiro='G-1'");
  }
  // Each call builds a new replacement of G-1 dated 2026-02-02. After a successful Ok, a further
  // Open throws kAlreadyReplaced, so a test can open G-1 only once past a commit.
  ChequeReplacement Open() { return ChequeReplacement(Cash(), Prompts(), "G-1", Date(2026, 2, 2)); }
  // Starts from NewReplacement so the date, bank and other defaults come from the rejected cheque,
  // then overrides only the number and the amount.
  static ReplacementCheque Cheque(ChequeReplacement& r, const char* number, const char* amount) {
    ReplacementCheque c = r.NewReplacement();
    c.nogiro = number;
    c.nilaigiro = D(amount);
    return c;
  }
  // Fills the cash part of the replacement. The refusal cases below accept the default account
  // 1101 and refuse 1102 for its currency.
  static void WithCash(ChequeReplacement& r, const char* amount, const char* account = "1101") {
    r.cash_entry.account = account;
    r.cash_entry.amount = D(amount);
    r.cash_entry.nobukti = "KMR-1";
    r.cash_entry.keterangan = "cash for G-1";
  }
};

// 600 in cheque plus 400 in cash equals the rejected 1000, so Ok accepts the split.
TEST_F(ChequeReplacementTest, ReplacedBySixHundredInChequeAndFourHundredInCash) {
  ChequeReplacement r = Open();
  EXPECT_EQ(r.Rejected().nilaigiro, D("1000"));
  // A new row defaults to the replacement date, the rejected cheque's bank and the whole rejected
  // amount of 1000.
  const ReplacementCheque fresh = r.NewReplacement();
  EXPECT_EQ(fresh.tglgiro, Date(2026, 2, 2));
  EXPECT_EQ(fresh.bankgiro, "Bank Mandiri");
  EXPECT_EQ(fresh.nilaigiro, D("1000"));
  r.AddReplacement(Cheque(r, "G-1R", "600"));
  WithCash(r, "400");
  r.reason = "insufficient funds";
  // One Yes is needed because Ok asks kAskCommit before writing, as the last prompt shows.
  Prompts().Answers({Answer::Yes});
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(Prompts().Log().back().text, ChequeReplacement::kAskCommit);

  // The rejected cheque keeps status T. It gains the isreplaced flag and stores the reason in
  // kettolak.
  const Result rejected = Db().Query("select * from giroin where nogiro='G-1'");
  EXPECT_EQ(rejected.First().Int("isreplaced"), 1);
  EXPECT_EQ(rejected.First().Text("kettolak"), "insufficient funds");
  EXPECT_EQ(rejected.First().Text("status"), "T");
  // The replacement is a new outstanding cheque (status N) linked back through nogirolama. It
  // takes the customer and cheque account of G-1 and is written with no journal of its own.
  const Result copy = Db().Query("select * from giroin where nogiro='G-1R'");
  ASSERT_EQ(copy.RowCount(), 1u);
  const Row c = copy.First();
  EXPECT_EQ(c.Text("nogirolama"), "G-1");
  EXPECT_EQ(c.Text("status"), "N");
  EXPECT_EQ(c.Int("islastprd"), 0);  // never part of the opening balance
  EXPECT_EQ(c.Int("inkaso"), 1);
  EXPECT_EQ(c.Text("custid"), "C1");
  EXPECT_EQ(c.Text("giroacccode"), "1290");
  EXPECT_EQ(c.Dec("nilaigiro"), D("600"));
  EXPECT_NE(c.Int("becreff"), 7);
  EXPECT_EQ(Journals("G-1R"), 0);

  // The cash part becomes one kasbank voucher with transtype 7 and type 4, dated on the
  // replacement date.
  const Result voucher = Db().Query("select * from kasbank where nobukti='KMR-1'");
  ASSERT_EQ(voucher.RowCount(), 1u);
  EXPECT_EQ(voucher.First().Text("transtype"), "7");
  EXPECT_EQ(voucher.First().Text("type"), "4");
  EXPECT_EQ(voucher.First().Dec("jumlah"), D("400"));
  EXPECT_EQ(voucher.First().DateValue("tglbukti"), Date(2026, 2, 2));
  std::string source;
  // The cash account 1101 is debited 400 and the cheque account 1290 is credited 400, so the cash
  // received clears that share of the rejected cheque.
  EXPECT_EQ(Journal("KMR-1", &source), (Lines{"1101:400/0:400/0", "1290:0/400:0/400"}));
  EXPECT_EQ(source, "CASH RECEIPTS");

  // Replaced once only; the voucher opens read-only.
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message, then rethrows so EXPECT_THROW still sees a
          // UserError.
          Open();
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), ChequeReplacement::kAlreadyReplaced);
          throw;
        }
      },
      UserError);
  // The voucher carries the becreff of the replacement, and SaveVoucher refuses it, so the cash
  // voucher cannot be edited afterwards.
  VoucherDocument edit = Voucher("7", "4", "KMR-1", "1101", "1");
  edit.becreff = voucher.First().Int("becreff");
  EXPECT_THROW(SaveVoucher(Cash(), edit), UserError);
}

// 600 + 300 = 900, not 1000. Ok returns false with kAmountNotEqual under the caption "cheque
// amount" and asks nothing further.
TEST_F(ChequeReplacementTest, AShortReplacementIsRefusedAndWritesNothing) {
  ChequeReplacement r = Open();
  r.AddReplacement(Cheque(r, "G-1R", "600"));
  WithCash(r, "300");
  r.reason = "stopped";
  const std::string before = Snapshot();
  EXPECT_FALSE(r.Ok());
  ASSERT_FALSE(Prompts().Log().empty());
  EXPECT_EQ(Prompts().Log().back().text, ChequeReplacement::kAmountNotEqual);
  EXPECT_EQ(Prompts().Log().back().caption, "cheque amount");
  EXPECT_EQ(Snapshot(), before);
  // Declining the last question leaves everything as it was too.
  WithCash(r, "400");
  // With the amounts now equal at 600 + 400, a No to the commit question also returns false and
  // writes nothing.
  Prompts().Answers({Answer::No});
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(Snapshot(), before);
}

// Each case gives a cash entry of the full 1000 so only the named field fails. These refusals
// throw UserError rather than returning false. A reason of one space counts as none.
TEST_F(ChequeReplacementTest, OkRefusals) {
  struct Case {
    const char* name;
    const char* reason;
    const char* account;
    const char* number;
    const char* note;
    std::string message;
  };
  const Case cases[] = {
      {"no reason", " ", "1101", "KMR-1", "cash", ChequeReplacement::kNoReason},
      {"no cash account", "r", "", "KMR-1", "cash", ChequeReplacement::kNoCashAccount},
      {"cash of another currency", "r", "1102", "KMR-1", "cash", ChequeReplacement::kCashCurrency},
      {"no voucher number", "r", "1101", "", "cash", ChequeReplacement::kNoVoucherNumber},
      {"no note", "r", "1101", "KMR-1", "", ChequeReplacement::kNoCashNote},
  };
  const std::string before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh replacement per case. None commits, so Open never meets kAlreadyReplaced.
    ChequeReplacement r = Open();
    r.reason = c.reason;
    r.cash_entry = CashReplacement{c.account, c.number, Date(2026, 2, 2), D("1000"), c.note};
    try {
      r.Ok();
      ADD_FAILURE() << "accepted";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // A voucher number already used refuses through the voucher store, before anything is written.
  SaveVoucher(Cash(), Voucher("1", "4", "KMR-1", "1101", "5"));
  const std::string with_voucher = Snapshot();
  ChequeReplacement r = Open();
  r.AddReplacement(Cheque(r, "G-1R", "600"));
  WithCash(r, "400");
  r.reason = "r";
  Prompts().Answers({Answer::Yes});
  // The refusal comes after the Yes, yet the snapshot matches, so neither the cheque side nor the
  // voucher was written.
  EXPECT_THROW(r.Ok(), UserError);
  EXPECT_EQ(Snapshot(), with_voucher);
  // Shows the setup voucher really changed the database, so the equal snapshots above are
  // meaningful.
  EXPECT_NE(before, with_voucher);
}

// G-9 is a stored cheque whose number a new row may not reuse. Row 0 is G-1R for 500.
TEST_F(ChequeReplacementTest, ReplacementChequeChecks) {
  Received("G-9", "5");
  ChequeReplacement r = Open();
  r.AddReplacement(Cheque(r, "G-1R", "500"));
  struct Case {
    const char* name;
    const char* number;
    Date due;
    const char* amount;
    const char* note;
    std::string message;
  };
  // A note of one space counts as empty. The duplicate check ignores case, so "g-1r" clashes with
  // G-1R.
  const Case cases[] = {
      {"no number", "", Date(2026, 3, 1), "1", "n", ChequeReplacement::kNoNumber},
      {"no due date", "X", Date(), "1", "n", ChequeReplacement::kNoDueDate},
      {"no amount", "X", Date(2026, 3, 1), "0", "n", ChequeReplacement::kNoAmount},
      {"no note", "X", Date(2026, 3, 1), "1", " ", ChequeReplacement::kNoNote},
      {"twice in the list", "g-1r", Date(2026, 3, 1), "1", "n", ChequeReplacement::kDuplicate},
      {"a stored cheque's number", "G-9", Date(2026, 3, 1), "1", "n", ChequeReplacement::kDuplicate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplacementCheque cheque{c.number, c.due, D(c.amount), c.note, Date(2026, 2, 2), "B"};
    try {
      r.AddReplacement(cheque);
      ADD_FAILURE() << "accepted";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Editing a row may keep its own number.
  r.EditReplacement(0, Cheque(r, "G-1R", "1000"));
  EXPECT_EQ(r.ReplacedTotal(), D("1000"));
  Prompts().Answers({Answer::Yes});
  // DeleteReplacement asks first. The Yes lets it remove the only row.
  EXPECT_TRUE(r.DeleteReplacement(0));
  EXPECT_TRUE(r.Replacements().empty());
}

// Five tables go to InnoDB so the forced failure can roll back. The trigger fails any insert into
// gljrl, so Ok throws DbError while writing a journal, and the unchanged snapshot shows the
// earlier writes were undone. The engines are set back to MyISAM at the end.
TEST_F(ChequeReplacementTest, AReplacementFailingAtTheVoucherWritesNothing) {
  for (const char* table : {"giroin", "kasbank", "avncost", "gljrl", "gltrn"})
    Db().Execute("alter table ? engine=InnoDB", {Ident{table}});
  Db().Execute("create trigger tolvek_fail_journal before insert on gljrl for each row "
               "signal sqlstate '45000' set message_text='forced failure'");
  ChequeReplacement r = Open();
  r.AddReplacement(Cheque(r, "G-1R", "600"));
  WithCash(r, "400");
  r.reason = "r";
  const std::string before = Snapshot();
  Prompts().Answers({Answer::Yes});
  EXPECT_THROW(r.Ok(), DbError);
  EXPECT_EQ(Snapshot(), before);
  Db().Execute("drop trigger tolvek_fail_journal");
  for (const char* table : {"giroin", "kasbank", "avncost", "gljrl", "gltrn"})
    Db().Execute("alter table ? engine=MyISAM", {Ident{table}});
}

}  // namespace
}  // namespace tolvek::test
