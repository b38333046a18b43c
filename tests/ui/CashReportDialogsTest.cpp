// The dialogs of the cash and cheque reports over a company made from the shipped chart: their
// commands, the choices that enable or tick other fields, the refusals shown to the user, a
// preview of each, and the Tab order through the fields.
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QRadioButton>

#include "LedgerScreensFixture.h"
#include "TabOrder.h"
#include "ui/cashreports/CashReportDialogs.h"
#include "ui/cashreports/ChequeReportDialogs.h"
#include "ui/forms/DateEditor.h"
#include "ui/report/ReportPreview.h"

namespace tolvek::test {
namespace {

class CashReportDialogsTest : public LedgerScreensFixture {
 protected:
  CashReportDialogsTest() { RegisterCashReportScreens(*window_, session_, company_.Prompts()); }

  std::string LastMessage() {
    const auto& log = company_.Prompts().Log();
    return log.empty() ? std::string() : log.back().text;
  }
  // Clicks "Preview" where the report is refused: no preview may open, and the message is
  // answered.
  std::string Refusal(QDialog& dialog) {
    Control<QPushButton>(&dialog, "btnPreview")->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return LastMessage();
  }
  // Clicks the button and answers the number of pages the preview window shows.
  int Pages(QDialog& dialog) {
    int pages = -1;
    OnNextDialog([&pages](QDialog* shown) {
      if (auto* preview = qobject_cast<TfReportPreview*>(shown)) pages = preview->PageCount();
      shown->close();
    });
    Control<QPushButton>(&dialog, "btnPreview")->click();
    return pages;
  }
};

TEST_F(CashReportDialogsTest, EveryReportCommandHasItsDialog) {
  for (const char* command : {"CetakArusKasBank1", "CashDisbJurnals1", "CashReceiptsJournal1", "PenerimaanKasBank1",
                              "PengeluaranKasBank1", "GiroCair1", "GiroTerima1", "GiroTerbit1"})
    EXPECT_TRUE(window_->IsAvailable(command)) << command;
}

TEST_F(CashReportDialogsTest, CashBookStatementPreviewsEveryRegisterButPrintsOnlyWithOne) {
  const AppState& s = company_.Main().State();
  TfPrCBFlow dialog(session_, company_.Prompts(), s.period_start, s.period_end);
  EXPECT_EQ(dialog.windowTitle(), "Cash Book Statement");
  auto* all = Control<QRadioButton>(&dialog, "mSeluruh");
  all->setChecked(true);
  EXPECT_FALSE(Control<DateEditor>(&dialog, "mTgl1")->isEnabled());
  Control<QRadioButton>(&dialog, "mHarian")->setChecked(true);
  EXPECT_TRUE(Control<DateEditor>(&dialog, "mTgl2")->isEnabled());
  EXPECT_GE(Pages(dialog), 1) << LastMessage();
  ASSERT_TRUE(dialog.LastReport().has_value());
  EXPECT_EQ(dialog.LastReport()->heading, "Cash Book History");
  Control<QPushButton>(&dialog, "btnPrint")->click();
  EXPECT_EQ(LastMessage(), "please enter cash/bank book id !");
}

TEST_F(CashReportDialogsTest, ReceiptsAndPaymentsOfferTheirSidesFilters) {
  TfPrCBVoucher receipts(session_, company_.Prompts(), CashSide::Receipts, {}, {});
  EXPECT_EQ(receipts.objectName(), "TfPrCBIn");
  EXPECT_EQ(Control<QRadioButton>(&receipts, "rbParty")->text(), "Customer Payments");
  EXPECT_TRUE(Control<QRadioButton>(&receipts, "rbAll")->isChecked());
  Control<QRadioButton>(&receipts, "rbSummary")->setChecked(true);
  EXPECT_GE(Pages(receipts), 1) << LastMessage();
  EXPECT_EQ(receipts.LastReport()->heading, "Cash Receipts - Summary");
  TfPrCBVoucher payments(session_, company_.Prompts(), CashSide::Payments, {}, {});
  EXPECT_EQ(payments.windowTitle(), "Cash Payments");
  EXPECT_EQ(Control<QRadioButton>(&payments, "rbParty")->text(), "Pay Bills To Vendor");
  Control<DateEditor>(&payments, "mTgl1")->SetValue(Date());
  EXPECT_EQ(Refusal(payments), "please enter receipts date !");
}

TEST_F(CashReportDialogsTest, JournalsTakeTheirDatesAndRefuseAReversedRange) {
  TfPrCbJournal dialog(session_, company_.Prompts(), CashSide::Payments, Date(2026, 3, 1), Date(2026, 3, 31));
  EXPECT_EQ(dialog.objectName(), "TfPrCbDisb");
  EXPECT_GE(Pages(dialog), 1) << LastMessage();
  EXPECT_EQ(dialog.LastReport()->title, "Cash Disbursement Journals");
  Control<DateEditor>(&dialog, "Date1")->SetValue(Date(2026, 4, 1));
  EXPECT_EQ(Refusal(dialog), "the end date is before the start date !");
}

TEST_F(CashReportDialogsTest, AllChequeTicksTheKindsAndNoKindIsRefused) {
  TfPrGiro dialog(session_, company_.Prompts(), ChequeKind::Received, {}, {});
  auto* all = Control<QCheckBox>(&dialog, "cbAll");
  auto* outstanding = Control<QCheckBox>(&dialog, "cbType1");
  EXPECT_TRUE(all->isChecked());
  EXPECT_TRUE(outstanding->isChecked());
  EXPECT_FALSE(outstanding->isEnabled());
  all->setChecked(false);
  EXPECT_TRUE(outstanding->isEnabled());
  for (const char* name : {"cbType1", "cbType2", "cbType3"}) Control<QCheckBox>(&dialog, name)->setChecked(false);
  EXPECT_EQ(Refusal(dialog), "please choose at least one type of cheque !");
  outstanding->setChecked(true);
  Control<QRadioButton>(&dialog, "rbSort2")->setChecked(true);
  EXPECT_GE(Pages(dialog), 1) << LastMessage();
  EXPECT_EQ(dialog.LastReport()->heading, "Receipt Cheque Report - By Cheque Owner");
  TfPrGiro issued(session_, company_.Prompts(), ChequeKind::Issued, {}, {});
  EXPECT_EQ(issued.objectName(), "TfPrGrTerbit");
  EXPECT_EQ(issued.findChild<QWidget*>(QStringLiteral("mGiro1")), nullptr);
  EXPECT_EQ(Control<QRadioButton>(&issued, "rbSort1")->text(), "Drawee Bank");
}

TEST_F(CashReportDialogsTest, DepositedChequesUseTheChosenRange) {
  TfPrGiroCair dialog(session_, company_.Prompts(), {}, {});
  EXPECT_FALSE(Control<DateEditor>(&dialog, "mTglJth1")->isEnabled());
  Control<QRadioButton>(&dialog, "rbTglJth")->setChecked(true);
  EXPECT_TRUE(Control<DateEditor>(&dialog, "mTglJth1")->isEnabled());
  EXPECT_FALSE(Control<DateEditor>(&dialog, "mTglCair1")->isEnabled());
  Control<DateEditor>(&dialog, "mTglJth2")->SetValue(Date());
  EXPECT_EQ(Refusal(dialog), "please enter cheque due-date !");
  Control<DateEditor>(&dialog, "mTglJth2")->SetValue(Date(2026, 12, 31));
  EXPECT_GE(Pages(dialog), 1) << LastMessage();
  EXPECT_EQ(dialog.LastReport()->heading, "Drawn/Deposit Cheque Report");
}

TEST_F(CashReportDialogsTest, TabFollowsTheFieldsTopToBottom) {
  TfPrCBFlow flow(session_, company_.Prompts(), {}, {});
  flow.show();
  EXPECT_EQ(TabWalk(Control<QComboBox>(&flow, "mBank"), 4),
            (std::vector<std::string>{"mBank", "mBank2", "mHarian", "mTgl1", "mTgl2"}));
  TfPrGiro received(session_, company_.Prompts(), ChequeKind::Received, {}, {});
  received.show();
  EXPECT_EQ(TabWalk(Control<QLineEdit>(&received, "mGiro1"), 5),
            (std::vector<std::string>{"mGiro1", "mGiro2", "mCust1", "mCust2", "mBank1", "mBank2"}));
}

}  // namespace
}  // namespace tolvek::test
