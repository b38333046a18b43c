// The print batch of cash vouchers: its filters, ticking through the reprint guard, "Print"
// and "Will Not Print" with their marks.
#include "PrintFlowFixture.h"
#include "core/base/Errors.h"
#include "core/printing/PrintBatch.h"

namespace tolvek {
namespace {

class PrintBatchTest : public test::PrintFlowTest {
 protected:
  PrintBatchTest() : PrintFlowTest("printbatch") {
    // Other receipts (kind 52) of two users, one already printed; a customer payment apart.
    db().Execute(
        "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,currency,rate,keterangan,"
        "userid,printed,isprint) values "
        "(1,'1','4','OR-1','2026/03/01','1101',100,'IDR',1,'rent','ADMIN',0,1),"
        "(2,'1','4','OR-2','2026/03/02','1101',200,'IDR',1,'fees','CLERK',0,1),"
        "(3,'1','4','OR-3','2026/03/03','1101',300,'IDR',1,'refund','ADMIN',1,0),"
        "(4,'1','4','ZR-4','2026/03/04','1101',400,'IDR',1,'late','ADMIN',0,1),"
        "(5,'1','2','KM-5','2026/03/05','1101',500,'IDR',1,'payment','ADMIN',0,1)");
    db().Execute("insert into avncost(becreff,acccode,jumlah,keterangan,status,dummyfld) values "
                 "(1,'4100',100,'rent','CR',1),(2,'4100',200,'fees','CR',2)");
    Offer("cashin_", "OTHERIN_RECEIPT_VOUCHER.QR2", "Receipt");
  }
  // Kind 52, with the cash-voucher guard property and the right otherreceipt/print used for
  // reprints.
  PrintBatch Batch() { return PrintBatch(db(), State(), 52, property::kPrintCashVoucher, "otherreceipt", "print"); }
  static std::vector<std::string> Numbers(const PrintBatch& b) {
    std::vector<std::string> out;
    for (const PrintBatchRow& r : b.Rows()) out.push_back(r.number);
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(PrintBatchTest, OpensOnUnprintedDocumentsOfItsKindAndFilters) {
  PrintBatch b = Batch();
  b.Open();
  EXPECT_EQ(b.Templates(), V{"Receipt"});
  EXPECT_EQ(b.template_title, "Receipt");
  // An "<all users>" entry comes first, then each user in the list.
  EXPECT_EQ(b.Users(), (V{"<all users>", "ADMIN", "CLERK"}));
  // OR-3 is left out as already printed, and KM-5 as a different type.
  EXPECT_EQ(Numbers(b), (V{"OR-1", "OR-2", "ZR-4"}));  // an empty "to" has no upper bound
  for (const PrintBatchRow& r : b.Rows()) EXPECT_FALSE(r.ticked);

  b.only_unprinted = false;
  b.Display();
  EXPECT_EQ(Numbers(b), (V{"OR-1", "OR-2", "OR-3", "ZR-4"}));
  // Both ends of the range are included: OR-2 and OR-3 are both listed.
  b.number_from = "OR-2";
  b.number_to = "OR-3";
  b.Display();
  EXPECT_EQ(Numbers(b), (V{"OR-2", "OR-3"}));
  // The user filter narrows the number range further.
  b.user = "ADMIN";
  b.Display();
  EXPECT_EQ(Numbers(b), V{"OR-3"});
  // A batch built with kind 11 is rejected in the constructor.
  EXPECT_THROW(PrintBatch(db(), State(), 11, 1512, "cn", "print"), std::invalid_argument);
}

TEST_F(PrintBatchTest, WillNotPrintMarksTickedRowsWhichLeaveTheList) {
  PrintBatch b = Batch();
  b.Open();
  // Rows 0 and 1 are OR-1 and OR-2; both are unprinted, so ticking them needs no guard.
  b.Tick(0, true, code_, AnyoneMayReprint());
  b.Tick(1, true, code_, AnyoneMayReprint());
  // WillNotPrint returns how many rows it marked. It marks them printed without laying anything
  // out and drops them from the list.
  EXPECT_EQ(b.WillNotPrint(), 2u);
  EXPECT_EQ(Numbers(b), V{"ZR-4"});
  for (int64_t r : {1, 2}) {
    EXPECT_EQ(Voucher(r).First().Int("printed"), 1);
    EXPECT_EQ(Voucher(r).First().Int("isprint"), 0);
  }
  // ZR-4 was not ticked, so its isprint mark is untouched.
  EXPECT_EQ(Voucher(4).First().Int("isprint"), 1);
  EXPECT_TRUE(output_.documents.empty());
}

TEST_F(PrintBatchTest, PrintLaysOutEveryTickedVoucherInListOrder) {
  PrintBatch b = Batch();
  b.Open();
  // SelectAll ticks every row, then row 2 (ZR-4) is unticked, leaving two vouchers to print.
  b.SelectAll(code_, AnyoneMayReprint());
  b.Tick(2, false, code_, AnyoneMayReprint());
  // Print returns the number laid out. Documents follow list order: the first is OR-1 with its
  // "rent" line, the second OR-2.
  EXPECT_EQ(b.Print(output_), 2u);
  ASSERT_EQ(output_.documents.size(), 2u);
  EXPECT_NE(output_.Text(0).find("OR-1"), std::string::npos);
  EXPECT_NE(output_.Text(0).find("rent"), std::string::npos);
  EXPECT_NE(output_.Text(1).find("OR-2"), std::string::npos);
  EXPECT_EQ(Numbers(b), V{"ZR-4"});
  EXPECT_EQ(Voucher(2).First().Int("printed"), 1);
}

TEST_F(PrintBatchTest, PrintedRowsTickOnlyThroughTheReprintGuard) {
  SetProperty(property::kPrintCashVoucher, "YES");
  SetProperty(property::kUsePinToReprint, "NO");
  PrintBatch b = Batch();
  b.Open();
  b.only_unprinted = false;
  b.Display();
  b.SelectAll(code_, AnyoneMayReprint());
  std::vector<bool> ticked;
  for (const PrintBatchRow& r : b.Rows()) ticked.push_back(r.ticked);
  EXPECT_EQ(ticked, (std::vector<bool>{true, true, false, true}));  // OR-3 was printed
  // With the PIN property off, the printed row is refused silently and the dialog never shows.
  EXPECT_EQ(code_.shown, 0);
  b.ResetAll();
  // ResetAll unticks every row, so WillNotPrint has nothing to mark.
  EXPECT_EQ(b.WillNotPrint(), 0u);

  SetProperty(property::kUsePinToReprint, "YES");
  code_.code = std::nullopt;  // Cancel
  // Row 2 is the printed OR-3. With the PIN on, the dialog is shown once, and cancelling it leaves
  // the row unticked.
  EXPECT_FALSE(b.Tick(2, true, code_, AnyoneMayReprint()));
  EXPECT_EQ(code_.shown, 1);
}

TEST_F(PrintBatchTest, MissingTemplateFileStopsBeforeAnyMark) {
  // Registers a title whose file is not in the templates folder.
  Offer("cashin_", "CASHIN_GONE.QR2", "Gone");
  PrintBatch b = Batch();
  b.Open();
  b.template_title = "Gone";
  b.SelectAll(code_, AnyoneMayReprint());
  // The missing file is found before any voucher is marked, so voucher 1 keeps printed 0.
  EXPECT_THROW(b.Print(output_), UserError);
  EXPECT_EQ(Voucher(1).First().Int("printed"), 0);
  b.template_title.clear();  // nothing happens without a template
  EXPECT_EQ(b.WillNotPrint(), 0u);
}

}  // namespace
}  // namespace tolvek
