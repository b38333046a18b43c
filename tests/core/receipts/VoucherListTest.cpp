/*
 * Tests the voucher lists: which vouchers each list shows, its filter and date choices, its delete
 * and lock rules, and list printing. VoucherListCase opens a list on all dates with no filter.
 * Column then reads one column of the loaded table as strings, so expected values are plain
 * vectors. Delete and filter tests drive the list through a ListScreen, which takes its
 * confirmation answers from the fixture's scripted prompts. Print tests pass the fixture's print
 * output and code stub to PrintListVoucher and then read the voucher's printed mark back from
 * kasbank.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/cash/VoucherSave.h"
#include "core/receipts/VoucherList.h"
#include "core/receipts/VoucherListPrint.h"
#include "core/receipts/VoucherListFixture.h"

namespace tolvek {
namespace {

using test::VoucherListTest;

// The column is looked up by name for each row. Text cells are kept as they are, numbers are
// turned into strings with ToString, and any other cell becomes an empty string.
std::vector<std::string> Column(const VoucherList& list, const char* name) {
  const CellTable& t = list.Table();
  std::vector<std::string> out;
  for (const auto& row : t.rows) {
    const CellValue& cell = row[t.RequireColumn(name)];
    out.push_back(cell.IsText() ? cell.Text() : cell.IsNumber() ? cell.Number().ToString() : std::string());
  }
  return out;
}

using Numbers = std::vector<std::string>;

class VoucherListCase : public VoucherListTest {
 protected:
  // Every list on "All" and "<All>".
  VoucherList& Open(VoucherListKind kind, bool view_all = true) {
    list_ = std::make_unique<VoucherList>(Cash(), kind, view_all);
    // Choice 3 with an empty value is the unfiltered choice, as the filter test's last case shows.
    list_->SetShowFor({ShowFor::All, {}, {}});
    list_->SetFilter(3, {});
    list_->Load();
    return *list_;
  }
  std::unique_ptr<VoucherList> list_;
};

// Lists are chosen by transtype and type. Customer payments take 1/2, pay bills 2/2, and other
// receipts 1/4 and 7/4. Other payments take 2/4, while 2/1 and 1/3 match no list. The kastype
// column shows cashtype 0, 1 and 2 as cash, bank and cheque.
TEST_F(VoucherListCase, EachListShowsOnlyItsOwnKindOfVoucher) {
  AddVoucher({"1", "2", "CP-1", Date(2026, 3, 15), "ADMIN", 0});
  AddVoucher({"1", "2", "CP-2", Date(2026, 3, 14), "ADMIN", 1});
  AddVoucher({"2", "2", "PB-1", Date(2026, 3, 15), "ADMIN", 2});
  AddVoucher({"1", "4", "OR-1"});
  AddVoucher({"7", "4", "OR-7"});  // the cash replacement of a rejected cheque
  AddVoucher({"2", "4", "OP-1"});
  AddVoucher({"2", "1", "FT-1"});  // a fund transfer belongs to none of the four
  AddVoucher({"1", "3", "X-1"});
  const struct {
    VoucherListKind kind;
    Numbers numbers;
    Numbers status;
  } cases[] = {
      {VoucherListKind::CustomerPayments, {"CP-2", "CP-1"}, {"bank", "cash"}},
      {VoucherListKind::PayBills, {"PB-1"}, {"cheque"}},
      {VoucherListKind::OtherReceipts, {"OR-1", "OR-7"}, {"cash", "cash"}},
      {VoucherListKind::OtherPayments, {"OP-1"}, {"cash"}},
  };
  for (const auto& c : cases) {
    VoucherList& list = Open(c.kind);
    EXPECT_EQ(Column(list, "nobukti"), c.numbers) << list.Info().caption;
    EXPECT_EQ(Column(list, "kastype"), c.status) << list.Info().caption;
  }
}

TEST_F(VoucherListCase, FilterWaitsForItsValueAndNarrowsByColumn) {
  AddVoucher({"1", "2", "CP-1", Date(2026, 3, 15), "ADMIN", 0, "1101", "IDR"});
  AddVoucher({"1", "2", "CP-2", Date(2026, 3, 15), "CLERK", 0, "1102", "USD"});
  AddVoucher({"1", "4", "OR-1", Date(2026, 3, 15), "OTHER", 0, "1201", "IDR"});
  VoucherList list(Cash(), VoucherListKind::CustomerPayments, true);
  ListScreen screen(list, company_.Prompts(), ListRights{});
  list.SetShowFor({ShowFor::Today, {}, {}});
  // Choosing a filter that needs a value does not load until the value is given: the table stays
  // empty and no statement is run.
  screen.ChooseFilter(0);  // "Cash Account" without a value: nothing is loaded
  EXPECT_TRUE(list.Table().rows.empty());
  EXPECT_TRUE(list.LastStatement().empty());
  // The value lists hold the list's own vouchers only, sorted and without blanks.
  EXPECT_EQ(list.FilterValues(0), (Numbers{"1101", "1102"}));
  EXPECT_EQ(list.FilterValues(1), (Numbers{"IDR", "USD"}));
  EXPECT_EQ(list.FilterValues(2), (Numbers{"ADMIN", "CLERK"}));
  const struct {
    size_t choice;
    std::string value;
    Numbers numbers;
  } cases[] = {
      {0, "1102", {"CP-2"}},
      {1, "IDR", {"CP-1"}},
      {2, "CLERK", {"CP-2"}},
      {2, "x\" or \"1\"=\"1", {}},  // hostile text is a value like any other
      {3, "", {"CP-1", "CP-2"}},
  };
  // Each pass picks the filter and then its value. Giving the value triggers the load that the
  // Column check reads.
  for (const auto& c : cases) {
    screen.ChooseFilter(c.choice);
    screen.ChooseFilterValue(c.value);
    EXPECT_EQ(Column(list, "nobukti"), c.numbers) << c.choice << " " << c.value;
  }
}

// Four other payments spread over dates and two owners show how the date choice and the owner rule
// combine.
TEST_F(VoucherListCase, ShowForAndTheOwnerRule) {
  AddVoucher({"2", "4", "OP-TODAY", Date(2026, 3, 15), "ADMIN"});
  AddVoucher({"2", "4", "OP-MARCH", Date(2026, 3, 2), "CLERK"});
  AddVoucher({"2", "4", "OP-OLDMARCH", Date(2025, 3, 20), "ADMIN"});
  AddVoucher({"2", "4", "OP-APRIL", Date(2026, 4, 1), "ADMIN"});
  const struct {
    ShowForRange range;
    bool view_all;
    Numbers numbers;
  } cases[] = {
      {{ShowFor::Today, {}, {}}, true, {"OP-TODAY"}},
      // "Current Period" is the month of today in any year.
      {{ShowFor::CurrentPeriod, {}, {}}, true, {"OP-OLDMARCH", "OP-MARCH", "OP-TODAY"}},
      {{ShowFor::FromDate, Date(2026, 3, 2), Date(2026, 4, 1)}, true, {"OP-MARCH", "OP-TODAY", "OP-APRIL"}},
      {{ShowFor::All, {}, {}}, true, {"OP-OLDMARCH", "OP-MARCH", "OP-TODAY", "OP-APRIL"}},
      // Without "viewall" only the vouchers the user entered, whatever the choices.
      {{ShowFor::All, {}, {}}, false, {"OP-OLDMARCH", "OP-TODAY", "OP-APRIL"}},
      {{ShowFor::CurrentPeriod, {}, {}}, false, {"OP-OLDMARCH", "OP-TODAY"}},
  };
  for (const auto& c : cases) {
    VoucherList list(Cash(), VoucherListKind::OtherPayments, c.view_all);
    list.SetFilter(3, {});
    list.SetShowFor(c.range);
    list.Load();
    EXPECT_EQ(Column(list, "nobukti"), c.numbers) << ShowForCaption(c.range.choice) << " " << c.view_all;
  }
}

// An other receipt of 500 into the IDR cash register against sales, saved as the entry screen does.
int64_t SaveOtherReceipt(CashData& cash, const std::string& number) {
  // The voucher is 500 on register 1101, credited to 4100. Saving it through the store gives it a
  // journal and the rows that a delete must remove.
  VoucherDocument v;
  v.transtype = "1";
  v.type = "4";
  v.nobukti = number;
  v.jenis = "1101";
  v.jumlah = Decimal::Parse("500");
  v.tglbukti = Date(2026, 3, 15);
  v.keterangan = "interest";
  VoucherLine line;
  line.acccode = "4100";
  line.jumlah = v.jumlah;
  line.status = "CR";
  line.keterangan = "interest";
  v.lines.push_back(line);
  return SaveVoucher(cash, v).becreff;
}

TEST_F(VoucherListCase, DeleteRunsTheDataModuleStepsAndItsRefusals) {
  const int64_t plain = SaveOtherReceipt(Cash(), "OR-1");
  const int64_t deposited = SaveOtherReceipt(Cash(), "OR-2");
  const int64_t from_sales = SaveOtherReceipt(Cash(), "OR-3");
  const int64_t locked = SaveOtherReceipt(Cash(), "OR-4");
  // A cheque row with status 'D' tied to OR-2's record number makes that voucher's cheques count
  // as moved.
  db().Execute("insert into giroin(becreff,nogiro,currency,nilaigiro,status) values (?,'G-1','IDR',500,'D')",
               {deposited});
  db().Execute("update kasbank set fromts=1 where becreff=?", {from_sales});
  db().Execute("update kasbank set islocked=1 where becreff=?", {locked});
  VoucherList& list = Open(VoucherListKind::OtherReceipts);
  ListRights rights;
  rights.del = true;
  ListScreen screen(list, company_.Prompts(), rights);
  // The row is looked up afresh each time because a successful delete reloads the list and shifts
  // the later rows.
  auto row_of = [&](const std::string& number) {
    const Numbers numbers = Column(list, "nobukti");
    return static_cast<size_t>(std::find(numbers.begin(), numbers.end(), number) - numbers.begin());
  };
  const struct {
    const char* number;
    const char* refusal;  // nullptr: deleted or silently left
    bool gone;
  } cases[] = {
      {"OR-2", CashData::kChequesMovedMessage, false},
      {"OR-3", CashData::kSalesVoucherMessage, false},
      {"OR-4", nullptr, false},  // a locked voucher is silently not deleted
      {"OR-1", nullptr, true},
  };
  for (const auto& c : cases) {
    // Queues a Yes for the delete confirmation that each Delete asks first.
    company_.Prompts().Answers({Answer::Yes});
    if (c.refusal != nullptr) {
      try {
        screen.Delete(row_of(c.number));
        ADD_FAILURE() << c.number << " deleted";
      } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), c.refusal);
      }
    } else {
      screen.Delete(row_of(c.number));
    }
    // A refused or silently skipped voucher keeps both its kasbank row and its journal, while OR-1
    // loses both.
    const bool stored = !db().Query("select 1 from kasbank where nobukti=?", {std::string(c.number)}).Empty();
    EXPECT_EQ(stored, !c.gone) << c.number;
    EXPECT_EQ(HasJournal(c.number), !c.gone) << c.number;
  }
  // After the loop, only OR-1 has left the reloaded list.
  EXPECT_EQ(Column(list, "nobukti"), (Numbers{"OR-2", "OR-3", "OR-4"}));
  // The delete also removed the plain voucher's avncost rows, found by its record number.
  EXPECT_TRUE(db().Query("select 1 from avncost where becreff=?", {plain}).Empty());
}

TEST_F(VoucherListCase, AnsweringNoOrAReadOnlyPeriodDeletesNothing) {
  SaveOtherReceipt(Cash(), "OR-1");
  VoucherList& list = Open(VoucherListKind::OtherReceipts);
  ListRights rights;
  rights.del = true;
  ListScreen screen(list, company_.Prompts(), rights);
  company_.Prompts().Answers({Answer::No});
  // Answering No returns false and deletes nothing. The prompt it showed is the receipt delete
  // confirmation.
  EXPECT_FALSE(screen.Delete(0));
  EXPECT_EQ(company_.Prompts().Log().back().text, voucher_list_message::kConfirmReceiptDelete);
  State().viewed_period = 2;  // a past period: the data module is read-only
  Cash().ConnectCash();
  company_.Prompts().Answers({Answer::Yes});
  // Even with Yes, the read-only module leaves OR-1 in place.
  screen.Delete(0);
  EXPECT_EQ(Column(list, "nobukti"), Numbers{"OR-1"});
}

TEST_F(VoucherListCase, LockTargetsFollowTheSide) {
  AddVoucher({"1", "2", "CP-1"});
  AddVoucher({"2", "2", "PB-1"});
  // Receipt and payment lists both lock through kasbank by voucher number. The transtype condition
  // keeps a receipt and a payment of the same number apart.
  const LockTarget receipt = *Open(VoucherListKind::CustomerPayments).LockTargetOf(0);
  EXPECT_EQ(receipt.key_value, "CP-1");
  EXPECT_EQ(receipt.table, "kasbank");
  const LockTarget payment = *Open(VoucherListKind::PayBills).LockTargetOf(0);
  EXPECT_EQ(payment.key_value, "PB-1");
  EXPECT_EQ(db().Render(receipt.extra.text, receipt.extra.args), "transtype='1'");
  EXPECT_EQ(db().Render(payment.extra.text, payment.extra.args), "transtype='2'");
  // An other payments list offers no lock target at all.
  EXPECT_FALSE(Open(VoucherListKind::OtherPayments).LockTargetOf(0).has_value());
}

class VoucherListPrintCase : public VoucherListTest {
 protected:
  // Every print goes through PrintListVoucher with a guard that lets anyone reprint. The fixture's
  // code_ stub supplies the reprint code, and output_ collects the printed documents.
  bool Print(VoucherListKind kind, int64_t r, const std::string& title) {
    return PrintListVoucher(Cash(), VoucherListInfo(kind), State().app_folder, title, r, code_,
                            AnyoneMayReprint(), output_);
  }
};

TEST_F(VoucherListPrintCase, TemplatesMarksAndTheReprintGuardOfEachList) {
  Offer("cashin_", "cashin_RECEIPT_VOUCHER.qr2", "Receipt");
  Offer("OTHERIN_", "OTHERIN_RECEIPT_VOUCHER.qr2", "Other");
  Offer("OTHERIN_", "missing.qr2", "Missing");
  const int64_t payment = AddVoucher({"1", "2", "CP-1"});
  const int64_t other = AddVoucher({"1", "4", "OR-1"});
  // A template offered under a file that does not exist fails with the message below and leaves
  // the voucher unmarked.
  try {
    Print(VoucherListKind::OtherReceipts, other, "Missing");
    ADD_FAILURE() << "printed without a template file";
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()), "template file not found !");
  }
  EXPECT_EQ(Voucher(other).First().Int("printed"), 0);

  // Without the guard: customer payments count their prints, other receipts mark 1.
  ASSERT_TRUE(Print(VoucherListKind::CustomerPayments, payment, "Receipt"));
  ASSERT_TRUE(Print(VoucherListKind::CustomerPayments, payment, "Receipt"));
  // Two prints of the customer payment leave a count of 2, while two prints of the other receipt
  // leave the mark at 1.
  EXPECT_EQ(Voucher(payment).First().Int("printed"), 2);
  ASSERT_TRUE(Print(VoucherListKind::OtherReceipts, other, "Other"));
  ASSERT_TRUE(Print(VoucherListKind::OtherReceipts, other, "Other"));
  EXPECT_EQ(Voucher(other).First().Int("printed"), 1);
  EXPECT_NE(output_.Text(0).find("CP-1"), std::string::npos);

  // With both properties on, the reprint guard is active.
  SetProperty(property::kPrintCashVoucher, "YES");
  SetProperty(property::kUsePinToReprint, "YES");
  // A customer payment never printed prints without a code; a printed one asks for one.
  const int64_t fresh = AddVoucher({"1", "2", "CP-2"});
  code_.code = std::nullopt;
  // A never-printed voucher prints without asking. The second print asks for a code, and with no
  // code given it is refused.
  EXPECT_TRUE(Print(VoucherListKind::CustomerPayments, fresh, "Receipt"));
  EXPECT_EQ(code_.shown, 0);
  EXPECT_FALSE(Print(VoucherListKind::CustomerPayments, fresh, "Receipt"));
  EXPECT_EQ(code_.shown, 1);
  // With 1590 "NO" an other receipt prints nothing, even never printed, and asks nothing.
  SetProperty(property::kUsePinToReprint, "NO");
  const int64_t fresh_other = AddVoucher({"1", "4", "OR-2"});
  const size_t printed = output_.documents.size();
  // No document is added, no code is asked for, and the voucher stays unmarked.
  EXPECT_FALSE(Print(VoucherListKind::OtherReceipts, fresh_other, "Other"));
  EXPECT_EQ(output_.documents.size(), printed);
  EXPECT_EQ(code_.shown, 1);
  EXPECT_EQ(Voucher(fresh_other).First().Int("printed"), 0);
}

}  // namespace
}  // namespace tolvek
