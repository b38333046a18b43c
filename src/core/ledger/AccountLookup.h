#pragma once
// Choosing an account: the account picker `TfGLACCLookUp` ("Lookup Perkiraan") that every
// module opens to ask for a detail account, and the record lookup "lookup account" of the
// account entry screen.
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

struct AccountChoice {
  std::string acccode, accname;
};

class AccountPicker {
 public:
  explicit AccountPicker(Connection& db) : db_(db) {}

  static constexpr const char* kCaption = "Lookup Perkiraan";
  static constexpr const char* kCodeCaption = "Account No.";
  static constexpr const char* kNameCaption = "Account Name";

  // Lists the detail accounts in code order and positions on the first one whose code
  // starts with `code` (case ignored); on the first row when none does.
  void Open(const std::string& code);
  const std::vector<AccountChoice>& Rows() const { return rows_; }
  // The current row; none while the list is empty.
  std::optional<size_t> Position() const { return position_; }
  // Moves to the first row whose code starts with the text; the position stays when none does.
  // True when a row was found.
  bool Locate(const std::string& text);
  void SetPosition(size_t index);
  // Double click, Enter or "Select": the code of the current row; none while the list is empty.
  std::optional<std::string> Select() const;

 private:
  Connection& db_;
  std::vector<AccountChoice> rows_;
  std::optional<size_t> position_;
};

// One row of the record lookup "lookup account": every account in code order.
struct AccountLookupRow {
  std::string acccode, acctype, accname;
};
inline constexpr const char* kAccountLookupTitle = "lookup account";
// Captions of the lookup's columns: `acccode`, `acctype`, `accname`.
inline constexpr const char* kAccountLookupColumns[3] = {"account no.", "type", "account name"};
std::vector<AccountLookupRow> AccountLookupRows(Connection& db);

}  // namespace tolvek
