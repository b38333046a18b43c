/*
 * Checks DocumentList for invoices and credit notes, and ReadPaymentHistory, on documents saved
 * through the fixture with chosen dates. Each test picks a filter by caption with Choice, sets its
 * text and date range, calls Load and reads the cell table column by column. Load fills a scratch
 * table that lasts until Close. Row deletion goes through CheckDeletable, RowLocked and DeleteRow.
 * History reads older payments from an archive database named after the company before current
 * ones.
 */
#include <algorithm>

#include "core/base/Errors.h"
#include "core/documents/DocumentHistory.h"
#include "ReceivableFixture.h"

namespace tolvek::test {
namespace {

using namespace document_field;

class ReceivableListTest : public ReceivableFixture {
 protected:
  // Like the invoice test's helper, but for either kind and with the date set before saving.
  int64_t Save(const DocumentKind& kind, const std::string& number, const std::string& customer,
               const char* amount, const Date& date) {
    auto doc = Entry(kind);
    Fill(*doc, number, customer, amount);
    doc->SetValue(kDate, date);
    doc->Apply();
    return doc->Becreff();
  }
  bool TableExists(const std::string& name) {
    return !Db().Query("show tables like ?", {name}).Empty();
  }
  // Text cells come back as text, numbers through ToString, anything else as empty, so expected
  // numbers are written without decimals.
  static std::vector<std::string> Column(const DocumentList& list, const char* column) {
    std::vector<std::string> out;
    for (size_t r = 0; r < list.Table().rows.size(); ++r) {
      const CellValue& cell = list.Table().At(r, column);
      out.push_back(cell.IsText() ? cell.Text() : cell.IsNumber() ? cell.Number().ToString() : "");
    }
    return out;
  }
  // The index of the caption in FilterChoices, or the count of choices when it is absent.
  static size_t Choice(const DocumentList& list, const std::string& name) {
    const auto choices = list.FilterChoices();
    return static_cast<size_t>(std::find(choices.begin(), choices.end(), name) - choices.begin());
  }
};

TEST_F(ReceivableListTest, FilterWithoutTextShowsNothingAndBuildsNothing) {
  Save(InvoiceKind(), "INV-1", "C1", "1000", Date(2026, 3, 10));
  DocumentList list(InvoiceKind(), Docs());
  // A filter with no text makes Load read nothing and create no scratch table.
  list.SetFilter(Choice(list, "Customer"), "");
  list.Load();
  EXPECT_TRUE(list.Table().rows.empty());
  EXPECT_TRUE(list.ScratchTable().empty());
}

TEST_F(ReceivableListTest, RowsCarryPaidBalancePercentAndLastPaymentFromOneScratchTable) {
  Save(InvoiceKind(), "INV-1", "C1", "1000", Date(2026, 3, 1));
  Save(InvoiceKind(), "INV-2", "C2", "200", Date(2026, 3, 10));
  Save(CreditNoteKind(), "CN-1", "C1", "100", Date(2026, 3, 2));
  // 275 paid of INV-1's 1100 total leaves 825, which is 25 %, and the receipt's 1 March becomes
  // lastdate. The credit note and the cash row stay out of the invoice list.
  Settle(920, "INV-1", "275", "F");
  Db().Execute("insert into icslm(nofaktur,becreff,tipe,iscash,custid,jlhtotal) values ('CASH',9999,'1',1,'C1',5)");
  DocumentList list(InvoiceKind(), Docs());
  list.SetFilter(Choice(list, "<All>"), "");
  list.SetShowFor({ShowFor::All, {}, {}});
  list.Load();
  EXPECT_EQ(Column(list, "nofaktur"), (std::vector<std::string>{"INV-1", "INV-2"}));
  EXPECT_EQ(Column(list, "amtpaid"), (std::vector<std::string>{"275", "0"}));
  EXPECT_EQ(Column(list, "sisapiutang"), (std::vector<std::string>{"825", "200"}));
  EXPECT_EQ(Column(list, "pctlunas"), (std::vector<std::string>{"25", "0"}));
  EXPECT_EQ(list.Table().At(0, "lastdate").DateValue(), Date(2026, 3, 1));
  EXPECT_EQ(Column(list, "name"), (std::vector<std::string>{"Customer One", "Customer Two"}));
  EXPECT_EQ(Column(list, "salesname"), (std::vector<std::string>{"Sally", "Sam"}));
  EXPECT_EQ(Column(list, "areaname"), (std::vector<std::string>{"North", ""}));
  // The same scratch table serves every refresh and goes when the screen closes.
  const std::string scratch = list.ScratchTable();
  EXPECT_TRUE(TableExists(scratch));
  list.Load();
  EXPECT_EQ(list.ScratchTable(), scratch);
  list.Close();
  EXPECT_FALSE(TableExists(scratch));
}

TEST_F(ReceivableListTest, FiltersAndPeriodsNarrowTheRows) {
  Save(InvoiceKind(), "INV-1", "C1", "1000", Date(2026, 3, 10));
  Save(InvoiceKind(), "INV-2", "C2", "200", Date(2026, 2, 10));
  Save(InvoiceKind(), "INV-3", "C1", "300", Date(2026, 1, 5));
  DocumentList list(InvoiceKind(), Docs());
  struct Case {
    const char* filter;
    const char* text;
    ShowForRange range;
    std::vector<std::string> numbers;
  };
  // Cases reuse one list, each setting filter, text and range before Load. Rows come in date
  // order, so INV-3 of 5 January leads, and Today and CurrentPeriod both keep only INV-1 of 10
  // March. The quoted text is matched as a plain name and finds nothing.
  const Case cases[] = {
      {"<All>", "", {ShowFor::Today, {}, {}}, {"INV-1"}},
      {"<All>", "", {ShowFor::CurrentPeriod, {}, {}}, {"INV-1"}},
      {"<All>", "", {ShowFor::FromDate, Date(2026, 1, 1), Date(2026, 2, 28)}, {"INV-3", "INV-2"}},
      {"Customer", "Customer One", {ShowFor::All, {}, {}}, {"INV-3", "INV-1"}},
      {"Sales Person", "Sam", {ShowFor::All, {}, {}}, {"INV-2"}},
      {"Terms of Payment", "N30", {ShowFor::All, {}, {}}, {"INV-3", "INV-1"}},
      {"Area", "North", {ShowFor::All, {}, {}}, {"INV-3", "INV-1"}},
      {"Currency", "USD", {ShowFor::All, {}, {}}, {"INV-2"}},
      {"User", "ADMIN", {ShowFor::All, {}, {}}, {"INV-3", "INV-2", "INV-1"}},
      {"Customer", "x' or '1'='1", {ShowFor::All, {}, {}}, {}},
  };
  for (const Case& c : cases) {
    list.SetFilter(Choice(list, c.filter), c.text);
    list.SetShowFor(c.range);
    list.Load();
    EXPECT_EQ(Column(list, "nofaktur"), c.numbers) << c.filter << " " << c.text;
  }
  EXPECT_EQ(list.FilterValues(Choice(list, "Customer")), (std::vector<std::string>{"Customer One", "Customer Two"}));
  EXPECT_EQ(list.FilterValues(Choice(list, "Area")), (std::vector<std::string>{"North"}));
  EXPECT_EQ(list.FilterValues(Choice(list, "Terms of Payment")), (std::vector<std::string>{"C.O.D", "N30"}));
}

TEST_F(ReceivableListTest, CreditNoteListHasItsOwnFiltersAndColumns) {
  Save(CreditNoteKind(), "CN-1", "C1", "100", Date(2026, 3, 10));
  Save(InvoiceKind(), "INV-1", "C1", "100", Date(2026, 3, 10));
  Settle(921, "CN-1", "-40", "K");
  DocumentList list(CreditNoteKind(), Docs());
  // The credit-note list offers no Area filter and no area column, and captions amtpaid Credit
  // Amount.
  EXPECT_EQ(list.FilterChoices(), (std::vector<std::string>{"Customer", "Sales Person", "Currency", "User", "<All>"}));
  EXPECT_EQ(list.Table().ColumnIndex("areaname"), CellTable::npos);
  EXPECT_EQ(list.Table().columns[list.Table().RequireColumn("amtpaid")].caption, "Credit Amount");
  list.SetFilter(Choice(list, "<All>"), "");
  list.Load();
  EXPECT_EQ(Column(list, "nofaktur"), (std::vector<std::string>{"CN-1"}));
  // The settlement of −40 shows as 40 paid.
  EXPECT_EQ(Column(list, "amtpaid"), (std::vector<std::string>{"40"}));
}

TEST_F(ReceivableListTest, DeleteRefusesOtherModulesAndPaidDocumentsAndSkipsLockedOnes) {
  const int64_t kept = Save(InvoiceKind(), "INV-1", "C1", "1000", Date(2026, 3, 10));
  Save(InvoiceKind(), "INV-2", "C1", "10", Date(2026, 3, 10));
  Save(InvoiceKind(), "INV-3", "C1", "10", Date(2026, 3, 10));
  Db().Execute("update icslm set isarmodul=0 where nofaktur='INV-2'");
  Db().Execute("update icslm set islocked=1 where nofaktur='INV-3'");
  Settle(922, "INV-1", "1", "F");
  DocumentList list(InvoiceKind(), Docs());
  list.SetFilter(Choice(list, "<All>"), "");
  list.Load();
  // All dates match and rows come in number order here: row 0 is paid INV-1, row 1 is INV-2 moved
  // out of this module, and row 2 is locked INV-3.
  ASSERT_EQ(list.Table().rows.size(), 3u);
  EXPECT_THROW(
      {
        try {
          list.CheckDeletable(1);
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), "you should delete this record in sales module !!");
          throw;
        }
      },
      UserError);
  EXPECT_TRUE(list.RowLocked(2));
  // The locked row is passed over without an error and the paid one throws, so all three rows
  // remain.
  list.DeleteRow(2);
  EXPECT_THROW(list.DeleteRow(0), UserError);
  EXPECT_EQ(Count("icslm"), 3);
  // For row 0 the lock target names table icslm, key nofaktur with value INV-1, date field
  // tglfaktur, and an extra condition on tipe and the module flag.
  const std::optional<LockTarget> target = list.LockTargetOf(0);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->table, "icslm");
  EXPECT_EQ(target->date_field, "tglfaktur");
  EXPECT_EQ(target->key_value, "INV-1");
  EXPECT_EQ(target->key_field, "nofaktur");
  EXPECT_EQ(target->extra.text, "tipe=? and isarmodul=1");
  (void)kept;
}

