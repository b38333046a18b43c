// The dialogs of the financial statements and ledger reports over a company made from the
// shipped chart: their commands, the period and forms lists, a preview of each statement and
// the general ledger's refused date.
#include <QComboBox>
#include <QRadioButton>

#include "LedgerScreensFixture.h"
#include "core/ledger/JournalPosting.h"
#include "ui/report/ReportPreview.h"
#include "ui/statements/StatementDialogs.h"

namespace tolvek::test {
namespace {

// Each test gets the ledger screens fixture with the statement screens registered on its window
// and one journal already posted.
class StatementDialogsTest : public LedgerScreensFixture {
 protected:
  // Registers the statement screens before posting so the commands exist for every test, then
  // posts one journal dated 10 May 2026 with 1000 debited to 11120 and 1000 credited to 41000, so
  // the statements and the ledger have lines to show.
  StatementDialogsTest() {
    RegisterStatementScreens(*window_, session_, company_.Prompts());
    JournalPosting& posting = session_.Ledger().Posting();
    const int64_t j = posting.CreateJournal("J-001", source::kGeneral, "sales", Date(2026, 5, 10));
    posting.AddJournalLine(j, "11120", "cash", D("1000"), Decimal(), "", Decimal(), Decimal());
    posting.AddJournalLine(j, "41000", "sales", Decimal(), D("1000"), "", Decimal(), Decimal());
    posting.PostJournal(j);
  }

  // Joins every logged prompt as "kind: text", one per line, so a failed preview assertion shows
  // what the dialog reported.
  std::string Messages() {
    std::string all;
    for (const auto& shown : company_.Prompts().Log()) all += shown.kind + ": " + shown.text + "\n";
    return all;
  }
  // Clicks "Preview" and answers the number of pages the preview window shows.
  int PreviewPages(QDialog& dialog) {
    // Stays -1 when the next dialog shown is not a TfReportPreview, so the caller's check for at
    // least one page fails instead of passing.
    int pages = -1;
    // Set up before the click so it sees the window that the click shows; it closes whatever
    // dialog appears, preview or not.
    OnNextDialog([&pages](QDialog* shown) {
      if (auto* preview = qobject_cast<TfReportPreview*>(shown)) pages = preview->PageCount();
      shown->close();
    });
    Control<QPushButton>(&dialog, "btnPreview")->click();
    return pages;
  }
};

// Each of the six command names must be available on the window once the constructor has
// registered the screens; the streamed name tells which one is missing.
TEST_F(StatementDialogsTest, EveryReportCommandHasItsDialog) {
  for (const char* command :
       {"LabaRugi1", "BentukStaffel1", "BentukScontro1", "BukuBesar1", "NeracaLajur1", "JurnalTransaksi1"})
    EXPECT_TRUE(window_->IsAvailable(command)) << command;
}

TEST_F(StatementDialogsTest, ProfitAndLossOffersTheFormsOfThePeriodAndPreviews) {
  TfPrLR dialog(session_, company_.Prompts());
  EXPECT_EQ(dialog.windowTitle(), "Profit And Loss");
  auto* period = Control<QComboBox>(&dialog, "cbPeriod");
  auto* forms = Control<QComboBox>(&dialog, "cbForms");
  // The forms list depends on the chosen period: 2 forms with the first of the 13 periods
  // selected, and 4 once index 1 is chosen.
  ASSERT_EQ(period->count(), 13);
  EXPECT_EQ(forms->count(), 2);
  EXPECT_EQ(forms->itemText(1), "Current Year - Last Year");
  period->setCurrentIndex(1);
  ASSERT_EQ(forms->count(), 4);
  EXPECT_EQ(forms->itemText(2), "Current Month - Year To Date");
  forms->setCurrentIndex(2);
  // Messages() is streamed so that a preview producing no pages shows the prompts that explain it.
  EXPECT_GE(PreviewPages(dialog), 1) << Messages();
  ASSERT_TRUE(dialog.LastReport().has_value());
  const Report& report = *dialog.LastReport();
  // The caption is read from the report the dialog kept from its last preview, looked up by the
  // column name.
  EXPECT_EQ(report.columns[report.ColumnIndex("glvalue2")].caption, "Year To Date");
}

TEST_F(StatementDialogsTest, BalanceSheetFormsAreOnlyForAMonthAndScontroPairsTheSides) {
  TfPrNeraca dialog(session_, company_.Prompts(), false);
  // Scontro is the side-by-side layout checked when the dialog opens; the report it gives is
  // landscape and has a "uraian_2" column for the second side.
  EXPECT_TRUE(Control<QRadioButton>(&dialog, "rbScontro")->isChecked());
  auto* forms = Control<QComboBox>(&dialog, "cbForms");
  // The forms list is disabled for the first period and enabled once period index 1 is chosen.
  EXPECT_FALSE(forms->isEnabled());
  Control<QComboBox>(&dialog, "cbPeriod")->setCurrentIndex(1);
  EXPECT_TRUE(forms->isEnabled());
  EXPECT_GE(PreviewPages(dialog), 1);
  ASSERT_TRUE(dialog.LastReport().has_value());
  EXPECT_EQ(dialog.LastReport()->orientation, PageOrientation::Landscape);
  EXPECT_NE(dialog.LastReport()->ColumnIndex("uraian_2"), CellTable::npos);
  // Passes on an empty log or when the last prompt is not an error; earlier prompts are not
  // checked.
  EXPECT_TRUE(company_.Prompts().Log().empty() || company_.Prompts().Log().back().kind != "error");
}

TEST_F(StatementDialogsTest, GeneralLedgerRefusesAnEmptyDateAndPreviewsTheLines) {
  TfPrBKBSR dialog(session_, company_.Prompts(), Date(2026, 5, 1), Date(2026, 5, 31));
  auto* from = Control<DateEditor>(&dialog, "dtFrom");
  EXPECT_EQ(from->Value(), Date(2026, 5, 1));
  // An empty Date() must make the preview click fail with an error and show no preview; the date
  // is then restored before the real preview.
  from->SetValue(Date());
  Control<QPushButton>(&dialog, "btnPreview")->click();
  EXPECT_EQ(LastMessage("error"), "please enter journal date !");
  from->SetValue(Date(2026, 5, 1));
  EXPECT_GE(PreviewPages(dialog), 1);
  // The ledger is previewed page by page, without a whole report held.
  EXPECT_FALSE(dialog.LastReport().has_value());
  // Two accounts, each with an opening row and the one posted line, give 4 rows.
  EXPECT_EQ(dialog.LastPagedRows(), 4u);  // cash and sales: opening and one line each
}

}  // namespace
}  // namespace tolvek::test
