#pragma once
// What a template is laid over: named datasets, each a list of rows of named values. The
// document printer fills them from a document; tests and the designer's preview fill them
// with sample rows. Names are matched without regard to case.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"

namespace tolvek {

using PrintValue = std::variant<std::monostate, std::string, Decimal, Date>;

struct PrintRow {
  std::vector<std::pair<std::string, PrintValue>> values;

  PrintRow& Set(std::string name, PrintValue value);
  // The value of the named field, or nullptr when the row has no such field.
  const PrintValue* Find(std::string_view name) const;
};

struct PrintDataset {
  std::string name;
  std::vector<PrintRow> rows;
};

class PrintDataSource {
 public:
  // Adds the dataset or replaces the one of the same name; answers it for filling.
  PrintDataset& Put(std::string name);
  const PrintDataset* Find(std::string_view name) const;
  const std::vector<PrintDataset>& Datasets() const { return datasets_; }

 private:
  std::vector<PrintDataset> datasets_;
};

// A value as plain text: numbers without grouping, dates as yyyy/mm/dd, nothing as "".
std::string PlainText(const PrintValue& value);
// A value shown through a mask: a number picture (core/formats/NumberPicture.h) for numbers,
// a short date format ("dd/mm/yyyy", with "mmmm" and "mmm" for the month's name) for dates;
// an empty mask shows the plain text.
std::string FormatPrintValue(const PrintValue& value, std::string_view mask);

}  // namespace tolvek
