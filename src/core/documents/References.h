#pragma once
// The reference tables of customers, vendors and their documents: salesmen, sales areas,
// business types, currencies, tax codes, terms of payment and selling types. One model serves
// all seven through a table of what differs between them (columns, key, dataset filter,
// rights module, checks, new-row defaults, account columns, rename cascades), so that the
// rules hold whichever screen edits the rows.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"

namespace tolvek {

enum class RefTable { Sales, Area, BsType, Currency, Tax, Terms, SellingType };

// One row of a reference table: column name to text (decimal columns hold plain decimal text).
using RefRow = std::map<std::string, std::string>;

// A check on save: the column that must not be empty and the message when it is.
struct RefRequired {
  const char* column;
  const char* message;
};

// A rename cascade: the code is rewritten in `column` of `table`.
struct RefCascade {
  const char* table;
  const char* column;
};

struct RefTableInfo {
  RefTable id;
  const char* table;
  std::vector<const char*> columns;   // the dataset's columns, `userid` included
  std::vector<const char*> decimals;  // the decimal columns among them
  std::vector<const char*> key;
  const char* filter;                 // dataset condition ("" for all rows)
  const char* module;                 // rights module; "" when no right is checked
  bool check_insert_delete;           // false: only edits are checked (salesmen)
  bool refused_when_read_only;        // areas, currencies, tax codes, business types
  std::vector<RefRequired> required;  // checks on save, in order
  RefRow defaults;                    // values of a new row
  std::vector<const char*> accounts;  // columns that must name an account of `glacc`
  std::vector<RefCascade> cascades;
  const char* key_label;  // names the key in the duplicate-key message
};

const RefTableInfo& RefInfo(RefTable table);
// The six tables of the master lists window, in tab order, then the selling types.
const std::vector<RefTable>& AllRefTables();

// Terms id of net days, discount percent and discount days: "30/2/10", "7.5/0/0".
std::string TermsId(const Decimal& netdue, const Decimal& discpct, const Decimal& discday);

// The rights question of the session: true when the user holds `right` of `module`.
using RightCheck = std::function<bool(const std::string& module, const std::string& right)>;
// Asks the user to pick the base currency among `codes` (the first preselected); nullopt on
// Cancel.
using CurrencyChooser =
    std::function<std::optional<std::string>(const std::vector<std::string>& codes)>;

enum class RefAction { Insert, Edit, Delete };

class References {
 public:
  References(Connection& db, const AppState& state, RightCheck rights, Prompter& prompter);

  static constexpr const char* kDeleteQuestion = "are you sure deleting current record ?";
  static constexpr const char* kCodTerms = "C.O.D";
  static constexpr const char* kCodDeleteMessage = "unable to delete this terms of payment !";
  static constexpr const char* kTaxRangeMessage = "tax value must be between 0 and 100 % !";

  // The dataset's rows ordered by key.
  std::vector<RefRow> Load(RefTable table);
  // A new row with the table's defaults.
  RefRow NewRow(RefTable table) const;
  // Whether the session may do that to the table: its rights and the read-only rule. The
  // master lists window enables its commands by it (salesmen: ins, edit, del of "sales").
  bool Allowed(RefTable table, RefAction action);
  bool ReadOnly() const { return state_.ReadOnly(); }
  // Terms "C.O.D" cannot be edited or deleted.
  static bool IsFixedRow(RefTable table, const RefRow& row);

  // A field changed: writes it and its consequences (tax sum, terms id). An account that does
  // not exist is refused with "account X not found !" and the row keeps its value.
  void SetField(RefTable table, RefRow& row, const std::string& column, const std::string& value);

  // Saves a row: `original` is the row as loaded for an edit, nullopt for a new row. False
  // when the rights or the read-only rule refuse (nothing is said); throws UserError for a
  // failed check. The row and the rename of its code everywhere are written as one unit.
  bool Save(RefTable table, RefRow& row, const std::optional<RefRow>& original);
  // Deletes a row; false when refused silently or (salesmen) not confirmed.
  bool Delete(RefTable table, const RefRow& row);

  // The home currency (property 8105, upper case) as last read.
  const std::string& HomeCurrency() const { return home_currency_; }

 private:
  void Check(const RefTableInfo& info, const RefRow& row, const std::optional<RefRow>& original);
  void CheckAccount(const std::string& account);
  void WriteRow(const RefTableInfo& info, const RefRow& row, const std::optional<RefRow>& original);
  void Cascade(const RefTableInfo& info, const std::string& old_code, const std::string& new_code);
  void UndoRename(const RefTableInfo& info, const RefRow& row, const RefRow& original,
                  size_t cascades_done);
  void HomeCurrencyAfterSave(const std::string& code);
  void CheckNotInUse(RefTable table, const RefRow& row);

  Connection& db_;
  const AppState& state_;
  RightCheck rights_;
  Prompter& prompter_;
  std::string home_currency_;
};

// The home currency at the start of a session: an empty currency table gets "USD" "US Dollar"
// "US$"; an empty property 8105 takes the only currency, or the one `choose` picks among
// several (Cancel leaves it empty). The added row follows the rules of a saved currency (its
// rights, the read-only rule). Nothing is written in a past period. Answers the home currency
// afterwards.
std::string SettleHomeCurrencyAtStart(Connection& db, const AppState& state, RightCheck rights,
                                      const CurrencyChooser& choose);

}  // namespace tolvek
