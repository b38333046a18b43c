#pragma once
// Small helpers shared by the tolvek-cli commands: options, the application folder and the
// connection it names.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Prompter.h"
#include "core/state/AppState.h"
#include "core/state/MainModule.h"

namespace tolvek::cli {

// "--name value" options and "--flag" switches after the positional arguments.
struct Options {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  bool Has(const std::string& name) const { return values.count(name) > 0; }
  std::string Get(const std::string& name, const std::string& fallback = {}) const;
};
// Parses args; `switches` lists the options that take no value. Throws on an unknown form.
Options ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& switches);

// --app DIR, else $TOLVEK_HOME, else ~/.local/share/tolvek.
std::string ApplicationFolder(const Options& options);
// The server of an application folder, from its settings file (host, port, user, password).
// With --server-dir D the private server of that folder (127.0.0.1, its port, root password).
AppState ServerState(const Options& options);

// Messages of the models go to standard error; no question is ever asked.
class TerminalPrompter : public Prompter {
 public:
  void Inform(const std::string& text, const std::string& caption) override;
  void Error(const std::string& text, const std::string& caption) override;
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override { return Answer::Cancel; }
};

// Connects `main` to the company database COMPANY (lower case, a valid name) on the server of
// the options; throws UserError("company X not found !") when it does not exist.
void OpenCompanyDatabase(MainModule& main, const Options& options, const std::string& company);

// Adds (or with `remove` takes out) company CODE in the company list multi.inf of `folder`,
// which the desktop program's company chooser shows.
void SaveInCompanyList(const std::string& folder, const std::string& code, const std::string& name, bool remove);

// One line typed at the terminal without echo (prompt on stderr), or the next line of standard
// input when it is not a terminal. Throws when there is no line to read.
std::string ReadSecretLine(const std::string& prompt);

}  // namespace tolvek::cli
