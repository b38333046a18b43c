/*
 * Looks up the cells of an in-memory Result by row and by column position or name, and turns their
 * text into integers, decimals and dates. A Row holds only a pointer to its Result and a row
 * index. Every typed getter goes through Cell, which checks the column and answers the stored
 * optional text. A free converter then turns that text into the value, and name lookups go through
 * Result::ColumnIndex.
 */
#include "core/db/Result.h"

#include <charconv>

#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {

// A linear scan: when two column names differ only in case, the first of them wins.
size_t Result::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (EqualsNoCase(columns_[i], name)) return i;
  return std::string::npos;
}

Row Result::At(size_t i) const {
  if (i >= rows_.size()) throw DbError(0, "row " + std::to_string(i) + " out of range");
  return Row(this, i);
}

const std::optional<std::string>& Row::Cell(size_t column) const {
  // The row index is checked by vector::at, so a Row made by operator[] past the end throws
  // std::out_of_range here rather than DbError.
  const auto& row = result_->rows_.at(index_);
  if (column >= row.size()) throw DbError(0, "column " + std::to_string(column) + " out of range");
  return row[column];
}

const std::optional<std::string>& Row::Cell(std::string_view column) const {
  size_t i = result_->ColumnIndex(column);
  if (i == std::string::npos) throw DbError(0, "unknown column " + std::string(column));
  return Cell(i);
}

bool Row::Has(std::string_view column) const {
  return result_->ColumnIndex(column) != std::string::npos;
}

namespace {

int64_t ToInt(const std::optional<std::string>& cell) {
  // Empty text counts like NULL and reads as 0.
  if (!cell || cell->empty()) return 0;
  std::string_view s = *cell;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Only a whole-string integer passes: "42" returns 42, while "12.75" stops at the dot, so p
  // falls short of the end and the text goes to Decimal, giving 12 through Truncate.
  if (ec == std::errc() && p == s.data() + s.size()) return v;
  // DECIMAL or DOUBLE text: take the whole part exactly.
  auto d = Decimal::TryParse(s);
  if (!d) throw DbError(0, "not a number: " + std::string(s.substr(0, 40)));
  return d->Truncate();
}

Decimal ToDec(const std::optional<std::string>& cell) {
  if (!cell || cell->empty()) return Decimal();
  auto d = Decimal::TryParse(*cell);
  if (!d) throw DbError(0, "not a decimal number: " + cell->substr(0, 40));
  return *d;
}

Date ToDate(const std::optional<std::string>& cell) {
  if (!cell || cell->empty()) return Date();
  return Date::Parse(*cell);
}

}  // namespace

bool Row::IsNull(std::string_view column) const { return !Cell(column).has_value(); }
bool Row::IsNull(size_t column) const { return !Cell(column).has_value(); }
std::string Row::Text(std::string_view column) const { return Cell(column).value_or(""); }
std::string Row::Text(size_t column) const { return Cell(column).value_or(""); }
std::optional<std::string> Row::OptText(std::string_view column) const { return Cell(column); }
int64_t Row::Int(std::string_view column) const { return ToInt(Cell(column)); }
int64_t Row::Int(size_t column) const { return ToInt(Cell(column)); }
Decimal Row::Dec(std::string_view column) const { return ToDec(Cell(column)); }
Decimal Row::Dec(size_t column) const { return ToDec(Cell(column)); }
Date Row::DateValue(std::string_view column) const { return ToDate(Cell(column)); }
Date Row::DateValue(size_t column) const { return ToDate(Cell(column)); }

}  // namespace tolvek
