// The cash reports on vouchers saved through the voucher store: the cash book statement
// (opening and closing balances in the register's currency, line order, registers without
// lines, fund transfers), the cash receipts and payments (summary and detail, two currencies,
// filters) and the cash journals (home currency), with their refused input.
#include "CashReportsFixture.h"

#include "core/base/Errors.h"
#include "core/cashreports/CashBookStatement.h"
#include "core/cashreports/CashJournalReport.h"
#include "core/cashreports/CashVoucherReport.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek::test {
namespace {

using Texts = std::vector<std::string>;

class CashReportsTest : public CashReportsFixture {
 protected:
  // An other receipt ("1") or other payment ("2") of one line on a register.
  void Other(const char* transtype, const std::string& number, const std::string& reg, const char* amount,
             const Date& date, const char* rate = "1") {
    VoucherDocument v = Voucher(transtype, "4", number, reg, amount, rate);
    v.tglbukti = date;
    v.lines = {Line(transtype[0] == '1' ? "4101" : "5101", amount, transtype[0] == '1' ? "CR" : "DB")};
    SaveVoucher(Cash(), v);
  }
  // The Part's register: opening 100, a receipt of 50 on 2 March, a payment of 30 on 5 March;
  // the USD register opens at 10 dollars (150,000) and receives 20 dollars on 3 March.
  void March() {
    Db().Execute("update glacc set initbal=100, initrealvalue=100 where acccode='1101'");
    Db().Execute("update glacc set initbal=150000, initrealvalue=10 where acccode='1102'");
    Other("1", "KM-1", "1101", "50", Date(2026, 3, 2));
    Other("2", "KK-1", "1101", "30", Date(2026, 3, 5));
    Other("1", "KM-U", "1102", "20", Date(2026, 3, 3), "15000");
  }
  Report Statement(const Date& from, const Date& to, bool daily = true) {
    CashBookStatementDialog dialog(Db(), State(), Formats());
    dialog.from = from;
    dialog.to = to;
    dialog.daily = daily;
    return dialog.BuildReport();
  }
  static Texts StatementRows(const Report& r) { return Rows(r, {"acccode", "nojurnal", "amtdb", "amtcr", "endbal"}); }
};

TEST_F(CashReportsTest, CashBookStatementRunsTheBalanceInTheRegistersCurrency) {
  March();
  const Report march = Statement(Date(2026, 3, 1), Date(2026, 3, 31));
  EXPECT_EQ(StatementRows(march), (Texts{"1101||||100", "1101|KM-1|50|0|150", "1101|KK-1|0|30|120",
                                         "1102||||10", "1102|KM-U|20|0|30"}));
  ASSERT_EQ(march.groups.size(), 1u);
  EXPECT_EQ(march.groups[0].totals, (Texts{"amtdb", "amtcr"}));
  EXPECT_EQ(march.At(1, "currency").Text(), "IDR");
  EXPECT_EQ(march.At(3, "currency").Text(), "USD");
  EXPECT_EQ(march.heading, "Cash Book History");
  EXPECT_EQ(march.period_line, Formats().FormatDate(Date(2026, 3, 1)) + " to " + Formats().FormatDate(Date(2026, 3, 31)));
  // April opens with March's closing balance and lists nothing; the empty IDR bank with
  // opening 0 is never listed.
  EXPECT_EQ(StatementRows(Statement(Date(2026, 4, 1), Date(2026, 4, 30))), (Texts{"1101||||120", "1102||||30"}));
  // "All Transaction" opens with the registers' own opening balances.
  EXPECT_EQ(StatementRows(Statement({}, {}, false)), StatementRows(march));
}

TEST_F(CashReportsTest, CashBookStatementPrintsADaysReceiptsBeforeItsPayments) {
  Other("2", "KK-9", "1101", "40", Date(2026, 3, 10));
  Other("1", "KM-9", "1101", "10", Date(2026, 3, 10));
  Other("1", "KM-8", "1101", "30", Date(2026, 3, 10));
  EXPECT_EQ(StatementRows(Statement(Date(2026, 3, 10), Date(2026, 3, 10))),
            (Texts{"1101||||0", "1101|KM-8|30|0|30", "1101|KM-9|10|0|40", "1101|KK-9|0|40|0"}));
}

// A register whose lines before the range bring it back to zero is not listed; one whose
// earlier lines leave a balance is, though its opening balance was zero.
TEST_F(CashReportsTest, CashBookStatementListsARegisterByItsBalanceAtTheRangeStart) {
  Db().Execute("update glacc set initbal=40, initrealvalue=40 where acccode='1101'");
  Other("2", "KK-1", "1101", "40", Date(2026, 1, 5));
  Other("1", "KM-2", "1201", "70", Date(2026, 1, 6));
  EXPECT_EQ(StatementRows(Statement(Date(2026, 2, 1), Date(2026, 2, 28))), (Texts{"1201||||70"}));
}

TEST_F(CashReportsTest, FundTransferIsInTheStatementOfBothRegistersButNotInThePayments) {
  Db().Execute("insert into kasbank(nobukti,becreff,jenis,jumlah,tglbukti,transtype,type) "
               "values ('FT-1',900,'1101',25,'2026/03/04','2','3')");
  JournalPosting& posting = Cash().Posting();
  const int64_t j = posting.CreateJournal("FT-1", "FUND TRANSFER", "transfer", Date(2026, 3, 4));
  posting.AddJournalLine(j, "1201", "in", D("25"), D("0"), "", D("25"), D("0"));
  posting.AddJournalLine(j, "1101", "out", D("0"), D("25"), "", D("0"), D("25"));
  posting.PostJournal(j);
  EXPECT_EQ(StatementRows(Statement(Date(2026, 3, 1), Date(2026, 3, 31))),
            (Texts{"1101||||0", "1101|FT-1|0|25|-25", "1201||||0", "1201|FT-1|25|0|25"}));
  CashVoucherReportDialog payments(Db(), State(), Formats(), CashSide::Payments);
  payments.detail = false;
  EXPECT_TRUE(payments.BuildReport().rows.empty());
  CashJournalReportDialog journal(Db(), State(), Formats(), CashSide::Payments);
  EXPECT_TRUE(journal.BuildReport().rows.empty());
}

// Two customer payments in two currencies and an other receipt: the summary per register in
// the register's currency, the detail with the settled documents and lines, the journal in
// the home currency.
class CashReceiptsTest : public CashReportsTest {
 protected:
  void SetUp() override {
    CashReportsTest::SetUp();
    AddSale("INV-1", "C1", "1");
    AddSale("INV-2", "C1", "1");
    AddSale("INV-U", "C2", "15000");
    VoucherDocument idr = Voucher("1", "2", "KM-1", "1101", "95");
    idr.custid = "C1";
    idr.settlements = {Settle("INV-1", "60"), Settle("INV-2", "40")};
    idr.lines = {Line("5101", "5", "DB")};
    SaveVoucher(Cash(), idr);
    VoucherDocument usd = Voucher("1", "2", "KM-2", "1102", "100", "15000");
    usd.custid = "C2";
    usd.settlements = {Settle("INV-U", "100")};
    SaveVoucher(Cash(), usd);
    Other("1", "KM-3", "1101", "7", Date(2026, 1, 16));
  }
  Report Receipts(bool detail, int filter = 2) {
    CashVoucherReportDialog dialog(Db(), State(), Formats(), CashSide::Receipts);
    dialog.from = Date(2026, 1, 1);
    dialog.to = Date(2026, 1, 31);
    dialog.detail = detail;
    dialog.filter = filter;
    return dialog.BuildReport();
  }
};

TEST_F(CashReceiptsTest, SummaryListsEachVoucherInItsRegistersCurrency) {
  const Report all = Receipts(false);
  EXPECT_EQ(Rows(all, {"jenis", "currency", "nobukti", "custpayment", "otherpayment"}),
            (Texts{"1101|IDR|KM-1|95|0", "1101|IDR|KM-3|0|7", "1102|USD|KM-2|100|0"}));
  EXPECT_EQ(all.heading, "Cash Receipts - Summary");
  EXPECT_EQ(all.groups[0].footer, "Total :");
  EXPECT_EQ(Rows(Receipts(false, 0), {"nobukti"}), (Texts{"KM-1", "KM-2"}));
  EXPECT_EQ(Rows(Receipts(false, 1), {"nobukti"}), (Texts{"KM-3"}));
}

TEST_F(CashReceiptsTest, DetailShowsSettledDocumentsAndSignedLines) {
  const Report detail = Receipts(true);
  EXPECT_EQ(Rows(detail, {"nobukti", "acccode", "accdesc", "amount", "amountexp"}),
            (Texts{"KM-1|INV-1|Customer IDR|60|0", "KM-1|INV-2|Customer IDR|40|0", "KM-1|5101|Expense|0|-5",
                   "KM-3|4101|Income|0|7", "KM-2|INV-U|Customer USD|100|0"}));
  EXPECT_EQ(detail.At(0, "keterangan").Text(), "Cash IDR;customer payment;voucher KM-1");
  EXPECT_EQ(detail.At(3, "keterangan").Text(), "Cash IDR;other receipt;voucher KM-3");
  EXPECT_EQ(detail.groups[1].footer, "Sub Total :");
  EXPECT_EQ(detail.heading, "Cash Receipts");
}

TEST_F(CashReceiptsTest, ReceiptsJournalIsInTheHomeCurrency) {
  CashJournalReportDialog dialog(Db(), State(), Formats(), CashSide::Receipts);
  dialog.from = Date(2026, 1, 1);
  dialog.to = Date(2026, 1, 31);
  const Report report = dialog.BuildReport();
  EXPECT_EQ(Rows(report, {"nojurnal", "acccode", "amtdb", "amtcr"}),
            (Texts{"KM-1|1101|95|0", "KM-1|1301|0|100", "KM-1|5101|5|0", "KM-2|1102|1500000|0",
                   "KM-2|1302|0|1500000", "KM-3|1101|7|0", "KM-3|4101|0|7"}));
  EXPECT_EQ(report.summary.label, "Grand Total");
  EXPECT_EQ(report.Sum(report.RequireColumn("amtdb")), D("1500107"));
  EXPECT_EQ(report.period_line, Formats().FormatDate(Date(2026, 1, 1)) + " - " + Formats().FormatDate(Date(2026, 1, 31)));
  CashJournalReportDialog payments(Db(), State(), Formats(), CashSide::Payments);
  EXPECT_EQ(payments.BuildReport().period_line,
            Formats().FormatDate(State().period_start) + " to " + Formats().FormatDate(State().period_end));
  EXPECT_TRUE(payments.BuildReport().rows.empty());
}

TEST_F(CashReportsTest, RefusedInput) {
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"statement without dates",
       [&] {
         CashBookStatementDialog d(Db(), State(), Formats());
         d.from = Date();
         d.BuildReport();
       },
       "please enter cash transaction date !"},
      {"statement reversed",
       [&] { Statement(Date(2026, 3, 31), Date(2026, 3, 1)); }, "the end date is before the start date !"},
      {"statement printed without a register",
       [&] { CashBookStatementDialog(Db(), State(), Formats()).CheckPrint(); }, "please enter cash/bank book id !"},
      {"payments without dates",
       [&] {
         CashVoucherReportDialog d(Db(), State(), Formats(), CashSide::Payments);
         d.to = Date();
         d.BuildReport();
       },
       "please enter receipts date !"},
      {"receipts registers reversed",
       [&] {
         CashVoucherReportDialog d(Db(), State(), Formats(), CashSide::Receipts);
         d.bank_from = "1201";
         d.bank_to = "1101";
         d.BuildReport();
       },
       "the first cash book is above the last one !"},
      {"journal without dates",
       [&] {
         CashJournalReportDialog d(Db(), State(), Formats(), CashSide::Receipts);
         d.from = Date();
         d.BuildReport();
       },
       "please enter journal date !"},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
  // "All Transaction" needs no dates; "Preview" needs no register.
  EXPECT_NO_THROW(Statement({}, {}, false));
}

}  // namespace
}  // namespace tolvek::test
