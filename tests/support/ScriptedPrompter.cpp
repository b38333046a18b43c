/*
 * Records each message and question in log_, in the order shown. Ask takes scripted answers first
 * in, first out, and returns the caller's default once the queue is empty. Texts reduces the log
 * to its texts, so a whole sequence can be compared.
 */
#include "support/ScriptedPrompter.h"

namespace tolvek::test {

std::vector<std::string> ScriptedPrompter::Texts() const {
  std::vector<std::string> texts;
  for (const auto& s : log_) texts.push_back(s.text);
  return texts;
}

void ScriptedPrompter::Inform(const std::string& text, const std::string& caption) {
  log_.push_back({"inform", text, caption});
}

void ScriptedPrompter::Error(const std::string& text, const std::string& caption) {
  log_.push_back({"error", text, caption});
}

Answer ScriptedPrompter::Ask(const std::string& text, const std::string& caption, Buttons,
                             Answer default_answer) {
  log_.push_back({"ask", text, caption});
  if (answers_.empty()) return default_answer;
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

}  // namespace tolvek::test
