// Bills and debit notes: the shared document entry model over the payable side's kinds.
#include <algorithm>

#include "core/base/Errors.h"
#include "core/documents/DocumentList.h"
#include "core/payables/PayableDocumentKind.h"
#include "core/receivables/ReceivableFixture.h"

namespace tolvek::test {
namespace {

using namespace document_field;
namespace msg = document_message;

// Drives the payable document entry through the bill and debit note kinds, in a company of its
// own. Each test types a document for vendor V1, saves it with Apply, and reads it back from
// icbym, the journal or the bill list. SetUp first clears icbym, so every test starts with no
// payable documents. It then adds the purchase and tax-in accounts, points the tax rows at 1501,
// and gives V1 its currency, terms and tax code. Refused saves are checked by their UserError text
// and by the icbym and gljrl counts staying at zero.
class PayableDocumentTest : public ReceivableFixture {
 protected:
  static void SetUpTestSuite() {
    company_ = new CompanyDatabase("paydocs");
    prepared_ = false;
  }
  void SetUp() override {
    ReceivableFixture::SetUp();
    Connection& db = Db();
    // The counts of zero in SaveChecksComeInOrder depend on this.
    db.Execute("delete from icbym");
    db.Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values "
               "('5101','Purchases',0,'IDR',0),('1501','Tax in',0,'IDR',0)");
    // Runs before VAT5 is inserted, so every tax row already present, including the one the typed
    // "ppn" code uses, gets 1501 as its purchase tax account; the tests read this back as
    // kTaxAccount.
    db.Execute("update tax set purchacc='1501'");
    db.Execute("insert into tax(id,salesacc,purchacc,pcttax) values ('VAT5','2301','1501',5)");
    db.Execute("update vendor set currency='IDR', termsid='N30', taxcode='VAT5', address='Dock 4' where id='V1'");
  }

