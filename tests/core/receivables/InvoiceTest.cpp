/*
 * Exercises the invoice kind of DocumentEntry against the company seeded by ReceivableFixture. It
 * covers defaults, values filled in from the customer, rounding of discount and tax, the checks a
 * save runs before writing, the journal each save posts, editability of saved and paid invoices,
 * the information panel, record moves and lookup, and number generation from two threads. Tests
 * build entries through Entry or the Filled and Saved helpers, change fields with SetValue and
 * save with Apply. They then read back values, the icslm row and the gltrn lines through Journal,
 * and compare each refusal, a UserError, with its exact message text.
 */
#include <functional>
#include <set>
#include <thread>

#include "core/base/Errors.h"
#include "core/database/DocumentNumbers.h"
#include "ReceivableFixture.h"

namespace tolvek::test {
namespace {

using namespace document_field;
namespace msg = document_message;

// Adds helpers that start from an invoice for customer C1, so each test changes only the field it
// checks.
class InvoiceTest : public ReceivableFixture {
 protected:
  // A complete invoice of customer C1 (tax PPN 10 %) for 1000, not saved.
  std::unique_ptr<DocumentEntry> Filled(const std::string& number = "INV-1", const char* amount = "1000") {
    auto doc = Entry(InvoiceKind());
    Fill(*doc, number, "C1", amount);
    return doc;
  }
  // Saves a filled invoice and returns its becreff, which RecordKey takes to show the record again
  // in another entry.
  int64_t Saved(const std::string& number = "INV-1", const char* amount = "1000") {
    auto doc = Filled(number, amount);
    doc->Apply();
    return doc->Becreff();
  }
};

// Before a customer is chosen, a new invoice carries the home currency at rate 1, terms C.O.D,
// account codes 4101 and 4301, and the fixed clock's 10 March as both date and due date.
TEST_F(InvoiceTest, NewInvoiceTakesTheDefaults) {
  auto doc = Entry(InvoiceKind());
  EXPECT_EQ(doc->Mode(), EntryMode::New);
  EXPECT_EQ(std::get<std::string>(doc->Value(kCurrency)), "IDR");
  EXPECT_EQ(std::get<Decimal>(doc->Value(kRate)), D("1"));
  EXPECT_EQ(std::get<std::string>(doc->Value(kTermsId)), "C.O.D");
  EXPECT_EQ(std::get<std::string>(doc->Value(kSaleAccount)), "4101");
  EXPECT_EQ(std::get<std::string>(doc->Value(kDiscountAccount)), "4301");
  EXPECT_EQ(std::get<Date>(doc->Value(kDate)), Date(2026, 3, 10));
  EXPECT_EQ(std::get<Date>(doc->Value(kDueDate)), Date(2026, 3, 10));
  EXPECT_TRUE(doc->Editable());
}

TEST_F(InvoiceTest, CustomerGivesCurrencySalesmanTaxAccountAndTerms) {
  auto doc = Entry(InvoiceKind());
  // Typing c1 in lower case stores C1 and pulls in the name, salesman S1, tax PPN with account
  // 2301, receivable account 1301 and terms N30. N30 puts the due date 30 days after 10 March,
  // that is 9 April.
  doc->SetValue(kCustomer, std::string("c1"));
  EXPECT_EQ(std::get<std::string>(doc->Value(kCustomer)), "C1");
  EXPECT_EQ(std::get<std::string>(doc->Value(kCustomerName)), "Customer One");
  EXPECT_EQ(std::get<std::string>(doc->Value(kSales)), "S1");
  EXPECT_EQ(std::get<std::string>(doc->Value(kTaxCode)), "PPN");
  EXPECT_EQ(std::get<std::string>(doc->Value(kTaxAccount)), "2301");
  EXPECT_EQ(std::get<std::string>(doc->Value(kReceivableAccount)), "1301");
  EXPECT_EQ(std::get<std::string>(doc->Value(kTermsId)), "N30");
  EXPECT_EQ(std::get<Date>(doc->Value(kDueDate)), Date(2026, 4, 9));
  // The date moves the due date by the terms' days; C.O.D makes them equal.
  doc->SetValue(kDate, Date(2026, 3, 1));
  // 1 March plus N30's 30 days is 31 March.
  EXPECT_EQ(std::get<Date>(doc->Value(kDueDate)), Date(2026, 3, 31));
  doc->SetValue(kTermsId, std::string("C.O.D"));
  EXPECT_EQ(std::get<Date>(doc->Value(kDueDate)), Date(2026, 3, 1));
  // A foreign customer brings its currency's rate.
  doc->SetValue(kCustomer, std::string("C2"));
  // C2 brings USD with the currency table's rate 15000, and its empty tax code leaves the tax
  // percent at 0.
  EXPECT_EQ(std::get<std::string>(doc->Value(kCurrency)), "USD");
  EXPECT_EQ(std::get<Decimal>(doc->Value(kRate)), D("15000"));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kTaxPct)), D("0"));
}

