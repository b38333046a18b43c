#pragma once
// Laid-out pages handed out by number. A short report is laid out whole (LayoutPagesView);
// a long one (PagedLayout) is read once to count its pages and remember where each begins,
// and a page is built from its rows only when it is asked for, the last few kept. Printing
// and PDF take every page once, in order, from one more pass over the rows.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/report/PageComposer.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportStream.h"
#include "core/report/RowSource.h"

namespace tolvek {

class ReportPages {
 public:
  using Visit = std::function<void(const LayoutPage& page, size_t index)>;
  virtual ~ReportPages() = default;
  virtual const PageSetup& Setup() const = 0;
  virtual const std::string& Title() const = 0;
  virtual size_t PageCount() const = 0;
  // Page `index` (below PageCount); the reference holds until the next call.
  virtual const LayoutPage& Page(size_t index) = 0;
  // Every page in order.
  virtual void ForEachPage(const Visit& visit) = 0;
};

// The pages of a layout laid out whole (short reports); the layout must outlive the view.
class LayoutPagesView : public ReportPages {
 public:
  explicit LayoutPagesView(const ReportLayout& layout) : layout_(layout) {}
  const PageSetup& Setup() const override { return layout_.page; }
  const std::string& Title() const override { return layout_.title; }
  size_t PageCount() const override { return layout_.pages.size(); }
  const LayoutPage& Page(size_t index) override { return layout_.pages.at(index); }
  void ForEachPage(const Visit& visit) override {
    for (size_t i = 0; i < layout_.pages.size(); ++i) visit(layout_.pages[i], i);
  }

 private:
  const ReportLayout& layout_;
};

// Every page of a paged report in order from one pass over its rows (from the source's start).
void ComposeAllPages(PagedReport& report, const LayoutMetrics& metrics, const ReportPages::Visit& visit);

// The pages of one pass over the rows, for writers that take each page once, in order
// (PDF files, tolvek-cli): the count is not known before the pass and Page() is refused.
class StreamedReportPages : public ReportPages {
 public:
  explicit StreamedReportPages(PagedReport report)
      : report_(std::move(report)), setup_(PageSetup::A4(report_.definition.orientation)) {}
  const PageSetup& Setup() const override { return setup_; }
  const std::string& Title() const override { return report_.definition.title; }
  size_t PageCount() const override { return 0; }
  const LayoutPage& Page(size_t index) override;
  void ForEachPage(const Visit& visit) override { ComposeAllPages(report_, LayoutMetrics{}, visit); }

 private:
  PagedReport report_;
  PageSetup setup_;
};

class PagedLayout : public ReportPages {
 public:
  static constexpr size_t kCachedPages = 8;
  // Reads the source once (no cell is formatted). Throws what the source or the definition
  // throws.
  explicit PagedLayout(PagedReport report, size_t cached_pages = kCachedPages, const LayoutMetrics& metrics = {});

  const PageSetup& Setup() const override { return setup_; }
  const std::string& Title() const override { return report_.definition.title; }
  size_t PageCount() const override { return starts_.size(); }
  const LayoutPage& Page(size_t index) override;
  void ForEachPage(const Visit& visit) override;

  const Report& Definition() const { return report_.definition; }
  uint64_t RowCount() const { return rows_; }
  size_t CachedPages() const { return cache_.size(); }

 private:
  // Where a page begins: the source after the row whose bands open it, the flow after that
  // row, the composer's state, and the bands of that row from the first one on the page.
  struct Start {
    SourceMark mark;
    FlowStream flow;
    PageComposer::State state;
    std::vector<FlowBand> bands;
    bool finished = false;  // the bands are the closing ones: no row follows
  };
  // Feeds rows until `done` says so or the source ends (then the closing bands and End).
  void Pump(FlowStream& flow, PageComposer& composer, const std::function<bool()>& done);
  LayoutPage Build(size_t index);

  PagedReport report_;
  LayoutMetrics metrics_;
  PageSetup setup_;
  size_t cache_size_;
  std::vector<Start> starts_;
  std::list<std::pair<size_t, LayoutPage>> cache_;  // most recent first
  uint64_t rows_ = 0;
  bool closing_ = false;  // the closing bands are being placed
};

}  // namespace tolvek
