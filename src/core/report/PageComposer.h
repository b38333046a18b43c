#pragma once
// Places the bands of a report's reading order on A4 pages as they come, a batch at a time
// (the whole flow of a table, or the bands one streamed row brings). LayoutReport and the
// paged layout share it, so a page looks the same whichever way it was built.
#include <cstddef>
#include <functional>
#include <vector>

#include "core/report/ReportFlow.h"
#include "core/report/ReportLayout.h"
#include "core/report/RowSource.h"

namespace tolvek {

class PageComposer {
 public:
  // What a page break depends on besides the bands: the levels whose first group was seen
  // (for "new page per group") and the number of the page being filled (0-based).
  struct State {
    std::vector<bool> level_seen;
    size_t page = 0;
  };
  // The row of a detail band.
  using CellsOf = std::function<const CellRow&(const FlowBand&)>;

  // `texts`: build the bands of every page; without, only count where pages break (no cell is
  // formatted).
  PageComposer(const Report& report, const LayoutMetrics& metrics, bool texts);

  const PageSetup& Setup() const { return page_; }
  // Starts filling page `state.page` from its top.
  void Begin(State state);
  // Places bands[first..] (a batch: a heading keeps the bands after it in the batch on its page).
  void Place(const std::vector<FlowBand>& bands, size_t first, const CellsOf& cells_of);
  // Finishes the page being filled.
  void End();

  // A finished page with its footer (texts only) and its 0-based number.
  std::function<void(LayoutPage&& page, size_t number)> on_page;
  // A new page is about to start at bands[index] of the batch being placed; `state` is the
  // composer's state for that page.
  std::function<void(const std::vector<FlowBand>& bands, size_t index, const State& state)> on_break;

 private:
  double Limit() const;
  double Height(FlowKind kind) const;
  double KeepHeight(const std::vector<FlowBand>& bands, size_t i) const;
  void StartPage();
  void FinishPage();
  void Put(LayoutBand band);
  LayoutBand PageHeaderBand() const;
  LayoutBand ColumnHeaderBand() const;
  LayoutBand FooterBand() const;
  LayoutBand MakeBand(const FlowBand& flow, const CellsOf& cells_of) const;
  void AddDetailCell(LayoutBand& band, const ColumnSpan& span, const FlowBand& flow, const CellRow& cells) const;
  void AddTotals(LayoutBand& band, const FlowBand& flow, double thickness) const;
  LayoutText CellText(const ColumnSpan& span, double y, double height, std::string text, double font,
                      bool bold) const;

  const Report& report_;
  const LayoutMetrics m_;
  const bool texts_;
  PageSetup page_;
  std::vector<ColumnSpan> spans_;
  double header_height_ = 0;  // page and column headers: where the body starts below the margin
  State state_;
  LayoutPage current_;
  double y_ = 0;
  double body_top_ = 0;
  bool open_ = false;
};

}  // namespace tolvek
