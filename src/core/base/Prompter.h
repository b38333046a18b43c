#pragma once
// How core operations talk to the user: messages and questions. The desktop program
// implements it with message boxes; tests implement it with scripted answers.
#include <string>

namespace tolvek {

enum class Answer { Ok, Cancel, Yes, No };

enum class Buttons { OkCancel, YesNo, YesCancel, YesNoCancel };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // An information box.
  virtual void Inform(const std::string& text, const std::string& caption = {}) = 0;
  // An error box (caption "error" unless given).
  virtual void Error(const std::string& text, const std::string& caption = {}) = 0;
  // A question; default_answer is the button that has the focus.
  virtual Answer Ask(const std::string& text, const std::string& caption, Buttons buttons,
                     Answer default_answer) = 0;
};

// Progress of a long operation: a window with three lines and a bar.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Start(const std::string& caption, const std::string& line2, int maximum) = 0;
  virtual void Step(const std::string& line3, int position) = 0;
  virtual void Finish() = 0;
};

// A Progress that shows nothing (command line, tests).
class NullProgress : public Progress {
 public:
  void Start(const std::string&, const std::string&, int) override {}
  void Step(const std::string&, int) override {}
  void Finish() override {}
};

}  // namespace tolvek
