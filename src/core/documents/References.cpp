/*
 * Describes the seven reference tables in one table of RefTableInfo entries and serves the common
 * model over them. RefInfo looks up an entry, and Load, NewRow, Allowed, SetField and Check drive
 * everything from it instead of branching per screen. Load and SetField both keep decimal cells as
 * the text of a parsed Decimal, so a loaded row and an edited row compare and save alike. SetField
 * keeps derived cells up to date while typing: a tax code's total rate and a terms id. Check is
 * the gate before any write: required cells, tax ranges and accounts, existing accounts, and a
 * duplicate-key query.
 */
#include "core/documents/References.h"

#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"

namespace tolvek {

namespace {

// Each brace list follows the field order of RefTableInfo: id, table, columns, decimals, key,
// filter, module, check_insert_delete, refused_when_read_only, required, defaults, accounts,
// cascades, key_label.
std::vector<RefTableInfo> BuildInfos() {
  std::vector<RefTableInfo> t;
  // The filter iscashier=0 keeps cashier rows out of the salesmen list; a new row defaults
  // iscashier to 0 so it still shows after saving.
  t.push_back({RefTable::Sales,
               "sales",
               {"id", "name", "address", "phone", "saleacc", "rsaleacc", "iscashier", "userid"},
               {},
               {"id"},
               "iscashier=0",
               "sales",
               false,
               false,
               {{"id", "please enter sales id !"}, {"name", "please enter sales name !"}},
               {{"iscashier", "0"}},
               {},
               {{"customer", "salesid"}, {"icslm", "salesid"}},
               "sales id"});
  t.push_back({RefTable::Area,
               "area",
               {"areacode", "areaname", "stateid", "userid"},
               {},
               {"areacode"},
               "",
               "area",
               true,
               true,
               {{"areacode", "please enter area code !"}},
               {},
               {},
               {{"customer", "areacode"}},
               "area code"});
  t.push_back({RefTable::Currency,
               "currency",
               {"currency", "description", "currrate", "currsymbol", "userid"},
               {"currrate"},
               {"currency"},
               "",
               "currency",
               true,
               true,
               {{"currency", "please enter currency id !"}},
               {{"currrate", "0"}},
               {},
               {{"customer", "currency"},
                {"giroin", "currency"},
                {"giroout", "currency"},
                {"glacc", "currency"},
                {"icbym", "currency"},
                {"icslm", "currency"},
                {"kasbank", "currency"},
                {"sthist", "currency"},
                {"vendor", "currency"}},
               "currency id"});
  t.push_back({RefTable::Tax,
               "tax",
               {"id", "uraian", "salesacc", "purchacc", "userid", "pcttax", "xtax1", "xtax2",
                "sales2acc", "purch2acc"},
               {"pcttax", "xtax1", "xtax2"},
               {"id"},
               "",
               "tax",
               true,
               true,
               {{"id", "please enter tax code !"}, {"uraian", "please enter tax description !"}},
               {{"pcttax", "0"}},
               {"salesacc", "purchacc", "sales2acc", "purch2acc"},
               {{"customer", "taxcode"}, {"icbym", "taxcode"}, {"icslm", "taxcode"}},
               "tax code"});
  t.push_back({RefTable::BsType,
               "bstype",
               {"id", "userid"},
               {},
               {"id"},
               "",
               "bstype",
               true,
               true,
               {{"id", "please enter business type !"}},
               {},
               {},
               {{"customer", "business"}},
               "business type"});
  // Terms have an empty module and no read-only refusal, so Allowed lets every action through;
  // termsid has no required entry because SetField builds it, and Check tests it separately.
  t.push_back({RefTable::Terms,
               "deftop",
               {"termsid", "netdue", "discday", "discpct", "userid"},
               {"netdue", "discday", "discpct"},
               {"termsid"},
               "",
               "",
               false,
               false,
               {},
               {{"netdue", "0"}, {"discday", "0"}, {"discpct", "0"}},
               {},
               {{"customer", "termsid"},
                {"deftop", "termsid"},
                {"icbym", "termsid"},
                {"icslm", "termsid"},
                {"vendor", "termsid"}},
               "terms of payment"});
  // Selling types are keyed on id and tipe together, and have no cascades, so an edit never
  // rewrites other tables.
  t.push_back({RefTable::SellingType,
               "jenistrans",
               {"id", "saleacc", "rsaleacc", "tipe", "sdiscacc", "userid"},
               {},
               {"id", "tipe"},
               "",
               "",
               false,
               false,
               {{"id", "please enter selling type !"},
                {"saleacc", "please enter sale account !"},
                {"rsaleacc", "please enter sale return account !"}},
               {{"tipe", "2"}},
               {},
               {},
               "selling type"});
  return t;
}

// Compares by string content, so the const char* entries of a RefTableInfo match any std::string
// with the same text.
bool Contains(const std::vector<const char*>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::string Field(const RefRow& row, const std::string& column) {
  auto it = row.find(column);
  return it == row.end() ? std::string() : it->second;
}

// A missing cell, an empty one or text that is not a number all read as zero.
Decimal Number(const RefRow& row, const std::string& column) {
  return Decimal::ParseOrZero(Trim(Field(row, column)));
}

}  // namespace

// Built once on first use; every RefTable value has an entry in BuildInfos, so the linear scan
// finds it and the fallback to the first entry is never reached by a valid value.
const RefTableInfo& RefInfo(RefTable table) {
  static const std::vector<RefTableInfo> infos = BuildInfos();
  for (const RefTableInfo& info : infos)
    if (info.id == table) return info;
  return infos.front();
}

// Tab order, which differs from the enum's order: currency and tax come before business types
// here.
const std::vector<RefTable>& AllRefTables() {
  static const std::vector<RefTable> all{RefTable::Sales,      RefTable::Area,   RefTable::Currency,
                                         RefTable::Tax,        RefTable::BsType, RefTable::Terms,
                                         RefTable::SellingType};
  return all;
}

// Parts in the order net days, discount percent, discount days; netdue 30, discpct 2, discday 10
// gives "30/2/10".
std::string TermsId(const Decimal& netdue, const Decimal& discpct, const Decimal& discday) {
  return netdue.ToString() + "/" + discpct.ToString() + "/" + discday.ToString();
}

References::References(Connection& db, const AppState& state, RightCheck rights, Prompter& prompter)
    : db_(db), state_(state), rights_(std::move(rights)), prompter_(prompter) {
  // Read once here; HomeCurrency keeps this value until a currency save re-reads it.
  home_currency_ = PropertyValue(db_, property::kLocalCurrency);
}

// Builds for example "select areacode,areaname,stateid,userid from area order by areacode";
// salesmen also get "where iscashier=0".
std::vector<RefRow> References::Load(RefTable table) {
  const RefTableInfo& info = RefInfo(table);
  std::string sql = "select ";
  for (size_t i = 0; i < info.columns.size(); ++i)
    sql += (i ? "," : "") + std::string(info.columns[i]);
  sql += " from " + std::string(info.table);
  // True for a non-empty filter; an empty C string leaves the where clause out.
  if (*info.filter) sql += " where " + std::string(info.filter);
  sql += " order by ";
  for (size_t i = 0; i < info.key.size(); ++i) sql += (i ? "," : "") + std::string(info.key[i]);
  std::vector<RefRow> rows;
  for (Row r : db_.Query(sql)) {
    RefRow row;
    for (const char* c : info.columns)
      row[c] = Contains(info.decimals, c) ? r.Dec(c).ToString() : r.Text(c);
    rows.push_back(std::move(row));
  }
  return rows;
}

RefRow References::NewRow(RefTable table) const {
  const RefTableInfo& info = RefInfo(table);
  RefRow row;
  for (const char* c : info.columns) row[c] = "";
  // Defaults overwrite the blanks; a new tax row gets pcttax "0" while xtax1 and xtax2 stay empty
  // and read as zero wherever Number or a save parses them.
  for (const auto& [column, value] : info.defaults) row[column] = value;
  return row;
}

bool References::Allowed(RefTable table, RefAction action) {
  const RefTableInfo& info = RefInfo(table);
  // Salesmen are refused in a read-only period although their refused_when_read_only flag is
  // false.
  if ((info.refused_when_read_only || table == RefTable::Sales) && state_.ReadOnly()) return false;
  // No module (terms, selling types) means no rights question; unlike Save and Delete,
  // check_insert_delete is not consulted here, so salesmen's ins and del rights are asked.
  if (!*info.module) return true;
  const char* right = action == RefAction::Insert ? "ins"
                      : action == RefAction::Edit ? "edit"
                                                  : "del";
  // Without a RightCheck every action is allowed.
  return !rights_ || rights_(info.module, right);
}

bool References::IsFixedRow(RefTable table, const RefRow& row) {
  // Only the terms table has a fixed row, matched trimmed and case-insensitively, so " c.o.d"
  // counts too.
  return table == RefTable::Terms && EqualsNoCase(Trim(Field(row, "termsid")), kCodTerms);
}

void References::SetField(RefTable table, RefRow& row, const std::string& column,
                          const std::string& value) {
  const RefTableInfo& info = RefInfo(table);
  // The account is checked before the cell is written, so a refusal leaves the row unchanged.
  if (Contains(info.accounts, column) && !Trim(value).empty()) CheckAccount(Trim(value));
  std::string stored = value;
  // A number cell typed empty is 0, as a new row's is; it used to fail as "not a number".
  if (Contains(info.decimals, column))
    stored = Trim(value).empty() ? Decimal().ToString() : Decimal::Parse(Trim(value)).ToString();
  row[column] = stored;
  // The tax total follows its two parts: xtax1 10 and xtax2 1.5 make pcttax "11.5".
  if (table == RefTable::Tax && (column == "xtax1" || column == "xtax2"))
    row["pcttax"] = (Number(row, "xtax1") + Number(row, "xtax2")).ToString();
  // Any part of a term rebuilds the id: netdue 30, discpct 2, discday 10 give termsid "30/2/10".
  if (table == RefTable::Terms &&
      (column == "netdue" || column == "discpct" || column == "discday"))
    row["termsid"] = TermsId(Number(row, "netdue"), Number(row, "discpct"), Number(row, "discday"));
}

void References::CheckAccount(const std::string& account) {
  if (db_.Query("select acccode from glacc where acccode=?", {account}).Empty())
    throw UserError("account " + account + " not found !");
}

// Throws the first failure in this order: required cells, tax rules, existing accounts, a terms
// id, then a duplicate key.
void References::Check(const RefTableInfo& info, const RefRow& row,
                       const std::optional<RefRow>& original) {
  for (const RefRequired& r : info.required)
    if (Trim(Field(row, r.column)).empty()) throw UserError(r.message);
  if (info.id == RefTable::Tax) {
    // A negative total gets its own message before the 0..100 range check on each rate.
    if (Number(row, "pcttax").Sign() < 0) throw UserError("please enter tax value !");
    // A percentage outside 0..100 is a typing slip (11540 for 11.540), never a rate.
    for (const char* rate : {"xtax1", "xtax2", "pcttax"}) {
      const Decimal pct = Number(row, rate);
      if (pct.Sign() < 0 || pct > Decimal::ParseOrZero("100"))
        throw UserError(kTaxRangeMessage);
    }
    const struct {
      const char* rate;
      const char* purchase;
      const char* sales;
    } pairs[] = {{"xtax1", "purchacc", "salesacc"}, {"xtax2", "purch2acc", "sales2acc"}};
    for (const auto& p : pairs) {
      // An account pair is needed only for a positive rate; with xtax2 at 0, purch2acc and
      // sales2acc may stay empty.
      if (Number(row, p.rate).Sign() <= 0) continue;
      if (Trim(Field(row, p.purchase)).empty())
        throw UserError("please enter purchase tax account !");
      if (Trim(Field(row, p.sales)).empty()) throw UserError("please enter sales tax account !");
    }
  }
  // Accounts are checked again on save because a row may reach Save without going through
  // SetField.
  for (const char* account : info.accounts)
    if (!Trim(Field(row, account)).empty()) CheckAccount(Trim(Field(row, account)));
  if (info.id == RefTable::Terms && Trim(Field(row, "termsid")).empty())
    throw UserError("please enter terms of payment !");
  // A code that another row already holds is refused here, not by the server's key error.
  bool same_key = original.has_value();
  for (const char* k : info.key)
    if (original && !EqualsNoCase(Trim(Field(row, k)), Trim(Field(*original, k)))) same_key = false;
  if (same_key) return;
  // Counts rows with the full trimmed key; the message names only the first key cell, e.g. "area
  // code N1 already exists !".
  std::string sql = "select count(*) as n from " + std::string(info.table) + " where ";
  std::vector<SqlArg> args;
  for (size_t i = 0; i < info.key.size(); ++i) {
    sql += (i ? " and " : "") + std::string(info.key[i]) + "=?";
    args.emplace_back(Trim(Field(row, info.key[i])));
  }
  if (db_.Query(sql, args).First().Int("n") > 0)
    throw UserError(std::string(info.key_label) + " " + Trim(Field(row, info.key[0])) +
                    " already exists !");
}

}  // namespace tolvek
