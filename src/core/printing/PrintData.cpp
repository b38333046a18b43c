/*
 * Holds the values templates read, as datasets named without regard to case whose rows hold fields
 * also named without regard to case, and turns those values into text. Set and Put replace on a
 * name match instead of adding, so each name occurs once. FormatPrintValue applies a mask
 * according to the value's type and otherwise falls back to PlainText.
 */
#include "core/printing/PrintData.h"

#include "core/base/Text.h"
#include "core/formats/DateFormats.h"
#include "core/formats/NumberPicture.h"

namespace tolvek {

PrintRow& PrintRow::Set(std::string name, PrintValue value) {
  for (auto& [key, stored] : values) {
    // A match keeps the stored key's spelling and position. For example, Set("Amount", 1) then
    // Set("AMOUNT", 2) leaves one field "Amount" holding 2.
    if (EqualsNoCase(key, name)) {
      stored = std::move(value);
      return *this;
    }
  }
  values.emplace_back(std::move(name), std::move(value));
  return *this;
}

const PrintValue* PrintRow::Find(std::string_view name) const {
  for (const auto& [key, stored] : values) {
    if (EqualsNoCase(key, name)) return &stored;
  }
  return nullptr;
}

PrintDataset& PrintDataSource::Put(std::string name) {
  for (auto& dataset : datasets_) {
    if (EqualsNoCase(dataset.name, name)) {
      // An existing dataset keeps its name and place but loses its rows, so a reload starts empty.
      dataset.rows.clear();
      return dataset;
    }
  }
  datasets_.push_back(PrintDataset{std::move(name), {}});
  return datasets_.back();
}

const PrintDataset* PrintDataSource::Find(std::string_view name) const {
  for (const auto& dataset : datasets_) {
    if (EqualsNoCase(dataset.name, name)) return &dataset;
  }
  return nullptr;
}

namespace {

// Short date formats plus month names: "mmmm" gives "March", "mmm" gives "Mar".
std::string FormatDate(const Date& date, std::string_view mask) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  if (date.IsNull()) return {};
  // mmmm is replaced before mmm so the longer code is not read as mmm plus m. The control
  // characters keep FormatShortDate from seeing the codes, and the month names go in only
  // afterwards because names such as December contain an m.
  std::string pattern = ReplaceAllNoCase(ReplaceAllNoCase(mask, "mmmm", "\x01"), "mmm", "\x02");
  std::string out = FormatShortDate(date, pattern);
  // Month() is taken to be 1 to 12 here.
  const std::string month = kMonths[date.Month() - 1];
  out = ReplaceAll(out, "\x01", month);
  return ReplaceAll(out, "\x02", month.substr(0, 3));
}

}  // namespace

std::string PlainText(const PrintValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<Decimal>(&value)) return number->ToString();
  if (const auto* date = std::get_if<Date>(&value)) return FormatShortDate(*date, "yyyy/mm/dd");
  return {};
}

std::string FormatPrintValue(const PrintValue& value, std::string_view mask) {
  if (mask.empty()) return PlainText(value);
  if (const auto* number = std::get_if<Decimal>(&value)) return FormatNumber(mask, *number);
  // Text values ignore the mask.
  if (const auto* date = std::get_if<Date>(&value)) return FormatDate(*date, mask);
  return PlainText(value);
}

}  // namespace tolvek
