// The payable picker: open bills and debit notes with their signed open amounts.
#include "core/documents/DocumentFixture.h"
#include "core/payables/PayablePicker.h"

namespace tolvek::test {
namespace {

// Checks the payable picker against V1's and V2's bills and debit notes. AddOpenItems writes the
// documents and settling vouchers that each test reads back through PayablePicker. The expected
// open amounts take off payments of transtypes "2" and "4" but not "1". A debit note shows its
// open amount negated. The fully paid bill and the cash purchase drop out.
class PayablePickerTest : public DocumentFixture {
 protected:
  static void SetUpTestSuite() { CreateCompany("paypicker"); }

  // V1: a bill half paid, a fully paid one, a debit note of 500 with 200 used, a cash purchase
  // and an opening bill; V2 one bill in USD.
  void AddOpenItems() {
    AddBuy({"B1", "V1", "1", "1000"});
    AddBuy({"PAIDUP", "V1", "1", "300"});
    AddBuy({"DN1", "V1", "2", "500"});
    AddBuy({"CASH1", "V1", "1", "100", "0", Date(2026, 1, 2), 0, 0, 1});
    AddBuy({"OPEN1", "V1", "1", "400", "150", Date(2026, 1, 2), 1});
    AddBuy({"B2", "V2", "1", "80"});
    Db().Execute("update icbym set termsid='N30', currency='IDR' where suppid='V1'");
    Db().Execute("update icbym set currency='USD' where suppid='V2'");
    AddVoucher("P1", "2", "V1", Date(2026, 1, 10), {{"B1", "400", "F"}, {"PAIDUP", "300", "F"}, {"DN1", "-200", "D"}});
    AddVoucher("P2", "4", "V1", Date(2026, 1, 11), {{"B1", "100", "F"}});  // another paying kind
    AddVoucher("R1", "1", "V1", Date(2026, 1, 12), {{"B1", "999", "F"}});  // the receiving side: ignored
  }
};

std::vector<std::string> Numbers(const std::vector<PickerRow>& rows) {
  std::vector<std::string> out;
  // Each row is rendered as number:open amount:vendor name, so a whole list can be compared in one
  // step.
  for (const PickerRow& r : rows) out.push_back(r.nofaktur + ":" + r.jlhtotal.ToString() + ":" + r.partyname);
  return out;
}

TEST_F(PayablePickerTest, ShowsSignedOpenAmountsOfPayingVouchersThroughEachFilter) {
  AddOpenItems();
  PayablePicker picker(Db());
  EXPECT_STREQ(picker.Side().caption, "Payable Note");
  picker.SetFilterText("");
  EXPECT_TRUE(picker.Rows().empty());
  picker.SetFilter(PickerFilter::All);
  // B1 is 1000 - 400 - 100 = 500; DN1 is 500 with 200 used, shown as -300; OPEN1 is 400 - 150 =
  // 250. PAIDUP is 300 - 300 = 0 and is left out.
  EXPECT_EQ(Numbers(picker.Rows()), (std::vector<std::string>{"B1:500:Vendor One", "DN1:-300:Vendor One",
                                                              "OPEN1:250:Vendor One", "B2:80:Vendor Two"}));
  struct Case {
    PickerFilter kind;
    const char* text;
    size_t rows;
  } cases[] = {
      {PickerFilter::Vendor, "Vendor One", 3}, {PickerFilter::Vendor, "Vendor Two", 1},
      {PickerFilter::Terms, "N30", 3},         {PickerFilter::Currency, "USD", 1},
      {PickerFilter::Vendor, "x' or '1'='1", 0},
  };
  for (const Case& c : cases) {
    picker.SetFilter(c.kind);
    picker.SetFilterText(c.text);
    EXPECT_EQ(picker.Rows().size(), c.rows) << c.text;
  }
  EXPECT_EQ(picker.FilterValues(PickerFilter::Vendor), (std::vector<std::string>{"Vendor One", "Vendor Two"}));
  EXPECT_EQ(picker.FilterValues(PickerFilter::Currency), (std::vector<std::string>{"IDR", "USD"}));

  picker.SetFilter(PickerFilter::All);
  // Under the All filter, row 1 is DN1. Its amtpaid carries the same signed open amount of -300.
  picker.Tick(1, true);
  const std::vector<PickerRow> chosen = picker.Selected();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].nofaktur, "DN1");
  EXPECT_EQ(chosen[0].partyid, "V1");
  EXPECT_EQ(chosen[0].amtpaid, D("-300"));
}

}  // namespace
}  // namespace tolvek::test
