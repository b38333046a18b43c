// Saving vouchers: refusals that write nothing, hostile text, numbering, down payments, and
// the save as one unit of work on a transactional engine.
#include "CashFixture.h"

#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from the cash fixture's company; the checks below count whole tables, so a row
// from any source makes them fail.
class VoucherSaveTest : public CashFixture {
 protected:
  // The table name is streamed into each failure, so a failing case names the table that received
  // a row; the check only means something while nothing before it has filled these six tables.
  void ExpectNothingWritten() {
    for (const char* table : {"kasbank", "avncost", "invoice", "dptrans", "gljrl", "gltrn"})
      EXPECT_EQ(Count(table), 0) << table;
  }
};

// Every case starts from the same valid one-line other receipt and breaks one thing; the save must
// throw UserError with exactly the expected text and leave all six tables empty.
TEST_F(VoucherSaveTest, BadInputIsRefusedWithAClearMessageAndWritesNothing) {
  AddSale("INV-1", "C1", "1");
  // INV-2 is booked at rate 1000000000000, so settling 100000 of it gives 100000 × 10^12 = 10^17
  // in the home currency, which is the amount the "huge rate" case reports.
  AddSale("INV-2", "C2", "1000000000000");
  struct Case {
    const char* what;
    std::function<void(VoucherDocument&)> change;
    std::string message;
  };
  // 201 characters, one past the 200-character limit the message names.
  const std::string long_text(201, 'x');
  // decimal(20,4) leaves 16 integer digits, so 10^16 (17 digits) is too large; the home-value case
  // reaches the same 10^16 as 10000000 × rate 1000000000. "inv-1" is refused as a repeat of
  // "INV-1", so document numbers are compared regardless of case. Type "4" is an other receipt,
  // which settles no documents.
  const Case cases[] = {
      {"amount beyond decimal(20,4)", [](VoucherDocument& v) { v.jumlah = D("10000000000000000"); },
       "amount 10000000000000000 is too large !"},
      {"more than 4 decimals", [](VoucherDocument& v) { v.jumlah = D("1.00001"); },
       "amount 1.00001 has more than 4 decimals !"},
      {"home value too large", [](VoucherDocument& v) { v.jenis = "1102"; v.rate = D("1000000000"); v.jumlah = D("10000000"); },
       "amount 10000000000000000 is too large !"},
      {"line amount too large", [](VoucherDocument& v) { v.lines[0].jumlah = D("99999999999999999"); },
       "amount 99999999999999999 is too large !"},
      {"settled document at a huge rate", [](VoucherDocument& v) { v.type = "2"; v.settlements = {Settle("INV-2", "100000")}; },
       "amount 100000000000000000 is too large !"},
      {"zero rate", [](VoucherDocument& v) { v.jenis = "1102"; v.rate = D("0"); }, "rate should be greater than 0 !"},
      {"negative rate", [](VoucherDocument& v) { v.jenis = "1102"; v.rate = D("-15000"); }, "rate should be greater than 0 !"},
      {"not a register", [](VoucherDocument& v) { v.jenis = "4101"; }, "4101 is not a cash or bank account !"},
      {"a general account", [](VoucherDocument& v) { v.jenis = "1100"; }, "1100 is not a cash or bank account !"},
      {"currency of another register", [](VoucherDocument& v) { v.currency = "USD"; },
       "the currency of the voucher (USD) differs from the currency of register 1101 (IDR) !"},
      {"line on a register of another currency", [](VoucherDocument& v) { v.lines[0].acccode = "1102"; },
       "account 1102 is in USD, the voucher in IDR !"},
      {"line on a missing account", [](VoucherDocument& v) { v.lines[0].acccode = "9'; drop table kasbank; --"; },
       "account 9'; drop table kasbank; -- not found !"},
      {"negative line", [](VoucherDocument& v) { v.lines[0].jumlah = D("-1"); },
       "the amount of a line should not be negative !"},
      {"unknown status", [](VoucherDocument& v) { v.lines[0].status = "XX"; }, "the status of a line should be CR or DB !"},
      {"down payment without customer", [](VoucherDocument& v) { v.lines[0].isdp = true; },
       "a down payment line needs a customer !"},
      {"unknown document", [](VoucherDocument& v) { v.type = "2"; v.settlements = {Settle("NOPE", "10")}; },
       "document NOPE not found !"},
      {"document twice", [](VoucherDocument& v) { v.type = "2"; v.settlements = {Settle("INV-1", "5"), Settle("inv-1", "5")}; },
       "document inv-1 is listed twice !"},
      {"documents on an other receipt", [](VoucherDocument& v) { v.settlements = {Settle("INV-1", "5")}; },
       "this voucher kind settles no documents !"},
      {"voucher number of an invoice", [](VoucherDocument& v) { v.nobukti = "INV-1"; }, kVoucherNumberUsedMessage},
      {"blank number", [](VoucherDocument& v) { v.nobukti = "  "; }, kVoucherNumberBlankMessage},
      {"no date", [](VoucherDocument& v) { v.tglbukti = Date(); }, "the date of voucher should not left blank !"},
      {"description too long", [&](VoucherDocument& v) { v.keterangan = long_text; },
       "description is too long (at most 200 characters) !"},
      {"unknown kind", [](VoucherDocument& v) { v.transtype = "9"; }, "unknown voucher kind 9/4 !"},
      // Transtype "7" is only the cash replacement of a rejected cheque: an other receipt.
      {"cheque replacement settling documents", [](VoucherDocument& v) { v.transtype = "7"; v.type = "2"; },
       "unknown voucher kind 7/2 !"},
  };
  for (const Case& c : cases) {
    // The two leading arguments are transtype and type, as the kind messages "9/4" and "7/2" show;
    // "1"/"4" is an other receipt.
    VoucherDocument v = Voucher("1", "4", "KM-1", "1101", "10");
    v.lines = {Line("4101", "10", "CR")};
    // The change runs after the line is set, so line cases can alter lines[0].
    c.change(v);
    try {
      SaveVoucher(Cash(), v);
      // Reaching this line means bad input was saved.
      ADD_FAILURE() << c.what << ": saved";
    } catch (const UserError& e) {
      // The message is compared as a whole string, including the trailing " !".
      EXPECT_EQ(e.what(), c.message) << c.what;
    }
    // The check runs inside the loop, so a case that writes cannot be hidden by later refusals.
    ExpectNothingWritten();
  }
}

