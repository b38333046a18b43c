#pragma once
// The reading order of a report fed one row at a time: the same bands BuildReportFlow gives
// for the whole table (headings, details, footers with totals, grand totals), made as the
// rows arrive so that no more than the current row is held. A copy of the stream is a
// checkpoint: the lazy preview restarts a page from one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/report/ReportFlow.h"
#include "core/report/RowSource.h"

namespace tolvek {

class FlowStream {
 public:
  // Validates the definition (std::invalid_argument), which must outlive the stream.
  explicit FlowStream(const Report& definition);

  // Appends to `out` the bands the row brings: footers of the groups it closes, headings of
  // those it opens and its detail band (its `row` is the row's ordinal; the cells are
  // Current()). A header's row_count stays 0: the stream does not know it yet.
  void Add(CellRow row, std::vector<FlowBand>& out);
  // Appends the footers of the open groups and the summary. Call once, after the last row.
  void Finish(std::vector<FlowBand>& out);

  const CellRow& Current() const { return current_; }
  uint64_t Rows() const { return rows_; }
  // Rows in the innermost open group at `level` so far.
  uint64_t GroupRows(size_t level) const { return rows_ - open_[level].first_row; }

 private:
  struct Shape;
  struct OpenGroup {
    uint64_t first_row = 0;
    std::vector<Decimal> sums;
    std::string footer;
  };
  size_t FirstBreak(const CellRow& row) const;
  void Close(size_t to, std::vector<FlowBand>& out);
  void Open(size_t from, std::vector<FlowBand>& out);

  const Report* report_;
  std::shared_ptr<const Shape> shape_;
  std::vector<OpenGroup> open_;
  std::vector<Decimal> summary_sums_;
  CellRow current_;
  uint64_t rows_ = 0;
};

// Reads rows from where the source stands through `flow`, handing `visit` the bands of each row
// and, after the last row, the closing bands (`closing` true). Stops early when `visit`
// answers false.
using BandVisit = std::function<bool(const std::vector<FlowBand>& bands, bool closing)>;
void StreamBands(RowSource& source, FlowStream& flow, const BandVisit& visit);

// A header or footer text with "{column}" placeholders filled from the cells of one row.
std::string FillPlaceholders(const Report& report, const std::string& text, const CellRow& cells);

}  // namespace tolvek
