#pragma once
// A Prompter for tests: records every message and question and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "core/base/Prompter.h"

namespace tolvek::test {

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    std::string kind;  // "inform", "error", "ask"
    std::string text;
    std::string caption;
  };

  // Answers for the next questions, in order; when none is left the default answer is taken.
  void Answers(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }
  const std::vector<Shown>& Log() const { return log_; }
  std::vector<std::string> Texts() const;
  void Clear() { log_.clear(); }

  void Inform(const std::string& text, const std::string& caption) override;
  void Error(const std::string& text, const std::string& caption) override;
  Answer Ask(const std::string& text, const std::string& caption, Buttons buttons,
             Answer default_answer) override;

 private:
  std::deque<Answer> answers_;
  std::vector<Shown> log_;
};

}  // namespace tolvek::test
