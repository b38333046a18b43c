#pragma once
// One kind of document a script can save and export (`tolvek-cli doc`): each kind goes
// through the model of its own screen, so a saved document took the screen's defaults,
// checks (in their order, with their messages), numbering, unit of work and posting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/scripting/JsonInput.h"
#include "core/scripting/ScriptSession.h"

namespace tolvek {

struct SavedDocument {
  std::string number;  // the document's number (or id), generated when none was given
  int64_t record = 0;  // its record number; 0 in a dry run
};

// Which stored documents an export writes; empty parts select everything.
struct ExportFilter {
  Date from, to;
  std::string number;
};

class DocumentScript {
 public:
  virtual ~DocumentScript() = default;
  // Checks one document as its screen would and, unless `dry_run`, saves it as a new record.
  // Throws UserError with the refusing message; nothing is written then.
  virtual SavedDocument Save(const Json& doc, bool dry_run) = 0;
  // The stored documents of the kind in the shape Save reads, in date and number order.
  virtual std::vector<Json> Export(const ExportFilter& filter) = 0;
};

// The kinds by their command-line names, in the order they are documented.
const std::vector<std::string>& ScriptKinds();
// The script of a kind; nullptr for an unknown name.
std::unique_ptr<DocumentScript> MakeDocumentScript(const std::string& kind, ScriptSession& session);

// The kinds' own factories (one file per family).
std::unique_ptr<DocumentScript> MakeEntryDocumentScript(const std::string& kind, ScriptSession& session);
std::unique_ptr<DocumentScript> MakeReceiptScript(const std::string& kind, ScriptSession& session);
std::unique_ptr<DocumentScript> MakeJournalScript(ScriptSession& session);
std::unique_ptr<DocumentScript> MakeTransferScript(ScriptSession& session);
std::unique_ptr<DocumentScript> MakeAccountScript(ScriptSession& session);
std::unique_ptr<DocumentScript> MakeChequeScript(const std::string& kind, ScriptSession& session);

// The date and number condition of an export over a table's date and number columns:
// program-written text with '?' placeholders, and its values appended to `args`.
std::string ExportCondition(const ExportFilter& filter, const char* date_column, const char* number_column,
                            std::vector<SqlArg>& args);

}  // namespace tolvek
