// The vendor list on the shared party list: balances per vendor, the delete refused with its
// reason while anything is owed or was ever entered, import and export offered by content,
// the import's upper-casing; transaction tracing (returns negated), down-payment tracing
// over `tipe` "1" rows, and the vendor picker.
#include "VendorFixture.h"
#include "core/base/Errors.h"
#include "core/documents/PartyList.h"
#include "core/documents/PartyPicker.h"
#include "core/documents/PartyTracing.h"
#include "core/forms/ListModel.h"
#include "core/payables/VendorParty.h"

namespace tolvek::test {
namespace {

class VendorListTest : public VendorFixture {
 protected:
  // Finds a row by its id column instead of trusting the list order. A missing id records a
  // failure and returns 0, so the test carries on.
  static size_t RowOf(const PartyList& list, const std::string& id) {
    for (size_t i = 0; i < list.Table().rows.size(); ++i) {
      if (list.Table().At(i, "id").PlainText() == id) return i;
    }
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
};

TEST_F(VendorListTest, ListsEveryVendorWithItsBalances) {
  AddVendor("BUSY", "Busy", 1);
  AddVendor("IDLE", "Idle", 2);
  AddBill("B-1", "BUSY", "1", "1000");
  AddBill("DN-1", "BUSY", "2", "100");
  AddPayment(1, "BUSY", "B-1", "300");
  AddDownPayment("BUSY", Date(2026, 1, 2), "500", "120", "P9");
  PartyList list(VendorParty(), Docs());
  list.Load();
  ASSERT_EQ(list.Table().rows.size(), 2u);
  const size_t busy = RowOf(list, "BUSY");
  // 600 = bill 1000 minus payment 300 minus debit note 100.
  EXPECT_EQ(list.Table().At(busy, "curbal").Number(), D("600"));
  // 380 = debet 500 minus credit 120 of the one down-payment row.
  EXPECT_EQ(list.Table().At(busy, "dpbal").Number(), D("380"));
  // buybal holds the bill's 1000 and leaves out the debit note.
  EXPECT_EQ(list.Table().At(busy, "buybal").Number(), D("1000"));
  // IDLE has no documents, so its balance is the zero Decimal.
  EXPECT_EQ(list.Table().At(RowOf(list, "IDLE"), "curbal").Number(), Decimal());
  std::vector<std::string> captions;
  // Only the visible columns are collected, in display order.
  for (size_t c : list.Table().VisibleColumns())
    captions.push_back(list.Table().columns[c].caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Vendor", "Vendor's Name", "Address", "phone", "Currency",
                                      "Balance", "D/P Balance", "Terms", "A/P Acc", "DownPymnt Acc",
                                      "Tax", "Tax Incl.", "User"}));
}

TEST_F(VendorListTest, DeleteRefusesWithTheReasonAndDeletesAnIdleVendorWithItsContacts) {
  // BUSY owes a bill, OPENING has only an opening bill (islastnote 1), and IDLE has nothing but a
  // contact row under becreff 3.
  AddVendor("BUSY", "Busy", 1);
  AddVendor("OPENING", "Opening", 2);
  AddVendor("IDLE", "Idle", 3);
  AddBill("B-1", "BUSY", "1", "1000");
  AddBill("OPEN-1", "OPENING", "1", "250", 1);
  Db().Execute("insert into vdrctt(becreff,first) values (3,'Ani')");
  PartyList list(VendorParty(), Docs());
  ListScreen screen(list, Prompts(),
                    ListRights{true, true, true, false, false, true, false, false});
  screen.Refresh();
  const std::pair<const char*, const char*> refused[] = {{"BUSY", vendor_message::kHasTransactions},
                                                         {"OPENING", vendor_message::kHasOpening}};
  for (const auto& [id, reason] : refused) {
    SCOPED_TRACE(id);
    // Each delete asks for confirmation first; the scripted Yes gets past it, so the refusal comes
    // from the vendor's data and not from the prompt.
    Prompts().Answers({Answer::Yes});
    try {
      screen.Delete(RowOf(list, id));
      ADD_FAILURE() << "deleted";
    } catch (const UserError& e) {
      // The message is a fixed first line followed by the reason for that vendor.
      EXPECT_EQ(e.what(), std::string("unable to delete this vendor !\n") + reason);
    }
    EXPECT_EQ(Count("select count(*) from vendor where id=?", {std::string(id)}), 1);
  }
  Prompts().Answers({Answer::Yes});
  // Delete returns true for the idle vendor and removes its contact row too.
  EXPECT_TRUE(screen.Delete(RowOf(list, "IDLE")));
  EXPECT_EQ(Count("select count(*) from vendor where id='IDLE'"), 0);
  EXPECT_EQ(Count("select count(*) from vdrctt"), 0);
}

TEST_F(VendorListTest, ImportOfferedWhileEmptyAndFinishedInUpperCase) {
  PartyList list(VendorParty(), Docs());
  // Import is offered only while there are no vendors and export only once there are; both flip
  // after the rows below are added.
  EXPECT_TRUE(list.OffersImport());
  EXPECT_FALSE(list.OffersExport());
  const std::vector<ImportColumn> columns = list.ImportColumns("ADMIN");
  ASSERT_EQ(columns.size(), 15u);
  EXPECT_EQ(columns[8].fieldname, "acccode");
  // The defaults of columns 8 to 10 are the fixture's payable account, down-payment account and
  // local currency.
  EXPECT_EQ(columns[8].defaultvalue, "2101");
  EXPECT_EQ(columns[9].defaultvalue, "1401");
  EXPECT_EQ(columns[10].defaultvalue, "IDR");
  // Rows are inserted directly, as an import leaves them: lower-case and with no becreff.
  Db().Execute(
      "insert into vendor(id,name,acccode) values ('v-a','pabrik',"
      "'2101x'),('v-b','toko','ab')");
  list.FinishImport();
  // binary makes each comparison case-sensitive, so the count is 2 only if FinishImport
  // upper-cased id, name and acccode and set becreff to dummyfld on both rows.
  EXPECT_EQ(Count("select count(*) from vendor where binary id in ('V-A','V-B') and binary name in "
                  "('PABRIK','TOKO') "
                  "and becreff=dummyfld and binary acccode in ('2101X','AB')"),
            2);
  EXPECT_FALSE(list.OffersImport());
  EXPECT_TRUE(list.OffersExport());
}

TEST_F(VendorListTest, TransactionTracingNegatesReturnsAndDownPaymentTracingReadsVendorRows) {
  AddVendor("V1", "Supplier", 1);
  AddBill("B-1", "V1", "1", "1000");
  AddBill("DN-1", "V1", "2", "200");
  AddPayment(1, "V1", "B-1", "400");
  PartyHistory history(VendorParty(), Db());
  const CellTable& t = history.Build("V1");
  // There are two rows, the bill and the debit note; the payment shows up in the bill's payment
  // column, not as a row of its own.
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.At(0, "nofaktur").Text(), "B-1");
  EXPECT_EQ(t.At(0, "description").Text(), "purchasing");
  EXPECT_EQ(t.At(0, "purchasing").Number(), D("1000"));
  EXPECT_EQ(t.At(0, "payment").Number(), D("400"));
  EXPECT_EQ(t.At(1, "description").Text(), "purchase return");
  // The debit note of 200 is listed as a purchase return with its amount negated to -200.
  EXPECT_EQ(t.At(1, "purchasing").Number(), D("-200"));

