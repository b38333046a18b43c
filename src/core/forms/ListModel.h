#pragma once
// What a list screen's model offers the shared list frame (ui/common/ListFrame.h), and the
// flow every list screen shares (ListScreen): "Show For" ("Today", "Current Period", "All",
// "From Date" ... "To"), "Filter By" with its value, the keys Enter (edit), "-" (new) and "."
// (delete), and the pop-up "Lock Record", "UnLock Record", "Export To Excel", "Refresh".
// Also the lookup dialogs' partial-match positioning.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Prompter.h"
#include "core/base/Text.h"
#include "core/db/Connection.h"
#include "core/forms/EntryModel.h"
#include "core/users/Users.h"
#include "core/report/CellTable.h"

namespace tolvek {

enum class ShowFor { Today, CurrentPeriod, All, FromDate };

inline const char* ShowForCaption(ShowFor choice) {
  switch (choice) {
    case ShowFor::Today: return "Today";
    case ShowFor::CurrentPeriod: return "Current Period";
    case ShowFor::All: return "All";
    case ShowFor::FromDate: return "From Date";
  }
  return "Today";
}

struct ShowForRange {
  ShowFor choice = ShowFor::Today;
  Date from, to;  // used by FromDate
};

// The date condition most lists add to their query: "Today" " and col=" today; "Current
// Period" " and month(col)=" today's month (any year); "All" nothing; "From Date" " and col
// between " from " and " to. `column` is program-written (for example "k.tglbukti").
inline std::string ShowForCondition(Connection& db, const std::string& column, const ShowForRange& range,
                                    const Date& today) {
  switch (range.choice) {
    case ShowFor::Today: return db.Render(" and " + column + "=?", {today});
    case ShowFor::CurrentPeriod: return " and month(" + column + ")=" + std::to_string(today.Month());
    case ShowFor::All: return {};
    case ShowFor::FromDate: return db.Render(" and " + column + " between ? and ?", {range.from, range.to});
  }
  return {};
}

// The rights a list screen works under (its module's rights and the session's read-only
// state).
struct ListRights {
  bool ins = false, edit = false, del = false;
  bool lock = false, unlock = false, exporting = false;
  bool all_active = false;  // the "Show For" choices beyond "Today"
  bool read_only = false;

  static ListRights For(UserService& users, const std::string& module, bool read_only) {
    const EditRights rights = users.GetEditRights(module);
    ListRights out;
    out.ins = rights.ins;
    out.edit = rights.edit;
    out.del = rights.del;
    out.lock = users.HasRight(module, "lock");
    out.unlock = users.HasRight(module, "unlock");
    out.exporting = users.HasRight(module, "export");
    out.all_active = users.HasRight(module, "allactive");
    out.read_only = read_only;
    return out;
  }
};

// Captions of the list's own pop-up entries ("Enter Cash Receipts", "Edit Cash Receipts
// Record", "Delete Cash Receipts Record").
struct ListCaptions {
  std::string new_record = "New";
  std::string edit_record = "Edit";
  std::string delete_record = "Delete";
};

inline constexpr const char* kFilterAll = "<All>";

class ListModel {
 public:
  virtual ~ListModel() = default;

  // The rows as last loaded, with their columns (names, captions, kinds, formats).
  virtual const CellTable& Table() const = 0;
  // Reloads with the current choices.
  virtual void Load() = 0;

  // "Show For"; a list without it answers false.
  virtual bool HasShowFor() const { return true; }
  const ShowForRange& ShowForChoice() const { return show_for_; }
  void SetShowFor(const ShowForRange& range) { show_for_ = range; }

  // "Filter By" choices, for example "Cash Account", "Currency", "User", "<All>"; none: no
  // filter.
  virtual std::vector<std::string> FilterChoices() const { return {}; }
  // True: the value is picked from FilterValues; false: it is typed ("Filter Text").
  virtual bool FilterValuesListed() const { return true; }
  virtual std::vector<std::string> FilterValues(size_t /*choice*/) { return {}; }
  size_t FilterChoice() const { return filter_choice_; }
  const std::string& FilterValue() const { return filter_value_; }
  void SetFilter(size_t choice, std::string value) {
    filter_choice_ = choice;
    filter_value_ = std::move(value);
  }
  bool FilterIsAll() const {
    const std::vector<std::string> choices = FilterChoices();
    return choices.empty() || (filter_choice_ < choices.size() && choices[filter_choice_] == kFilterAll);
  }
  // A filter other than "<All>" without a value loads nothing.
  bool FilterReady() const { return FilterIsAll() || !filter_value_.empty(); }

