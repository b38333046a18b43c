// Deleting vouchers (guards and cascade), the save as one unit of work on InnoDB, and the
// print lines of a voucher.
#include "CashFixture.h"

#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

using Lines = std::vector<std::string>;

class VoucherDeleteTest : public CashFixture {
 protected:
  // A customer payment with a settled invoice, an income line, a down payment and a cheque.
  SavedVoucher CustomerPayment(const std::string& number) {
    AddSale("INV-" + number, "C1", "1");
    VoucherDocument v = Voucher("1", "2", number, "1101", "600");
    v.custid = "C1";
    VoucherLine dp = Line("2201", "100", "CR");
    dp.isdp = true;
    v.lines = {Line("4101", "200", "CR"), dp};
    v.settlements = {Settle("INV-" + number, "300")};
    SavedVoucher saved = SaveVoucher(Cash(), v);
    Db().Execute("insert into giroin(nogiro,becreff,currency,nilaigiro,status) values (?,?,'IDR',600,'N')",
                 {"G-" + number, saved.becreff});
    return saved;
  }
  // Dumps every cell of the seven tables a voucher touches into one string. Comparing dumps taken
  // before and after catches any insert, update or delete. Each table name is bound as an
  // identifier.
  std::string Snapshot() {
    std::string out;
    for (const char* table : {"kasbank", "avncost", "invoice", "dptrans", "gljrl", "gltrn", "giroin"}) {
      Result r = Db().Query("select * from ?", {Ident{table}});
      out += std::string(table) + ":";
      for (Row row : r) {
        for (size_t c = 0; c < r.ColumnCount(); ++c) out += row.Text(c) + "|";
        out += "\n";
      }
    }
    return out;
  }
};

TEST_F(VoucherDeleteTest, DeleteRemovesTheVoucherItsRowsJournalAndDownPayments) {
  const SavedVoucher keep = CustomerPayment("KM-1");
  const SavedVoucher gone = CustomerPayment("KM-2");
  EXPECT_EQ(Count("dptrans"), 2);
  Cash().DeleteVoucher(VoucherSide::Receiving, gone.becreff);
  // Deleting KM-2 leaves only KM-1's rows: one each in these tables, plus its two avncost lines.
  for (const char* table : {"kasbank", "invoice", "dptrans", "giroin", "gljrl"}) EXPECT_EQ(Count(table), 1) << table;
  EXPECT_EQ(Count("avncost"), 2);
  EXPECT_TRUE(Journal("KM-2").empty());
  EXPECT_FALSE(Journal("KM-1").empty());

  // A vendor down payment of 50 for V1, paid from 1101. Deleting it drops its journal and brings
  // V1's down payment balance back to 0.
  VoucherDocument pay = Voucher("2", "4", "KK-1", "1101", "50");
  VoucherLine dp = Line("1401", "50", "DB");
  dp.isdp = true;
  dp.suppid = "V1";
  pay.lines = {dp};
  const SavedVoucher payment = SaveVoucher(Cash(), pay);
  Cash().DeleteVoucher(VoucherSide::Paying, payment.becreff);
  EXPECT_TRUE(Journal("KK-1").empty());
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kVendor, "V1"), D("0"));
  EXPECT_EQ(Count("kasbank"), 1);
  EXPECT_EQ(keep.nobukti, "KM-1");
}

TEST_F(VoucherDeleteTest, RefusalsChangeNothing) {
  const SavedVoucher receipt = CustomerPayment("KM-1");
  const SavedVoucher payment = SaveVoucher(Cash(), Voucher("2", "4", "KK-1", "1201", "0"));
  Db().Execute("insert into giroout(nogiro,becreff,currency,nilaigiro,status) values ('GO-1',?,'IDR',10,'N')",
               {payment.becreff});
  struct Case {
    const char* setup;
    VoucherSide side;
    int64_t becreff;
    std::string message;
  };
  // Each setup sets one blocker. fromts=1 marks the voucher as coming from sales or purchases, and
  // cheque status C or T counts as moved. The delete must fail with that blocker's message.
  const Case cases[] = {
      {"update kasbank set fromts=1 where nobukti='KM-1'", VoucherSide::Receiving, receipt.becreff,
       CashData::kSalesVoucherMessage},
      {"update kasbank set fromts=1 where nobukti='KK-1'", VoucherSide::Paying, payment.becreff,
       CashData::kPurchaseVoucherMessage},
      {"update giroin set status='C'", VoucherSide::Receiving, receipt.becreff, CashData::kChequesMovedMessage},
      {"update giroin set status='T'", VoucherSide::Receiving, receipt.becreff, CashData::kChequesMovedMessage},
      {"update giroout set status='C'", VoucherSide::Paying, payment.becreff, CashData::kChequesMovedMessage},
  };
  for (const Case& c : cases) {
    // Clears all blockers before each case, so only that case's setup applies.
    Db().ExecuteBatch("update kasbank set fromts=0; update giroin set status='N'; update giroout set status='N'");
    Db().Execute(c.setup);
    const std::string before = Snapshot();
    try {
      Cash().DeleteVoucher(c.side, c.becreff);
      ADD_FAILURE() << c.setup << ": deleted";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message) << c.setup;
    }
    // The refusal must leave every row of the seven tables as it was.
    EXPECT_EQ(Snapshot(), before) << c.setup;
  }
  company_->Main().State().viewed_period = 0;
  Cash().ConnectCash();
  // With viewed_period set to 0 and the cash data reconnected, the delete is refused too, and both
  // vouchers stay.
  EXPECT_THROW(Cash().DeleteVoucher(VoucherSide::Paying, payment.becreff), UserError);
  EXPECT_EQ(Count("kasbank"), 2);
}

