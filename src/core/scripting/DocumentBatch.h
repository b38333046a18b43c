#pragma once
// A script's batch of documents of one kind: each saved (or only checked) on its own, in
// input order, so those before a refused one stay saved; every outcome is kept with the
// document's position for the report.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/scripting/DocumentScript.h"

namespace tolvek {

struct DocumentOutcome {
  size_t position = 0;
  bool saved = false;       // saved, or in a dry run passed every check
  SavedDocument document;   // when saved
  std::string message;      // why it was refused
};

// Reads `input` (ReadJsonDocuments) and saves each document through `script`.
std::vector<DocumentOutcome> SaveDocuments(DocumentScript& script, std::string_view input, bool dry_run);

// One outcome as a text line ("1 saved INV-0001 record 12", "2 refused: message") or a JSON
// object with position, status, number, record and message.
std::string OutcomeLine(const DocumentOutcome& outcome, bool dry_run);
Json OutcomeJson(const DocumentOutcome& outcome, bool dry_run);

}  // namespace tolvek
