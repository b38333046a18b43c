#pragma once
// The integrity check: a read-only report of the ways a company's books can be damaged (an
// unbalanced journal, lines without their journal, a posted voucher, cheque or document without
// its journal or with one that does not carry its amount, a number used twice). Every check is one query
// over the whole company, so the report runs in seconds on a ledger of a million lines.
#include <cstdint>
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

// One piece of damage and the record it concerns.
struct IntegrityFinding {
  std::string check;    // name of the check that found it ("journal-balance")
  std::string table;    // table of the record ("gljrl", "gltrn", "kasbank")
  int64_t record = 0;   // its record number (becreff)
  std::string number;   // its journal or voucher number (empty when it has none)
  std::string problem;  // what is wrong, with the figures that show it
};

// What a check's statement needs to know of the company.
struct CheckContext {
  int decimals = 2;  // setup.DecDigit: amounts are compared at this precision
};

// One entry of the table of checks. The statement answers the columns tbl, record, number and
// problem, one row per finding, in the order they are to be reported.
struct IntegrityCheckDef {
  const char* name;
  const char* description;
  std::string (*statement)(Connection& db, const CheckContext& context);
};

// The checks of the ledger (journals and their lines), of the cash and bank vouchers, of the
// cheques and of the receivable and payable documents.
const std::vector<IntegrityCheckDef>& LedgerChecks();
const std::vector<IntegrityCheckDef>& CashChecks();
const std::vector<IntegrityCheckDef>& ChequeChecks();
const std::vector<IntegrityCheckDef>& DocumentChecks();
// Every check, in the order the report runs them.
std::vector<IntegrityCheckDef> AllIntegrityChecks();

// Runs every check over the company database `db` is connected to and answers the findings,
// check by check. Reads only.
std::vector<IntegrityFinding> RunIntegrityCheck(Connection& db);
std::vector<IntegrityFinding> RunIntegrityCheck(Connection& db, const std::vector<IntegrityCheckDef>& checks);

// The report as text (one line per finding and a closing count) and as JSON
// ({"company":..., "checks":[...], "findings":[{check, table, record, number, problem}]}).
std::string IntegrityReportText(const std::vector<IntegrityFinding>& findings);
std::string IntegrityReportJson(const std::string& company, const std::vector<IntegrityCheckDef>& checks,
                                const std::vector<IntegrityFinding>& findings);

}  // namespace tolvek
