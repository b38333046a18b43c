/*
 * Tests the bank reconciliation screen over vouchers saved through the voucher store and journals
 * posted directly. A screen is given a register and a date range (explicitly or from the current
 * period), then loaded. Once loaded it shows the register's journal rows in the range, a book
 * balance over all of them and a reconciled balance over the ticked ones only. Ticking, unticking
 * and date changes write straight to the database, so a second screen loaded later sees them.
 * Viewing a past period makes the cash data module read-only, and every change is refused.
 */
#include <gtest/gtest.h>

#include "core/cash/VoucherSave.h"
#include "core/receipts/Reconciliation.h"
#include "core/receipts/VoucherListFixture.h"

namespace tolvek {
namespace {

class ReconciliationTest : public test::VoucherListTest {
 protected:
  ReconciliationTest() : VoucherListTest("reconcile") {}

  // A receipt ("1") or payment ("2") of the other kind on a register, saved as the entry
  // screens save it.
  int64_t Save(const char* transtype, const std::string& number, const Date& date, const char* amount,
               const std::string& jenis = "1101", const char* rate = "1") {
    VoucherDocument v;
    v.transtype = transtype;
    v.type = "4";
    v.nobukti = number;
    v.jenis = jenis;
    v.jumlah = D(amount);
    v.rate = D(rate);
    v.tglbukti = date;
    v.keterangan = "voucher " + number;
    VoucherLine line;
    line.acccode = "4100";
    line.jumlah = v.jumlah;
    // A receipt credits the contra account and a payment debits it, so each voucher carries a
    // single balancing line.
    line.status = std::string(transtype) == "1" ? "CR" : "DB";
    v.lines.push_back(line);
    // Answers the record number the store gave the voucher, not the voucher number.
    return SaveVoucher(Cash(), v).becreff;
  }
  // The Part's register: opening 1,000, a receipt of 500 in February, a receipt of 200 and a
  // payment of 50 in March.
  void Example() {
    db().Execute("update glacc set initrealvalue=1000 where acccode='1101'");
    Save("1", "R-FEB", Date(2026, 2, 10), "500");
    Save("1", "R-200", Date(2026, 3, 5), "200");
    Save("2", "P-50", Date(2026, 3, 20), "50");
  }
  static std::vector<std::string> Balance(const ReconciliationBalance& b) {
    return {b.initial.ToString(), b.debit.ToString(), b.credit.ToString(), b.ending.ToString()};
  }
  int64_t Locked(const char* table, const char* key, const std::string& number) {
    // The table and key are bound as identifiers and the number as a value, so one query reads the
    // lock flag of any source table.
    return db().Query("select islocked from ? where ?=?", {Ident{table}, Ident{key}, number}).First().Int("islocked");
  }
};

using Balances = std::vector<std::string>;

// Matching ignores case ("CASH RECEIPTS" and "Bank charges" both give 1) but needs the whole name.
// An empty id, the prefix "cas" and the plural "purchases" all fall back to 0.
TEST(ReconciliationSourceKind, FromTheJournalsSourceId) {
  const struct {
    const char* source;
    int tipe;
  } cases[] = {{"GENERAL", 0},       {"CASH RECEIPTS", 1}, {"Bank charges", 1}, {"FUND TRANSFER", 1},
               {"purchase", 2},      {"Purch Return", 2},  {"payable", 2},      {"debit note", 2},
               {"sales", 3},         {"SALES RETURN", 3},  {"receivable", 3},   {"credit note", 3},
               {"usage", 4},         {"adjustment", 4},    {"manufacturing", 4}, {"fixed asset", 5},
               {"", 0},              {"cas", 0},           {"purchases", 0}};
  for (const auto& c : cases) EXPECT_EQ(SourceKindOf(c.source), c.tipe) << c.source;
}

TEST_F(ReconciliationTest, BookAndReconciledBalancesOfTheWorkedExample) {
  Example();
  Reconciliation screen(Cash());
  screen.SetRegister("1101");
  screen.SetCurrentPeriod();  // today is 15 March 2026
  EXPECT_EQ(screen.From(), Date(2026, 3, 1));
  EXPECT_EQ(screen.To(), Date(2026, 3, 31));
  screen.Load();
  EXPECT_EQ(screen.RegisterName(), "CASH IDR");
  EXPECT_EQ(screen.RegisterCurrency(), "IDR");
  EXPECT_EQ(screen.RegisterKind(), 0);
  // Only R-200 and P-50 fall in March, and R-FEB is folded into the opening balance.
  ASSERT_EQ(screen.Rows().size(), 2u);
  EXPECT_EQ(screen.Rows()[0].nobukti, "R-200");
  EXPECT_EQ(screen.Rows()[0].tipe, 1);
  // Initial is the 1,000 opening plus the 500 February receipt, giving 1,500. Debit 200 and credit
  // 50 then give an ending of 1,500 + 200 − 50 = 1,650.
  EXPECT_EQ(Balance(screen.Book()), (Balances{"1500", "200", "50", "1650"}));
  // Before any tick the reconciled side has no movements, so it ends at its opening of 1,500.
  EXPECT_EQ(Balance(screen.Reconciled()), (Balances{"1500", "0", "0", "1500"}));
  screen.SetChecked(0, true);
  // Ticking row 0 (R-200) adds only its 200 to the reconciled debit, giving 1,700. The book
  // balance below is unaffected.
  EXPECT_EQ(Balance(screen.Reconciled()), (Balances{"1500", "200", "0", "1700"}));
  EXPECT_EQ(Balance(screen.Book()), (Balances{"1500", "200", "50", "1650"}));

  // The tick is stored: a reload shows it, on the journal and on its voucher.
  Reconciliation again(Cash());
  again.SetRegister("1101");
  again.SetRange(Date(2026, 3, 1), Date(2026, 3, 31));
  again.Load();
  EXPECT_TRUE(again.Rows()[0].ischeck);
  EXPECT_EQ(Balance(again.Reconciled()), (Balances{"1500", "200", "0", "1700"}));
  EXPECT_EQ(Locked("kasbank", "nobukti", "R-200"), 1);
  EXPECT_EQ(Locked("gljrl", "nojurnal", "R-200"), 1);
  EXPECT_EQ(Locked("kasbank", "nobukti", "P-50"), 0);
  // The locked voucher can no longer be changed through the store.
  VoucherDocument edit;
  // The edit reuses R-200's record number so the store treats it as a change to the locked
  // voucher.
  edit.becreff = db().Query("select becreff from kasbank where nobukti='R-200'").First().Int("becreff");
  edit.transtype = "1";
  edit.nobukti = "R-200";
  edit.jenis = "1101";
  edit.jumlah = D("210");
  edit.tglbukti = Date(2026, 3, 5);
  EXPECT_THROW(SaveVoucher(Cash(), edit), UserError);

  // Unticking clears the lock on both the voucher and its journal and takes the 200 back out of
  // the reconciled side.
  again.SetChecked(0, false);
  EXPECT_EQ(Locked("kasbank", "nobukti", "R-200"), 0);
  EXPECT_EQ(Locked("gljrl", "nojurnal", "R-200"), 0);
  EXPECT_EQ(Balance(again.Reconciled()), (Balances{"1500", "0", "0", "1500"}));
}

TEST_F(ReconciliationTest, TickingLocksTheSourceDocumentOfEachKind) {
  // Bare invoice and bill rows exist only so that ticking has a source document to lock.
  db().Execute("insert into icslm(nofaktur,tipe,custid,aracc) values ('INV-1','1','C1','1300')");
  db().Execute("insert into icbym(nofaktur,tipe,suppid,apacc) values ('BILL-1','1','V1','2100')");
  const struct {
    const char* number;
    const char* source;
    const char* table;
    const char* key;
  } cases[] = {{"INV-1", "receivable", "icslm", "nofaktur"}, {"BILL-1", "payable", "icbym", "nofaktur"}};
  // Each journal is numbered after its document and carries a source id of the receivable or
  // payable kind. The lock therefore lands on icslm or icbym rather than kasbank.
  JournalPosting& posting = gl_->Posting();
  for (const auto& c : cases) {
    const int64_t j = posting.CreateJournal(c.number, c.source, c.number, Date(2026, 3, 3));
    // Debits register 1201 by 10 and credits 4100 by 10, giving the register one row per journal.
    posting.AddJournalLine(j, "1201", c.number, D("10"), Decimal(), "", D("10"), Decimal());
    posting.AddJournalLine(j, "4100", c.number, Decimal(), D("10"), "", Decimal(), Decimal());
    posting.PostJournal(j);
  }
  Reconciliation screen(Cash());
  screen.SetRegister("1201");
  screen.SetCurrentPeriod();
  screen.Load();
  ASSERT_EQ(screen.Rows().size(), 2u);
  for (size_t i = 0; i < 2; ++i) screen.SetChecked(i, true);
  for (const auto& c : cases) EXPECT_EQ(Locked(c.table, c.key, c.number), 1) << c.number;
}

TEST_F(ReconciliationTest, ChangeTransactionDateMovesTheJournalItsVoucherAndItsClearedCheque) {
  Save("1", "R-1", Date(2026, 3, 5), "200", "1201");
  // A cleared cheque's journal carries the cheque's number.
  db().Execute("insert into giroin(becreff,nogiro,currency,nilaigiro,status,tglcair) values "
               "(0,'G-1','IDR',75,'C','2026/03/07')");
  JournalPosting& posting = gl_->Posting();
  // The journal number equals the cheque's nogiro, which is how a date change can find the cleared
  // cheque and move its tglcair.
  const int64_t j = posting.CreateJournal("G-1", "CASH RECEIPTS", "cheque G-1", Date(2026, 3, 7));
  posting.AddJournalLine(j, "1201", "cheque G-1", D("75"), Decimal(), "", D("75"), Decimal());
  posting.AddJournalLine(j, "1300", "cheque G-1", Decimal(), D("75"), "", Decimal(), Decimal());
  posting.PostJournal(j);
  Reconciliation screen(Cash());
  screen.SetRegister("1201");
  screen.SetCurrentPeriod();
  screen.Load();
  ASSERT_EQ(screen.Rows().size(), 2u);
  // Row 0 is R-1 and row 1 is G-1, as the checks below show. The journal and its voucher or cheque
  // move together.
  screen.ChangeTransactionDate(0, Date(2026, 4, 2));
  screen.ChangeTransactionDate(1, Date(2026, 3, 28));
  auto date_of = [&](const char* sql, const char* number) {
    return db().Query(sql, {std::string(number)}).First().DateValue("d");
  };
  EXPECT_EQ(date_of("select tgljurnal as d from gljrl where nojurnal=?", "R-1"), Date(2026, 4, 2));
  EXPECT_EQ(date_of("select tglbukti as d from kasbank where nobukti=?", "R-1"), Date(2026, 4, 2));
  EXPECT_EQ(date_of("select tgljurnal as d from gljrl where nojurnal=?", "G-1"), Date(2026, 3, 28));
  EXPECT_EQ(date_of("select tglcair as d from giroin where nogiro=?", "G-1"), Date(2026, 3, 28));
  // After reloading, R-1's new April date puts it outside the March range, so only G-1 is listed.
  screen.Load();
  ASSERT_EQ(screen.Rows().size(), 1u);  // R-1 left March
  EXPECT_EQ(screen.Rows()[0].nobukti, "G-1");
}

TEST_F(ReconciliationTest, ADateOutsideThePeriodOrInAReadOnlyPeriodChangesNothing) {
  Save("1", "R-1", Date(2026, 3, 5), "200");
  Reconciliation screen(Cash());
  screen.SetRegister("1101");
  screen.SetCurrentPeriod();
  screen.Load();
  const struct {
    Date date;
    const char* message;
  } cases[] = {{Date(2027, 1, 4), reconciliation_message::kDateOutsidePeriod},
               {Date(2025, 12, 31), reconciliation_message::kDateOutsidePeriod},
               {Date(), reconciliation_message::kNoDate}};
  for (const auto& c : cases) {
    try {
      screen.ChangeTransactionDate(0, c.date);
      ADD_FAILURE() << "moved to " << c.date;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Viewing period 2 and reconnecting makes the module read-only, so both a date change and a tick
  // are refused.
  State().viewed_period = 2;
  Cash().ConnectCash();
  EXPECT_THROW(screen.ChangeTransactionDate(0, Date(2026, 3, 6)), UserError);
  EXPECT_THROW(screen.SetChecked(0, true), UserError);
  // Neither refused call wrote anything: the voucher keeps its date and its journal stays
  // unlocked.
  EXPECT_EQ(db().Query("select tglbukti from kasbank where nobukti='R-1'").First().DateValue("tglbukti"),
            Date(2026, 3, 5));
  EXPECT_EQ(Locked("gljrl", "nojurnal", "R-1"), 0);
}

// The USD register's balances are kept in USD. The 5 received at rate 15000 adds 5 to the opening
// 10, not its IDR value.
TEST_F(ReconciliationTest, AForeignRegisterReconcilesInItsOwnCurrency) {
  db().Execute("update glacc set initrealvalue=10 where acccode='1102'");
  Save("1", "R-USD", Date(2026, 3, 5), "5", "1102", "15000");
  Reconciliation screen(Cash());
  screen.SetRegister("1102");
  screen.SetCurrentPeriod();
  screen.Load();
  EXPECT_EQ(screen.RegisterCurrency(), "USD");
  ASSERT_EQ(screen.Rows().size(), 1u);
  EXPECT_EQ(Balance(screen.Book()), (Balances{"10", "5", "0", "15"}));
}

TEST_F(ReconciliationTest, AnUnknownRegisterShowsNothing) {
  Reconciliation screen(Cash());
  // A code that names no register, quotes included, loads no rows and leaves the name empty.
  screen.SetRegister("x' or '1'='1");
  screen.Load();
  EXPECT_TRUE(screen.Rows().empty());
  EXPECT_EQ(screen.RegisterName(), "");
}

}  // namespace
}  // namespace tolvek
