#pragma once
// The list screens of documents: "Find Receivables" `TfARSAL`, "Find Credit Notes" `TfCN`,
// "Find Bills" `TfAPBuy` and "Find Debit Notes" `TfAPDN`. The documents of the chosen filter and period with what has been paid on
// them, computed through one scratch table for the whole list (named once per screen,
// rebuilt on every refresh, dropped when the screen closes); the filter values, the delete
// rule, the lock targets and the payment history of a row.
#include <optional>
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/forms/ListModel.h"
#include "core/ledger/PeriodLock.h"
#include "core/documents/DocumentKind.h"
#include "core/report/CellTable.h"

namespace tolvek {

class DocumentList : public ListModel {
 public:
  DocumentList(const DocumentKind& kind, DocumentData& docs);
  ~DocumentList() override;
  DocumentList(const DocumentList&) = delete;
  DocumentList& operator=(const DocumentList&) = delete;

  const DocumentKind& Kind() const { return kind_; }
  const CellTable& Table() const override { return table_; }
  // Rebuilds the scratch table and the rows; nothing while a filter waits for its text.
  void Load() override;
  std::vector<std::string> FilterChoices() const override { return kind_.filters; }
  std::vector<std::string> FilterValues(size_t choice) override;
  ListCaptions Captions() const override { return {kind_.new_caption, kind_.edit_caption, kind_.delete_caption}; }

  // A document of another module is refused before the question.
  void CheckDeletable(size_t row) override;
  // "Edit" of a row: a fixed-asset bill is refused ("this is fixed asset purchase bill !").
  void CheckEditable(size_t row) const;
  // Deletes through the document model (paid documents are refused there).
  void DeleteRow(size_t row) override;
  // "Lock Record" / "UnLock Record" of a row: the kind's table, date tglfaktur, the kind's
  // documents of this module, key nofaktur.
  std::optional<LockTarget> LockTargetOf(size_t row) const;
  // The scratch table's name (empty before the first refresh and after Close).
  const std::string& ScratchTable() const { return scratch_; }
  // Drops the scratch table (the screen closes).
  void Close();

 private:
  std::string Conditions(const ShowForRange& range);
  std::string Joins() const;
  std::string SideColumns() const;
  const char* DocTable() const;
  void BuildScratch(const std::string& conditions);

  const DocumentKind& kind_;
  DocumentData& docs_;
  CellTable table_;
  std::string scratch_;
};

}  // namespace tolvek
