// The vendor entry screen's model on the shared party entry: the defaults of a new vendor,
// the save checks in their order with the liabilities-account rule, upper-casing, contacts
// in `vdrctt` written with the vendor as one unit, a vendor keeping its tax code, and the
// delete.
#include <functional>

#include "VendorFixture.h"
#include "core/base/Errors.h"
#include "core/documents/PartyEntry.h"
#include "core/payables/VendorParty.h"

namespace tolvek::test {
namespace {

using namespace vendor_field;

class VendorEntryTest : public VendorFixture {
 protected:
  // Builds a fresh entry on each call, so every case in a loop starts from the new-vendor defaults
  // and not from what an earlier case left behind.
  std::unique_ptr<PartyEntry> Entry() {
    return std::make_unique<PartyEntry>(VendorParty(), Docs(), State());
  }
  // Sets only the id and the name. The other save checks pass on the defaults a new entry carries
  // (currency IDR, account 2101), so each case breaks one rule by clearing or changing a single
  // field after this call.
  static void FillValid(PartyEntry& e, const std::string& id = "v-100") {
    e.SetValue(kId, id);
    e.SetValue(kName, std::string("Pabrik Jaya"));
  }
  // std::get throws std::bad_variant_access when the field does not hold a string, so a field of
  // the wrong type fails the test instead of comparing as empty.
  static std::string Text(PartyEntry& e, const char* field) {
    return std::get<std::string>(e.Value(field));
  }
};

TEST_F(VendorEntryTest, NewVendorTakesThePayableDefaults) {
  auto e = Entry();
  EXPECT_EQ(e->Mode(), EntryMode::New);
  EXPECT_STREQ(e->Caption(), "New Vendor Record");
  EXPECT_EQ(Text(*e, kTermsId), "C.O.D");
  EXPECT_EQ(Text(*e, kCurrency), "IDR");
  EXPECT_EQ(Text(*e, kAccCode), "2101");
  EXPECT_EQ(Text(*e, kDpAcc), "1401");
  EXPECT_FALSE(std::get<bool>(e->Value(kImplicit)));
  // Inclusive tax starts off and cannot be ticked while there is no tax code; the tax-code test
  // shows it becomes enabled once a code is set.
  EXPECT_FALSE(e->ImplicitEnabled());
  FillValid(*e);
  e->Apply();
  // The id was typed as "v-100", so this query on 'V-100' finds the row only if the save
  // upper-cased the id.
  const Result rows = Db().Query("select * from vendor where id='V-100'");
  const Row row = rows.First();
  EXPECT_EQ(row.Int("isautoclosepo"), 0);
  EXPECT_EQ(row.Int("validpo"), 0);
  EXPECT_EQ(row.Text("termsid"), "C.O.D");
  EXPECT_EQ(row.Text("userid"), State().user_id);
  // becreff is the record number the save gives the vendor; contact rows in vdrctt point at the
  // vendor through it, as the contacts test counts.
  EXPECT_GT(row.Int("becreff"), 0);
  // "Apply" of a new vendor starts the next one.
  EXPECT_EQ(e->Mode(), EntryMode::New);
  EXPECT_TRUE(e->SavedNew());
}

TEST_F(VendorEntryTest, SaveChecksRefuseInOrderAndWriteNothing) {
  // One vendor is stored up front, so every refused case must leave the count at exactly 1: a
  // refusal writes no partial row.
  AddVendor("TAKEN", "Taken Ltd");
  struct Case {
    const char* what;
    std::function<void(PartyEntry&)> edit;
    const char* message;
  };
  // Each case breaks one rule while keeping the ones checked before it, so the expected message
  // pins down the order. For example, "no name" sets an id, passes the id check and must get
  // kNoName rather than a later message. The "id taken" case uses lower-case "taken" against the
  // stored "TAKEN", so the duplicate is found after upper-casing.
  const Case cases[] = {
      {"no id", [](PartyEntry& e) { e.SetValue(kName, std::string("X")); }, vendor_message::kNoId},
      {"no name", [](PartyEntry& e) { e.SetValue(kId, std::string("V1")); },
       vendor_message::kNoName},
      {"no currency",
       [](PartyEntry& e) {
         FillValid(e);
         e.SetValue(kCurrency, std::string());
       },
       vendor_message::kNoCurrency},
      {"no account",
       [](PartyEntry& e) {
         FillValid(e);
         e.SetValue(kAccCode, std::string());
       },
       vendor_message::kNoAccount},
      {"other asset",
       [](PartyEntry& e) {
         FillValid(e);
         // 1390 (type 3) and 3101 (type 7) exist in glacc but are not of types 4 to 6, and 9999 is
         // not in the chart at all; all three get the same liabilities message.
         e.SetValue(kAccCode, std::string("1390"));
       },
       vendor_message::kNotLiabilityAccount},
      {"equity",
       [](PartyEntry& e) {
         FillValid(e);
         e.SetValue(kAccCode, std::string("3101"));
       },
       vendor_message::kNotLiabilityAccount},
      {"unknown account",
       [](PartyEntry& e) {
         FillValid(e);
         e.SetValue(kAccCode, std::string("9999"));
       },
       vendor_message::kNotLiabilityAccount},
      {"id taken", [](PartyEntry& e) { FillValid(e, "taken"); }, vendor_message::kIdExists},
      {"punctuation id", [](PartyEntry& e) { FillValid(e, "-.-"); },
       vendor_message::kIdWithoutLetters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = Entry();
    c.edit(*e);
    try {
      // Apply must throw UserError; if it returns, the row was saved and the case fails.
      e->Apply();
      ADD_FAILURE() << "saved";
    } catch (const UserError& error) {
      // The exact text is compared, so a check that fires with another message still fails.
      EXPECT_EQ(error.what(), std::string(c.message));
    }
    EXPECT_EQ(Count("select count(*) from vendor"), 1);
  }
}

TEST_F(VendorEntryTest, LiabilityAccountsOfEveryKindPass) {
  // These are the fixture's accounts of types 4, 5 and 6. Each id is "V" plus the account, for
  // example "V2501", so the three saves don't trip the id-exists check.
  for (const char* account : {"2101", "2501", "2901"}) {
    SCOPED_TRACE(account);
    auto e = Entry();
    FillValid(*e, std::string("V") + account);
    e->SetValue(kAccCode, std::string(account));
    e->Apply();
    EXPECT_EQ(Count("select count(*) from vendor where acccode=?", {std::string(account)}), 1);
  }
}

TEST_F(VendorEntryTest, SavedInUpperCaseWithItsContactsAndKeepingIdAndCurrency) {
  auto e = Entry();
  FillValid(*e, "v-7");
  // Terms, tax code and the three bank fields all get lower-case "x1" so the upper-casing of each
  // can be checked; terms is then overwritten so it names a terms row that exists.
  for (const char* field : {kTermsId, kTaxCode, kBankAc, kBankAcName, kBankName})
    e->SetValue(field, std::string("x1"));
  e->SetValue(kTermsId, std::string("net30"));
  e->SetValue(kAddress, std::string("jl. kecil"));
  PartyContact contact;
  contact.first = "Budi";
  e->AppendContact(contact);
  e->Apply();
  const Result rows = Db().Query("select * from vendor where id='V-7'");
  const Row row = rows.First();
  EXPECT_EQ(row.Text("name"), "PABRIK JAYA");
  EXPECT_EQ(row.Text("taxcode"), "X1");
  EXPECT_EQ(row.Text("bank_name"), "X1");
  EXPECT_EQ(row.Text("termsid"), "NET30");
  // NET30 has netdue 30 in deftop, so the stored terms of 30 come from looking up the upper-cased
  // terms id.
  EXPECT_EQ(row.Dec("terms"), D("30"));
  // Address keeps the case it was typed in, unlike the other text fields.
  EXPECT_EQ(row.Text("address"), "jl. kecil");
  // The contact row is tied to the vendor by its becreff, and the customer contact table stays
  // empty, so the vendor's contacts go only to vdrctt.
  EXPECT_EQ(
      Count("select count(*) from vdrctt where becreff=? and first='Budi'", {row.Int("becreff")}),
      1);
  EXPECT_EQ(Count("select count(*) from custctt"), 0);

  // Showing the saved record puts the entry into edit mode. There, id and currency are locked, and
  // setting them is ignored rather than refused, as the two reads after it show.
  e->ShowRecord(RecordKey("V-7"));
  EXPECT_STREQ(e->Caption(), "Edit Vendor Record");
  EXPECT_FALSE(e->IdEditable());
  EXPECT_FALSE(e->CurrencyEditable());
  ASSERT_EQ(e->Contacts().Rows().size(), 1u);
  e->SetValue(kId, std::string("OTHER"));
  e->SetValue(kCurrency, std::string("USD"));
  EXPECT_EQ(Text(*e, kId), "V-7");
  EXPECT_EQ(Text(*e, kCurrency), "IDR");
}

TEST_F(VendorEntryTest, AVendorKeepingItsTaxCode) {
  auto e = Entry();
  FillValid(*e, "TAXED");
  e->SetValue(kTaxCode, std::string("ppn"));
  // A tax code makes the inclusive-tax flag available, which it was not on the new vendor.
  ASSERT_TRUE(e->ImplicitEnabled());
  e->SetValue(kImplicit, true);
  e->Apply();
  // Shown again and saved with another name: the tax code and "Inclusive Tax" stay.
  e->ShowRecord(RecordKey("TAXED"));
  // The code was typed as "ppn" and comes back upper-cased from the stored row.
  EXPECT_EQ(Text(*e, kTaxCode), "PPN");
  EXPECT_TRUE(e->ImplicitEnabled());
  e->SetValue(kName, std::string("Renamed"));
  // This second Apply is an edit save; the row must show the new name upper-cased and the tax code
  // and flag unchanged.
  e->Apply();
  const Result rows = Db().Query("select name, taxcode, implicit from vendor where id='TAXED'");
  const Row row = rows.First();
  EXPECT_EQ(row.Text("name"), "RENAMED");
  EXPECT_EQ(row.Text("taxcode"), "PPN");
  EXPECT_EQ(row.Int("implicit"), 1);
}

TEST_F(VendorEntryTest, DownPaymentAccountLockedOnceTheVendorHasDownPayments) {
  // V1 has record number 1 and down-payment account 1401 from AddVendor; a single dptrans row for
  // it is enough to lock the account.
  AddVendor("V1", "One", 1);
  AddDownPayment("V1", Date(2026, 1, 3), "100", "0", "P1");
  auto e = Entry();
  e->ShowRecord(RecordKey("V1"));
  EXPECT_FALSE(e->DownPaymentAccountEditable());
  // The set is ignored: the value stays 1401 instead of becoming 2101.
  e->SetValue(kDpAcc, std::string("2101"));
  EXPECT_EQ(Text(*e, kDpAcc), "1401");
}

TEST_F(VendorEntryTest, MovesInIdOrderAndDeletesWithTheContacts) {
  AddVendor("A", "A", 1);
  AddVendor("B", "B", 2);
  AddVendor("C", "C", 3);
  // 'Ani' belongs to B (becreff 2) and 'Other' to C (becreff 3), so after B is deleted only C's
  // contact is left.
  Db().Execute("insert into vdrctt(becreff,first) values (2,'Ani'),(3,'Other')");
  auto e = Entry();
  e->ShowRecord(RecordKey("B"));
  // Moves go by id: from B, next is C and prior is A; Last needs no current key.
  EXPECT_EQ(e->FindRecord(EntryMove::Next, RecordKey("B"))->ToString(), "C");
  EXPECT_EQ(e->FindRecord(EntryMove::Prior, RecordKey("B"))->ToString(), "A");
  EXPECT_EQ(e->FindRecord(EntryMove::Last, std::nullopt)->ToString(), "C");
  e->DeleteRecord();
  EXPECT_EQ(Count("select count(*) from vendor where id='B'"), 0);
  EXPECT_EQ(Count("select count(*) from vdrctt"), 1);
  // After B is deleted, the entry moves on to C, the record that follows the deleted key.
  EXPECT_EQ(e->FindAfterDelete(RecordKey("B"))->ToString(), "C");
  ASSERT_TRUE(e->Lookup().has_value());
  EXPECT_EQ(e->Lookup()->caption, "lookup vendor");
}

}  // namespace
}  // namespace tolvek::test
