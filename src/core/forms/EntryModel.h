#pragma once
// What an entry screen's model offers the shared entry frame (ui/common/EntryFrame.h), and
// the flow every entry screen shares (EntryScreen): "New", "Delete", "Lookup", the record
// moves "First", "Prior", "Next", "Last", "Apply" and "Cancel", the question "save current
// editing record ?" before unsaved edits are left and "are you sure deleting current record
// ?" before a delete, and the rights and read-only rules that enable them.
//
// A screen writes its model (fields by control name, load, checks and save) and a form whose
// controls carry those names; the frame binds them and runs the commands through EntryScreen.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/forms/LookupQuery.h"
#include "core/users/Users.h"

namespace tolvek {

// The key of a record: its record number (`becreff`) or its code (`id`, `acccode`).
class RecordKey {
 public:
  RecordKey(int64_t number) : value_(number) {}
  RecordKey(int number) : value_(static_cast<int64_t>(number)) {}
  RecordKey(std::string code) : value_(std::move(code)) {}
  RecordKey(const char* code) : value_(std::string(code)) {}

  bool IsNumber() const { return std::holds_alternative<int64_t>(value_); }
  // Throws std::bad_variant_access for the other kind.
  int64_t Number() const { return std::get<int64_t>(value_); }
  const std::string& Code() const { return std::get<std::string>(value_); }
  std::string ToString() const { return IsNumber() ? std::to_string(Number()) : Code(); }
  SqlArg Arg() const { return IsNumber() ? SqlArg(Number()) : SqlArg(Code()); }
  bool operator==(const RecordKey&) const = default;

 private:
  std::variant<int64_t, std::string> value_;
};

enum class EntryMove { First, Prior, Next, Last };
enum class EntryMode { New, Edit };

// A field's value as its control shows it: text, an exact number, a date (null = empty) or
// a check box.
using FieldValue = std::variant<std::string, Decimal, Date, bool>;

enum class FieldKind {
  Text,
  Code,    // an identifier typed by the user: forced to upper case
  Number,  // shown through the format of the field's tag (amount, 97 quantity, 96 discount)
  Date,
  Flag,
};

struct EntryField {
  std::string name;  // the control's objectName
  FieldKind kind = FieldKind::Text;
  int tag = 0;       // numeric fields: the format tag
  bool read_only = false;
};

// The rights an entry screen works under: its module's "ins", "edit" and "del", and whether
// a past period is viewed (then nothing can be inserted, edited or deleted).
struct EntryRights {
  bool ins = false, edit = false, del = false;
  bool read_only = false;

  static EntryRights For(UserService& users, const std::string& module, bool read_only) {
    const EditRights rights = users.GetEditRights(module);
    return {rights.ins, rights.edit, rights.del, read_only};
  }
};

class EntryModel {
 public:
  virtual ~EntryModel() = default;

  // The fields the frame binds to controls of the same name.
  virtual std::vector<EntryField> Fields() const = 0;
  virtual FieldValue Value(const std::string& field) const = 0;
  // A value the user typed; marks the record modified. The model may recompute other
  // fields (the frame shows them all again afterwards) and throws UserError to refuse.
  virtual void SetValue(const std::string& field, const FieldValue& value) = 0;

  virtual EntryMode Mode() const = 0;
  // The shown record; nullopt while a new record is entered.
  virtual std::optional<RecordKey> CurrentKey() const = 0;
  // Unsaved edits (or a screen whose "Apply" is always enabled): leaving asks first.
  virtual bool IsModified() const = 0;
  // Whether leaving the record asks "save current editing record ?"; a screen whose "Apply"
  // is always enabled still need not ask about a new record nothing was typed into.
  virtual bool AsksBeforeLeaving() const { return IsModified(); }

