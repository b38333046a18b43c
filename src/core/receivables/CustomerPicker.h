#pragma once
// The customer picker `TfCustLookUp` ("Lookup Customer") that the document screens open: every
// customer with its area and salesman, positioned on a given id (partial match) before
// showing; the chosen row answers the customer's id.
#include <optional>
#include <string>

#include "core/db/Connection.h"
#include "core/report/CellTable.h"

namespace tolvek {

class CustomerPicker {
 public:
  explicit CustomerPicker(Connection& db);

  static constexpr const char* kCaption = "Lookup Customer";

  const CellTable& Load();
  const CellTable& Table() const { return table_; }
  // The first row whose id starts with `id` (case ignored); nullopt when none does.
  std::optional<size_t> Position(const std::string& id) const;
  // The id of a row; nullopt past the end.
  std::optional<std::string> IdAt(size_t row) const;

 private:
  Connection& db_;
  CellTable table_;
};

}  // namespace tolvek
