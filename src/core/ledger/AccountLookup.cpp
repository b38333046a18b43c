/*
 * Loads account lists from glacc for two choosers. The picker holds the detail accounts and an
 * optional cursor; Open, Locate and SetPosition move the cursor and Select reads it. The record
 * lookup simply returns every account.
 */
#include "core/ledger/AccountLookup.h"

#include "core/base/Text.h"

namespace tolvek {

void AccountPicker::Open(const std::string& code) {
  rows_.clear();
  position_.reset();
  for (Row row : db_.Query("select acccode, accname from glacc where isgeneral=0 order by acccode"))
    rows_.push_back({row.Text("acccode"), row.Text("accname")});
  // The cursor is put on the first row before searching, so an empty code or a failed Locate
  // leaves the first row chosen.
  if (!rows_.empty()) position_ = 0;
  Locate(code);
}

bool AccountPicker::Locate(const std::string& text) {
  if (text.empty()) return false;
  const std::string wanted = ToUpper(text);
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (StartsWith(ToUpper(rows_[i].acccode), wanted)) {
      position_ = i;
      return true;
    }
  }
  return false;
}

void AccountPicker::SetPosition(size_t index) {
  // Out-of-range indexes are ignored, which keeps position_ valid for Select.
  if (index < rows_.size()) position_ = index;
}

std::optional<std::string> AccountPicker::Select() const {
  if (!position_) return std::nullopt;
  return rows_[*position_].acccode;
}

std::vector<AccountLookupRow> AccountLookupRows(Connection& db) {
  std::vector<AccountLookupRow> rows;
  for (Row row : db.Query("select acccode, acctype, accname from glacc order by acccode"))
    rows.push_back({row.Text("acccode"), row.Text("acctype"), row.Text("accname")});
  return rows;
}

}  // namespace tolvek