  // The record a move leads to from `from` (nullopt: from a new record); nullopt when the
  // table holds none. KeyNavigator answers the usual rules.
  virtual std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) = 0;
  // The record shown after `deleted` was deleted: the first one at or after it, else the
  // last; nullopt when none is left.
  virtual std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) = 0;

  virtual void NewRecord() = 0;
  virtual void ShowRecord(const RecordKey& key) = 0;
  // Runs the checks and saves; throws UserError with the first failed check's message.
  virtual void Apply() = 0;
  // "Cancel": reloads the shown record, or starts afresh in new mode.
  virtual void Cancel() {
    if (auto key = CurrentKey()) {
      ShowRecord(*key);
    } else {
      NewRecord();
    }
  }
  // Deletes the shown record (after the question); throws UserError to refuse.
  virtual void DeleteRecord() = 0;

  virtual std::string DeleteQuestion() const { return "are you sure deleting current record ?"; }
  // The record lookup behind the toolbar's "Lookup" (a query with the columns `becreff`,
  // `data1`, `data2`, `data3`, values already rendered into it); nullopt: the screen has none.
  virtual std::optional<LookupQuery> Lookup() const { return std::nullopt; }
  // The key the lookup's chosen row stands for: its `becreff`, or for code-keyed screens
  // (whose lookup answers becreff 0) its data1.
  virtual RecordKey LookupKey(int64_t becreff, const std::string& data1) const {
    if (becreff != 0) return RecordKey(becreff);
    return RecordKey(data1);
  }
  // Whether the toolbar's "New" starts afresh while a new record is already being entered.
  virtual bool NewRestartsNewRecord() const { return true; }
};

// A model base that keeps the field values and the modified flag: a screen declares its
// fields, reads and writes them with Get/Put, and reacts to typed values in OnChanged.
class EntryModelBase : public EntryModel {
 public:
  std::vector<EntryField> Fields() const override { return fields_; }
  FieldValue Value(const std::string& field) const override {
    const auto found = values_.find(field);
    if (found == values_.end()) throw std::out_of_range("no field " + field);
    return found->second;
  }
  void SetValue(const std::string& field, const FieldValue& value) override {
    Put(field, value);
    modified_ = true;
    OnChanged(field);
  }
  bool IsModified() const override { return modified_; }

 protected:
  // Declares a field with its empty value.
  void Declare(EntryField field) {
    FieldValue empty;
    switch (field.kind) {
      case FieldKind::Text:
      case FieldKind::Code: empty = std::string(); break;
      case FieldKind::Number: empty = Decimal(); break;
      case FieldKind::Date: empty = Date(); break;
      case FieldKind::Flag: empty = false; break;
    }
    values_[field.name] = empty;
    fields_.push_back(std::move(field));
  }
  template <class T>
  T Get(const std::string& field) const {
    return std::get<T>(Value(field));
  }
  // Sets a value without marking the record modified (loading, computed fields).
  void Put(const std::string& field, const FieldValue& value) {
    auto found = values_.find(field);
    if (found == values_.end()) throw std::out_of_range("no field " + field);
    if (found->second.index() != value.index()) throw std::invalid_argument("wrong value kind for " + field);
    found->second = value;
  }
  void SetModified(bool modified) { modified_ = modified; }
  // Called after the user changed `field`.
  virtual void OnChanged(const std::string& /*field*/) {}

 private:
  std::vector<EntryField> fields_;
  std::map<std::string, FieldValue> values_;
  bool modified_ = false;
};

// Moving through the records of one table in key order, the way every entry screen does:
// Prior = the highest key below the current one, else the lowest; Next = the lowest above,
// else the highest; from a new record both give the lowest; First and Last the lowest and
// the highest. `condition` is program-written statement text (the kind of records listed).
class KeyNavigator {
 public:
  KeyNavigator(Connection& db, std::string table, std::string key_column = "becreff",
               std::string condition = {}, bool numeric_key = true)
      : db_(db), table_(std::move(table)), key_(std::move(key_column)),
        condition_(condition.empty() ? "1=1" : std::move(condition)), numeric_(numeric_key) {}

  std::optional<RecordKey> Find(EntryMove move, const std::optional<RecordKey>& from) {
    if (move == EntryMove::Prior && from) {
      if (auto found = Query("<", *from, "desc")) return found;
    } else if (move == EntryMove::Next && from) {
      if (auto found = Query(">", *from, "")) return found;
    }
    const bool highest = move == EntryMove::Last || (from && move == EntryMove::Next);
    return Query(nullptr, std::nullopt, highest ? "desc" : "");
  }
  // The first record at or after the deleted key, else the last.
  std::optional<RecordKey> AfterDelete(const RecordKey& deleted) {
    if (auto found = Query(">=", deleted, "")) return found;
    return Query(nullptr, std::nullopt, "desc");
  }

