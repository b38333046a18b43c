#pragma once
// A paged row source: the rows of a long report read a part at a time (an account, a chunk of
// journals) instead of held all at once, with marks to come back to any row later. The
// streamed layout, the lazy preview and the file writers read reports this way; a `Report`
// with all its rows stays the form of every short report.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Decimal.h"
#include "core/report/CellValue.h"
#include "core/report/Report.h"

namespace tolvek {

using CellRow = std::vector<CellValue>;

// Where a source stands: the next row to read. `row` counts the rows before it; the other
// fields belong to the source (which part, how far into it, a figure carried across rows).
struct SourceMark {
  uint64_t row = 0;
  uint64_t part = 0;
  uint64_t offset = 0;
  Decimal carried;
  CellRow key;
};

class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next row in the report's column order; false at the end.
  virtual bool Next(CellRow& row) = 0;
  // The position of the next row.
  virtual SourceMark Mark() const = 0;
  // Goes back (or forward) to a mark this source gave.
  virtual void Seek(const SourceMark& mark) = 0;
  // Every row from where the source stands will be read in order (a page count, a file,
  // printing): the source may read ahead in bulk until the next Seek.
  virtual void ReadToEnd() {}
};

// A report whose rows come from a source: `definition` holds everything but the rows
// (titles, columns, groups, summary; cell styles are not used).
struct PagedReport {
  Report definition;
  std::unique_ptr<RowSource> source;
};

// The rows of a table as a source (short reports, tests).
class TableRowSource : public RowSource {
 public:
  explicit TableRowSource(std::vector<CellRow> rows) : rows_(std::move(rows)) {}
  bool Next(CellRow& row) override {
    if (at_ >= rows_.size()) return false;
    row = rows_[at_++];
    return true;
  }
  SourceMark Mark() const override {
    SourceMark mark;
    mark.row = at_;
    return mark;
  }
  void Seek(const SourceMark& mark) override { at_ = static_cast<size_t>(mark.row); }

 private:
  std::vector<CellRow> rows_;
  size_t at_ = 0;
};

// Every row of the source from its start, in a whole report (the definition with its rows).
Report ReadAllRows(PagedReport& paged);

}  // namespace tolvek
