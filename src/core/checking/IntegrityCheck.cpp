/*
 * Gathers the ledger, cash, cheque and document checks into one list and runs each check's
 * statement on one connection. Every row a statement returns becomes one finding, and the findings
 * are rendered as text or JSON. Each statement is built at run time from the connection and a
 * context holding the company's decimals. It must return the columns tbl, record, number and
 * problem.
 */
#include "core/checking/IntegrityCheck.h"

#include "core/ledger/JournalPosting.h"
#include "core/report/ReportText.h"

namespace tolvek {

std::vector<IntegrityCheckDef> AllIntegrityChecks() {
  std::vector<IntegrityCheckDef> checks = LedgerChecks();
  // Ledger checks come first, then cash, cheque and document checks, and the findings follow this
  // order.
  for (const std::vector<IntegrityCheckDef>* more : {&CashChecks(), &ChequeChecks(), &DocumentChecks()})
    checks.insert(checks.end(), more->begin(), more->end());
  return checks;
}

std::vector<IntegrityFinding> RunIntegrityCheck(Connection& db) { return RunIntegrityCheck(db, AllIntegrityChecks()); }

std::vector<IntegrityFinding> RunIntegrityCheck(Connection& db, const std::vector<IntegrityCheckDef>& checks) {
  // The company's decimals are read once per run and shared by every check.
  const CheckContext context{CompanyDecimals(db)};
  std::vector<IntegrityFinding> findings;
  for (const IntegrityCheckDef& check : checks) {
    for (Row row : db.Query(check.statement(db, context))) {
      findings.push_back({check.name, row.Text("tbl"), row.Int("record"), row.Text("number"), row.Text("problem")});
    }
  }
  return findings;
}

std::string IntegrityReportText(const std::vector<IntegrityFinding>& findings) {
  std::string out;
  for (const IntegrityFinding& f : findings) {
    // Example: "[document-paid] icslm record 12 (A1): settled …". The part in brackets is dropped
    // when number is empty.
    out += "[" + f.check + "] " + f.table + " record " + std::to_string(f.record);
    if (!f.number.empty()) out += " (" + f.number + ")";
    out += ": " + f.problem + "\n";
  }
  if (findings.empty()) {
    out += "no findings\n";
  } else {
    // One finding ends with "1 finding" and two end with "2 findings".
    out += std::to_string(findings.size()) + (findings.size() == 1 ? " finding\n" : " findings\n");
  }
  return out;
}

std::string IntegrityReportJson(const std::string& company, const std::vector<IntegrityCheckDef>& checks,
                                const std::vector<IntegrityFinding>& findings) {
  std::string out = "{\"company\":" + JsonString(company) + ",\"checks\":[";
  for (size_t i = 0; i < checks.size(); ++i) {
    if (i > 0) out += ",";
    out += "{\"name\":" + JsonString(checks[i].name) + ",\"description\":" + JsonString(checks[i].description) + "}";
  }
  out += "],\"findings\":[";
  for (size_t i = 0; i < findings.size(); ++i) {
    const IntegrityFinding& f = findings[i];
    if (i > 0) out += ",";
    // Every text field passes through JsonString, while record is written as a bare number.
    out += "{\"check\":" + JsonString(f.check) + ",\"table\":" + JsonString(f.table) +
           ",\"record\":" + std::to_string(f.record) + ",\"number\":" + JsonString(f.number) +
           ",\"problem\":" + JsonString(f.problem) + "}";
  }
  out += "]}\n";
  return out;
}

}  // namespace tolvek