TEST_F(InvoiceTest, AmountDiscountAndTaxAreRoundedAndTotalled) {
  auto doc = Filled("INV-1", "1000.555");
  // Tax is 10 % of 1000.555 = 100.0555, rounded to 100.06. The amount itself keeps three decimals,
  // so the total is 1000.555 + 100.06 = 1100.615.
  EXPECT_EQ(std::get<Decimal>(doc->Value(kTax)), D("100.06"));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kTotal)), D("1100.615"));
  doc->SetValue(kDiscountPct, D("10"));
  // Discount is 10 % of 1000.555 = 100.0555 → 100.06. Tax is then taken on 1000.555 − 100.06 =
  // 900.495 → 90.0495 → 90.05, and the total is 1000.555 − 100.06 + 90.05 = 990.545.
  EXPECT_EQ(std::get<Decimal>(doc->Value(kDiscount)), D("100.06"));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kTax)), D("90.05"));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kTotal)), D("990.545"));
}

// Codes reach the model a keystroke at a time, so one that names nothing is kept as typed
// and refused when the document is saved.
TEST_F(InvoiceTest, UnknownCodesAreRefusedWhenSaved) {
  struct Case {
    const char* field;
    const char* value;
    std::string message;
  };
  // 1301 is C1's receivable account and 2201 the customers' down-payment account; as a sale
  // account both get the receivable message, while 2101, the vendor's account, gets the payable
  // one.
  const Case cases[] = {
      {kCustomer, "NOBODY", msg::kBadCustomer},
      {kSales, "NOBODY", msg::kBadSales},
      {kTermsId, "NEVER", msg::kBadTerms},
      {kCurrency, "GBP", msg::kBadCurrency},
      {kTaxCode, "GONE", msg::kBadTax},
      {kReceivableAccount, "9998", "account 9998 not found !"},
      {kSaleAccount, "9999", "account 9999 not found !"},
      {kSaleAccount, "1301", msg::kReceivableAsCredit},
      {kSaleAccount, "2201", msg::kReceivableAsCredit},
      {kSaleAccount, "2101", msg::kPayableAsCredit},
  };
  // Each case starts from a fresh filled invoice, so only one field differs. The value must read
  // back exactly as typed, and the refused save must leave icslm empty.
  for (const Case& c : cases) {
    auto doc = Filled();
    doc->SetValue(c.field, std::string(c.value));
    EXPECT_EQ(doc->Value(c.field), FieldValue(std::string(c.value))) << c.field;
    try {
      doc->Apply();
      ADD_FAILURE() << c.field << " " << c.value << " saved";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message) << c.field;
    }
    EXPECT_EQ(Count("icslm"), 0) << c.field;
  }
}

// A partial code names no customer, so nothing is filled in. The code is looked up again on the
// next change and fills in once complete.
TEST_F(InvoiceTest, CustomerIdTypedKeyByKeyTakesEffectWhenComplete) {
  auto doc = Entry(InvoiceKind());
  doc->SetValue(kCustomer, std::string("C"));
  EXPECT_EQ(std::get<std::string>(doc->Value(kCustomerName)), "");
  EXPECT_EQ(std::get<std::string>(doc->Value(kSales)), "");
  doc->SetValue(kCustomer, std::string("C1"));
  EXPECT_EQ(std::get<std::string>(doc->Value(kCustomerName)), "Customer One");
  EXPECT_EQ(std::get<std::string>(doc->Value(kSales)), "S1");
}