TEST_F(VoucherSaveTest, HostileTextIsStoredExactly) {
  // The text mixes a quote, backslash, double quote, a second statement, a comment marker, percent
  // and underscore, which have special meaning in SQL strings and LIKE patterns.
  const std::string text = "O'Neil \\\"; delete from kasbank; -- \xE2\x82\xAC 100% _x_";
  // The voucher number itself holds a quote and a backslash and is later passed as a bound
  // parameter.
  VoucherDocument v = Voucher("1", "4", "KM-'1\\", "1101", "10");
  v.keterangan = text;
  v.lines = {Line("4101", "10", "CR")};
  v.lines[0].keterangan = text;
  v.lines[0].costctr = "C'C";
  SavedVoucher saved = SaveVoucher(Cash(), v);
  EXPECT_EQ(saved.nobukti, "KM-'1\\");
  EXPECT_EQ(Db().Query("select keterangan from kasbank where nobukti=?", {saved.nobukti}).First().Text("keterangan"), text);
  EXPECT_EQ(Db().Query("select keterangan from avncost").First().Text("keterangan"), text);
  EXPECT_EQ(Db().Query("select uraian from gljrl where nojurnal=?", {saved.nobukti}).First().Text("uraian"), text);
  // The journal still balances: 10 on register 1101 against 10 on income account 4101.
  EXPECT_EQ(Journal(saved.nobukti), (Lines{"1101:10/0:10/0", "4101:0/10:0/10"}));
  // The register lookup still answers correctly after the save.
  EXPECT_TRUE(Cash().IsCashBankAccount("1101"));
}

