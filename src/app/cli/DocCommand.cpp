// tolvek-cli doc: documents saved from and exported to JSON through the screens' own models,
// as a user who logs in with his password.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/scripting/DocumentBatch.h"
#include "core/scripting/DocumentScript.h"

namespace tolvek::cli {
namespace {

const char* const kUsage =
    "usage: tolvek-cli doc save KIND FILE --company DB --user ID [--password-file F]\n"
    "                      [--dry-run] [--format text|json] [--app DIR | --server-dir D]\n"
    "       tolvek-cli doc export KIND --company DB --user ID [--password-file F]\n"
    "                      [--from yyyy-mm-dd] [--to yyyy-mm-dd] [--number N] [--out FILE]\n"
    "                      [--app DIR | --server-dir D]\n"
    "\n"
    "  save      saves the documents of FILE (\"-\": standard input): one JSON object, an array\n"
    "            of objects, or one object a line; each through its screen's checks, numbering\n"
    "            and posting. One line per document: its position and number and record, or\n"
    "            the message that refused it. Exit status 1 when any was refused; those before\n"
    "            it stay saved.\n"
    "  export    writes the stored documents of KIND, one JSON object a line, in the shape\n"
    "            save reads (docs/DOCUMENTS_CLI.md)\n"
    "\n"
    "  KIND               invoice, customer-payment, journal, customer, bill, bill-payment,\n"
    "                     vendor, credit-note, debit-note, other-receipt, other-payment,\n"
    "                     fund-transfer, account; the cheque actions deposit, reject,\n"
    "                     replace, drawn, cancel-deposit, cancel-drawn\n"
    "  --user ID          the user the documents are written as, with his rights; the password\n"
    "                     is read from the terminal without echo, or from the first line of\n"
    "                     --password-file\n"
    "  --dry-run          runs every check and writes nothing\n"
    "  --format json      one JSON object per document instead of a line of text\n"
    "  --app DIR          application folder (settings file)\n"
    "  --server-dir D     use the private server of folder D instead of the settings\n";

// Reads the stream to its end into one string; the document parser receives the whole input at
// once.
std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "-" reads standard input. A file is opened in binary mode, so its bytes reach the JSON parser
// unchanged.
std::string ReadInput(const std::string& file) {
  if (file == "-") return ReadAll(std::cin);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  return ReadAll(in);
}

// A --password-file always wins, and its first line is used with a trailing CR removed. When the
// documents come on standard input and that input is not a terminal, standard input carries the
// documents, so there is no terminal to prompt on and the call is refused.
std::string Password(const Options& o, const std::string& user, bool input_on_stdin) {
  if (o.Has("password-file")) {
    std::ifstream in(o.Get("password-file"));
    std::string line;
    if (!in || !std::getline(in, line)) throw std::runtime_error("cannot read " + o.Get("password-file"));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  if (input_on_stdin && !::isatty(STDIN_FILENO))
    throw std::invalid_argument("documents on standard input need --password-file");
  return ReadSecretLine("password for " + user + ": ");
}

void OpenSession(ScriptSession& session, const Options& o, bool input_on_stdin) {
  // Both options are checked before any prompt, so a missing --company never asks for a password.
  if (!o.Has("company") || !o.Has("user")) throw std::invalid_argument("doc needs --company and --user");
  // Trimmed and uppercased: " admin " logs in as "ADMIN".
  const std::string user = ToUpper(Trim(o.Get("user")));
  session.Open(o.Get("company"), user, Password(o, user, input_on_stdin));
}

// An absent option gives a default Date(). A given one must be exactly ten characters with '-' at
// index 4 and parse to a non-null date: "2026-03-05" passes, while "2026-3-5" fails on length even
// if TryParse would accept it.
Date OptionDate(const Options& o, const char* name) {
  if (!o.Has(name)) return Date();
  const std::string text = o.Get(name);
  const std::optional<Date> date = Date::TryParse(text);
  if (text.size() != 10 || text[4] != '-' || !date || date->IsNull())
    throw std::invalid_argument(std::string("--") + name + " needs a date as yyyy-mm-dd");
  return *date;
}

int Save(const std::string& kind, const Options& o) {
  // The positionals here are "save", KIND and FILE.
  if (o.positional.size() != 3) throw std::invalid_argument("save needs KIND and FILE");
  const std::string file = o.positional[2];
  const std::string format = o.Get("format", "text");
  if (format != "text" && format != "json") throw std::invalid_argument("unknown --format " + format);
  const bool dry_run = o.Has("dry-run");
  ScriptSession session(ServerState(o));
  // The session is opened, and the password settled, before the input is read, so a file given as
  // "-" is only read from standard input after login.
  OpenSession(session, o, file == "-");
  const std::string input = ReadInput(file);
  std::unique_ptr<DocumentScript> script = MakeDocumentScript(kind, session);
  bool refused = false;
  // One outcome per document in input order. A refusal does not stop the loop, so later documents
  // are still tried and reported.
  for (const DocumentOutcome& outcome : SaveDocuments(*script, input, dry_run)) {
    // Once any document is refused the exit status is 1, even when later documents save.
    refused = refused || !outcome.saved;
    if (format == "json") {
      std::cout << OutcomeJson(outcome, dry_run).dump() << '\n';
    } else {
      std::cout << OutcomeLine(outcome, dry_run) << '\n';
    }
  }
  return refused ? 1 : 0;
}

int Export(const std::string& kind, const Options& o) {
  // The positionals here are "export" and KIND.
  if (o.positional.size() != 2) throw std::invalid_argument("export needs KIND");
  const ExportFilter filter{OptionDate(o, "from"), OptionDate(o, "to"), o.Get("number")};
  ScriptSession session(ServerState(o));
  OpenSession(session, o, false);
  std::unique_ptr<DocumentScript> script = MakeDocumentScript(kind, session);
  // The export is collected in memory first, so if the export throws, the --out file is never
  // opened or truncated.
  std::ostringstream text;
  for (const Json& doc : script->Export(filter)) text << doc.dump() << '\n';
  if (!o.Has("out")) {
    std::cout << text.str();
    return 0;
  }
  // trunc replaces an existing file; binary mode keeps the '\n' line ends unchanged on every
  // platform.
  std::ofstream out(o.Get("out"), std::ios::binary | std::ios::trunc);
  out << text.str();
  // A failed open or write shows up at the flush and throws std::runtime_error.
  if (!out.flush()) throw std::runtime_error("cannot write " + o.Get("out"));
  return 0;
}

// Compares against ScriptKinds(), so an unknown kind is reported before any session is opened or
// password asked.
bool IsKnownKind(const std::string& kind) {
  for (const std::string& known : ScriptKinds())
    if (known == kind) return true;
  return false;
}

}  // namespace

int RunDocCommand(const std::vector<std::string>& args) {
  // help and dry-run are the switches without a value.
  Options o = ParseOptions(args, {"help", "dry-run"});
  if (o.Has("help") || o.positional.empty()) {
    (o.Has("help") ? std::cout : std::cerr) << kUsage;
    return o.Has("help") ? 0 : 2;
  }
  const std::string verb = o.positional[0];
  // Needs the verb and KIND at least; Save and Export check the exact count of positionals
  // themselves.
  if ((verb != "save" && verb != "export") || o.positional.size() < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string kind = o.positional[1];
  if (!IsKnownKind(kind)) {
    std::cerr << "unknown kind " << kind << '\n' << kUsage;
    return 2;
  }
  try {
    // Exit status 1 for a UserError or a refused document, 2 for a usage error caught here.
    return verb == "save" ? Save(kind, o) : Export(kind, o);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n' << kUsage;
    return 2;
  }
}

}  // namespace tolvek::cli