// Each case breaks one thing of a complete invoice; the save refuses it with the message of
// the first check in order and writes nothing.
TEST_F(InvoiceTest, SaveChecksRunInOrderAndWriteNothing) {
  using Change = std::function<void(DocumentEntry&)>;
  // Wraps one SetValue so that a case can be a single change or a combination of several.
  auto set = [](const char* field, FieldValue value) {
    return [field, value](DocumentEntry& d) { d.SetValue(field, value); };
  };
  struct Case {
    std::string message;
    Change change;
  };
  // Some cases break a second field to prove order: clearing number and customer must report the
  // number, and clearing salesman and sale account must report the salesman. EUR's seeded rate 0
  // triggers the rate message, and terms BACK with netdue −5 put the due date before the date. The
  // discount-account case also sets a discount of 5, and 41 characters pass the number's limit of
  // 40.
  const std::vector<Case> cases = {
      {msg::kNoNumber, [&](DocumentEntry& d) { set(kNumber, std::string())(d); set(kCustomer, std::string())(d); }},
      {msg::kDateBelowYear, set(kDate, Date(2025, 12, 31))},
      {msg::kNoCustomer, set(kCustomer, std::string())},
      {"transaction rate have to fill, entri 1 for IDR !", set(kCurrency, std::string("EUR"))},
      {msg::kNoSales, [&](DocumentEntry& d) { set(kSales, std::string())(d); set(kSaleAccount, std::string())(d); }},
      {msg::kNoSalesAccount, set(kSaleAccount, std::string())},
      {msg::kNoReceivableAccount, set(kReceivableAccount, std::string())},
      {msg::kNoDiscountAccount,
       [&](DocumentEntry& d) { set(kDiscountAccount, std::string())(d); set(kDiscount, D("5"))(d); }},
      {msg::kNoTaxAccount, set(kTaxAccount, std::string())},
      {msg::kDueBeforeDate, set(kTermsId, std::string("BACK"))},
      {TooLongMessage("invoice no.", 40), set(kNumber, std::string(41, 'N'))},
  };
  for (const Case& c : cases) {
    auto doc = Filled();
    c.change(*doc);
    try {
      doc->Apply();
      ADD_FAILURE() << c.message << ": saved";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // A refused save leaves the entry modified and still new, with no row in icslm or gljrl.
    EXPECT_TRUE(doc->IsModified()) << c.message;
    EXPECT_EQ(doc->Mode(), EntryMode::New) << c.message;
    EXPECT_EQ(Count("icslm"), 0) << c.message;
    EXPECT_EQ(Count("gljrl"), 0) << c.message;
  }
}

TEST_F(InvoiceTest, InvoiceWithTaxPostsDebitCustomerCreditSalesAndTax) {
  auto doc = Filled();
  // The description is cleared to show an empty one does not stop the save.
  doc->SetValue(kDescription, std::string());
  doc->Apply();
  std::string source;
  // Amount 1000 with PPN 10 % debits 1100 to C1's receivable 1301 against 1000 sales and 100 tax,
  // and the journal is marked with source receivable.
  EXPECT_EQ(Journal("INV-1", &source), (std::vector<std::string>{"1301:1100/0", "4101:0/1000", "2301:0/100"}));
  EXPECT_EQ(source, "receivable");
  const Result row_rows = Db().Query("select * from icslm where nofaktur='INV-1'");
  ASSERT_FALSE(row_rows.Empty());
  const Row row = row_rows.First();
  // The stored row carries type 1, the module flag, posted, kasid PAY LATER, the session user
  // ADMIN, a total of 1100 and the N30 due date of 9 April.
  EXPECT_EQ(row.Text("tipe"), "1");
  EXPECT_EQ(row.Int("isarmodul"), 1);
  EXPECT_EQ(row.Int("posted"), 1);
  EXPECT_EQ(row.Text("kasid"), "PAY LATER");
  EXPECT_EQ(row.Text("userid"), "ADMIN");
  EXPECT_EQ(row.Dec("jlhtotal"), D("1100"));
  EXPECT_EQ(row.DateValue("duedate"), Date(2026, 4, 9));
}

TEST_F(InvoiceTest, ForeignInvoiceWithoutTaxOrDiscountHasTwoLinesAtTheRate) {
  auto doc = Entry(InvoiceKind());
  // C2's receivable is 1302 and the amount is posted at rate 15000: 500 × 15000 = 7500000. With no
  // tax code and no discount, only two lines result.
  Fill(*doc, "INV-USD", "C2", "500");
  doc->Apply();
  EXPECT_EQ(Journal("INV-USD"), (std::vector<std::string>{"1302:7500000/0", "4101:0/7500000"}));
}

// A rate typed into a home-currency invoice would post the amounts multiplied while the
// customer's open amount stays as entered: the save keeps the home currency's rate 1.
TEST_F(InvoiceTest, HomeCurrencyInvoicePostsAtRateOneWhateverWasTyped) {
  auto doc = Filled("INV-R", "1000");
  // Clearing the tax code leaves two lines. Rate 2 is typed on an IDR invoice, yet the lines show
  // 1000 and the stored rate is 1.
  doc->SetValue(kTaxCode, std::string());
  doc->SetValue(kRate, D("2"));
  doc->Apply();
  EXPECT_EQ(Journal("INV-R"), (std::vector<std::string>{"1301:1000/0", "4101:0/1000"}));
  EXPECT_EQ(Db().Query("select rate from icslm where nofaktur='INV-R'").First().Dec("rate"), D("1"));
}

// SavedNew is true right after a new invoice is saved and the entry turns to Edit mode; showing a
// record clears it.
TEST_F(InvoiceTest, SavedNewInvoiceAsksForTheNextOne) {
  auto doc = Filled();
  doc->Apply();
  EXPECT_TRUE(doc->SavedNew());
  EXPECT_EQ(doc->Mode(), EntryMode::Edit);
  doc->ShowRecord(RecordKey(doc->Becreff()));
  EXPECT_FALSE(doc->SavedNew());
}

TEST_F(InvoiceTest, EditingRepostsAndLeavesOneJournal) {
  const int64_t becreff = Saved();
  auto doc = Entry(InvoiceKind());
  doc->ShowRecord(RecordKey(becreff));
  // Raising the reopened invoice to 2000 replaces its lines with 2200 / 2000 / 200 rather than
  // adding a second journal.
  doc->SetValue(kAmount, D("2000"));
  doc->Apply();
  EXPECT_EQ(Journal("INV-1"), (std::vector<std::string>{"1301:2200/0", "4101:0/2000", "2301:0/200"}));
  // A new number moves the journal with it.
  doc->SetValue(kNumber, std::string("INV-2"));
  doc->Apply();
  // After renumbering, no journal is left under INV-1 and the three lines sit under INV-2, still
  // one journal and one invoice row.
  EXPECT_TRUE(Journal("INV-1").empty());
  EXPECT_EQ(Journal("INV-2").size(), 3u);
  EXPECT_EQ(Count("gljrl"), 1);
  EXPECT_EQ(Count("icslm"), 1);
}

TEST_F(InvoiceTest, PaidInvoiceIsReadOnlyAndCannotBeDeleted) {
  const int64_t becreff = Saved();
  // A receipt settling 100 of INV-1 makes Paid show 100 and locks both the fields and the number.
  Settle(900, "INV-1", "100", "F");
  auto doc = Entry(InvoiceKind());
  doc->ShowRecord(RecordKey(becreff));
  EXPECT_EQ(std::get<Decimal>(doc->Value(kPaid)), D("100"));
  EXPECT_FALSE(doc->Editable());
  EXPECT_FALSE(doc->NumberEditable());
  // A change typed into the read-only entry is not written: jlhfaktur stays 1000 after Apply.
  doc->SetValue(kAmount, D("5"));
  doc->Apply();
  EXPECT_EQ(Db().Query("select jlhfaktur from icslm").First().Dec("jlhfaktur"), D("1000"));
  try {
    doc->DeleteRecord();
    ADD_FAILURE() << "paid invoice deleted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "this receivable have been paid !");
  }
  EXPECT_EQ(Count("icslm"), 1);
  EXPECT_EQ(Journal("INV-1").size(), 3u);
  // Once the payment is gone the invoice is editable again.
  Db().ExecuteBatch("delete from invoice; delete from kasbank");
  // With the settlement rows gone, showing the record again makes it editable.
  doc->ShowRecord(RecordKey(becreff));
  EXPECT_TRUE(doc->Editable());
}

TEST_F(InvoiceTest, EditabilityFollowsFlagsRightsAndSession) {
  const int64_t becreff = Saved();
  struct Case {
    const char* update;
    EntryRights rights;
    bool editable;
  };
  // Setting islocked, islastnote, lastprd or iswarranty, or clearing isarmodul, blocks editing.
  // With all flags clear, rights whose second flag is false, or whose fourth flag is true, block
  // it as well.
  const Case cases[] = {
      {"", AllRights(), true},
      {"update icslm set islocked=1", AllRights(), false},
      {"update icslm set isarmodul=0", AllRights(), false},
      {"update icslm set islastnote=1", AllRights(), false},
      {"update icslm set lastprd=1", AllRights(), false},
      {"update icslm set iswarranty=1", AllRights(), false},
      {"", EntryRights{true, false, true, false}, false},
      {"", EntryRights{true, true, true, true}, false},
  };
  for (const Case& c : cases) {
    // Every flag is reset first because all cases share the one saved row; a case with an empty
    // update runs only this reset.
    Db().Execute("update icslm set islocked=0,isarmodul=1,islastnote=0,lastprd=0,iswarranty=0");
    if (*c.update) Db().Execute(c.update);
    auto doc = Entry(InvoiceKind(), c.rights);
    doc->ShowRecord(RecordKey(becreff));
    EXPECT_EQ(doc->Editable(), c.editable) << c.update;
  }
}

TEST_F(InvoiceTest, SettledNumberCannotBeChangedUnlessTheVoucherIsPaidOff) {
  const int64_t becreff = Saved();
  // While the voucher's nobukti carries ;paid, the number stays editable. Once it reads plain R-9,
  // the invoice is still editable but its number is not.
  Settle(901, "INV-1", "0", "F", "R-9;paid");
  auto doc = Entry(InvoiceKind());
  doc->ShowRecord(RecordKey(becreff));
  EXPECT_TRUE(doc->NumberEditable());
  Db().Execute("update kasbank set nobukti='R-9'");
  doc->ShowRecord(RecordKey(becreff));
  EXPECT_TRUE(doc->Editable());
  EXPECT_FALSE(doc->NumberEditable());
}

TEST_F(InvoiceTest, InformationPanelShowsBalanceCreditLeftAndOverDue) {
  auto doc = Filled();
  doc->SetValue(kDate, Date(2026, 1, 2));  // due 1 February, 5 days' grace
  doc->Apply();
  Settle(902, "INV-1", "100", "F");
  doc->ShowRecord(RecordKey(doc->Becreff()));
  // Balance is 1100 − 100 paid = 1,000.00, and limit 1000 less that balance leaves 0.00, shown as
  // normal. Due 1 February to the clock's 10 March is 37 days; less 5 days' grace gives 32.
  EXPECT_EQ(std::get<std::string>(doc->Value(kCreditBalance)), "1,000.00");
  EXPECT_EQ(std::get<std::string>(doc->Value(kPlafonRemains)), "0.00\n(normal)");
  EXPECT_EQ(std::get<std::string>(doc->Value(kOverDue)), "32 days");
  // With the limit at 500, RefreshInfo shows 500 − 1000 = −500 in brackets as over limit.
  Db().Execute("update customer set plafon=500 where id='C1'");
  doc->RefreshInfo();
  EXPECT_EQ(std::get<std::string>(doc->Value(kPlafonRemains)), "(500.00)\n(over limit)");
  // A customer without a limit or grace.
  doc->NewRecord();
  // C2 has limit 0 and grace 0, shown as unlimited and -, and no saved invoices, so its balance is
  // 0.00.
  doc->SetValue(kCustomer, std::string("C2"));
  EXPECT_EQ(std::get<std::string>(doc->Value(kPlafonRemains)), "unlimited");
  EXPECT_EQ(std::get<std::string>(doc->Value(kOverDue)), "-");
  EXPECT_EQ(std::get<std::string>(doc->Value(kCreditBalance)), "0.00");
}

// After an edited invoice was applied, "Credit Bal" still showed the balance before the edit.
TEST_F(InvoiceTest, InformationPanelFollowsTheSavedAmount) {
  auto doc = Filled();
  doc->Apply();
  doc->ShowRecord(RecordKey(doc->Becreff()));
  const std::string before = std::get<std::string>(doc->Value(kCreditBalance));
  // Raising the amount by 200 must change the panel's balance at Apply, to the same text a freshly
  // opened entry shows.
  doc->SetValue(kAmount, std::get<Decimal>(doc->Value(kAmount)) + D("200"));
  doc->Apply();
  const std::string after = std::get<std::string>(doc->Value(kCreditBalance));
  EXPECT_NE(after, before);
  auto fresh = Entry(InvoiceKind());
  fresh->ShowRecord(RecordKey(doc->Becreff()));
  EXPECT_EQ(after, std::get<std::string>(fresh->Value(kCreditBalance)));
}

// With properties 8500 and 8502 set as here, the first save stores B1 in front of the typed number
// and in compid. Renaming the saved invoice stores INV-8 as typed, with no second prefix, and the
// journal follows the new number.
TEST_F(InvoiceTest, SubCompanyIdIsPutInFrontOfANewNumberOnce) {
  SetPropertyValue(Db(), 8500, "NO");
  SetPropertyValue(Db(), 8502, "B1");
  const int64_t becreff = Saved("INV-7");
  EXPECT_EQ(Db().Query("select nofaktur, compid from icslm").First().Text("nofaktur"), "B1INV-7");
  EXPECT_EQ(Db().Query("select compid from icslm").First().Text("compid"), "B1");
  auto doc = Entry(InvoiceKind());
  doc->ShowRecord(RecordKey(becreff));
  doc->SetValue(kNumber, std::string("INV-8"));
  doc->Apply();
  EXPECT_EQ(Db().Query("select nofaktur from icslm").First().Text("nofaktur"), "INV-8");
  EXPECT_EQ(Journal("INV-8").size(), 3u);
}

TEST_F(InvoiceTest, TypedNumberTakenElsewhereIsRefusedWithAMessage) {
  Saved("INV-1");
  // A second new invoice under a saved number is refused with kNumberExists and writes neither an
  // invoice row nor a journal.
  auto doc = Filled("INV-1");
  try {
    doc->Apply();
    ADD_FAILURE() << "duplicate saved";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), msg::kNumberExists);
  }
  EXPECT_EQ(Count("icslm"), 1);
  EXPECT_EQ(Count("gljrl"), 1);
}

