/*
 * Names the document kinds a script can use, picks the script object for a kind, and builds the
 * date and number filter shared by exports. MakeDocumentScript matches journal, fund-transfer and
 * account by name, then asks the entry and cheque factories in turn, taking the first non-null
 * script; any other name gets whatever MakeReceiptScript returns.
 */
#include "core/scripting/DocumentScript.h"

namespace tolvek {

const std::vector<std::string>& ScriptKinds() {
  static const std::vector<std::string> kinds{
      "invoice", "customer-payment", "journal", "customer", "bill", "bill-payment", "vendor",
      "credit-note", "debit-note", "other-receipt", "other-payment", "fund-transfer", "account",
      "deposit", "reject", "replace", "drawn", "cancel-deposit", "cancel-drawn"};
  return kinds;
}

std::unique_ptr<DocumentScript> MakeDocumentScript(const std::string& kind, ScriptSession& session) {
  if (kind == "journal") return MakeJournalScript(session);
  if (kind == "fund-transfer") return MakeTransferScript(session);
  if (kind == "account") return MakeAccountScript(session);
  if (auto script = MakeEntryDocumentScript(kind, session)) return script;
  if (auto script = MakeChequeScript(kind, session)) return script;
  return MakeReceiptScript(kind, session);
}

// Each clause begins with " and ", so the text goes after a where clause that already has a
// condition. Column names are passed as Ident arguments, so every clause adds two arguments in
// placeholder order: a set from date and a number give " and ? >= ? and ? = ?" with four
// arguments. A null date or an empty number adds nothing.
std::string ExportCondition(const ExportFilter& filter, const char* date_column, const char* number_column,
                            std::vector<SqlArg>& args) {
  std::string condition;
  if (!filter.from.IsNull()) {
    condition += " and ? >= ?";
    args.push_back(Ident{date_column});
    args.push_back(filter.from);
  }
  if (!filter.to.IsNull()) {
    condition += " and ? <= ?";
    args.push_back(Ident{date_column});
    args.push_back(filter.to);
  }
  if (!filter.number.empty()) {
    condition += " and ? = ?";
    args.push_back(Ident{number_column});
    args.push_back(filter.number);
  }
  return condition;
}

}  // namespace tolvek
