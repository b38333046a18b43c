// The record lock dialog, the lock targets of the list screens, the past-period and date rules.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/ledger/JournalList.h"
#include "core/ledger/PeriodLock.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Shows the dialog by running a script of user actions, then presses OK.
class ScriptedLockRunner : public LockDialogRunner {
 public:
  // The script may change the choice or the dates before Apply; Use must be called first or Run
  // throws logic_error, and Run always returns true, as if OK were pressed.
  explicit ScriptedLockRunner(std::function<void(RecordLockDialog&)> script = {})
      : script_(std::move(script)) {}
  bool Run(RecordLockDialog& dialog) override {
    // The caption is recorded before the script runs, so shown reflects the mode the screen opened
    // the dialog in.
    shown.push_back(dialog.Caption());
    if (script_) script_(dialog);
    if (!db_) throw std::logic_error("no connection");
    dialog.Apply(*db_);
    return true;
  }
  void Use(Connection& db) { db_ = &db; }
  std::vector<std::string> shown;

 private:
  std::function<void(RecordLockDialog&)> script_;
  Connection* db_ = nullptr;
};

class PeriodLockTest : public ::testing::Test {
 protected:
  PeriodLockTest()
      : company_("periodlock"), clock_(std::make_shared<FixedClock>(Date(2026, 4, 20))) {
    // R1 to R3 carry transtype '1' and P1, P2 transtype '2'; R3 falls on the first day after
    // April.
    company_.Db().Execute(
        "insert into kasbank(nobukti,becreff,tglbukti,transtype,type) values "
        "('R1',1,'2026/04/01','1','2'),('R2',2,'2026/04/30','1','4'),('R3',3,'2026/05/01','1','2'),"
        "('P1',4,'2026/04/10','2','2'),('P2',5,'2026/04/11','2','1')");
  }
  // Returns the key column of a table's locked rows in key order; table and column names are
  // passed as Ident.
  std::vector<std::string> Locked(const char* table, const char* key) {
    std::vector<std::string> keys;
    for (Row r : company_.Db().Query("select ? from ? where islocked=1 order by ?",
                                     {Ident{key}, Ident{table}, Ident{key}}))
      keys.push_back(r.Text(size_t{0}));
    return keys;
  }
  test::CompanyDatabase company_;
  ScopedClock clock_;
};

TEST_F(PeriodLockTest, DialogTextsFollowTheOperation) {
  RecordLockDialog lock(LockMode::Lock, ReceiptVoucherLockTarget("R1"));
  EXPECT_EQ(lock.Caption(), "lock record");
  EXPECT_EQ(lock.GroupCaption(), "lock");
  EXPECT_EQ(lock.OkCaption(), "&lock");
  EXPECT_EQ(lock.RecordCaption(), "record: R1");
  EXPECT_EQ(lock.Choice(), LockChoice::Record);
  EXPECT_FALSE(lock.DatesEnabled());
  // The default range is 2026-04-01 to 2026-04-30, which the range tests below rely on.
  EXPECT_EQ(lock.From(), Date(2026, 4, 1));
  EXPECT_EQ(lock.To(), Date(2026, 4, 30));
  RecordLockDialog unlock(LockMode::Unlock, ReceiptVoucherLockTarget("R1"));
  EXPECT_EQ(unlock.Caption(), "unlock record");
  EXPECT_EQ(unlock.GroupCaption(), "unlock");
  EXPECT_EQ(unlock.OkCaption(), "&unlock");
}

TEST_F(PeriodLockTest, RangeWithExtraConditionLocksOnlyThatKindAndUnlockReverses) {
  Connection& db = company_.Db();
  RecordLockDialog range(LockMode::Lock, ReceiptVoucherLockTarget("R1"));
  range.SetChoice(LockChoice::DateRange);
  EXPECT_TRUE(range.DatesEnabled());
  // In that April range the receipt target locks R1 and R2 (R2 despite its other type), but not R3
  // on May 1 or P1 and P2, which fail its condition.
  EXPECT_EQ(range.Apply(db), 2u);  // April's receipts; not May's, not April's payments
  EXPECT_EQ(Locked("kasbank", "nobukti"), (std::vector<std::string>{"R1", "R2"}));

  RecordLockDialog payment(LockMode::Lock, PaymentVoucherLockTarget("P2"));
  payment.Apply(db);
  EXPECT_EQ(Locked("kasbank", "nobukti"), (std::vector<std::string>{"P2", "R1", "R2"}));
  // A receipt number passed with the payments' condition locks nothing.
  RecordLockDialog wrong_kind(LockMode::Lock, PaymentVoucherLockTarget("R3"));
  // Apply returns the number of rows changed; 0 here because R3 fails the payments' condition.
  EXPECT_EQ(wrong_kind.Apply(db), 0u);

  // Unlocking by record clears only R2 and leaves the other locks.
  RecordLockDialog unlock(LockMode::Unlock, ReceiptVoucherLockTarget("R2"));
  unlock.Apply(db);
  EXPECT_EQ(Locked("kasbank", "nobukti"), (std::vector<std::string>{"P2", "R1"}));
}

