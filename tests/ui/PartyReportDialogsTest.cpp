// The receivable and payable report dialogs over a company made from the shipped chart: their
// commands, the preset dates, the fields a user fills with the keyboard, the messages that keep
// a dialog open and the previews of what they build.
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>

#include "LedgerScreensFixture.h"
#include "TabOrder.h"
#include "ui/forms/DateEditor.h"
#include "ui/partyreports/PartyReportDialogs.h"
#include "ui/program/MainWindow.h"
#include "ui/report/ReportPreview.h"

namespace tolvek::test {
namespace {

// Tests the receivable and payable report dialogs using the window_, session_ and company_ of
// LedgerScreensFixture. The constructor registers the report screens and seeds two customers, one
// vendor, one area and open documents on each side, so that the previews have rows to show. Preset
// builds an all-ranges preset from the session's current period, and LastMessage reads the newest
// prompt of any kind. PreviewPages clicks Preview while a handler waits for the next dialog,
// counts its pages, optionally collects the first page's texts, and closes it.
class PartyReportDialogsTest : public LedgerScreensFixture {
 protected:
  PartyReportDialogsTest() {
    // Registration comes first, so the commands that EveryReportCommandHasItsDialog checks exist
    // on the window.
    RegisterPartyReportScreens(*window_, session_, company_.Prompts());
    Connection& db = session_.Ledger().Db();
    // Both customers share area A1 and salesman S1, so only the customer id or name ranges can
    // separate them.
    db.Execute("insert into customer(id,name,currency,areacode,salesid) values "
               "('C1','Bintang Jaya','IDR','A1','S1'),('C2','Atlas Trading','IDR','A1','S1')");
    db.Execute("insert into vendor(id,name,currency,acccode) values ('V1','Sumber Makmur','IDR','21100')");
    db.Execute("insert into area(areacode,areaname) values ('A1','North')");
    // INV1 (1000, due 2026-06-01) and INV2 (400, due 2026-09-01) differ in due date, so a due-date
    // choice can tell them apart.
    db.Execute(
        "insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,duedate,terms,currency,jlhtotal,lastpaid,salesid,"
        "iscash) values ('INV1',1,'1','C1','2026/05/02','2026/06/01',30,'IDR',1000,0,'S1',0),"
        "('INV2',2,'1','C2','2026/05/03','2026/09/01',30,'IDR',400,0,'S1',0)");
    // B1 is the only payable document, so the payable summary total must equal its 600.
    db.Execute(
        "insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,duedate,currency,jlhtotal,lastpaid,iscash) "
        "values ('B1',3,'1','V1','2026/05/02','2026/06/01','IDR',600,0,0)");
  }

  ReportPreset Preset() {
    const AppState& s = session_.Main().State();
    // Both dates come from the session's period, which the dialogs then show as their defaults.
    return {ReportDates::AllRanges, s.period_start, s.period_end};
  }
  std::string LastMessage() {
    const auto& log = company_.Prompts().Log();
    // Returns an empty string when nothing has been logged.
    return log.empty() ? std::string() : log.back().text;
  }
  int PreviewPages(QDialog& dialog, std::vector<std::string>* shown_texts = nullptr) {
    // Stays -1 when the next dialog is not a report preview, so callers' EXPECT_GE(..., 1) fails
    // in that case too.
    int pages = -1;
    // The handler is armed before the click because the preview runs modally inside it; closing
    // the dialog ends that run and lets the click return.
    OnNextDialog([&pages, shown_texts](QDialog* shown) {
      if (auto* preview = qobject_cast<TfReportPreview*>(shown)) {
        pages = preview->PageCount();
        // Only page 0 is read, and only when texts were asked for and a page exists.
        if (shown_texts != nullptr && pages > 0) {
          for (const LayoutBand& band : preview->Pages().Page(0).bands)
            for (const LayoutText& text : band.texts) shown_texts->push_back(text.text);
        }
      }
      shown->close();
    });
    Control<QPushButton>(&dialog, "btnPreview")->click();
    return pages;
  }
};

TEST_F(PartyReportDialogsTest, EveryReportCommandHasItsDialog) {
  for (const char* command : {"AgingReport2", "AgingReport1", "AReceivableInvoice1", "AReceivableInvoice2",
                              "AReceivableInvoice3", "APayableInvoice1", "CustomerBalance1", "SupplierBalance1",
                              "CustomerList1", "VendorList1"})
    EXPECT_TRUE(window_->IsAvailable(command)) << command;
}

TEST_F(PartyReportDialogsTest, AgeingTakesTheKeyboardInVisualOrderAndPreviews) {
  TfPrPartyAge dialog(session_, company_.Prompts(), DocSide::Receivable, Preset());
  EXPECT_EQ(dialog.objectName(), "TfPrARAge");
  EXPECT_EQ(dialog.windowTitle(), "Receivable Aging");
  dialog.show();
  // Eleven Tab steps from the first customer field give twelve names, the start included, in
  // on-screen order.
  EXPECT_EQ(TabWalk(Control<QLineEdit>(&dialog, "mFromCust"), 11),
            (std::vector<std::string>{"mFromCust", "btnFromCust", "mToCust", "btnToCust", "dtFromDue", "dtToDue",
                                      "dtFromInv", "dtToInv", "mFromSales", "mToSales", "rbWillDue", "btnPreview"}));
  EXPECT_EQ(Control<DateEditor>(&dialog, "dtFromDue")->Value(), session_.Main().State().period_start);
  // Narrowing both ends of the customer range to C1 leaves only INV1 in the report.
  TypeText(Control<QLineEdit>(&dialog, "mFromCust"), "C1");
  TypeText(Control<QLineEdit>(&dialog, "mToCust"), "C1");
  Control<QRadioButton>(&dialog, "rbDued")->click();
  // Every open document can be many: the preview reads its rows as the pages need them.
  std::vector<std::string> texts;
  EXPECT_GE(PreviewPages(dialog, &texts), 1) << LastMessage();
  EXPECT_EQ(dialog.LastPagedRows(), 1u);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "INV1"), texts.end());

