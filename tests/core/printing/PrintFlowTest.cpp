// Printing vouchers: the print data of a voucher and its calculated fields, a fund transfer
// printed with the shipped template, the reprint guard and the print marks.
#include "PrintFlowFixture.h"
#include "core/base/Errors.h"
#include "core/cash/FundTransfer.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateSetup.h"

namespace tolvek {
namespace {

using namespace transfer_field;

std::string TextOf(const PrintDataSource& data, const char* dataset, size_t row, const char* field) {
  const PrintDataset* set = data.Find(dataset);
  if (set == nullptr || row >= set->rows.size()) return "<none>";
  const PrintValue* value = set->rows[row].Find(field);
  return value == nullptr ? "<no field>" : PlainText(*value);
}

class PrintFlowTest : public test::PrintFlowTest {
 protected:
  PrintFlowTest() : test::PrintFlowTest("printflow") {
    // The company address lines and the IDR description used in amounts spelled out in words.
    db().Execute("update setup set addr1='Jl. Merdeka 1', addr2='Jakarta'");
    db().Execute("insert into currency(currency,description,currrate) values ('IDR','rupiah',1)");
  }
  int64_t Transfer(const std::string& number, const char* amount = "250000") {
    // Saves the transfer through the fund-transfer screen, cash 1101 to bank 1201, then looks up
    // its becreff by the voucher number.
    FundTransfer t(*gl_, State(), kDefaultDateFormat);
    t.NewRecord();
    t.SetValue(kNumber, number);
    t.SetValue(kFrom, std::string("1101"));
    t.SetValue(kTo, std::string("1201"));
    t.SetValue(kRate, D("1"));
    t.SetValue(kAmount, D(amount));
    t.SetValue(kDescription, std::string("cash to bank"));
    t.Apply();
    return db().Query("select becreff from kasbank where nobukti=?", {number}).First().Int("becreff");
  }
  bool Print(int64_t becreff, bool from_list, const std::string& title = "Transfer") {
    // from_list picks which guard applies, as the guarded-reprint test shows.
    return PrintFundTransfer(*gl_, State(), title, becreff, from_list, code_, AnyoneMayReprint(), output_);
  }
};

TEST_F(PrintFlowTest, SayInWordIsUpperCaseEndingWithTheCurrencyDescription) {
  db().Execute("insert into currency(currency,description,currrate) values ('EUR','euro cents',1)");
  struct Case {
    const char* amount;
    const char* currency;
    const char* words;
  } cases[] = {
      {"1500", "IDR", "ONE THOUSAND FIVE HUNDRED RUPIAH"},
      {"250000", "USD", "TWO HUNDRED FIFTY THOUSAND US DOLLAR"},
      {"7", "EUR", "SEVEN EURO CENTS"},
  };
  DocumentPrintData data(db(), "ADMIN", true, nullptr);
  // The words are upper case and end with the currency's description, also upper-cased, so 7 in
  // EUR becomes "SEVEN EURO CENTS".
  for (const Case& c : cases) EXPECT_EQ(data.SayInWords(D(c.amount), c.currency), c.words) << c.amount;
}

TEST_F(PrintFlowTest, CashVoucherLinesNamesAndCheques) {
  db().Execute("insert into customer(id,name,acccode,dpacc) values ('C2','SECOND','1300','')");
  db().Execute(
      "insert into icslm(becreff,nofaktur,tipe,custid,aracc) values (11,'INV-1','1','C1','1300'),"
      "(12,'CN-1','2','C1','1300'),(13,'INV-2','1','C2','1300')");
  db().Execute(
      "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,currency,rate,keterangan,userid) "
      "values (70,'1','2','KM-1','2026/03/15','1101',1270,'IDR',1,'payment','CLERK')");
  db().Execute("insert into invoice(becreff,nofaktur,paid) values (70,'INV-1',300),(70,'CN-1',-50),(70,'INV-2',1000)");
  db().Execute("insert into avncost(becreff,acccode,jumlah,keterangan,status,dummyfld) values "
               "(70,'4100',20,'bank interest','CR',1),(70,'4100',0.5,'charges','DB',2)");
  db().Execute("insert into giroin(becreff,nogiro,currency,nilaigiro) values (70,'G-9','IDR',1270)");
  // The last argument formats amounts; here it prefixes "#", which makes its use visible in the
  // cheque line.
  DocumentPrintData data(db(), "ADMIN", true, [](const Decimal& d) { return "#" + d.ToFixed(2); });
  data.LoadCashVoucherPrint(70, "2", true, false, D("1270"), "payment");
  const PrintDataSource& d = data.Data();
  EXPECT_EQ(TextOf(d, "PrintCashVoucher", 0, "voucher_no"), "KM-1");
  EXPECT_EQ(TextOf(d, "PrintCashVoucher", 0, "voucher_account_name"), "CASH IDR");
  // Each customer of the paid documents is named once, each name ending in CRLF, C1 before C2.
  EXPECT_EQ(TextOf(d, "PrintCashVoucher", 0, "voucher_receive_from"), "CUSTOMER\r\nSECOND\r\n");
  EXPECT_EQ(TextOf(d, "PrintCashVoucher", 0, "voucher_pay_to"), "");
  EXPECT_EQ(TextOf(d, "PrintCashVoucher", 0, "print_user"), "ADMIN");
  EXPECT_EQ(TextOf(d, "PrintCashVoucher", 0, "voucher_user_id"), "CLERK");
  // Document lines come first, named by kind and number with their customer's name; cost lines
  // follow with no customer. The DB line of 0.5 is negated to -0.5, while the CR line keeps its
  // sign.
  const std::vector<std::vector<std::string>> lines{
      {"Credit note; CN-1", "1300", "-50", "CUSTOMER"},
      {"Invoice; INV-1", "1300", "300", "CUSTOMER"},
      {"Invoice; INV-2", "1300", "1000", "SECOND"},
      {"bank interest", "4100", "20", ""},
      {"charges", "4100", "-0.5", ""},
  };
  ASSERT_EQ(d.Find("Print_Cash_Detail")->rows.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(TextOf(d, "Print_Cash_Detail", i, "Description"), lines[i][0]);
    EXPECT_EQ(TextOf(d, "Print_Cash_Detail", i, "GL_Account_Code"), lines[i][1]);
    // Amounts are compared as decimals, so a difference in format such as "300.00" against "300"
    // does not matter.
    EXPECT_EQ(Decimal::Parse(TextOf(d, "Print_Cash_Detail", i, "Amount")), D(lines[i][2].c_str())) << i;
    EXPECT_EQ(TextOf(d, "Print_Cash_Detail", i, "CustomerName"), lines[i][3]);
  }
  // The cheque line is built through the formatter passed in above.
  EXPECT_EQ(TextOf(d, "Print_Cash_Cheque_Info", 0, "Description"), "G-9 = IDR #1270.00\r\n");

  // Reloading on no voucher leaves nothing of the earlier one behind.
  data.LoadCashVoucherPrint(0, "2", true, false, Decimal(), "");
  EXPECT_TRUE(d.Find("PrintCashVoucher")->rows.empty());
  EXPECT_TRUE(d.Find("Print_Cash_Detail")->rows.empty());
}

TEST_F(PrintFlowTest, FundTransferPrintsWithTheShippedTemplateAndCountsPrints) {
  const int64_t r = Transfer("FT-7");
  // The template is offered after the transfer is saved; only the print needs it.
  Offer("TRFUND_", "TRFUND_FUND_TRANSFER.QR2", "Transfer");
  ASSERT_TRUE(Print(r, false));
  ASSERT_EQ(output_.documents.size(), 1u);
  const std::string text = output_.Text();
  // The amount is printed with thousands separators and two decimals.
  for (const char* expected : {"PT K", "FT-7", "cash to bank", "CASH IDR", "BANK IDR", "250,000.00", "Printed by ADMIN"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  EXPECT_EQ(Voucher(r).First().Int("printed"), 1);
  // The first print from the entry sets printed to 1 and clears isprint.
  EXPECT_EQ(Voucher(r).First().Int("isprint"), 0);
  ASSERT_TRUE(Print(r, true));  // no guard while property 1520 is "NO"
  // printed counts prints rather than acting as a flag: the second print makes it 2.
  EXPECT_EQ(Voucher(r).First().Int("printed"), 2);
}

TEST_F(PrintFlowTest, GuardedReprintPrintsNothingAndWritesNoMark) {
  const int64_t r = Transfer("FT-8");
  Offer("TRFUND_", "TRFUND_FUND_TRANSFER.QR2", "Transfer");
  SetProperty(property::kPrintCashVoucher, "YES");
  SetProperty(property::kUsePinToReprint, "NO");
  // The entry screen guards every print, even the first.
  EXPECT_FALSE(Print(r, false));
  // The list guards only reprints: the first print goes ahead, the second is refused.
  EXPECT_TRUE(Print(r, true));
  EXPECT_FALSE(Print(r, true));
  EXPECT_EQ(output_.documents.size(), 1u);
  EXPECT_EQ(Voucher(r).First().Int("printed"), 1);
  EXPECT_EQ(code_.shown, 0);  // refused silently

  SetProperty(property::kUsePinToReprint, "YES");
  // WRONG is not in pinlist, so the dialog is shown and the reprint is refused.
  code_.code = "WRONG";
  EXPECT_FALSE(Print(r, true));
  db().Execute("insert into pinlist(pinno,userid) values ('K1','SUPERVISOR')");
  code_.code = "K1";
  // K1 is listed, so the second dialog lets the reprint through, and printed rises to 2.
  EXPECT_TRUE(Print(r, true));
  EXPECT_EQ(code_.shown, 2);
  EXPECT_EQ(output_.documents.size(), 2u);
  EXPECT_EQ(Voucher(r).First().Int("printed"), 2);
}

TEST_F(PrintFlowTest, MissingTemplateFilePrintsNothing) {
  const int64_t r = Transfer("FT-9");
  Offer("TRFUND_", "TRFUND_REMOVED.QR2", "Removed");
  try {
    Print(r, false, "Removed");
    ADD_FAILURE() << "printed without a file";
  } catch (const UserError& e) {
    // The message is the setup-form text for a missing file.
    EXPECT_STREQ(e.what(), setupform_message::kFileNotFound);
  }
  EXPECT_TRUE(output_.documents.empty());
  // No document was laid out and printed stays 0: the failure comes before any mark.
  EXPECT_EQ(Voucher(r).First().Int("printed"), 0);
}

}  // namespace
}  // namespace tolvek