  // The record a row stands for: by default its `becreff` column (a number column, or a
  // text column holding a code).
  virtual std::optional<RecordKey> RowKey(size_t row) const {
    const CellTable& table = Table();
    const size_t column = table.ColumnIndex("becreff");
    if (column == CellTable::npos || row >= table.rows.size()) return std::nullopt;
    const CellValue& cell = table.rows[row][column];
    if (cell.IsNumber()) return RecordKey(cell.Number().Truncate());
    if (cell.IsText()) return RecordKey(cell.Text());
    return std::nullopt;
  }
  // Locked rows are not deleted from the list: by default `islocked` = 1.
  virtual bool RowLocked(size_t row) const {
    const CellTable& table = Table();
    const size_t column = table.ColumnIndex("islocked");
    if (column == CellTable::npos || row >= table.rows.size()) return false;
    const CellValue& cell = table.rows[row][column];
    return cell.IsNumber() ? cell.Number() == Decimal::FromInt(1) : Trim(cell.Text()) == "1";
  }
  virtual std::string DeleteQuestion() const { return "are you sure deleting current record ?"; }
  // The refusals that come before the delete question; throws UserError to refuse.
  virtual void CheckDeletable(size_t /*row*/) {}
  // Deletes the row's record (after the question); throws UserError to refuse.
  virtual void DeleteRow(size_t row) = 0;
  virtual ListCaptions Captions() const { return {}; }

 protected:
  ShowForRange show_for_;
  size_t filter_choice_ = 0;
  std::string filter_value_;
};

// The shared flow of a list screen over its model.
class ListScreen {
 public:
  ListScreen(ListModel& model, Prompter& prompter, ListRights rights)
      : model_(model), prompter_(prompter), rights_(rights) {}

  ListModel& Model() { return model_; }
  const ListRights& Rights() const { return rights_; }
  void SetRights(const ListRights& rights) { rights_ = rights; }

  bool Empty() const { return model_.Table().rows.empty(); }
  bool CanNew() const { return rights_.ins && !rights_.read_only; }
  // Opening a row for editing; a read-only session edits nothing.
  bool CanEdit() const { return rights_.edit && !rights_.read_only; }
  bool CanDelete() const { return rights_.del && !rights_.read_only; }
  bool CanLock() const { return rights_.lock && !rights_.read_only; }
  bool CanUnlock() const { return rights_.unlock && !rights_.read_only; }
  bool CanExport() const { return rights_.exporting && !rights_.read_only; }
  // Only "Today" unless the user holds "allactive".
  std::vector<ShowFor> ShowForChoices() const {
    if (!rights_.all_active) return {ShowFor::Today};
    return {ShowFor::Today, ShowFor::CurrentPeriod, ShowFor::All, ShowFor::FromDate};
  }

  // Loads the list unless a filter waits for its value.
  void Refresh() {
    if (model_.FilterReady()) model_.Load();
  }
  void ChooseShowFor(const ShowForRange& range) {
    model_.SetShowFor(range);
    Refresh();
  }
  // Choosing a "Filter By" entry clears the value; "<All>" reloads at once.
  void ChooseFilter(size_t choice) {
    model_.SetFilter(choice, {});
    if (model_.FilterIsAll()) Refresh();
  }
  // A non-empty value reloads.
  void ChooseFilterValue(const std::string& value) {
    model_.SetFilter(model_.FilterChoice(), value);
    if (!value.empty()) Refresh();
  }
  // "Delete": nothing for an empty list, without the right, in a read-only session or on a
  // locked row; otherwise the model's refusals, its question (caption "delete"), the delete and a reload.
  // Answers whether the row was deleted.
  bool Delete(size_t row) {
    if (!CanDelete() || row >= model_.Table().rows.size() || model_.RowLocked(row)) return false;
    model_.CheckDeletable(row);
    if (prompter_.Ask(model_.DeleteQuestion(), "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
    model_.DeleteRow(row);
    Refresh();
    return true;
  }

 private:
  ListModel& model_;
  Prompter& prompter_;
  ListRights rights_;
};

// ---- the lookup dialog ----

// Partial-match positioning: the first value that starts with `text` (ASCII case ignored);
// an empty text matches the first value; nullopt when nothing matches.
inline std::optional<size_t> FindPartialMatch(const std::vector<std::string>& values, std::string_view text) {
  const std::string wanted = ToLower(text);
  for (size_t i = 0; i < values.size(); ++i) {
    if (StartsWith(ToLower(values[i]), wanted)) return i;
  }
  return std::nullopt;
}

}  // namespace tolvek