  // Emptying a due date keeps the dialog open with the message.
  Control<DateEditor>(&dialog, "dtToDue")->SetValue(Date());
  Control<QPushButton>(&dialog, "btnPreview")->click();
  EXPECT_EQ(LastMessage(), "please enter invoice duedate !");
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PartyReportDialogsTest, ReceivableListByAreaChoosesStatusAndArea) {
  TfPrPartyInv dialog(session_, company_.Prompts(), DocSide::Receivable, ListGrouping::Area, Preset());
  EXPECT_EQ(dialog.objectName(), "TfPrARInvArea");
  EXPECT_EQ(dialog.windowTitle(), "Receivable - Area");
  // Defaults are outstanding documents, rbBoth in its own group, and an as-of date at the period
  // end.
  EXPECT_TRUE(Control<QRadioButton>(&dialog, "rbOutstanding")->isChecked());
  EXPECT_TRUE(Control<QRadioButton>(&dialog, "rbBoth")->isChecked());
  EXPECT_EQ(Control<DateEditor>(&dialog, "dtAsOf")->Value(), session_.Main().State().period_end);
  EXPECT_EQ(dialog.actions().size(), 1);  // "Display Template"
  // rbAll takes every document, not just outstanding ones; with area A1 both invoices form the two
  // rows.
  Control<QRadioButton>(&dialog, "rbAll")->click();
  TypeText(Control<QLineEdit>(&dialog, "mFromArea"), "A1");
  EXPECT_GE(PreviewPages(dialog), 1) << LastMessage();
  ASSERT_TRUE(dialog.LastReport().has_value());
  EXPECT_EQ(dialog.LastReport()->heading, "Receivable Report");
  EXPECT_EQ(dialog.LastReport()->rows.size(), 2u);
  Control<DateEditor>(&dialog, "dtAsOf")->SetValue(Date());
  Control<QPushButton>(&dialog, "btnPreview")->click();
  EXPECT_EQ(LastMessage(), "please enter period date !");
}

TEST_F(PartyReportDialogsTest, PayableBalanceAndVendorListPreview) {
  TfPrPartyBalance balance(session_, company_.Prompts(), DocSide::Payable);
  EXPECT_EQ(balance.objectName(), "TfPrAPVendor");
  // With the summary box ticked, row 0's totbal equals the single seeded bill of 600.
  Control<QCheckBox>(&balance, "chkSummary")->setChecked(true);
  EXPECT_GE(PreviewPages(balance), 1) << LastMessage();
  ASSERT_TRUE(balance.LastReport().has_value());
  EXPECT_EQ(balance.LastReport()->heading, "Payable Balance Report - Summary");
  EXPECT_EQ(balance.LastReport()->At(0, "totbal").Number(), D("600"));

  TfPrPartyList list(session_, company_.Prompts(), DocSide::Receivable);
  EXPECT_EQ(list.objectName(), "TfPrCustList");
  // A name range starting at "B" keeps Bintang Jaya (C1) and drops Atlas Trading, which sorts
  // before it.
  TypeText(Control<QLineEdit>(&list, "mFromName"), "B");
  EXPECT_GE(PreviewPages(list), 1) << LastMessage();
  ASSERT_TRUE(list.LastReport().has_value());
  ASSERT_EQ(list.LastReport()->rows.size(), 1u);
  EXPECT_EQ(list.LastReport()->At(0, "id").Text(), "C1");
}

}  // namespace
}  // namespace tolvek::test
