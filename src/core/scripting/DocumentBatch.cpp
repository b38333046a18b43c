#include "core/scripting/DocumentBatch.h"

#include <exception>

#include "core/base/Errors.h"

namespace tolvek {
namespace {

// A refusal quotes what the script wrote (an unknown field's name, say); a line of the report
// stays readable however long that was.
std::string Shortened(std::string message) {
  constexpr size_t kMaxMessage = 300;
  if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage) + "...";
  return message;
}

}  // namespace

std::vector<DocumentOutcome> SaveDocuments(DocumentScript& script, std::string_view input, bool dry_run) {
  std::vector<DocumentOutcome> out;
  for (const ScriptDocument& doc : ReadJsonDocuments(input)) {
    DocumentOutcome outcome;
    outcome.position = doc.position;
    if (doc.error) {
      outcome.message = Shortened(*doc.error);
      out.push_back(outcome);
      continue;
    }
    try {
      outcome.document = script.Save(doc.value, dry_run);
      outcome.saved = true;
    } catch (const UserError& e) {
      outcome.message = Shortened(e.what());
    } catch (const DbError& e) {
      outcome.message = Shortened(e.what());
    } catch (const std::exception& e) {
      // A model refusing a value of a form it does not expect; the document is not saved.
      outcome.message = Shortened(e.what());
    }
    out.push_back(outcome);
  }
  return out;
}

std::string OutcomeLine(const DocumentOutcome& outcome, bool dry_run) {
  const std::string position = std::to_string(outcome.position);
  if (!outcome.saved) return position + " refused: " + outcome.message;
  if (dry_run) return position + " checked " + outcome.document.number;
  return position + " saved " + outcome.document.number + " record " + std::to_string(outcome.document.record);
}

Json OutcomeJson(const DocumentOutcome& outcome, bool dry_run) {
  Json out{{"position", outcome.position}};
  if (!outcome.saved) {
    out["status"] = "refused";
    out["message"] = outcome.message;
    return out;
  }
  out["status"] = dry_run ? "checked" : "saved";
  out["number"] = outcome.document.number;
  if (!dry_run) out["record"] = outcome.document.record;
  return out;
}

}  // namespace tolvek
