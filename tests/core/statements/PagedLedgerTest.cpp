// The paged sources of the general ledger and the journal report: the rows of the whole-table
// reports, the same pages, and marks that come back to any row with its running balance.
#include <gtest/gtest.h>

#include <sstream>

#include "core/base/Errors.h"
#include "core/formats/NumberFormats.h"
#include "core/report/PagedLayout.h"
#include "core/report/ReportText.h"
#include "core/statements/GeneralLedger.h"
#include "core/statements/JournalReport.h"
#include "StatementFixture.h"

namespace tolvek {
namespace {

class PagedLedgerTest : public StatementFixture {
 protected:
  PagedLedgerTest() : StatementFixture("stmtpaged") {}

  // January and February, then a March long enough to fill pages: cash against sales and
  // salaries on every day, two journals on some days (debits print before credits).
  void LongLedger() {
    TwoMonths();
    for (int day = 1; day <= 31; ++day) {
      const std::string n = std::to_string(day);
      Post("S" + n, Date(2026, 3, day), {{"1101", n + "0", "0"}, {"4101", "0", n + "0"}});
      if (day % 3 == 0) Post("P" + n, Date(2026, 3, day), {{"6101", n, "0"}, {"1101", "0", n}});
    }
  }

  GeneralLedgerDialog Ledger(const LedgerRange& range, bool per_page = false) {
    GeneralLedgerDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.range = range;
    dialog.one_account_per_page = per_page;
    return dialog;
  }
  JournalReportDialog Journal(const Date& from, const Date& to, JournalBook book = JournalBook::All) {
    JournalReportDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.from = from;
    dialog.to = to;
    dialog.book = book;
    return dialog;
  }

  // Reads the source to its end noting the mark before every row, then comes back to every
  // seventh mark (and the last) and checks that the rows read from there are the same.
  static void CheckMarks(PagedReport paged) {
    std::vector<SourceMark> marks;
    std::vector<CellRow> rows;
    paged.source->Seek(SourceMark{});
    CellRow row;
    for (;;) {
      marks.push_back(paged.source->Mark());
      if (!paged.source->Next(row)) break;
      rows.push_back(row);
    }
    for (size_t i = rows.size(); i-- > 0;) {
      if (i % 7 != 0 && i + 1 != rows.size()) continue;
      SCOPED_TRACE("row " + std::to_string(i));
      paged.source->Seek(marks[i]);
      for (size_t j = i; j < std::min(rows.size(), i + 3); ++j) {
        ASSERT_TRUE(paged.source->Next(row));
        EXPECT_EQ(row, rows[j]);
      }
    }
    paged.source->Seek(marks.back());
    EXPECT_FALSE(paged.source->Next(row));
  }

