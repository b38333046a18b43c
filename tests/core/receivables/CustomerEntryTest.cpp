// The customer entry screen's model: the defaults of a new customer, the save checks in their
// order (nothing written on a refusal), what a saved customer keeps fixed, the credit-limit
// right, contacts written with the customer as one unit, moves in id order and the delete.
#include "CustomerFixture.h"
#include "core/base/Errors.h"
#include "core/receivables/CustomerEntry.h"

namespace tolvek::test {
namespace {

using namespace customer_field;

// The fixture's setup supplies the chart, currencies, terms, area and salesman that the entry
// checks against.
class CustomerEntryTest : public CustomerFixture {
 protected:
  // plafon_right is the credit-limit right: with false, edits to kPlafon are ignored, as the test
  // of a saved customer shows.
  std::unique_ptr<CustomerEntry> Entry(bool plafon_right = true) {
    return std::make_unique<CustomerEntry>(Docs(), State(), plafon_right);
  }
  // A new customer that passes every check.
  static void FillValid(CustomerEntry& e, const std::string& id = "c-100") {
    // The id is given in lower case on purpose: Apply stores "c-100" as "C-100", which later
    // queries rely on.
    e.SetValue(kId, id);
    e.SetValue(kName, std::string("Acme Trading"));
  }
  // std::get throws std::bad_variant_access if the field holds something other than a string.
  static std::string Text(CustomerEntry& e, const char* field) { return std::get<std::string>(e.Value(field)); }
  // Only the first name and phone are set; every other member keeps its default.
  static PartyContact Contact(const std::string& first, const std::string& phone) {
    PartyContact c;
    c.first = first;
    c.phone = phone;
    return c;
  }
};

TEST_F(CustomerEntryTest, NewCustomerTakesTheDefaults) {
  auto e = Entry();
  EXPECT_EQ(e->Mode(), EntryMode::New);
  EXPECT_EQ(Text(*e, kTermsId), kNewCustomerTerms);
  EXPECT_EQ(Text(*e, kCurrency), "IDR");
  EXPECT_EQ(Text(*e, kAccCode), "1301");
  EXPECT_EQ(Text(*e, kDpAcc), "2201");
  EXPECT_EQ(std::get<Decimal>(e->Value(kPlafon)), Decimal());
  EXPECT_FALSE(std::get<bool>(e->Value(kImplicit)));
  EXPECT_TRUE(e->IdEditable());
  EXPECT_TRUE(e->CurrencyEditable());
  EXPECT_FALSE(e->ImplicitEnabled());
  // A tax code is upper-cased as it is entered ("ppn" becomes "PPN"), and having one enables the
  // implicit flag.
  e->SetValue(kTaxCode, std::string("ppn"));
  EXPECT_EQ(Text(*e, kTaxCode), "PPN");
  EXPECT_TRUE(e->ImplicitEnabled());
}

TEST_F(CustomerEntryTest, SaveChecksRefuseInOrderAndWriteNothing) {
  // "TAKEN" already exists, so the lower-case "taken" in the id-taken case collides with it once
  // upper-cased.
  AddCustomer("TAKEN", "Taken Ltd");
  struct Case {
    const char* what;
    std::function<void(CustomerEntry&)> edit;
    std::string message;
  };
  // 51 characters is enough to make the name check refuse.
  const std::string long_name(51, 'N');
  // 10000000000000000 has 17 integer digits, while decimal(20,4) holds at most 16
  // (9999999999999999.9999). Likewise 10000 is one past 9999, the largest decimal(4,0). Both 1501
  // (a type 2 fixed asset) and the unknown 9999 draw the same message.
  const std::vector<Case> cases = {
      {"everything empty: the id first", [](CustomerEntry& e) { e.SetValue(kAccCode, std::string()); },
       customer_message::kNoId},
      {"blank id", [](CustomerEntry& e) { e.SetValue(kId, std::string("   ")); e.SetValue(kName, std::string("X")); },
       customer_message::kNoId},
      {"punctuation only", [](CustomerEntry& e) { e.SetValue(kId, std::string("-.;'!")); },
       customer_message::kIdWithoutLetters},
      {"no name", [](CustomerEntry& e) { e.SetValue(kName, std::string()); }, customer_message::kNoName},
      {"no currency", [](CustomerEntry& e) { e.SetValue(kCurrency, std::string()); }, customer_message::kNoCurrency},
      {"no account", [](CustomerEntry& e) { e.SetValue(kAccCode, std::string()); }, customer_message::kNoAccount},
      {"fixed asset account", [](CustomerEntry& e) { e.SetValue(kAccCode, std::string("1501")); },
       customer_message::kNotAssetAccount},
      {"unknown account", [](CustomerEntry& e) { e.SetValue(kAccCode, std::string("9999")); },
       customer_message::kNotAssetAccount},
      {"id taken", [](CustomerEntry& e) { e.SetValue(kId, std::string("taken")); }, customer_message::kIdExists},
      {"credit limit below zero", [](CustomerEntry& e) { e.SetValue(kPlafon, D("-0.01")); },
       customer_message::kNegativeLimit},
      {"credit limit beyond decimal(20,4)", [](CustomerEntry& e) { e.SetValue(kPlafon, D("10000000000000000")); },
       "amount 10000000000000000 is too large !"},
      {"over due beyond decimal(4,0)", [](CustomerEntry& e) { e.SetValue(kOverdue, D("10000")); },
       customer_message::kOverdueRange},
      {"name too long", [&](CustomerEntry& e) { e.SetValue(kName, long_name); }, "Company is too long !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = Entry();
    // The first case skips FillValid and also clears the account, so id, name and account are all
    // missing; the id message must come first.
    if (std::string(c.what) != "everything empty: the id first") FillValid(*e);
    c.edit(*e);
    try {
      e->Apply();
      ADD_FAILURE() << "saved";
    } catch (const UserError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    // After every refusal only the TAKEN row exists, and the entry is still new and still
    // modified, so the user keeps the typed data.
    EXPECT_EQ(Count("select count(*) from customer"), 1);
    EXPECT_EQ(e->Mode(), EntryMode::New);
    EXPECT_TRUE(e->IsModified());
  }
}

TEST_F(CustomerEntryTest, CurrentAndOtherAssetAccountsPass) {
  // 1301 is a type 1 current-asset account and 1390 a type 3 other-asset account; both are
  // accepted, unlike 1501.
  for (const char* account : {"1301", "1390"}) {
    SCOPED_TRACE(account);
    auto e = Entry();
    FillValid(*e, std::string("C-") + account);
    e->SetValue(kAccCode, std::string(account));
    e->Apply();
    EXPECT_EQ(Count("select count(*) from customer where id=? and acccode=?", {std::string("C-") + account,
                                                                                 std::string(account)}),
              1);
  }
}

TEST_F(CustomerEntryTest, NewCustomerSavedInUpperCaseWithItsContactsThenANewOneStarts) {
  auto e = Entry();
  FillValid(*e);
  e->SetValue(kBusiness, std::string("retail"));
  e->SetValue(kSalesId, std::string("s1"));
  e->SetValue(kAreaCode, std::string("jkt"));
  // Setting the area code looks up its name at once, and the lower-case "jkt" still finds "JKT".
  EXPECT_EQ(Text(*e, kAreaName), "Jakarta");
  e->SetValue(kTermsId, std::string("net30"));
  e->SetValue(kCity, std::string("Bandung"));
  e->SetValue(kMbshipDate, Date(2026, 3, 1));
  e->AppendContact(Contact("Budi", "021-1"));
  e->AppendContact(Contact("Wati", "021-2"));
  // Name, business, salesman, area and terms are saved in upper case, while the city keeps its
  // case. NET30 fills terms with its netdue of 30, and the two contacts are written under the new
  // becreff. After saving a new customer, the entry starts a fresh one with no contacts.
  e->Apply();
  EXPECT_TRUE(e->SavedNew());
  EXPECT_EQ(e->Mode(), EntryMode::New);
  EXPECT_TRUE(e->Contacts().Rows().empty());
  const Result c_rows = Db().Query("select * from customer where id='C-100'");
  const Row c = c_rows.First();
  EXPECT_EQ(c.Text("name"), "ACME TRADING");
  EXPECT_EQ(c.Text("business"), "RETAIL");
  EXPECT_EQ(c.Text("salesid"), "S1");
  EXPECT_EQ(c.Text("areacode"), "JKT");
  EXPECT_EQ(c.Text("city"), "Bandung");
  EXPECT_EQ(c.Text("termsid"), "NET30");
  EXPECT_EQ(c.Dec("terms"), D("30"));
  EXPECT_EQ(c.Text("pricetype"), "1");
  EXPECT_EQ(c.Text("userid"), State().user_id);
  EXPECT_EQ(c.DateValue("mbshipdate"), Date(2026, 3, 1));
  EXPECT_TRUE(c.IsNull("mbshipexp"));
  const int64_t becreff = c.Int("becreff");
  EXPECT_GT(becreff, 0);
  EXPECT_EQ(Count("select count(*) from custctt where becreff=?", {becreff}), 2);

  // Shown again: the contacts come back; edits and removals are written by the next "Apply".
  e->ShowRecord(RecordKey("C-100"));
  // Showing the record loads the contacts again and clears the modified flag; the update and
  // removal below set it again.
  ASSERT_EQ(e->Contacts().Rows().size(), 2u);
  EXPECT_FALSE(e->IsModified());
  e->UpdateContact(0, Contact("Budi Santoso", "021-9"));
  e->RemoveContact(1);
  EXPECT_TRUE(e->IsModified());
  // The second Apply updates the existing customer, so SavedNew is false and the mode stays Edit;
  // one contact row is left, holding the new first name.
  e->Apply();
  EXPECT_FALSE(e->SavedNew());
  EXPECT_EQ(e->Mode(), EntryMode::Edit);
  EXPECT_EQ(Db().Query("select first from custctt where becreff=?", {becreff}).First().Text("first"),
            "Budi Santoso");
  EXPECT_EQ(Count("select count(*) from custctt where becreff=?", {becreff}), 1);
}

TEST_F(CustomerEntryTest, HostileTextIsStoredExactly) {
  // The address mixes a quote, SQL, a backslash, double quotes and non-ASCII bytes; all must
  // round-trip unchanged through the parameters.
  const std::string address = "1 Main St.'; drop table customer; -- \\ \"q\" \xE2\x82\xAC";
  // The NUL is appended as a char, because inside a string literal it would end the std::string at
  // "line2\t%_".
  const std::string note = std::string("line1\r\nline2\t%_") + '\0' + "after";
  auto e = Entry();
  FillValid(*e, "o'hara\\x");
  e->SetValue(kName, std::string("O'Brien \"& Sons\"; --"));
  e->SetValue(kAddress, address);
  e->SetValue(kNote, note);
  PartyContact contact = Contact("Robert'); drop table custctt;--", "+62 (21) 555");
  contact.address = address;
  e->AppendContact(contact);
  e->Apply();
  // The id is stored upper-cased ("o'hara\\x" becomes "O'HARA\\X"), with the quote and backslash
  // kept.
  const Result c_rows = Db().Query("select * from customer where id=?", {std::string("O'HARA\\X")});
  const Row c = c_rows.First();
  EXPECT_EQ(c.Text("name"), "O'BRIEN \"& SONS\"; --");
  EXPECT_EQ(c.Text("address"), address);
  EXPECT_EQ(c.Text("custnote"), note);
  const Result ctt_rows = Db().Query("select * from custctt where becreff=?", {c.Int("becreff")});
  const Row ctt = ctt_rows.First();
  EXPECT_EQ(ctt.Text("first"), contact.first);
  EXPECT_EQ(ctt.Text("address"), address);
}

TEST_F(CustomerEntryTest, SavedCustomerKeepsIdAndCurrencyAndTheCreditLimitNeedsItsRight) {
  AddCustomer("C1", "First");
  Db().Execute("update customer set plafon=5000 where id='C1'");
  // No credit-limit right, so the 999999 below is ignored, just like the new id and currency of a
  // saved customer. Only the phone change reaches the row.
  auto e = Entry(false);
  e->ShowRecord(RecordKey("C1"));
  EXPECT_FALSE(e->IdEditable());
  EXPECT_FALSE(e->CurrencyEditable());
  EXPECT_FALSE(e->CreditLimitEditable());
  e->SetValue(kId, std::string("C9"));
  e->SetValue(kCurrency, std::string("USD"));
  e->SetValue(kPlafon, D("999999"));
  e->SetValue(kPhone, std::string("777"));
  EXPECT_EQ(Text(*e, kId), "C1");
  EXPECT_EQ(Text(*e, kCurrency), "IDR");
  EXPECT_EQ(std::get<Decimal>(e->Value(kPlafon)), D("5000"));
  e->Apply();
  const Result c_rows = Db().Query("select * from customer where id='C1'");
  const Row c = c_rows.First();
  EXPECT_EQ(c.Text("phone"), "777");
  EXPECT_EQ(c.Dec("plafon"), D("5000"));
  EXPECT_EQ(c.Text("currency"), "IDR");
  EXPECT_EQ(Count("select count(*) from customer"), 1);

  // An entry with the right does change the limit, from 5000 to 7500.
  auto with_right = Entry(true);
  with_right->ShowRecord(RecordKey("C1"));
  with_right->SetValue(kPlafon, D("7500"));
  with_right->Apply();
  EXPECT_EQ(Db().Query("select plafon from customer where id='C1'").First().Dec("plafon"), D("7500"));
}

TEST_F(CustomerEntryTest, DownPaymentAccountLockedOnceTheCustomerHasDownPayments) {
  AddCustomer("C1", "First");
  // Once C1 has a down-payment row, its down-payment account stays 2201 whatever is set.
  AddDownPayment("C1", Date(2026, 1, 3), "100", "0", "R1");
  auto e = Entry();
  e->ShowRecord(RecordKey("C1"));
  EXPECT_FALSE(e->DownPaymentAccountEditable());
  e->SetValue(kDpAcc, std::string("1390"));
  EXPECT_EQ(Text(*e, kDpAcc), "2201");
}

TEST_F(CustomerEntryTest, FailedContactWriteKeepsTheContactsPendingAndTheSavedRow) {
  // The trigger raises SQLSTATE 45000 on every contact insert, so the contact write fails with
  // DbError. The fixture's SetUp drops it if a run ends early.
  Db().Execute(
      "create trigger tolvek_fail_contact before insert on custctt for each row "
      "signal sqlstate '45000' set message_text='contact refused'");
  auto e = Entry();
  FillValid(*e);
  e->AppendContact(Contact("Budi", "1"));
  // The customer row is written before the contacts and is not rolled back: it stays saved, the
  // entry moves to Edit mode, and the contact stays pending.
  EXPECT_THROW(e->Apply(), DbError);
  EXPECT_TRUE(e->Contacts().Pending());
  ASSERT_EQ(e->Contacts().Rows().size(), 1u);
  EXPECT_TRUE(e->IsModified());
  // The customer table keeps no transactions: the row stays saved and the screen knows it.
  EXPECT_EQ(Count("select count(*) from customer where id='C-100'"), 1);
  EXPECT_EQ(e->Mode(), EntryMode::Edit);

  Db().Execute("drop trigger tolvek_fail_contact");
  // With the trigger gone, the retry writes only the pending contact; the count shows no second
  // customer row.
  e->Apply();
  EXPECT_EQ(Count("select count(*) from customer"), 1);
  EXPECT_EQ(Count("select count(*) from custctt c join customer u on c.becreff=u.becreff where u.id='C-100'"), 1);
  EXPECT_FALSE(e->Contacts().Pending());
}

TEST_F(CustomerEntryTest, MovesInIdOrderAskingBeforeLeavingEdits) {
  for (const char* id : {"B", "D", "F"}) AddCustomer(id, std::string("Customer ") + id);
  auto e = Entry();
  // The last flag is false here, unlike the read-only session test below, so this screen can save.
  EntryScreen screen(*e, Prompts(), {true, true, true, false});
  screen.Move(EntryMove::First);
  EXPECT_EQ(Text(*e, kId), "B");
  screen.Move(EntryMove::Next);
  EXPECT_EQ(Text(*e, kId), "D");
  screen.Move(EntryMove::Last);
  EXPECT_EQ(Text(*e, kId), "F");
  // Next on the last record stays on F.
  screen.Move(EntryMove::Next);
  EXPECT_EQ(Text(*e, kId), "F");
  e->SetValue(kPhone, std::string("123"));
  // The unsaved phone edit makes Prior ask first; answering Yes saves F's phone as 123 before
  // moving to D.
  Prompts().Answers({Answer::Yes});
  screen.Move(EntryMove::Prior);
  EXPECT_EQ(Prompts().Log().back().text, "save current editing record ?");
  EXPECT_EQ(Text(*e, kId), "D");
  EXPECT_EQ(Db().Query("select phone from customer where id='F'").First().Text("phone"), "123");
}

TEST_F(CustomerEntryTest, DeleteRemovesContactsAndPricesWhateverTheBalance) {
  // The record numbers 11, 12 and 13 let the contact rows below be tied to each customer.
  AddCustomer("B", "Before", 11);
  AddCustomer("D", "Deleted", 12);
  AddCustomer("F", "After", 13);
  // D has an open invoice, yet the entry's delete still removes it, unlike the list's delete.
  AddDocument("INV-1", "D", "1", "1000");
  Db().Execute("insert into custctt(becreff,first) values (12,'Ani'),(13,'Other')");
  Db().Execute("insert into custprice(id,stockid,price) values ('D','ST1',10)");
  auto e = Entry();
  EntryScreen screen(*e, Prompts(), {true, true, true, false});
  screen.Show(RecordKey("D"));
  Prompts().Answers({Answer::Yes});
  // Only D's contacts (becreff 12) and prices go with it; after the delete the screen shows F, the
  // next id.
  screen.Delete();
  EXPECT_EQ(Prompts().Log().back().text, "are you sure deleting current record ?");
  EXPECT_EQ(Count("select count(*) from customer where id='D'"), 0);
  EXPECT_EQ(Count("select count(*) from custctt where becreff=12"), 0);
  EXPECT_EQ(Count("select count(*) from custctt where becreff=13"), 1);
  EXPECT_EQ(Count("select count(*) from custprice"), 0);
  EXPECT_EQ(Text(*e, kId), "F");
}

TEST_F(CustomerEntryTest, ReadOnlySessionNeitherSavesNorDeletes) {
  AddCustomer("C1", "First");
  auto e = Entry();
  EntryScreen screen(*e, Prompts(), {true, true, true, true});
  screen.Show(RecordKey("C1"));
  e->SetValue(kPhone, std::string("999"));
  // With the read-only flag set, Apply and Delete leave the row as it was, with the phone still
  // 555 from AddCustomer, and no new record is offered.
  screen.Apply();
  screen.Delete();
  EXPECT_FALSE(screen.CanNew());
  EXPECT_EQ(Db().Query("select phone from customer where id='C1'").First().Text("phone"), "555");
}

}  // namespace
}  // namespace tolvek::test
