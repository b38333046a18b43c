#pragma once
// The picker of customers or vendors that the document and payment screens open
// (`TfCustLookUp` "Lookup Customer", `TfVendorLookUp` "Vendor LookUp"): every party with the
// side's columns, positioned on a given id (partial match) before showing; the chosen row
// answers the party's id.
#include <optional>
#include <string>

#include "core/db/Connection.h"
#include "core/documents/PartySide.h"
#include "core/report/CellTable.h"

namespace tolvek {

class PartyPicker {
 public:
  PartyPicker(const PartyInfo& info, Connection& db);

  const PartyInfo& Info() const { return info_; }
  const CellTable& Load();
  const CellTable& Table() const { return table_; }
  // The first row whose id starts with `id` (case ignored); nullopt when none does.
  std::optional<size_t> Position(const std::string& id) const;
  // The id of a row; nullopt past the end.
  std::optional<std::string> IdAt(size_t row) const;

 private:
  const PartyInfo& info_;
  Connection& db_;
  CellTable table_;
};

}  // namespace tolvek
