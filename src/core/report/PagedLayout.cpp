/*
 * Serves a paged report's pages by number without keeping them all: the constructor runs one
 * counting pass with a text-less PageComposer, whose on_break records a Start at every page break.
 * Build replays from one Start with a texts composer until a page finishes, Page keeps recently
 * built pages most-recent-first, and ComposeAllPages composes every page in one pass.
 */
#include "core/report/PagedLayout.h"

#include <stdexcept>

namespace tolvek {

PagedLayout::PagedLayout(PagedReport report, size_t cached_pages, const LayoutMetrics& metrics)
    : report_(std::move(report)),
      metrics_(metrics),
      setup_(PageSetup::A4(report_.definition.orientation)),
      cache_size_(cached_pages == 0 ? 1 : cached_pages) {
  FlowStream flow(report_.definition);
  report_.source->Seek(SourceMark{});
  report_.source->ReadToEnd();
  // Page 0 starts at the source's beginning with a fresh flow and state and no carried bands.
  starts_.push_back(Start{SourceMark{}, flow, {}, {}, false});
  PageComposer composer(report_.definition, metrics_, false);
  composer.on_break = [&](const std::vector<FlowBand>& bands, size_t index, const PageComposer::State& state) {
    // closing_ is true only while the closing bands are placed, so a break among them marks the
    // Start finished and its page is built without reading more rows.
    starts_.push_back(Start{report_.source->Mark(), flow, state,
                            std::vector<FlowBand>(bands.begin() + static_cast<std::ptrdiff_t>(index), bands.end()),
                            closing_});
  };
  composer.Begin({});
  Pump(flow, composer, [] { return false; });
  rows_ = flow.Rows();
}

void PagedLayout::Pump(FlowStream& flow, PageComposer& composer, const std::function<bool()>& done) {
  const PageComposer::CellsOf cells = [&flow](const FlowBand&) -> const CellRow& { return flow.Current(); };
  // Build sets done when the carried bands alone finish its page; checking first keeps Pump from
  // reading another row then.
  if (done()) return;
  StreamBands(*report_.source, flow, [&](const std::vector<FlowBand>& bands, bool closing) {
    closing_ = closing;
    composer.Place(bands, 0, cells);
    closing_ = false;
    if (closing) composer.End();
    return !done();
  });
}

LayoutPage PagedLayout::Build(size_t index) {
  const Start& start = starts_.at(index);
  FlowStream flow = start.flow;
  PageComposer composer(report_.definition, metrics_, true);
  LayoutPage built;
  bool done = false;
  composer.on_page = [&](LayoutPage&& page, size_t number) {
    // Only the page numbered index is kept; any finished page sets done, which stops Pump after
    // the current batch.
    if (number == index) built = std::move(page);
    done = true;
  };
  composer.Begin(start.state);
  report_.source->Seek(start.mark);
  const PageComposer::CellsOf cells = [&flow](const FlowBand&) -> const CellRow& { return flow.Current(); };
  composer.Place(start.bands, 0, cells);
  if (start.finished) {
    composer.End();
  } else {
    Pump(flow, composer, [&done] { return done; });
  }
  return built;
}

const LayoutPage& PagedLayout::Page(size_t index) {
  // The message gives the 1-based number: index 4 reports "no page 5".
  if (index >= starts_.size()) throw std::out_of_range("no page " + std::to_string(index + 1));
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->first != index) continue;
    // A hit moves to the front, so eviction from the back drops the page asked for least recently.
    cache_.splice(cache_.begin(), cache_, it);
    return cache_.front().second;
  }
  LayoutPage page = Build(index);
  cache_.emplace_front(index, std::move(page));
  while (cache_.size() > cache_size_) cache_.pop_back();
  return cache_.front().second;
}

void PagedLayout::ForEachPage(const Visit& visit) { ComposeAllPages(report_, metrics_, visit); }

void ComposeAllPages(PagedReport& report, const LayoutMetrics& metrics, const ReportPages::Visit& visit) {
  FlowStream flow(report.definition);
  PageComposer composer(report.definition, metrics, true);
  composer.on_page = [&visit](LayoutPage&& page, size_t number) { visit(page, number); };
  composer.Begin({});
  report.source->Seek(SourceMark{});
  report.source->ReadToEnd();
  const PageComposer::CellsOf cells = [&flow](const FlowBand&) -> const CellRow& { return flow.Current(); };
  StreamBands(*report.source, flow, [&](const std::vector<FlowBand>& bands, bool closing) {
    composer.Place(bands, 0, cells);
    if (closing) composer.End();
    return true;
  });
}

const LayoutPage& StreamedReportPages::Page(size_t) {
  throw std::logic_error("the pages of one pass are taken in order");
}

}  // namespace tolvek