  AddDownPayment("V1", Date(2026, 1, 10), "1000", "0", "P1");
  AddDownPayment("V1", Date(2026, 2, 3), "0", "300", "P2");
  // A customer's row under the same id is not the vendor's.
  Db().Execute(
      "insert into dptrans(tanggal,tipe,reffid,debet,sourceid) values "
      "('2026/02/06','2','R',77,'V1')");
  // Only P2 (February) is listed, and P1 (January) goes into the beginning balance of 1000; 1000 -
  // 300 = 700. The customer's tipe "2" row of 77 counts in neither.
  DownPaymentHistory dp(VendorParty(), Db(), "V1", Date(2026, 2, 14));
  ASSERT_EQ(dp.Table().rows.size(), 1u);
  EXPECT_EQ(dp.Table().At(0, "reffid").Text(), "P2");
  EXPECT_EQ(dp.BeginningBalance(), D("1000"));
  EXPECT_EQ(dp.Balance(), D("700"));
  dp.SetAllTransactions(true);
  // With all transactions shown, P1 is listed too, and the closing balance stays 700.
  EXPECT_EQ(dp.Table().rows.size(), 2u);
  EXPECT_EQ(dp.Balance(), D("700"));
}

TEST_F(VendorListTest, PickerListsNameAddressAndIdAndPositionsByPartialId) {
  AddVendor("ALPHA", "Alpha");
  AddVendor("BETA", "Beta");
  AddVendor("BETTER", "Better");
  PartyPicker picker(VendorParty(), Db());
  const CellTable& t = picker.Load();
  ASSERT_EQ(t.rows.size(), 3u);
  std::vector<std::string> captions;
  for (const TableColumn& c : t.columns) captions.push_back(c.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Vendor's Name", "Address", "Vendor"}));
  EXPECT_EQ(t.At(0, "address").Text(), "Jl. Satu");
  // A lower-case partial id finds BETA at index 1, the first id it is a prefix of.
  EXPECT_EQ(picker.Position("bet"), 1u);
  EXPECT_EQ(picker.IdAt(2), "BETTER");
}

}  // namespace
}  // namespace tolvek::test