  // A document of vendor V1 typed on the screen: number, tax code PPN, debit/credit account.
  std::unique_ptr<DocumentEntry> Typed(const DocumentKind& kind, const std::string& number, const char* amount) {
    auto doc = Entry(kind);
    doc->SetValue(kNumber, number);
    // The tax code is set before the vendor. The first test expects the vendor to leave it alone,
    // so the order matters. It is typed in lower case and read back as "PPN".
    doc->SetValue(kTaxCode, std::string("ppn"));
    doc->SetValue(kVendor, std::string("v1"));
    doc->SetValue(kPurchaseAccount, std::string("5101"));
    doc->SetValue(kAmount, D(amount));
    return doc;
  }
  // std::get throws std::bad_variant_access when the field holds another alternative, so use Text
  // only for text fields and Amount only for Decimal ones.
  std::string Text(DocumentEntry& doc, const char* field) { return std::get<std::string>(doc.Value(field)); }
  Decimal Amount(DocumentEntry& doc, const char* field) { return std::get<Decimal>(doc.Value(field)); }
};

TEST_F(PayableDocumentTest, BillAndDebitNoteJournalsCarryTheTax) {
  struct Case {
    const DocumentKind& kind;
    const char* number;
    const char* amount;
    const char* source;
    const char* journal;
  } cases[] = {
      {BillKind(), "B-1", "1000", "payable", "5101:1000/0 1501:100/0 2101:0/1100"},
      {DebitNoteKind(), "DN-1", "200", "debit note", "2101:220/0 5101:0/200 1501:0/20"},
  };
  for (const Case& c : cases) {
    auto doc = Typed(c.kind, c.number, c.amount);
    // The vendor brings its account and terms but keeps the tax code already on the document.
    EXPECT_EQ(Text(*doc, kTaxCode), "PPN") << c.number;
    EXPECT_EQ(Text(*doc, kTaxAccount), "1501");
    EXPECT_EQ(Text(*doc, kPayableAccount), "2101");
    EXPECT_EQ(Text(*doc, kCustomerName), "Vendor");
    // Only a kind whose has_terms is set takes V1's N30 terms; the other kind expects an empty
    // terms id.
    EXPECT_EQ(Text(*doc, kTermsId), c.kind.has_terms ? "N30" : "");
    doc->Apply();
    ASSERT_GT(doc->Becreff(), 0);
    std::string source;
    std::string lines;
    for (const std::string& line : Journal(c.number, &source)) lines += (lines.empty() ? "" : " ") + line;
    EXPECT_EQ(lines, c.journal);
    EXPECT_EQ(source, c.source);
    const Result stored = Db().Query("select * from icbym where nofaktur=?", {std::string(c.number)});
    const Row row = stored.First();
    EXPECT_EQ(row.Int("isapmodul"), 1);
    EXPECT_EQ(row.Text("tipe"), KindInfo(c.kind.kind).tipe);
    EXPECT_EQ(row.Dec("jlhdpp"), D(c.amount));
    EXPECT_EQ(row.Dec("jlhdisc"), D("0"));
  }
  EXPECT_EQ(Count("icslm"), 0);
}

// V1 is set to IDR in SetUp, so the typed rate of 14000 must be stored as 1. The module name makes
// each document's number unique.
TEST_F(PayableDocumentTest, HomeCurrencyDocumentIsSavedAtRateOne) {
  for (const DocumentKind* kind : {&BillKind(), &DebitNoteKind()}) {
    auto doc = Typed(*kind, std::string("R-") + kind->module, "100");
    doc->SetValue(kRate, D("14000"));
    doc->Apply();
    const Result stored = Db().Query("select rate from icbym where becreff=?", {doc->Becreff()});
    EXPECT_EQ(stored.First().Dec("rate"), D("1")) << kind->module;
  }
}

TEST_F(PayableDocumentTest, SaveChecksComeInOrder) {
  struct Case {
    const DocumentKind& kind;
    const char* message;
    const char* field;
  } cases[] = {
      {BillKind(), msg::kNoNumber, kNumber},
      {BillKind(), msg::kNoVendor, kVendor},
      {BillKind(), msg::kNoPurchaseAccount, kPurchaseAccount},
      {BillKind(), msg::kNoPayableAccount, kPayableAccount},
      {BillKind(), msg::kNoTaxAccount, kTaxAccount},
      {DebitNoteKind(), msg::kNoDebitAccount, kPurchaseAccount},
  };
  for (const Case& c : cases) {
    auto doc = Typed(c.kind, "CHK", "100");
    // Only one field is blanked per case, so each message belongs to that field alone. For the
    // debit note, the purchase account field is reported as its debit account.
    doc->SetValue(c.field, std::string());
    try {
      doc->Apply();
      ADD_FAILURE() << "saved without " << c.field;
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A customer's id is no vendor.
  auto doc = Typed(BillKind(), "CHK", "100");
  doc->SetValue(kVendor, std::string("C1"));
  try {
    doc->Apply();
    ADD_FAILURE() << "saved with a customer as vendor";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), msg::kBadVendor);
  }
  // No refused save leaves a document row or a journal line behind.
  EXPECT_EQ(Count("icbym"), 0);
  EXPECT_EQ(Count("gljrl"), 0);
}

TEST_F(PayableDocumentTest, FixedAssetBillIsRefused) {
  auto saved = Typed(BillKind(), "FA-1", "500");
  saved->Apply();
  Db().Execute("update icbym set isfixedasset=1 where nofaktur='FA-1'");
  auto doc = Entry(BillKind());
  // The record is reopened after isfixedasset is set, so Editable reflects the flag. The later
  // Apply must leave the description column empty.
  doc->ShowRecord(RecordKey(saved->Becreff()));
  EXPECT_FALSE(doc->Editable());
  doc->SetValue(kDescription, std::string("changed"));
  doc->Apply();
  EXPECT_EQ(Db().Query("select uraian from icbym where nofaktur='FA-1'").First().Text("uraian"), "");
  // A debit note has no such rule.
  Db().Execute("update icbym set isfixedasset=1, tipe='2' where nofaktur='FA-1'");
  auto note = Entry(DebitNoteKind());
  note->ShowRecord(RecordKey(saved->Becreff()));
  EXPECT_TRUE(note->Editable());
}

// The bill list: paid amounts from paying vouchers only, the vendor filter, the cost-centre
// column under property 8107, the lock target and the refusals of Edit and Delete.
TEST_F(PayableDocumentTest, BillListReadsPayingVouchersAndKeepsItsRules) {
  Typed(BillKind(), "B-1", "1000")->Apply();
  Typed(BillKind(), "B-2", "400")->Apply();
  Typed(DebitNoteKind(), "DN-1", "50")->Apply();  // another kind: not listed
  Db().Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti,suppid) values ('P-1',801,'2','2026/03/05','V1'),"
               "('R-1',802,'1','2026/03/06','V1')");
  // Only P-1, with transtype '2', counts as a payment. So B-1 shows 300 paid and 1000 + 100 tax -
  // 300 = 800 open. R-1's 999 has transtype '1' and is ignored. B-2 stays at 400 + 40 = 440.
  Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (801,'B-1',300,300,'F'),"
               "(802,'B-1',999,999,'F')");
  Db().Execute("update icbym set isfixedasset=1 where nofaktur='B-2'");
  auto column = [](const DocumentList& list, const char* name) {
    std::vector<std::string> out;
    for (size_t r = 0; r < list.Table().rows.size(); ++r) {
      const CellValue& cell = list.Table().At(r, name);
      out.push_back(cell.IsText() ? cell.Text() : cell.IsNumber() ? cell.Number().ToString() : "");
    }
    return out;
  };
  auto choice = [](const DocumentList& list, const std::string& name) {
    const auto choices = list.FilterChoices();
    // Returns the choice's index, or the number of choices when the name is absent.
    return static_cast<size_t>(std::find(choices.begin(), choices.end(), name) - choices.begin());
  };
  auto cost_centre_shown = [](const DocumentList& list) {
    for (const TableColumn& c : list.Table().columns)
      if (c.name == "costctr") return c.visible;
    return false;
  };
  DocumentList list(BillKind(), Docs());
  EXPECT_FALSE(cost_centre_shown(list));
  // "Vendor" is V1's name, as the first test reads it back through kCustomerName.
  list.SetFilter(choice(list, "Vendor"), "Vendor");
  list.SetShowFor({ShowFor::All, {}, {}});
  list.Load();
  EXPECT_EQ(column(list, "nofaktur"), (std::vector<std::string>{"B-1", "B-2"}));
  EXPECT_EQ(column(list, "amtpaid"), (std::vector<std::string>{"300", "0"}));
  EXPECT_EQ(column(list, "sisahutang"), (std::vector<std::string>{"800", "440"}));
  EXPECT_EQ(list.FilterValues(choice(list, "Vendor")), (std::vector<std::string>{"Vendor"}));
  EXPECT_NO_THROW(list.CheckEditable(0));
  try {
    list.CheckEditable(1);
    ADD_FAILURE() << "a fixed-asset bill opened";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), msg::kFixedAsset);
  }
  const std::optional<LockTarget> target = list.LockTargetOf(0);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->table, "icbym");
  EXPECT_EQ(target->extra.text, "tipe=? and isapmodul=1");
  // B-2 now fails the isapmodul=1 condition, so after reloading, CheckDeletable on row 1 refuses
  // it with the kind's other-module message.
  Db().Execute("update icbym set isapmodul=0 where nofaktur='B-2'");
  list.Load();
  try {
    list.CheckDeletable(1);
    ADD_FAILURE() << "a bill of another module deleted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), BillKind().other_module_message);
  }
  SetPropertyValue(Db(), 8107, "YES");
  // The first list was built before the property was set, so only a newly built list shows the
  // cost-centre column.
  EXPECT_TRUE(cost_centre_shown(DocumentList(BillKind(), Docs())));
}

}  // namespace
}  // namespace tolvek::test
