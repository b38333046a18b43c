#pragma once
// A typed value of a table or report cell: empty, text, an exact number or a date. Reports,
// list grids and spreadsheet exports carry their data in these, so that figures stay exact
// until they are shown through a picture.
#include <string>
#include <variant>

#include "core/base/Date.h"
#include "core/base/Decimal.h"

namespace tolvek {

class CellValue {
 public:
  CellValue() = default;  // empty
  CellValue(std::string text) : value_(std::move(text)) {}
  CellValue(const char* text) : value_(std::string(text)) {}
  CellValue(const Decimal& number) : value_(number) {}
  // A null date is an empty cell.
  CellValue(const Date& date) {
    if (!date.IsNull()) value_ = date;
  }
  static CellValue Int(int64_t number) { return CellValue(Decimal::FromInt(number)); }

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  bool IsNumber() const { return std::holds_alternative<Decimal>(value_); }
  bool IsDate() const { return std::holds_alternative<Date>(value_); }

  // The held value; the empty text, zero and the null date for other kinds.
  const std::string& Text() const;
  Decimal Number() const;
  Date DateValue() const;

  // The value as plain data: the text, the number without grouping ("-1234.5"), the date as
  // "yyyy-mm-dd", or "" for an empty cell.
  std::string PlainText() const;

  bool operator==(const CellValue&) const = default;

 private:
  std::variant<std::monostate, std::string, Decimal, Date> value_;
};

}  // namespace tolvek