TEST_F(VoucherSaveTest, NumbersTypedGeneratedAndRefused) {
  // A payment ("2") with the number of an existing receipt is refused, so numbers are unique
  // across voucher kinds.
  SaveVoucher(Cash(), Voucher("1", "4", "KM-1", "1101", "10"));
  try {
    SaveVoucher(Cash(), Voucher("2", "4", "KM-1", "1101", "10"));
    ADD_FAILURE() << "a second voucher took the same number";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), kVoucherNumberExistsMessage);
  }
  // With auto numbering on, prefix "KM" and rule "1", a blank number is generated.
  SetPropertyValue(Db(), property::kAutoNumberCashReceipt, "YES");
  SetPropertyValue(Db(), property::kPrefixCashReceipt, "KM");
  SetPropertyValue(Db(), property::kAutoNumberRule, "1");
  VoucherDocument generated = Voucher("1", "4", "", "1101", "10");
  generated.preid = "A";
  // The generated number starts with the prefix "KM", then the preid "A", and ends in a counter.
  EXPECT_EQ(SaveVoucher(Cash(), generated).nobukti, "KMA260100001");
  // Saving the same blank-numbered document again yields the next counter value.
  EXPECT_EQ(SaveVoucher(Cash(), generated).nobukti, "KMA260100002");
  // Payments keep their own typed numbers; a sub-company puts its id in front.
  SetPropertyValue(Db(), property::kSingleCompany, "NO");
  // Single company off and sub-company "B1": the typed payment number KK-7 is stored as B1KK-7.
  SetPropertyValue(Db(), property::kSubCompanyId, "B1");
  EXPECT_EQ(SaveVoucher(Cash(), Voucher("2", "4", "KK-7", "1101", "10")).nobukti, "B1KK-7");
  // Four rows: KM-1, the two generated numbers and B1KK-7; the refused duplicate wrote nothing.
  EXPECT_EQ(Count("kasbank"), 4);
}

TEST_F(VoucherSaveTest, EditingReplacesRowsJournalAndDownPaymentsAndKeepsTheRecordNumber) {
  // The amount is 800 = 500 income + 500 down payment received − 200 down payment used, since CR
  // lines add to a receipt and DB lines subtract.
  VoucherDocument v = Voucher("1", "2", "KM-9", "1101", "800");
  v.custid = "C1";
  VoucherLine dp = Line("2201", "500", "CR");
  dp.isdp = true;
  dp.nopanjar = "SO-1";
  VoucherLine used = Line("2201", "200", "DB");
  used.isdp = true;
  v.lines = {Line("4101", "500", "CR"), dp, used};
  v.jumlah = D("800");
  const SavedVoucher first = SaveVoucher(Cash(), v);
  // Ordered by dpno, the received down payment comes first and the used one second.
  Result rows = Db().Query("select * from dptrans order by dpno");
  ASSERT_EQ(rows.RowCount(), 2u);
  EXPECT_EQ(rows[0].Text("tipe"), "2");
  EXPECT_EQ(rows[0].Text("reffid"), "KM-9");
  EXPECT_EQ(rows[0].Text("sourceid"), "C1");
  EXPECT_EQ(rows[0].Text("noorder"), "SO-1");
  EXPECT_EQ(rows[0].Dec("debet"), D("500"));
  EXPECT_EQ(rows[0].Dec("credit"), D("0"));
  EXPECT_EQ(rows[1].Dec("credit"), D("200"));
  // Customer balance 500 received − 200 used = 300.
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kCustomer, "C1"), D("300"));

  // Carrying the record number makes the next saves edits of the same voucher, which is also
  // renumbered from KM-9 to KM-10.
  v.becreff = first.becreff;
  v.nobukti = "KM-10";
  SaveVoucher(Cash(), v);
  // A second identical edit checks that rows are replaced, not added: the counts below match a
  // single save.
  SaveVoucher(Cash(), v);
  EXPECT_EQ(Count("dptrans"), 2);
  EXPECT_EQ(Count("avncost"), 3);
  EXPECT_EQ(Count("kasbank"), 1);
  EXPECT_EQ(Count("gljrl"), 1);
  // No journal is left under the old number.
  EXPECT_TRUE(Journal("KM-9").empty());
  EXPECT_EQ(Journal("KM-10"), (Lines{"1101:800/0:800/0", "4101:0/500:0/500", "2201:0/500:0/500", "2201:200/0:200/0"}));
  EXPECT_EQ(Db().Query("select count(*) as n from dptrans where reffid='KM-10'").First().Int("n"), 2);

  // A vendor down payment paid goes into Debet of tipe "1".
  VoucherDocument pay = Voucher("2", "2", "KK-1", "1201", "300");
  // A vendor payment ("2") from register 1201.
  pay.suppid = "V1";
  VoucherLine vdp = Line("1401", "300", "DB");
  vdp.isdp = true;
  pay.lines = {vdp};
  SaveVoucher(Cash(), pay);
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kVendor, "V1"), D("300"));
  // The down payment account is debited and the register credited.
  EXPECT_EQ(Journal("KK-1"), (Lines{"1401:300/0:300/0", "1201:0/300:0/300"}));
}