TEST_F(InvoiceTest, BadInputIsRefusedOrStoredExactly) {
  auto doc = Filled();
  try {
    // SetValue itself refuses this amount, and the field keeps its 1000.
    doc->SetValue(kAmount, D("10000000000000000"));
    ADD_FAILURE() << "too large amount accepted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "amount 10000000000000000 is too large !");
  }
  EXPECT_EQ(std::get<Decimal>(doc->Value(kAmount)), D("1000"));
  // Within the column, but not once multiplied by the rate.
  doc->SetValue(kCustomer, std::string("C2"));
  // 9999999999999 is taken as typed, but at C2's rate of 15000 the posted amount is too large and
  // Apply refuses it.
  doc->SetValue(kAmount, D("9999999999999"));
  EXPECT_THROW(doc->Apply(), UserError);
  // A tax code removed after it was chosen.
  doc = Filled();
  // The PPN code still on the entry is checked against the tax table when saved.
  Db().Execute("delete from tax");
  try {
    doc->Apply();
    ADD_FAILURE() << "vanished tax code saved";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), msg::kBadTax);
  }
  EXPECT_EQ(Count("icslm"), 0);
  // Hostile text is stored as typed.
  Db().Execute("insert into tax(id,salesacc,pcttax) values ('PPN','2301',10)");
  doc = Filled("X'; DROP TABLE icslm; --");
  const std::string text = "Robert'); delete from gltrn; -- \\ \"quoted\" \xE2\x82\xAC";
  doc->SetValue(kDescription, text);
  doc->Apply();
  const Result row_rows = Db().Query("select nofaktur, uraian from icslm");
  ASSERT_FALSE(row_rows.Empty());
  const Row row = row_rows.First();
  // The number comes back uppercased. The description keeps its quotes, backslash and non-ASCII
  // bytes exactly.
  EXPECT_EQ(row.Text("nofaktur"), "X'; DROP TABLE ICSLM; --");
  EXPECT_EQ(row.Text("uraian"), text);
}

