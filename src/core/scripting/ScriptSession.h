#pragma once
// A script's session in one company: the same login and rights as the desktop program, the
// open period's state, the data modules the screen models work with and the display formats.
// Everything a document script does runs as the user who logged in here.
#include <memory>
#include <string>

#include "core/base/Prompter.h"
#include "core/documents/DocumentData.h"
#include "core/formats/NumberFormats.h"
#include "core/forms/EntryModel.h"
#include "core/ledger/LedgerData.h"
#include "core/state/MainModule.h"
#include "core/users/Users.h"

namespace tolvek {

// The refusal of a document the user has no right to write.
inline constexpr const char* kScriptNoRightMessage = "you are not allowed to use this command !";

// The prompter of the screens a script drives: it shows nothing and answers every question
// No, so that no question saves, leaves or deletes anything.
class ScriptPrompter : public Prompter {
 public:
  void Inform(const std::string&, const std::string&) override {}
  void Error(const std::string&, const std::string&) override {}
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override { return Answer::No; }
};

class ScriptSession {
 public:
  // `server`: the server endpoint (host, port, account) of the state; nothing is connected yet.
  explicit ScriptSession(const AppState& server);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Connects to the company, logs the user in (UserError with the login's own message when
  // refused), reads the open period and connects the data modules.
  void Open(const std::string& company, const std::string& user_id, const std::string& password);

  MainModule& Main() { return main_; }
  AppState& State() { return main_.State(); }
  UserService& Users() { return users_; }
  LedgerData& Ledger() { return ledger_; }
  DocumentData& Documents() { return documents_; }
  const NumberFormats& Formats() const { return formats_; }

  // The rights of a screen module for this user and period.
  EntryRights Rights(const std::string& module);
  bool HasRight(const std::string& module, const std::string& right) { return users_.HasRight(module, right); }
  // Throws UserError(kScriptNoRightMessage) unless a new record of the module may be added.
  void RequireInsert(const std::string& module);

 private:
  // Answers every question with its default; keeps the last error for the login's refusal.
  class QuietPrompter : public Prompter {
   public:
    void Inform(const std::string&, const std::string&) override {}
    void Error(const std::string& text, const std::string&) override { last_error = text; }
    Answer Ask(const std::string&, const std::string&, Buttons, Answer fallback) override { return fallback; }
    std::string last_error;
  };
  class NoDialogs : public UserDialogs {
   public:
    std::optional<FirstUserInput> EnterFirstUser() override { return std::nullopt; }
    std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
  };
  void ReadOpenPeriod();

  QuietPrompter prompter_;
  NoDialogs dialogs_;
  NullProgress progress_;
  MainModule main_;
  UserService users_;
  LedgerData ledger_;
  DocumentData documents_;
  NumberFormats formats_;
};

}  // namespace tolvek
