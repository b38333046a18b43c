#pragma once
// The lookup dialogs that screens and shortcuts show: a query answering becreff, data1, data2,
// data3 with its caption and column captions.
#include <string>

namespace tolvek {

// A lookup dialog over a query with the columns becreff, data1, data2, data3.
struct LookupQuery {
  std::string statement;
  std::string caption;
  std::string column1, column2, column3;  // captions of data1, data2, data3
};

// The account lookup of the edit shortcut and of the default account dialog.
const LookupQuery& AccountLookup();
// The journal lookup of the edit shortcut (all journals by number).
const LookupQuery& JournalLookup();

}  // namespace tolvek
