#pragma once
// The customer list `TfCustomer` ("Daftar Customer"): every customer with its balances from
// one balance build per load (the scratch tables are dropped as soon as the rows are read),
// its delete rule, when "Import From Excel" and "Export To Excel" are offered, and the column
// map and finishing statements of the customer import.
#include <optional>
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/forms/ListModel.h"
#include "core/import/SpreadsheetImport.h"
#include "core/report/CellTable.h"

namespace tolvek {

class CustomerList : public ListModel {
 public:
  explicit CustomerList(DocumentData& docs);

  static constexpr const char* kCaption = "Daftar Customer";

  const CellTable& Table() const override { return table_; }
  void Load() override;
  bool HasShowFor() const override { return false; }
  ListCaptions Captions() const override {
    return {"New Customer", "Edit Customer Record", "Delete Customer Record"};
  }
  std::optional<RecordKey> RowKey(size_t row) const override;
  bool RowLocked(size_t) const override { return false; }

  // The list's delete: after the question, refused with "unable to delete current customer !"
  // unless the customer's opening, sales, paid and current balances (read again now) are all 0.
  void DeleteRow(size_t row) override;

  // "Import From Excel" only while no customer exists; "Export To Excel" only while one does.
  bool OffersImport();
  bool OffersExport() { return !OffersImport(); }

 private:
  DocumentData& docs_;
  CellTable table_;
};

inline constexpr const char* kCustomerImportTable = "customer";
inline constexpr const char* kCustomerImportKey = "id";

// The column map the import offers for customers; defaults from the company's properties.
std::vector<ImportColumn> CustomerImportColumns(DocumentData& docs, const std::string& user_id);
// After an import: record numbers from the table's own row numbers, and ids, names, accounts,
// salesmen and areas in upper case.
void FinishCustomerImport(Connection& db);

}  // namespace tolvek
