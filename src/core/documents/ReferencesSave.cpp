// Saving and deleting reference rows, the rename cascades and the home currency.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/db/UnitOfWork.h"
#include "core/documents/References.h"

namespace tolvek {

namespace {

// A column absent from the row reads as empty text.
std::string Field(const RefRow& row, const std::string& column) {
  auto it = row.find(column);
  return it == row.end() ? std::string() : it->second;
}

bool IsDecimal(const RefTableInfo& info, const std::string& column) {
  for (const char* d : info.decimals)
    if (column == d) return true;
  return false;
}

// Turns a cell into a typed argument: decimal columns as a Decimal, tipe and iscashier as a
// truncated whole number ("2.7" gives 2), other columns as their text unchanged.
SqlArg Value(const RefTableInfo& info, const RefRow& row, const std::string& column) {
  const std::string text = Field(row, column);
  if (IsDecimal(info, column)) return Decimal::ParseOrZero(Trim(text));
  if (column == "tipe" || column == "iscashier") return Decimal::ParseOrZero(Trim(text)).Truncate();
  return text;
}

// "k1=? and k2=?" with the key of `row` appended to `args`.
std::string KeyCondition(const RefTableInfo& info, const RefRow& row, std::vector<SqlArg>& args) {
  std::string sql;
  for (size_t i = 0; i < info.key.size(); ++i) {
    sql += (i ? " and " : "") + std::string(info.key[i]) + "=?";
    args.push_back(Value(info, row, info.key[i]));
  }
  return sql;
}

// Stops the questions of a model that is used without a screen.
class NoQuestions : public Prompter {
 public:
  // Messages are dropped and every question answers No, so a model built on this never waits for a
  // user.
  void Inform(const std::string&, const std::string&) override {}
  void Error(const std::string&, const std::string&) override {}
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override {
    return Answer::No;
  }
};

}  // namespace

// Order of checks: fixed row, read-only rule, rights, trimmed keys, Check, then the write in one
// unit of work; refusals before Check return false without a message.
bool References::Save(RefTable table, RefRow& row, const std::optional<RefRow>& original) {
  const RefTableInfo& info = RefInfo(table);
  const bool edit = original.has_value();
  // Only editing C.O.D is refused here; the edit returns false silently, whereas Delete throws for
  // that row.
  if (edit && IsFixedRow(table, *original)) return false;
  if ((info.refused_when_read_only || table == RefTable::Sales) && state_.ReadOnly()) return false;
  // For salesmen check_insert_delete is false, so only an edit asks for a right and inserts pass.
  if (*info.module && (edit || info.check_insert_delete) && rights_ &&
      !rights_(info.module, edit ? "edit" : "ins"))
    return false;
  // Keys are trimmed in the caller's row, so Check, the write and the caller all see the same
  // code.
  for (const char* k : info.key) row[k] = Trim(Field(row, k));
  Check(info, row, original);
  // The user id is stamped after Check, so it is written with the row but never tested.
  row["userid"] = state_.user_id;
  size_t done = 0;
  bool property_moved = false;
  try {
    UnitOfWork unit(db_);
    WriteRow(info, row, original);
    // Cascades run on every edit of a table that has them; with an unchanged key each update sets
    // a column to the value it already holds.
    if (edit && !info.cascades.empty()) {
      const std::string old_code = Field(*original, info.key[0]);
      const std::string new_code = row[info.key[0]];
      for (const RefCascade& c : info.cascades) {
        db_.Execute(
            "update " + std::string(c.table) + " set " + c.column + "=? where " + c.column + "=?",
            {new_code, old_code});
        // Counts finished cascades so UndoRename reverses only those.
        ++done;
      }
      // The home currency property follows a renamed currency, compared ignoring case;
      // property_moved tells the catch block to put it back.
      if (table == RefTable::Currency &&
          EqualsNoCase(PropertyValue(db_, property::kLocalCurrency), old_code)) {
        SetPropertyValue(db_, property::kLocalCurrency, new_code);
        property_moved = true;
      }
    }
    unit.Commit();
  } catch (...) {
    // Only edits are undone; a failed insert just passes the exception on.
    if (edit) {
      UndoRename(info, row, *original, done);
      if (property_moved)
        SetPropertyValue(db_, property::kLocalCurrency, Field(*original, info.key[0]));
    }
    // The original exception reaches the caller; failures inside the undo are swallowed.
    throw;
  }
  // Runs for inserts and edits of currencies alike and refreshes the cached home currency.
  if (table == RefTable::Currency) HomeCurrencyAfterSave(row["currency"]);
  return true;
}

// An insert lists every column; an update sets every column, keys included, and finds the row by
// the original's key, so a changed key renames the row.
void References::WriteRow(const RefTableInfo& info, const RefRow& row,
                          const std::optional<RefRow>& original) {
  std::vector<SqlArg> args;
  std::string sql;
  if (!original) {
    std::string marks;
    sql = "insert into " + std::string(info.table) + "(";
    for (size_t i = 0; i < info.columns.size(); ++i) {
      sql += (i ? "," : "") + std::string(info.columns[i]);
      marks += i ? ",?" : "?";
      args.push_back(Value(info, row, info.columns[i]));
    }
    sql += ") values (" + marks + ")";
  } else {
    sql = "update " + std::string(info.table) + " set ";
    for (size_t i = 0; i < info.columns.size(); ++i) {
      sql += (i ? "," : "") + std::string(info.columns[i]) + "=?";
      args.push_back(Value(info, row, info.columns[i]));
    }
    sql += " where " + KeyCondition(info, *original, args);
  }
  db_.Execute(sql, args);
}

// A failed cascade leaves nothing half renamed. On a transactional engine the unit of work
// has undone everything; on the company's MyISAM tables the renamed row is still there, so the
// statements that ran are reversed and the row gets its old values back.
void References::UndoRename(const RefTableInfo& info, const RefRow& row, const RefRow& original,
                            size_t done) {
  // The cascades renamed old_code to new_code; here the same pairs are swapped back.
  const std::string old_code = Field(original, info.key[0]);
  const std::string new_code = Field(row, info.key[0]);
  try {
    std::vector<SqlArg> args;
    const std::string where = KeyCondition(info, row, args);
    // No row under the new key means the unit of work undid the write, so there is nothing to
    // reverse.
    if (db_.Query("select count(*) as n from " + std::string(info.table) + " where " + where, args)
            .First()
            .Int("n") == 0)
      return;  // rolled back
    if (old_code != new_code) {
      // Reverses the finished cascades last first: done 3 runs i = 2, 1, 0.
      for (size_t i = done; i-- > 0;) {
        const RefCascade& c = info.cascades[i];
        db_.Execute(
            "update " + std::string(c.table) + " set " + c.column + "=? where " + c.column + "=?",
            {old_code, new_code});
      }
    }
    // With the roles swapped, the row now found under the new key is written back with the
    // original's values and key.
    WriteRow(info, original, row);
  } catch (const std::exception&) {
    // The first failure is the one reported; the connection may be gone.
  }
}

// Re-reads the property; when it is still empty the saved code becomes home and is read back, so
// the first currency saved into an empty setup becomes the home currency.
void References::HomeCurrencyAfterSave(const std::string& code) {
  home_currency_ = PropertyValue(db_, property::kLocalCurrency);
  if (!home_currency_.empty()) return;
  SetPropertyValue(db_, property::kLocalCurrency, code);
  home_currency_ = PropertyValue(db_, property::kLocalCurrency);
}

namespace {

// What the tables that carry a currency or a terms id are called in a refusal.
struct UsedBy {
  const char* table;
  const char* column;
  const char* name;
};

// Checked in this order; the first table using the code stops the delete.
constexpr UsedBy kCurrencyUsers[] = {
    {"customer", "currency", "customers"},         {"vendor", "currency", "vendors"},
    {"icslm", "currency", "sales documents"},      {"icbym", "currency", "purchase documents"},
    {"kasbank", "currency", "cash and bank vouchers"}, {"glacc", "currency", "accounts"},
    {"giroin", "currency", "incoming cheques"},    {"giroout", "currency", "outgoing cheques"},
    {"sthist", "currency", "stock history"}};

constexpr UsedBy kTermsUsers[] = {{"customer", "termsid", "customers"},
                                  {"vendor", "termsid", "vendors"},
                                  {"icslm", "termsid", "sales documents"},
                                  {"icbym", "termsid", "purchase documents"}};

}  // namespace

// A code still referred to elsewhere cannot be deleted: the home currency, a currency or terms
// in use. The delete would leave those rows pointing at nothing.
void References::CheckNotInUse(RefTable table, const RefRow& row) {
  // Only currencies and terms are checked; rows of the other tables are deleted without a use
  // check.
  if (table != RefTable::Currency && table != RefTable::Terms) return;
  const bool currency = table == RefTable::Currency;
  const std::string code = Trim(Field(row, currency ? "currency" : "termsid"));
  // A blank code has no users to look for.
  if (code.empty()) return;
  if (currency && EqualsNoCase(code, Trim(PropertyValue(db_, property::kLocalCurrency))))
    throw UserError("currency " + code + " is the home currency, it cannot be deleted !");
  const auto check = [&](const UsedBy& u) {
    const Result r = db_.Query(
        "select count(*) as n from " + std::string(u.table) + " where " + u.column + "=?", {code});
    // A currency refusal names the first table using it; a terms refusal also gives the count,
    // e.g. "it is used by 3 customers.".
    const int64_t n = r.First().Int("n");
    if (n == 0) return;
    if (currency)
      throw UserError("currency " + code + " is used by " + u.name + ", it cannot be deleted !");
    throw UserError(std::string(kCodDeleteMessage) + "\nit is used by " + std::to_string(n) +
                    " " + u.name + ".");
  };
  if (currency) {
    for (const UsedBy& u : kCurrencyUsers) check(u);
  } else {
    for (const UsedBy& u : kTermsUsers) check(u);
  }
}

// The fixed C.O.D row throws rather than returning false, so the user is told why.
bool References::Delete(RefTable table, const RefRow& row) {
  const RefTableInfo& info = RefInfo(table);
  if (IsFixedRow(table, row))
    throw UserError(std::string(kCodDeleteMessage) +
                    "\nit is the terms every new customer, vendor and document starts on.");
  // Salesmen go through Allowed, which asks for the del right, and a Yes/No question that defaults
  // to No.
  if (table == RefTable::Sales) {
    // The window's own rule for salesmen: its right, the read-only rule and the question.
    if (!Allowed(table, RefAction::Delete)) return false;
    if (prompter_.Ask(kDeleteQuestion, "delete", Buttons::YesNo, Answer::No) != Answer::Yes)
      return false;
  } else {
    if (info.refused_when_read_only && state_.ReadOnly()) return false;
    if (*info.module && info.check_insert_delete && rights_ && !rights_(info.module, "del"))
      return false;
  }
  // A refusal throws UserError before anything is deleted.
  CheckNotInUse(table, row);
  std::vector<SqlArg> args;
  const std::string where = KeyCondition(info, row, args);
  // Deletes by the row's own key values, typed as on save, outside a unit of work.
  db_.Execute("delete from " + std::string(info.table) + " where " + where, args);
  return true;
}

std::string SettleHomeCurrencyAtStart(Connection& db, const AppState& state, RightCheck rights,
                                      const CurrencyChooser& choose) {
  // A past period is only looked at: nothing is written there.
  if (state.ReadOnly()) return PropertyValue(db, property::kLocalCurrency);
  // Saves made here never prompt, since NoQuestions answers every question with No.
  NoQuestions quiet;
  References refs(db, state, std::move(rights), quiet);
  // The USD row goes through Save, so rights or the read-only rule may refuse it silently; when it
  // is saved, HomeCurrencyAfterSave already makes it home if the property was empty.
  if (db.Query("select count(*) as n from currency").First().Int("n") == 0) {
    RefRow usd = refs.NewRow(RefTable::Currency);
    usd["currency"] = "USD";
    usd["description"] = "US Dollar";
    usd["currsymbol"] = "US$";
    refs.Save(RefTable::Currency, usd, std::nullopt);
  }
  if (!PropertyValue(db, property::kLocalCurrency).empty())
    return PropertyValue(db, property::kLocalCurrency);
  std::vector<std::string> codes;
  // Codes are sorted, so the chooser's preselected first entry is the lowest code.
  for (Row r : db.Query("select currency from currency order by currency"))
    codes.push_back(r.Text("currency"));
  std::optional<std::string> chosen;
  if (codes.size() == 1) {
    chosen = codes.front();
  } else if (codes.size() > 1 && choose) {
    chosen = choose(codes);
  }
  // Cancel or an empty choice leaves the property untouched.
  if (chosen && !chosen->empty()) SetPropertyValue(db, property::kLocalCurrency, *chosen);
  return PropertyValue(db, property::kLocalCurrency);
}

}  // namespace tolvek