TEST_F(InvoiceTest, MovesKeepToInvoicesAndFirstLastReachCashOnes) {
  const int64_t a = Saved("A");
  const int64_t b = Saved("B");
  auto cn = Entry(CreditNoteKind());
  Fill(*cn, "CN", "C1", "10");
  cn->Apply();
  const int64_t c = Saved("C");
  // A cash sale row with becreff 99999, the highest key here.
  Db().Execute("insert into icslm(nofaktur,becreff,tipe,iscash,custid) values ('CASH',99999,'1',1,'C1')");
  auto doc = Entry(InvoiceKind());
  // First and Last reach the cash row, but Next and Prior do not: they skip the credit note and
  // stay put at either end of the non-cash invoices.
  EXPECT_EQ(doc->FindRecord(EntryMove::First, std::nullopt), RecordKey(a));
  EXPECT_EQ(doc->FindRecord(EntryMove::Last, std::nullopt), RecordKey(99999));
  EXPECT_EQ(doc->FindRecord(EntryMove::Next, RecordKey(b)), RecordKey(c));
  EXPECT_EQ(doc->FindRecord(EntryMove::Next, RecordKey(c)), RecordKey(c));
  EXPECT_EQ(doc->FindRecord(EntryMove::Prior, RecordKey(a)), RecordKey(a));
  EXPECT_EQ(doc->FindRecord(EntryMove::Prior, RecordKey(c)), RecordKey(b));
  // Delete shows the next invoice, else the last.
  doc->ShowRecord(RecordKey(b));
  doc->DeleteRecord();
  EXPECT_TRUE(Journal("B").empty());
  // After B and its journal are deleted, the record to show next is C.
  EXPECT_EQ(doc->FindAfterDelete(RecordKey(b)), RecordKey(c));
  const std::optional<LookupQuery> lookup = doc->Lookup();
  ASSERT_TRUE(lookup);
  EXPECT_EQ(lookup->caption, "lookup a/r invoice");
  // The lookup lists A and C only, not the cash row or the credit note; data2 shows 10 March as
  // 03/10/2026.
  const Result rows = Db().Query(lookup->statement);
  ASSERT_EQ(rows.RowCount(), 2u);
  EXPECT_EQ(rows.First().Text("data1"), "A");
  EXPECT_EQ(rows.First().Text("data2"), "03/10/2026");
  EXPECT_EQ(rows.First().Text("data3"), "Customer One");
}