TEST_F(VoucherDeleteTest, PrintLinesOfACustomerPayment) {
  AddSale("A", "C1", "1");
  AddSale("B", "C1", "1", "2");
  VoucherDocument v = Voucher("1", "2", "KM-1", "1101", "270");
  v.settlements = {Settle("A", "300"), Settle("B", "-50")};
  v.lines = {Line("4101", "20", "CR"), Line("5101", "5", "DB")};
  const SavedVoucher saved = SaveVoucher(Cash(), v);
  Db().Execute("insert into giroin(nogiro,becreff,currency,nilaigiro,status) values ('G1',?,'IDR',1234.5,'N'),"
               "('G2',?,'IDR',10,'N')", {saved.becreff, saved.becreff});
  auto format = [](const Decimal& d) { return d.ToFixed(2); };
  VoucherPrintLines lines = Cash().BuildVoucherPrintLines(saved.becreff, "2", true, false, D("270"), "x", format);
  // Four notes: the two settlements first, both on 1301 and described by document kind and number,
  // then the detail lines. The CR line prints positive and the DB line negative.
  ASSERT_EQ(lines.item_note.size(), 4u);
  EXPECT_EQ(lines.item_note[0].uraian, "Invoice; A");
  EXPECT_EQ(lines.item_note[0].acccode, "1301");
  EXPECT_EQ(lines.item_note[0].jumlah, D("300"));
  EXPECT_EQ(lines.item_note[1].uraian, "Credit note; B");
  EXPECT_EQ(lines.item_note[1].jumlah, D("-50"));
  EXPECT_EQ(lines.item_note[2].jumlah, D("20"));
  EXPECT_EQ(lines.item_note[3].jumlah, D("-5"));
  ASSERT_EQ(lines.item_giro.size(), 1u);
  // Both cheques share one string, each "number = currency amount" formatted by the given lambda
  // to two decimals and ended by CRLF.
  EXPECT_EQ(lines.item_giro[0], "G1 = IDR 1234.50\r\nG2 = IDR 10.00\r\n");

  // With these arguments the first note takes the given text "fee" and amount 9 instead of the
  // voucher's settlements.
  VoucherPrintLines other = Cash().BuildVoucherPrintLines(saved.becreff, "1", false, false, D("9"), "fee", format);
  EXPECT_EQ(other.item_note[0].uraian, "fee");
  EXPECT_EQ(other.item_note[0].jumlah, D("9"));
  // The voucher's 270 in capital words. An unknown becreff gives an empty string and becreff 0
  // gives no notes.
  EXPECT_EQ(Cash().VoucherAmountInWords(saved.becreff, false), "DUA RATUS TUJUH PULUH RUPIAH");
  EXPECT_EQ(Cash().VoucherAmountInWords(-1, false), "");
  EXPECT_TRUE(Cash().BuildVoucherPrintLines(0, "1", false, false, D("9"), "fee", format).item_note.empty());
}

class VoucherUnitOfWorkTest : public VoucherDeleteTest {};

TEST_F(VoucherUnitOfWorkTest, ASaveFailingAfterTheDetailRowsLeavesTheEarlierVersion) {
  // InnoDB tables support transactions, so a failed save can roll back in full.
  for (const char* table : {"kasbank", "avncost", "invoice", "dptrans", "gljrl", "gltrn", "giroin"})
    Db().Execute("alter table ? engine=InnoDB", {Ident{table}});
  const SavedVoucher saved = CustomerPayment("KM-1");
  const std::string before = Snapshot();
  ASSERT_NE(before.find("KM-1"), std::string::npos);
  // The journal header is written after the voucher row and its detail rows.
  Db().Execute("create trigger tolvek_fail_journal before insert on gljrl for each row "
               "signal sqlstate '45000' set message_text='forced failure'");
  VoucherDocument v = Voucher("1", "2", "KM-1", "1101", "950");
  v.becreff = saved.becreff;
  v.custid = "C1";
  v.lines = {Line("4101", "950", "CR")};
  try {
    SaveVoucher(Cash(), v);
    ADD_FAILURE() << "saved through the forced failure";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("forced failure"), std::string::npos);
  }
  // The dump must equal the state before the failed save, so the voucher, its rows and its old
  // journal all came back.
  EXPECT_EQ(Snapshot(), before);
  Db().Execute("drop trigger tolvek_fail_journal");
  SaveVoucher(Cash(), v);
  // Without the trigger the same save succeeds. The new lines replace the old ones, and with no
  // down-payment line left, dptrans is empty.
  EXPECT_EQ(Journal("KM-1"), (Lines{"1101:950/0:950/0", "4101:0/950:0/950"}));
  EXPECT_EQ(Count("dptrans"), 0);
}

}  // namespace
}  // namespace tolvek::test
