#pragma once
// Rows of a query, held in memory, with typed getters. Column names compare without case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"

namespace tolvek {

class Result;

// One row of a Result; valid while the Result lives.
class Row {
 public:
  Row(const Result* result, size_t index) : result_(result), index_(index) {}
  bool IsNull(std::string_view column) const;
  bool IsNull(size_t column) const;
  // Text of the column; NULL reads as empty.
  std::string Text(std::string_view column) const;
  std::string Text(size_t column) const;
  std::optional<std::string> OptText(std::string_view column) const;
  // Integer value; NULL or empty reads as 0; text that is not a number throws DbError.
  int64_t Int(std::string_view column) const;
  int64_t Int(size_t column) const;
  // Exact decimal from the server's text; NULL reads as 0.
  Decimal Dec(std::string_view column) const;
  Decimal Dec(size_t column) const;
  // Date from DATE/DATETIME text; NULL or zero date reads as a null Date.
  Date DateValue(std::string_view column) const;
  Date DateValue(size_t column) const;
  bool Has(std::string_view column) const;

 private:
  const std::optional<std::string>& Cell(size_t column) const;
  const std::optional<std::string>& Cell(std::string_view column) const;
  const Result* result_;
  size_t index_;
};

class Result {
 public:
  Result() = default;
  Result(std::vector<std::string> columns, std::vector<std::vector<std::optional<std::string>>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  size_t RowCount() const { return rows_.size(); }
  bool Empty() const { return rows_.empty(); }
  size_t ColumnCount() const { return columns_.size(); }
  const std::vector<std::string>& Columns() const { return columns_; }
  // Index of the column (case-insensitive) or npos.
  size_t ColumnIndex(std::string_view name) const;
  Row operator[](size_t i) const { return Row(this, i); }
  Row At(size_t i) const;
  // The first row; throws DbError when there is none.
  Row First() const { return At(0); }

  class Iterator {
   public:
    Iterator(const Result* r, size_t i) : r_(r), i_(i) {}
    Row operator*() const { return Row(r_, i_); }
    Iterator& operator++() { ++i_; return *this; }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }
   private:
    const Result* r_;
    size_t i_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, rows_.size()); }

 private:
  friend class Row;
  std::vector<std::string> columns_;
  std::vector<std::vector<std::optional<std::string>>> rows_;
};

}  // namespace tolvek