// A new voucher's journal travels with its last statements; a journal left under its number
// (by a voucher deleted outside the program) is replaced, never doubled.
TEST_F(VoucherSaveTest, ANewVoucherReplacesAJournalLeftUnderItsNumber) {
  VoucherDocument first = Voucher("1", "4", "KM-5", "1101", "40");
  first.lines = {Line("4101", "40", "CR")};
  SaveVoucher(Cash(), first);
  // Removing the voucher rows but not the journal leaves KM-5's journal behind without its
  // voucher.
  Db().Execute("delete from kasbank");
  Db().Execute("delete from avncost");
  VoucherDocument v = Voucher("1", "4", "KM-5", "1101", "25");
  v.lines = {Line("4101", "25", "CR")};
  // The number is free again in kasbank, so the new voucher is accepted.
  const SavedVoucher saved = SaveVoucher(Cash(), v);
  // One header and two lines: the old 40 journal was replaced, not doubled.
  EXPECT_EQ(Count("gljrl"), 1);
  EXPECT_EQ(Count("gltrn"), 2);
  EXPECT_EQ(Journal("KM-5"), (Lines{"1101:25/0:25/0", "4101:0/25:0/25"}));
  const Result header = Db().Query("select posted, totaldb, totalcr from gljrl");
  // The replacement header is posted with both totals at 25, and the voucher row is marked posted
  // too.
  EXPECT_EQ(header.First().Int("posted"), 1);
  EXPECT_EQ(header.First().Dec("totaldb"), D("25"));
  EXPECT_EQ(header.First().Dec("totalcr"), D("25"));
  EXPECT_EQ(Db().Query("select posted from kasbank where becreff=?", {saved.becreff}).First().Int("posted"), 1);
}

TEST_F(VoucherSaveTest, LockedAndReadOnlyVouchersAreNotSaved) {
  const SavedVoucher saved = SaveVoucher(Cash(), Voucher("1", "4", "KM-1", "1101", "10"));
  // Lock every voucher row.
  Db().Execute("update kasbank set islocked=1");
  VoucherDocument v = Voucher("1", "4", "KM-1", "1101", "20");
  v.becreff = saved.becreff;
  // The edit is refused and the stored amount stays 10.
  EXPECT_THROW(SaveVoucher(Cash(), v), UserError);
  EXPECT_EQ(Db().Query("select jumlah from kasbank").First().Dec("jumlah"), D("10"));
  // With the viewed period set to 0 and the cash store reconnected, a new voucher is refused with
  // the read-only message.
  company_->Main().State().viewed_period = 0;
  Cash().ConnectCash();
  try {
    SaveVoucher(Cash(), Voucher("1", "4", "KM-2", "1101", "10"));
    ADD_FAILURE();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), CashData::kReadOnlyMessage);
  }
  // Still only the first voucher.
  EXPECT_EQ(Count("kasbank"), 1);
}

}  // namespace
}  // namespace tolvek::test
