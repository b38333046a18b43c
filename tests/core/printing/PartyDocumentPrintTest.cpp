// Printing a credit note on its shipped template: the data a template reads, the print mark,
// and the reprint guard of property 1503 with the right ("cn", "print").
#include "PrintFlowFixture.h"
#include "core/base/Errors.h"
#include "core/printing/PartyDocumentPrint.h"

namespace tolvek {
namespace {

// Seeds the currency symbol, area, salesperson and customer address that the template reads. It
// adds two documents, credit note 41 (tipe "2") and invoice 42 (tipe "1"), both with isprint 1 and
// printed 0, and offers the credit-note template under the title "Credit Note".
class PartyDocumentPrintTest : public test::PrintFlowTest {
 protected:
  PartyDocumentPrintTest() : test::PrintFlowTest("partyprint") {
    db().Execute("insert into currency(currency,description,currrate,currsymbol) values ('IDR','rupiah',1,'Rp')");
    db().Execute("insert into area(areacode,areaname) values ('N','North')");
    db().Execute("insert into sales(id,name) values ('S1','Sally')");
    db().Execute("update customer set address='Jl. Mawar 2', city='Bandung', areacode='N' where id='C1'");
    db().Execute(
        "insert into icslm(becreff,nofaktur,tipe,custid,salesid,tglfaktur,currency,rate,jlhfaktur,jlhdpp,jlhppn,"
        "jlhtotal,uraian,saleacc,printed,isprint) values "
        "(41,'CN-41','2','C1','S1','2026/03/10','IDR',1,1500,1500,0,1500,'goods returned','4100',0,1),"
        "(42,'INV-42','1','C1','S1','2026/03/10','IDR',1,900,900,0,900,'an invoice','4100',0,1)");
    Offer("cn_", "CN_CREDIT_NOTE.QR2", "Credit Note");
  }
  bool Print(int64_t becreff) {
    // Every print goes through the same title, the scripted code dialog, a rights check that
    // allows all, and the kept output.
    return PrintPartyDocument(*gl_, State(), CreditNotePrintKind(), "Credit Note", becreff, code_,
                              AnyoneMayReprint(), output_);
  }
  // "isprint/printed" of the document.
  std::string Marks(int64_t becreff) {
    // The two marks are joined in the query, so a single string compares both.
    const Result r = db().Query("select concat(isprint,'/',printed) as m from icslm where becreff=?", {becreff});
    return r.First().Text("m");
  }
};

TEST_F(PartyDocumentPrintTest, CreditNoteDataCarriesTheDocumentItsCustomerAndTheAmountInWords) {
  const PrintDataSource data = LoadPartyDocumentPrint(db(), CreditNotePrintKind(), 41, "ADMIN", true);
  const PrintDataset* note = data.Find("PrintARCreditNote");
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->rows.size(), 1u);
  // The amount of 1500 is spelled out in upper case and ends with the currency's description.
  const std::pair<const char*, const char*> expected[] = {
      {"arcreditnote_no", "CN-41"},         {"customer_id", "C1"},
      {"customer_name", "CUSTOMER"},        {"customer_city", "Bandung"},
      {"customer_area_name", "North"},      {"arcreditnote_sales_name", "Sally"},
      {"arcreditnote_currency_symbol", "Rp"}, {"arcreditnote_description", "goods returned"},
      {"arcreditnote_account", "4100"},     {"say_in_word", "ONE THOUSAND FIVE HUNDRED RUPIAH"},
      {"print_user", "ADMIN"}};
  for (const auto& [field, text] : expected) {
    const PrintValue* value = note->rows[0].Find(field);
    ASSERT_NE(value, nullptr) << field;
    EXPECT_EQ(PlainText(*value), text) << field;
  }
  // The company dataset is loaded alongside the document data.
  ASSERT_NE(data.Find("Company_Info"), nullptr);
  // An invoice is no credit note: nothing to print.
  EXPECT_TRUE(LoadPartyDocumentPrint(db(), CreditNotePrintKind(), 42, "ADMIN", true)
                  .Find("PrintARCreditNote")->rows.empty());
}

TEST_F(PartyDocumentPrintTest, CreditNotePrintsOnTheShippedTemplateAndIsMarkedPrinted) {
  ASSERT_TRUE(Print(41));
  ASSERT_EQ(output_.documents.size(), 1u);
  const std::string text = output_.Text();
  for (const char* part : {"CREDIT NOTE", "CN-41", "CUSTOMER", "1,500.00", "ONE THOUSAND FIVE HUNDRED RUPIAH"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  // Printing clears isprint and sets printed, so the marks go from "1/0" to "0/1".
  EXPECT_EQ(Marks(41), "0/1");
  EXPECT_FALSE(Print(42));  // not a credit note
  // Nothing was printed for the invoice, so its marks stay as they were.
  EXPECT_EQ(Marks(42), "1/0");
  // A title with no template row is refused with a UserError.
  EXPECT_THROW(PrintPartyDocument(*gl_, State(), CreditNotePrintKind(), "No Such Title", 41, code_,
                                  AnyoneMayReprint(), output_),
               UserError);
}

TEST_F(PartyDocumentPrintTest, GuardedReprintOfACreditNotePrintsNothingAndShowsNothing) {
  // With the guard property at YES and the PIN property at NO, a reprint is refused outright,
  // without the dialog.
  SetProperty(kPrintCreditNote, "YES");
  SetProperty(property::kUsePinToReprint, "NO");
  ASSERT_TRUE(Print(41));  // the first print is no reprint
  EXPECT_FALSE(Print(41));
  EXPECT_EQ(output_.documents.size(), 1u);
  EXPECT_EQ(code_.shown, 0);

  SetProperty(property::kUsePinToReprint, "YES");
  // K7 is a listed PIN. The rights callback records each module/right pair it is asked about and
  // allows it, so the guarded reprint passes after exactly one check of cn/print.
  db().Execute("insert into pinlist(pinno,userid) values ('K7','SUPERVISOR')");
  std::vector<std::string> asked;
  const UserRightCheck rights = [&asked](const std::string&, const std::string& module, const std::string& right) {
    asked.push_back(module + "/" + right);
    return true;
  };
  code_.code = "K7";
  EXPECT_TRUE(PrintPartyDocument(*gl_, State(), CreditNotePrintKind(), "Credit Note", 41, code_, rights, output_));
  EXPECT_EQ(asked, (std::vector<std::string>{"cn/print"}));
  EXPECT_EQ(output_.documents.size(), 2u);
}

}  // namespace
}  // namespace tolvek