// Two workstations saving generated numbers at the same time: every save succeeds, each
// under its own number.
TEST_F(InvoiceTest, GeneratedNumbersTakenAtTheSameMomentMoveOn) {
  // With these two properties set each entry generates its number, the first being IV2600001.
  SetPropertyValue(Db(), 9008, "YES");
  SetPropertyValue(Db(), 9009, "IV");
  constexpr int kSaves = 12;
  std::vector<std::string> failures[2];
  // Each thread has its own DocumentData on the shared application state and formats_. It records
  // any exception instead of stopping, so both threads run all twelve saves.
  auto workstation = [&](int which) {
    DocumentData docs(company_->Main().State());
    docs.ConnectCompany();
    DocumentEntry doc(InvoiceKind(), docs, company_->Main().State(), formats_, AllRights());
    for (int i = 0; i < kSaves; ++i) {
      try {
        doc.NewRecord();
        EXPECT_TRUE(doc.GeneratesNumber());
        doc.SetValue(kCustomer, std::string("C1"));
        doc.SetValue(kAmount, D("10"));
        doc.Apply();
      } catch (const std::exception& e) {
        failures[which].push_back(e.what());
      }
    }
    docs.DisconnectCompany();
  };
  std::thread first(workstation, 0), second(workstation, 1);
  first.join();
  second.join();
  EXPECT_TRUE(failures[0].empty()) << failures[0].front();
  EXPECT_TRUE(failures[1].empty()) << failures[1].front();
  std::set<std::string> numbers;
  for (Row row : Db().Query("select nofaktur from icslm")) numbers.insert(row.Text("nofaktur"));
  // 24 distinct numbers and 24 journals show that no save was lost or reused another's number.
  EXPECT_EQ(numbers.size(), 2u * kSaves);
  EXPECT_EQ(*numbers.begin(), "IV2600001");
  EXPECT_EQ(Count("gljrl"), 2 * kSaves);
}

}  // namespace
}  // namespace tolvek::test
