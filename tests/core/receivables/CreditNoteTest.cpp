/*
 * Checks the credit-note document: the defaults of a new note, the journal it posts, its save
 * refusals, a zero rate for a foreign currency, the delete rule once a note is used, and the
 * amount in words. Each test builds a note through the fixture's Entry and Fill, calls Apply to
 * write the icslm row and its journal, and reads the result back through Db, Journal and Count.
 * Journal lines read "account:debit/credit".
 */
#include <functional>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/receivables/CreditNote.h"
#include "ReceivableFixture.h"

namespace tolvek::test {
namespace {

using namespace document_field;
namespace msg = document_message;

class CreditNoteTest : public ReceivableFixture {
 protected:
  // Every test starts from this note for customer "C1", which Apply accepts as it stands; a test
  // then changes one field to reach the case it checks.
  std::unique_ptr<DocumentEntry> Filled(const std::string& number = "CN-1", const char* amount = "500") {
    auto doc = Entry(CreditNoteKind());
    Fill(*doc, number, "C1", amount);
    return doc;
  }
};

// A credit note carries no terms, even once a customer is set, so its due date follows the
// document date: setting the date to 2026-02-01 moves the due date to the same day.
TEST_F(CreditNoteTest, NewCreditNoteHasNoTermsAndTheReturnAccount) {
  auto doc = Entry(CreditNoteKind());
  EXPECT_EQ(std::get<std::string>(doc->Value(kSaleAccount)), "4201");
  EXPECT_EQ(std::get<std::string>(doc->Value(kTermsId)), "");
  doc->SetValue(kCustomer, std::string("C1"));
  EXPECT_EQ(std::get<std::string>(doc->Value(kTermsId)), "");
  EXPECT_EQ(std::get<std::string>(doc->Value(kTaxAccount)), "2301");
  EXPECT_EQ(std::get<std::string>(doc->Value(kReceivableAccount)), "1301");
  EXPECT_EQ(std::get<Date>(doc->Value(kDueDate)), Date(2026, 3, 10));
  doc->SetValue(kDate, Date(2026, 2, 1));
  EXPECT_EQ(std::get<Date>(doc->Value(kDueDate)), Date(2026, 2, 1));
}

// The return account takes the 500, tax adds 50, and the customer is credited the sum, 500 + 50 =
// 550, so both sides balance. The stored row has tipe "2", a due date equal to its date and zero
// terms.
TEST_F(CreditNoteTest, CreditNoteWithTaxDebitsReturnAndTaxAndCreditsTheCustomer) {
  auto doc = Filled();
  doc->Apply();
  std::string source;
  EXPECT_EQ(Journal("CN-1", &source), (std::vector<std::string>{"4201:500/0", "2301:50/0", "1301:0/550"}));
  EXPECT_EQ(source, "credit note");
  const Result row_rows = Db().Query("select * from icslm");
  ASSERT_FALSE(row_rows.Empty());
  const Row row = row_rows.First();
  EXPECT_EQ(row.Text("tipe"), "2");
  EXPECT_EQ(row.DateValue("duedate"), row.DateValue("tglfaktur"));
  EXPECT_EQ(row.Dec("terms"), D("0"));
}

// With tax cleared and a 10% discount, the customer is credited 500 − 50 = 450 and the 50 discount
// is credited to 4301 as the last line; credits still total the 500 debit.
TEST_F(CreditNoteTest, DiscountIsCreditedAfterTheCustomer) {
  auto doc = Filled();
  doc->SetValue(kTaxCode, std::string());
  doc->SetValue(kDiscountPct, D("10"));
  doc->Apply();
  EXPECT_EQ(Journal("CN-1"), (std::vector<std::string>{"4201:500/0", "1301:0/450", "4301:0/50"}));
}

TEST_F(CreditNoteTest, SaveChecksRunInOrder) {
  using Change = std::function<void(DocumentEntry&)>;
  // The lambda captures field and value by copy, so each change stays valid after the helper
  // returns.
  auto set = [](const char* field, FieldValue value) {
    return [field, value](DocumentEntry& d) { d.SetValue(field, value); };
  };
  const std::vector<std::pair<std::string, Change>> cases = {
      {msg::kNoNumber, set(kNumber, std::string())},
      {msg::kDateBelowYear, set(kDate, Date(2025, 6, 30))},
      {msg::kNoCustomer, set(kCustomer, std::string())},
      {msg::kNoSales, set(kSales, std::string())},
      {msg::kNoCreditAccount, set(kSaleAccount, std::string())},
      {msg::kNoReceivableAccount, set(kReceivableAccount, std::string())},
      {msg::kNoTaxAccount, set(kTaxAccount, std::string())},
  };
  // Each case breaks a single field of an otherwise valid note, so the expected message can only
  // come from that field's check.
  for (const auto& [message, change] : cases) {
    auto doc = Filled();
    change(*doc);
    try {
      doc->Apply();
      // ADD_FAILURE records the failure but lets the loop go on to the remaining cases.
      ADD_FAILURE() << message << ": saved";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), message);
    }
    EXPECT_EQ(Count("icslm"), 0) << message;
  }
}

