/*
 * Each accessor returns the held alternative or a default: a shared static empty string, a default
 * Decimal or a null Date. PlainText renders the cell by kind for plain data.
 */
#include "core/report/CellValue.h"

namespace tolvek {

const std::string& CellValue::Text() const {
  static const std::string kEmpty;
  const auto* text = std::get_if<std::string>(&value_);
  return text ? *text : kEmpty;
}

Decimal CellValue::Number() const {
  const auto* number = std::get_if<Decimal>(&value_);
  return number ? *number : Decimal();
}

Date CellValue::DateValue() const {
  const auto* date = std::get_if<Date>(&value_);
  return date ? *date : Date();
}

std::string CellValue::PlainText() const {
  if (IsText()) return Text();
  if (IsNumber()) return Number().ToString();
  if (IsDate()) return DateValue().ToIso();
  return {};
}

}  // namespace tolvek