TEST_F(ReceivableListTest, HistoryReadsEarlierPeriodsFirst) {
  const int64_t becreff = Save(InvoiceKind(), "INV-1", "C1", "1000", Date(2026, 3, 1));
  Settle(930, "INV-1", "300", "F", "R-NOW");
  // The archive takes the company name with suffix _0001 and holds R-OLD and P-OLD for INV-1.
  const std::string archive = company_->Name() + "_0001";
  Db().Execute("drop database if exists ?", {Ident{archive}});
  Db().Execute("create database ?", {Ident{archive}});
  Db().Execute("create table ? like kasbank", {Ident{archive + ".kasbank"}});
  Db().Execute("create table ? like invoice", {Ident{archive + ".invoice"}});
  Db().Execute("insert into ? (nobukti,becreff,transtype,tglbukti,currency,rate) values "
               "('R-OLD',5,'1','2025/12/20','IDR',1),('P-OLD',6,'2','2025/12/21','IDR',1)",
               {Ident{archive + ".kasbank"}});
  Db().Execute("insert into ? (becreff,nofaktur,paid,type) values (5,'INV-1',100,'F'),(6,'INV-1',50,'F')",
               {Ident{archive + ".invoice"}});
  const PaymentHistory history = ReadPaymentHistory(InvoiceKind(), Docs(), becreff);
  // The archive is dropped right after reading, so a failing expectation below cannot leave it
  // behind.
  Db().Execute("drop database if exists ?", {Ident{archive}});
  EXPECT_EQ(history.caption, "payment history");
  EXPECT_EQ(history.party, "Customer One");
  // Only R-OLD joins the lines, ahead of R-NOW. Paid counts just the 300 settled now, giving a
  // balance of 1100 − 300 = 800.
  EXPECT_EQ(history.amount, D("1100"));
  EXPECT_EQ(history.paid, D("300"));
  EXPECT_EQ(history.Balance(), D("800"));
  ASSERT_EQ(history.lines.size(), 2u);
  EXPECT_EQ(history.lines[0].paidno, "R-OLD");
  EXPECT_EQ(history.lines[0].amtpaid, D("100"));
  EXPECT_EQ(history.lines[1].paidno, "R-NOW");
  EXPECT_EQ(history.lines[1].tanggal, Date(2026, 3, 1));
}

}  // namespace
}  // namespace tolvek::test
