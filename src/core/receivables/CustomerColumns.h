#pragma once
// The columns of `customer` that the entry screen edits: control, column, kind, length and
// whether typing is forced to upper case. One table serves loading, checking and writing.
#include <string>
#include <vector>

#include "core/forms/EntryModel.h"
#include "core/receivables/CustomerEntry.h"

namespace tolvek {

struct CustomerColumn {
  const char* control;
  const char* column;
  const char* caption;  // the caption the screen shows it under
  FieldKind kind;
  int tag = 0;          // numbers: the format tag
  size_t length = 0;    // text: the column's characters; 0 = a text column without a limit
  bool upper = false;
};

const std::vector<CustomerColumn>& CustomerColumns();

// "X is too long !" for a text that does not fit its column.
std::string TooLongMessage(const std::string& caption);
// Characters as the server counts them in a utf8mb4 column.
size_t CharacterCount(const std::string& text);

}  // namespace tolvek