TEST_F(PeriodLockTest, EmptyRangeDateIsRefused) {
  // Clearing either date must throw UserError with kLockRangeMissingMessage before any row is
  // locked.
  for (bool clear_from : {true, false}) {
    RecordLockDialog dialog(LockMode::Lock, ReceiptVoucherLockTarget("R1"));
    dialog.SetChoice(LockChoice::DateRange);
    if (clear_from)
      dialog.SetFrom(Date());
    else
      dialog.SetTo(Date());
    try {
      dialog.Apply(company_.Db());
      ADD_FAILURE();
    } catch (const UserError& error) {
      EXPECT_STREQ(error.what(), kLockRangeMissingMessage);
    }
  }
  EXPECT_TRUE(Locked("kasbank", "nobukti").empty());
  // The record choice does not look at the dates.
  RecordLockDialog record(LockMode::Lock, ReceiptVoucherLockTarget("R3"));
  record.SetFrom(Date());
  record.Apply(company_.Db());
  EXPECT_EQ(Locked("kasbank", "nobukti"), (std::vector<std::string>{"R3"}));
}

TEST_F(PeriodLockTest, DocumentTargetsSeparateTheirKinds) {
  Connection& db = company_.Db();
  db.Execute(
      "insert into icslm(nofaktur,tipe,tglfaktur,isarmodul) values ('S1','1','2026/04/02',1),"
      "('S2','2','2026/04/03',1),('S3','1','2026/04/04',0)");
  db.Execute(
      "insert into icbym(nofaktur,tipe,tglfaktur,isapmodul) values ('B1','1','2026/04/02',1),"
      "('B2','2','2026/04/03',1)");
  // Expected lists are cumulative because all cases lock in the same database: the invoice target
  // takes S1 but not S2 (other tipe) or S3 (isarmodul 0), then the credit note target adds S2;
  // bills follow the same pattern.
  const std::vector<std::pair<LockTarget, std::vector<std::string>>> cases{
      {ReceivableInvoiceLockTarget("S1"), {"S1"}},
      {CreditNoteLockTarget("S1"), {"S1", "S2"}},
      {BillLockTarget("B1"), {"B1"}},
      {DebitNoteLockTarget("B1"), {"B1", "B2"}},
  };
  for (const auto& [target, expected] : cases) {
    RecordLockDialog dialog(LockMode::Lock, target);
    dialog.SetChoice(LockChoice::DateRange);
    dialog.Apply(db);
    EXPECT_EQ(Locked(target.table.c_str(), "nofaktur"), expected) << target.table;
  }
}

TEST_F(PeriodLockTest, JournalListLocksTheSelectedJournalOnly) {
  Connection& db = company_.Db();
  db.Execute("insert into setup(company,curgen) values ('PT L',1)");
  db.Execute("insert into nextrec(id) values (1)");
  // Both journals share the number X-1 and the date but differ in sourceid; the list shows one
  // row, and locking it leaves becreff 2 unlocked, so the lock follows the row, not the number.
  db.Execute(
      "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,dbowner) values "
      "(1,'X-1','2026/04/20','general','ADMIN'),(2,'X-1','2026/04/20','CASH RECEIPTS','ADMIN')");
  AppState& s = company_.Main().State();
  s.open_period = s.viewed_period = 1;
  s.user_id = "ADMIN";
  LedgerData gl(s);
  gl.Connect();
  JournalList list(gl, s, company_.Prompts(),
                   [](const std::string&, const std::string&) { return true; });
  list.Refresh();
  ASSERT_EQ(list.Rows().size(), 1u);
  ScriptedLockRunner runner;
  runner.Use(gl.Db());
  EXPECT_TRUE(list.Lock(0, runner));
  EXPECT_EQ(runner.shown, (std::vector<std::string>{"lock record"}));
  EXPECT_TRUE(list.Rows()[0].islocked);
  EXPECT_EQ(db.Query("select islocked from gljrl where becreff=2").First().Int("islocked"), 0);
  company_.Prompts().Answers({Answer::Yes});
  // Deleting a locked row throws UserError; the queued Yes is never used, as the prompt log stays
  // empty.
  EXPECT_THROW(list.Delete(0), UserError);  // locked: refused with its reason, nothing asked
  EXPECT_TRUE(company_.Prompts().Log().empty());
  EXPECT_TRUE(list.Unlock(0, runner));
  EXPECT_FALSE(list.Rows()[0].islocked);
  // The range choice locks every journal of the range.
  ScriptedLockRunner range([](RecordLockDialog& d) { d.SetChoice(LockChoice::DateRange); });
  range.Use(gl.Db());
  EXPECT_TRUE(list.Lock(0, range));
  EXPECT_EQ(db.Query("select * from gljrl where islocked=1").RowCount(), 2u);
}

// IsPastPeriod is true once viewed_period is below open_period; CheckNotBeforePeriod checks only
// the lower bound, so the start date and a date past period_end pass while one day before the
// start throws.
TEST(PeriodRules, PastPeriodAndDateBelowPeriod) {
  AppState state;
  state.open_period = 3;
  state.viewed_period = 3;
  state.period_start = Date(2026, 1, 1);
  state.period_end = Date(2026, 12, 31);
  EXPECT_FALSE(IsPastPeriod(state));
  state.viewed_period = 2;
  EXPECT_TRUE(IsPastPeriod(state));
  EXPECT_NO_THROW(CheckNotBeforePeriod(state, Date(2026, 1, 1)));
  EXPECT_NO_THROW(CheckNotBeforePeriod(state, Date(2027, 3, 1)));
  try {
    CheckNotBeforePeriod(state, Date(2025, 12, 31));
    ADD_FAILURE();
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), kDateBelowPeriodMessage);
  }
}

}  // namespace
}  // namespace tolvek
