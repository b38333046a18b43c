#pragma once
// Small helpers shared by the tolvek-cli commands: options, the application folder and the
// connection it names.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/state/AppState.h"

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

// One line typed at the terminal without echo (prompt on stderr), or the next line of standard
// input when it is not a terminal. Throws when there is no line to read.
std::string ReadSecretLine(const std::string& prompt);

}  // namespace tolvek::cli