// Choosing EUR leaves the rate at 0. Apply still stores the note with rate 0, but every ledger
// line it writes has zero amounts.
TEST_F(CreditNoteTest, ZeroRateOfAForeignCurrencyIsAccepted) {
  auto doc = Filled();
  doc->SetValue(kCurrency, std::string("EUR"));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kRate)), D("0"));
  doc->Apply();
  EXPECT_EQ(Count("icslm"), 1);
  EXPECT_EQ(Db().Query("select rate from icslm").First().Dec("rate"), D("0"));
  // Nothing reaches the ledger at a zero rate.
  EXPECT_EQ(Db().Query("select count(*) from gltrn where amtdb<>0 or amtcr<>0").First().Int(size_t{0}), 0);
}

TEST_F(CreditNoteTest, UsedCreditNoteIsReadOnlyAndCannotBeDeleted) {
  auto doc = Filled();
  doc->Apply();
  // The record number is taken before settling, because ShowRecord needs it to reload the note.
  const int64_t becreff = doc->Becreff();
  // A settlement of type "K" for -100 uses 100 of the note; after the reload kPaid reads 100, and
  // that alone makes the note read-only and undeletable.
  Settle(910, "CN-1", "-100", "K");
  doc->ShowRecord(RecordKey(becreff));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kPaid)), D("100"));
  EXPECT_FALSE(doc->Editable());
  try {
    doc->DeleteRecord();
    ADD_FAILURE() << "used credit note deleted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "this credit note have been paid !");
  }
  EXPECT_EQ(Count("icslm"), 1);
}

TEST_F(CreditNoteTest, UnusedCreditNoteIsDeletedWithItsJournal) {
  auto doc = Filled();
  doc->Apply();
  doc->DeleteRecord();
  EXPECT_EQ(Count("icslm"), 0);
  EXPECT_TRUE(Journal("CN-1").empty());
  // Once the only note is gone, there is no record left to show, so FindAfterDelete returns
  // nullopt.
  EXPECT_EQ(doc->FindAfterDelete(RecordKey(doc->Becreff())), std::nullopt);
  EXPECT_EQ(doc->Lookup()->caption, "lookup credit note");
}

TEST_F(CreditNoteTest, AmountInWordsIsUpperCaseInTheNotesCurrency) {
  // Trim strips the padding around the words before the prefix and suffix checks. The 1250.50
  // rupiah case has a fraction, so its words end in "SEN".
  const std::string words = Trim(CreditNoteTerbilang(Db(), D("1250"), "USD", true));
  EXPECT_EQ(words, ToUpper(words));
  EXPECT_TRUE(words.ends_with("DOLLAR")) << words;
  EXPECT_TRUE(words.starts_with("ONE THOUSAND")) << words;
  const std::string rupiah = Trim(CreditNoteTerbilang(Db(), D("1250.50"), "IDR", false));
  EXPECT_TRUE(rupiah.find("RUPIAH") != std::string::npos) << rupiah;
  EXPECT_TRUE(rupiah.ends_with("SEN")) << rupiah;
}

}  // namespace
}  // namespace tolvek::test
