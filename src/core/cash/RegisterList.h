#pragma once
// The register list `TfJenis` ("Cash/Bank Book"): every cash and bank register with its
// balance in the register's own currency, a search box over code and name, and the delete
// rule of the list.
#include <optional>
#include <string>

#include "core/forms/ListModel.h"
#include "core/report/CellTable.h"

namespace tolvek {

namespace register_message {
inline constexpr const char* kHasTransactions = "current account already have transactions !";
inline constexpr const char* kConfirmListDelete = "are you sure deleting this bank book ?";
}  // namespace register_message

class RegisterList : public ListModel {
 public:
  explicit RegisterList(Connection& db);

  static constexpr const char* kCaption = "Cash/Bank Book";

  const CellTable& Table() const override { return table_; }
  void Load() override;
  bool HasShowFor() const override { return false; }
  ListCaptions Captions() const override {
    return {"Entri Jenis Kas/Bank Baru", "Ubah Data Kas/Bank", "Hapus Data Kas/Bank"};
  }
  std::optional<RecordKey> RowKey(size_t row) const override;
  bool RowLocked(size_t) const override { return false; }

  // The search box: rows whose code or name contains the text (case ignored); empty lists all.
  const std::string& Search() const { return search_; }
  void SetSearch(std::string text) { search_ = std::move(text); }

  // A register with journal lines is refused before the question.
  void CheckDeletable(size_t row) override;
  std::string DeleteQuestion() const override { return register_message::kConfirmListDelete; }
  void DeleteRow(size_t row) override;

 private:
  Connection& db_;
  CellTable table_;
  std::string search_;
};

}  // namespace tolvek
