#pragma once
// A table of typed cells with column definitions: the data of a list grid, a spreadsheet
// export and the body of a report. A column says what its cells hold and how they are shown
// (a number picture or date pattern, or the company's amount, quantity or discount format).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/Result.h"
#include "core/formats/NumberFormats.h"
#include "core/report/CellValue.h"

namespace tolvek {

enum class CellKind { Text, Number, Date };
// Which company format a number column shows when it has no mask of its own.
enum class NumberKind { Amount, Quantity, Discount, Plain };
enum class CellAlign { Auto, Left, Center, Right };

// The number kind a control's tag stands for: 97 quantity, 96 discount, amount otherwise.
NumberKind NumberKindForTag(int tag);

struct TableColumn {
  std::string name;     // field name (also the grid column's name for customisation)
  std::string caption;  // heading text
  CellKind kind = CellKind::Text;
  NumberKind number = NumberKind::Amount;
  std::string mask;     // number picture (",0.##;(,0.##)") or date pattern ("dd/mm/yyyy")
  double width = 0;     // points in reports, pixels in grids; 0 = automatic
  CellAlign align = CellAlign::Auto;
  bool visible = true;
  std::string band;     // report heading spanning adjacent columns with the same band text
  bool footer_sum = false;  // grids: the column's sum shows in the footer row
  std::string source;   // result column the cells are read from; empty = name

  static TableColumn Text(std::string name, std::string caption, double width = 0);
  // A number column with its own picture; an empty mask shows the amount format.
  static TableColumn Number(std::string name, std::string caption, double width = 0,
                            std::string mask = {});
  static TableColumn Quantity(std::string name, std::string caption, double width = 0);
  static TableColumn Discount(std::string name, std::string caption, double width = 0);
  // A date column; an empty mask shows the company's short date format.
  static TableColumn DateColumn(std::string name, std::string caption, double width = 0,
                                std::string mask = {});

  TableColumn& Hidden() { visible = false; return *this; }
  TableColumn& InBand(std::string text) { band = std::move(text); return *this; }
  TableColumn& Aligned(CellAlign value) { align = value; return *this; }
  TableColumn& Summed() { footer_sum = true; return *this; }
  TableColumn& From(std::string result_column) { source = std::move(result_column); return *this; }

  // Auto aligns numbers right and everything else left.
  CellAlign EffectiveAlign() const;
  const std::string& SourceName() const { return source.empty() ? name : source; }
};

struct CellTable {
  std::vector<TableColumn> columns;
  std::vector<std::vector<CellValue>> rows;

  static constexpr size_t npos = static_cast<size_t>(-1);
  // Index of the named column (ASCII case ignored) or npos.
  size_t ColumnIndex(std::string_view name) const;
  // Index of the named column; throws std::out_of_range when there is none.
  size_t RequireColumn(std::string_view name) const;
  const CellValue& At(size_t row, std::string_view column) const;

  // Appends a row of cells in column order; missing trailing cells are empty. More cells
  // than columns throws std::invalid_argument.
  void AddRow(std::vector<CellValue> cells);
  // Appends the rows of a query result: each column reads the result column of its source
  // name as its kind (text, exact decimal, date); a column the result lacks stays empty, and
  // NULL reads as an empty cell.
  void AppendRows(const Result& result);
  // The sum of the column's number cells (text and empty cells add nothing).
  Decimal Sum(size_t column) const;
  std::vector<size_t> VisibleColumns() const;
};

// The text a cell shows in its column: numbers through the column's mask or the company
// format of its kind (Plain: the plain number), dates through the column's pattern or the
// short date format, text as it stands, empty cells as "".
std::string FormatCell(const TableColumn& column, const CellValue& value,
                       const NumberFormats& formats);

// The picture a number column shows (its mask or the company format of its kind; empty for
// Plain).
std::string ColumnPicture(const TableColumn& column, const NumberFormats& formats);

}  // namespace tolvek