  static void CheckPages(const Report& whole, PagedReport paged) {
    const ReportLayout layout = LayoutReport(whole);
    PagedLayout pages(std::move(paged), 2);
    ASSERT_EQ(pages.PageCount(), layout.pages.size());
    for (size_t i = layout.pages.size(); i-- > 0;) {
      const LayoutPage& page = pages.Page(i);
      ASSERT_EQ(page.bands.size(), layout.pages[i].bands.size()) << "page " << i + 1;
      for (size_t b = 0; b < page.bands.size(); ++b) {
        // The footer's "printed at" line is stamped when each report is built.
        if (page.bands[b].kind == BandKind::PageFooter) {
          EXPECT_EQ(page.bands[b].texts.back().text, layout.pages[i].bands[b].texts.back().text);
          continue;
        }
        ASSERT_EQ(page.bands[b].texts.size(), layout.pages[i].bands[b].texts.size());
        for (size_t t = 0; t < page.bands[b].texts.size(); ++t)
          EXPECT_EQ(page.bands[b].texts[t].text, layout.pages[i].bands[b].texts[t].text);
      }
    }
  }
};

TEST_F(PagedLedgerTest, GeneralLedgerSourceGivesTheRowsPagesAndFilesOfTheWholeReport) {
  LongLedger();
  struct Case {
    const char* name;
    LedgerRange range;
    bool per_page;
  };
  const Case cases[] = {
      {"across the period start, accounts without lines", {"", "", Date(2026, 2, 1), Date(2026, 3, 31)}, false},
      {"one account per page", {"", "", Date(2026, 2, 1), Date(2026, 3, 31)}, true},
      {"one account", {"1101", "1101", Date(2026, 3, 1), Date(2026, 3, 31)}, false},
      {"a range without lines: openings only", {"", "", Date(2026, 6, 1), Date(2026, 6, 30)}, false},
      {"an account range without accounts", {"9000", "9999", Date(2026, 1, 1), Date(2026, 3, 31)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneralLedgerDialog dialog = Ledger(c.range, c.per_page);
    const Report whole = dialog.BuildReport();
    PagedReport paged = dialog.BuildPagedReport();
    EXPECT_TRUE(paged.definition.rows.empty());
    EXPECT_EQ(ReadAllRows(paged).rows, whole.rows);
    std::ostringstream csv;
    WriteCsv(paged, csv);
    EXPECT_EQ(csv.str(), ReportToCsv(whole));
    CheckPages(whole, dialog.BuildPagedReport());
    CheckMarks(dialog.BuildPagedReport());
  }
}

// The lines are read unordered and sorted here: on one day debits before credits, then the
// journal number as the server's collation orders it ("a1" before "B2"), whether the whole
// book is read in one pass (page count, files) or one account after a Seek (a page shown).
TEST_F(PagedLedgerTest, LinesOfOneDayKeepThePrintOrderWhicheverWayTheyAreRead) {
  Post("C0", Date(2026, 3, 5), {{"6101", "5", "0"}, {"1101", "0", "5"}});
  Post("B2", Date(2026, 3, 5), {{"1101", "10", "0"}, {"4101", "0", "10"}});
  Post("a1", Date(2026, 3, 5), {{"1101", "10", "0"}, {"4101", "0", "10"}});
  Post("z9", Date(2026, 3, 4), {{"1101", "1", "0"}, {"4101", "0", "1"}});
  GeneralLedgerDialog dialog = Ledger({"1101", "1101", Date(2026, 3, 1), Date(2026, 3, 31)});
  const std::vector<std::string> expected = {"", "z9", "a1", "B2", "C0"};
  auto journals = [](const std::vector<CellRow>& rows) {
    std::vector<std::string> out;
    for (const CellRow& row : rows) out.push_back(row[3].Text());
    return out;
  };
  const Report whole = dialog.BuildReport();
  EXPECT_EQ(journals(whole.rows), expected);
  PagedReport paged = dialog.BuildPagedReport();
  EXPECT_EQ(ReadAllRows(paged).rows, whole.rows);  // one pass over every line
  paged.source->Seek(SourceMark{});                 // one account's query
  std::vector<CellRow> rows;
  for (CellRow row; paged.source->Next(row);) rows.push_back(row);
  EXPECT_EQ(rows, whole.rows);
  EXPECT_EQ(rows.back()[7].Number() - rows.front()[7].Number(), D("16"));  // 1 + 10 + 10 - 5
}

TEST_F(PagedLedgerTest, GeneralLedgerSourceRefusesWhatTheReportRefuses) {
  EXPECT_THROW(Ledger({"", "", Date(), Date(2026, 1, 31)}).BuildPagedReport(), UserError);
  EXPECT_THROW(Ledger({"2000", "1000", Date(2026, 1, 1), Date(2026, 1, 31)}).BuildPagedReport(), UserError);
  EXPECT_THROW(Ledger({"", "", Date(2026, 2, 1), Date(2026, 1, 1)}).BuildPagedReport(), UserError);
}

TEST_F(PagedLedgerTest, JournalSourceGivesTheRowsOfTheWholeReportWeekByWeek) {
  LongLedger();
  Post("CR1", Date(2026, 3, 5), {{"1101", "10", "0"}, {"4101", "0", "10"}}, source::kCashReceipts);
  Post("EMPTY", Date(2026, 5, 5), {});  // a journal without lines still prints its heading
  struct Case {
    const char* name;
    Date from, to;
    JournalBook book;
  };
  const Case cases[] = {
      {"every journal, weeks without any", Date(2026, 1, 1), Date(2026, 12, 31), JournalBook::All},
      {"one book", Date(2026, 1, 1), Date(2026, 12, 31), JournalBook::Cash},
      {"one day", Date(2026, 3, 6), Date(2026, 3, 6), JournalBook::All},
      {"nothing in range", Date(2026, 8, 1), Date(2026, 8, 31), JournalBook::All},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalReportDialog dialog = Journal(c.from, c.to, c.book);
    const Report whole = dialog.BuildReport();
    PagedReport paged = dialog.BuildPagedReport();
    EXPECT_EQ(ReadAllRows(paged).rows, whole.rows);
    std::ostringstream csv;
    WriteCsv(paged, csv);
    EXPECT_EQ(csv.str(), ReportToCsv(whole));
    CheckPages(whole, dialog.BuildPagedReport());
    CheckMarks(dialog.BuildPagedReport());
  }
  EXPECT_THROW(Journal(Date(), Date(2026, 1, 31)).BuildPagedReport(), UserError);
}

}  // namespace
}  // namespace tolvek