 private:
  std::optional<RecordKey> Query(const char* op, const std::optional<RecordKey>& from, const char* order) {
    std::string statement = "select ? from ? where (?)";
    std::vector<SqlArg> args{Ident{key_}, Ident{table_}, SqlFragment{condition_}};
    if (op != nullptr && from) {
      statement += std::string(" and ? ") + op + " ?";
      args.push_back(Ident{key_});
      args.push_back(from->Arg());
    }
    statement += std::string(" order by ? ") + order + " limit 1";
    args.push_back(Ident{key_});
    const Result rows = db_.Query(statement, args);
    if (rows.Empty()) return std::nullopt;
    if (numeric_) return RecordKey(rows.First().Int(size_t{0}));
    return RecordKey(rows.First().Text(size_t{0}));
  }

  Connection& db_;
  std::string table_, key_, condition_;
  bool numeric_;
};

// The shared flow of an entry screen over its model. Commands let UserError and DbError
// through: the frame shows them, and a refused save stops the move that asked for it.
class EntryScreen {
 public:
  EntryScreen(EntryModel& model, Prompter& prompter, EntryRights rights)
      : model_(model), prompter_(prompter), rights_(rights) {}

  EntryModel& Model() { return model_; }
  const EntryRights& Rights() const { return rights_; }
  void SetRights(const EntryRights& rights) { rights_ = rights; }

  bool CanNew() const { return rights_.ins && !rights_.read_only; }
  bool CanDelete() const { return rights_.del && !rights_.read_only && model_.Mode() == EntryMode::Edit; }
  // Fields, "Apply" and "Cancel" are usable: not read-only, and "ins" for a new record or
  // "edit" for a saved one.
  bool CanEdit() const {
    if (rights_.read_only) return false;
    return model_.Mode() == EntryMode::New ? rights_.ins : rights_.edit;
  }
  bool CanApply() const { return CanEdit() && model_.IsModified(); }

  // Before leaving the record: with unsaved edits asks "save current editing record ?"
  // (caption "save"); Yes saves (a refused save throws and the screen stays), No discards.
  void ConfirmLeave() {
    if (!CanApply() || !model_.AsksBeforeLeaving()) return;
    if (prompter_.Ask("save current editing record ?", "save", Buttons::YesNo, Answer::Yes) == Answer::Yes) {
      model_.Apply();
    }
  }

  // Before the screen closes (its tab's close button, or a command that closes every
  // screen): with unsaved edits asks "save current editing record ?" (caption "save") with
  // Yes, No and Cancel. Yes saves (a refused save throws and the screen stays), No drops
  // the edits, Cancel answers false: the screen stays open and what asked stops.
  bool ConfirmClose() {
    if (!CanApply() || !model_.AsksBeforeLeaving()) return true;
    switch (prompter_.Ask("save current editing record ?", "save", Buttons::YesNoCancel, Answer::Yes)) {
      case Answer::Yes:
        model_.Apply();
        return true;
      case Answer::No:
        return true;
      default:
        return false;
    }
  }

  // "New": start a new record (needs "ins" and a writable period).
  void New() {
    if (!CanNew()) return;
    if (model_.Mode() == EntryMode::New && !model_.NewRestartsNewRecord()) return;
    ConfirmLeave();
    model_.NewRecord();
  }
  // A new record asked for from outside (the ribbon, a list's "New"): always afresh.
  void StartNew() {
    ConfirmLeave();
    model_.NewRecord();
  }
  // "First", "Prior", "Next", "Last"; with no record at all a new one is started.
  void Move(EntryMove move) {
    ConfirmLeave();
    const std::optional<RecordKey> from = model_.CurrentKey();
    if (auto key = model_.FindRecord(move, from)) {
      model_.ShowRecord(*key);
    } else {
      model_.NewRecord();
    }
  }
  // Shows a record chosen in the lookup or a list.
  void Show(const RecordKey& key) {
    ConfirmLeave();
    model_.ShowRecord(key);
  }
  void Apply() {
    if (!CanEdit()) return;
    model_.Apply();
  }
  void Cancel() {
    if (!CanEdit()) return;
    model_.Cancel();
  }
  // "Delete": asks the model's question (caption "delete"); on Yes deletes and shows the
  // first record at or after the deleted one, else the last, else a new record.
  void Delete() {
    if (!CanDelete()) return;
    const std::optional<RecordKey> key = model_.CurrentKey();
    if (!key) return;
    if (prompter_.Ask(model_.DeleteQuestion(), "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return;
    model_.DeleteRecord();
    if (auto next = model_.FindAfterDelete(*key)) {
      model_.ShowRecord(*next);
    } else {
      model_.NewRecord();
    }
  }

 private:
  EntryModel& model_;
  Prompter& prompter_;
  EntryRights rights_;
};

}  // namespace tolvek
