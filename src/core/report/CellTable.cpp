/*
 * Builds column definitions with factories that chain from Text and Number, finds columns by
 * case-insensitive name, fills rows from query results by column kind, sums number cells, and
 * turns a cell into display text. That text comes from the column's own mask or the company format
 * of its number kind.
 */
#include "core/report/CellTable.h"

#include <stdexcept>

#include "core/base/Text.h"
#include "core/formats/NumberPicture.h"

namespace tolvek {

// Any other tag, including 0, gives Amount.
NumberKind NumberKindForTag(int tag) {
  if (tag == kTagQuantity) return NumberKind::Quantity;
  if (tag == kTagDiscount) return NumberKind::Discount;
  return NumberKind::Amount;
}

TableColumn TableColumn::Text(std::string name, std::string caption, double width) {
  TableColumn column;
  column.name = std::move(name);
  column.caption = std::move(caption);
  column.width = width;
  return column;
}

TableColumn TableColumn::Number(std::string name, std::string caption, double width,
                                std::string mask) {
  // Number builds on Text, and Quantity and Discount build on Number with an empty mask. Those two
  // therefore show the company quantity or discount format unless a mask is set later.
  TableColumn column = Text(std::move(name), std::move(caption), width);
  column.kind = CellKind::Number;
  column.mask = std::move(mask);
  return column;
}

TableColumn TableColumn::Quantity(std::string name, std::string caption, double width) {
  TableColumn column = Number(std::move(name), std::move(caption), width);
  column.number = NumberKind::Quantity;
  return column;
}

TableColumn TableColumn::Discount(std::string name, std::string caption, double width) {
  TableColumn column = Number(std::move(name), std::move(caption), width);
  column.number = NumberKind::Discount;
  return column;
}

TableColumn TableColumn::DateColumn(std::string name, std::string caption, double width,
                                    std::string mask) {
  TableColumn column = Text(std::move(name), std::move(caption), width);
  column.kind = CellKind::Date;
  column.mask = std::move(mask);
  return column;
}

CellAlign TableColumn::EffectiveAlign() const {
  // An explicit alignment always wins over the kind-based default.
  if (align != CellAlign::Auto) return align;
  return kind == CellKind::Number ? CellAlign::Right : CellAlign::Left;
}

size_t CellTable::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    // The search is linear. When two columns differ only by case, the first one wins.
    if (EqualsNoCase(columns[i].name, name)) return i;
  }
  return npos;
}

size_t CellTable::RequireColumn(std::string_view name) const {
  const size_t index = ColumnIndex(name);
  if (index == npos) throw std::out_of_range("no column " + std::string(name));
  return index;
}

const CellValue& CellTable::At(size_t row, std::string_view column) const {
  return rows.at(row).at(RequireColumn(column));
}

void CellTable::AddRow(std::vector<CellValue> cells) {
  // A short row is padded with empty cells. For example, 3 cells in a 5-column table leave the
  // last two empty.
  if (cells.size() > columns.size()) throw std::invalid_argument("more cells than columns");
  cells.resize(columns.size());
  rows.push_back(std::move(cells));
}

void CellTable::AppendRows(const Result& result) {
  std::vector<size_t> sources(columns.size());
  // Source positions are resolved once per result, not once per row. Each cell is read as its
  // column's kind, whatever type the result holds.
  for (size_t c = 0; c < columns.size(); ++c) sources[c] = result.ColumnIndex(columns[c].SourceName());
  for (Row row : result) {
    std::vector<CellValue> cells(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
      const size_t from = sources[c];
      if (from == std::string::npos || row.IsNull(from)) continue;
      switch (columns[c].kind) {
        case CellKind::Text: cells[c] = row.Text(from); break;
        case CellKind::Number: cells[c] = row.Dec(from); break;
        case CellKind::Date: cells[c] = row.DateValue(from); break;
      }
    }
    rows.push_back(std::move(cells));
  }
}

Decimal CellTable::Sum(size_t column) const {
  Decimal total;
  for (const auto& row : rows) {
    // Cells past the end of a short row and cells that are not numbers add nothing. An empty table
    // sums to a default Decimal.
    if (column < row.size() && row[column].IsNumber()) total += row[column].Number();
  }
  return total;
}

std::vector<size_t> CellTable::VisibleColumns() const {
  std::vector<size_t> visible;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].visible) visible.push_back(i);
  }
  return visible;
}

std::string ColumnPicture(const TableColumn& column, const NumberFormats& formats) {
  // A mask takes precedence over the number kind.
  if (!column.mask.empty()) return column.mask;
  switch (column.number) {
    case NumberKind::Amount: return formats.amount_format;
    case NumberKind::Quantity: return formats.quantity_format;
    case NumberKind::Discount: return formats.discount_format;
    case NumberKind::Plain: return {};
  }
  return {};
}

std::string FormatCell(const TableColumn& column, const CellValue& value,
                       const NumberFormats& formats) {
  if (value.IsText()) return value.Text();
  if (value.IsNumber()) {
    // A number held in a text or date column is shown plain, with no picture.
    const std::string picture = column.kind == CellKind::Number ? ColumnPicture(column, formats)
                                                                : std::string();
    return picture.empty() ? value.Number().ToString() : FormatNumber(picture, value.Number());
  }
  if (value.IsDate()) {
    // Only a date column's own mask serves as a date pattern. A date in any other column uses the
    // short date format.
    const bool own_pattern = column.kind == CellKind::Date && !column.mask.empty();
    return value.DateValue().Format(own_pattern ? column.mask : formats.short_date_format);
  }
  return {};
}

}  // namespace tolvek
