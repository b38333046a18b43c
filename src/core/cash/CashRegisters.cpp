/*
 * Reads the cash and bank registers from glacc, meaning non-general accounts of subtype 10 or 20.
 * One shared query text serves both the ordered list and the single-code lookup, and
 * RegisterLookup supplies a fixed lookup definition.
 */
#include "core/cash/CashRegisters.h"

namespace tolvek {

namespace {

constexpr const char* kRegisterQuery =
    "select acccode as id, accname as name, currency "
    "from glacc "
    "where (subtipeacc=10 or subtipeacc=20) and isgeneral=0";

CashRegister FromRow(const Row& row) { return {row.Text("id"), row.Text("name"), row.Text("currency")}; }

}  // namespace

std::vector<CashRegister> ReadCashRegisters(Connection& db) {
  std::vector<CashRegister> out;
  for (Row row : db.Query(std::string(kRegisterQuery) + " order by id")) out.push_back(FromRow(row));
  return out;
}

std::optional<CashRegister> FindCashRegister(Connection& db, const std::string& code) {
  // An empty code answers nullopt without querying.
  if (code.empty()) return std::nullopt;
  // The code condition is appended to the shared where clause.
  const Result rows = db.Query(std::string(kRegisterQuery) + " and acccode=?", {code});
  if (rows.Empty()) return std::nullopt;
  return FromRow(rows.First());
}

const LookupQuery& RegisterLookup() {
  // The definition is built once; becreff is always 0, and subtype 10 shows as "cash" while any
  // other shows as "bank".
  static const LookupQuery lookup{
      "select 0 as becreff, acccode as data1, if(subtipeacc=10,'cash','bank') as data2, accname as data3 "
      "from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 order by acccode",
      "lookup cash book", "account", "type", "account name"};
  return lookup;
}

}  // namespace tolvek
