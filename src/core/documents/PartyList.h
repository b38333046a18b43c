#pragma once
// The list of customers or vendors (`TfCustomer`, `TfVendor`): every party with its balances
// from one balance build per load (the scratch tables are dropped as soon as the rows are
// read), its delete rule with the reason of a refusal, and when "Import From Excel" and
// "Export To Excel" are offered.
#include <optional>
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/documents/PartySide.h"
#include "core/forms/ListModel.h"
#include "core/report/CellTable.h"

namespace tolvek {

class PartyList : public ListModel {
 public:
  PartyList(const PartyInfo& info, DocumentData& docs);

  const PartyInfo& Info() const { return info_; }
  const CellTable& Table() const override { return table_; }
  void Load() override;
  bool HasShowFor() const override { return false; }
  ListCaptions Captions() const override { return info_.list_captions; }
  std::optional<RecordKey> RowKey(size_t row) const override;
  bool RowLocked(size_t) const override { return false; }

  // The list's delete: refused with the side's "unable to delete ..." and, on a second line,
  // why (an opening balance, transactions, a balance), unless the party's opening,
  // transaction and current balances (read again now) are all 0.
  void DeleteRow(size_t row) override;

  // "Import From Excel" only while no party exists; "Export To Excel" only while one does.
  bool OffersImport();
  bool OffersExport() { return !OffersImport(); }

  // The import's column map and its finishing statements: record numbers from the table's
  // own row numbers, and the side's columns in upper case.
  std::vector<ImportColumn> ImportColumns(const std::string& user_id);
  void FinishImport();

 private:
  const PartyInfo& info_;
  DocumentData& docs_;
  CellTable table_;
};

inline constexpr const char* kPartyImportKey = "id";

}  // namespace tolvek
