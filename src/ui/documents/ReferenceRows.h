#pragma once
// One reference table as an editable grid model, as a dataset: editing a cell puts its row in
// edit; the row is posted (checks, save, rename cascade) when the cursor leaves it, on a new
// row and when the window closes. A refused post keeps the row in edit.
#include <QAbstractTableModel>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/documents/References.h"
#include "core/forms/FormCustomization.h"
#include "ui/forms/EntryGrid.h"

namespace tolvek {

struct RefGridColumn {
  const char* column;
  const char* caption;
};

class ReferenceRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  ReferenceRows(References& refs, RefTable table, std::vector<RefGridColumn> columns, bool editable,
                Prompter& prompter, QObject* parent = nullptr);

  RefTable Table() const { return table_; }
  const std::vector<RefRow>& Rows() const { return rows_; }
  const std::vector<RefGridColumn>& GridColumns() const { return columns_; }
  void Reload();
  // The row in edit (or new), if any.
  std::optional<int> Pending() const { return pending_; }
  // Grows each time a row goes into edit: tells one edit from a later one on the same row.
  uint64_t EditSerial() const { return edit_serial_; }
  // Posts the row in edit; false when refused (the row stays in edit) or when a check failed
  // (its message shown).
  bool Post();
  // Drops the edit: a new row goes, an edited one gets its stored values back.
  void CancelPending();
  // A new row nobody typed into yet: it is dropped rather than checked.
  bool Untouched() const { return pending_ && !original_ && !typed_; }
  // Drops the pending row when it is an untouched new one.
  void DropUntouched();
  // Appends a new row after posting the pending one; answers its index, or nullopt.
  std::optional<int> AppendNew();
  // Deletes a row (the model's rules), then reloads.
  bool DeleteRow(int row);
  bool Editable() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  References& refs_;
  RefTable table_;
  std::vector<RefGridColumn> columns_;
  bool editable_;
  Prompter& prompter_;
  std::vector<RefRow> rows_;
  std::optional<int> pending_;
  uint64_t edit_serial_ = 0;
  std::optional<RefRow> original_;  // the stored row of an edit; empty for a new row
  bool typed_ = false;              // something was typed into the pending row
};

// The grid of a reference table: past its last cell it appends a new row; a change of row
// posts the row left (a refused post brings the cursor back). Insert runs the tab's "New",
// Delete and Ctrl+Delete its "Delete" (by default: a new row, and the question before the
// current row is deleted).
class ReferenceGrid : public EntryGrid {
  Q_OBJECT
 public:
  ReferenceGrid(ReferenceRows* rows, Prompter& prompter, QWidget* parent);
  bool AppendRow() override;
  ReferenceRows* Rows() const { return rows_; }

  // The in-place commands of an editable grid.
  void NewRow();
  void DeleteCurrentRow();
  // What Insert and Delete run, for tabs whose rows are edited elsewhere.
  void SetCommands(std::function<void()> new_row, std::function<void()> delete_row);
  // Restores the user's saved column widths and saves a width shortly after a column is
  // dragged; the columns are stored as "<grid name>.<column>".
  void KeepColumnWidths(FormCustomization& store, const std::string& form_name);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  std::string WidthKey(int section) const;
  void SaveWidths();

  ReferenceRows* rows_;
  Prompter& prompter_;
  bool returning_ = false;
  std::function<void()> new_row_, delete_row_;
  FormCustomization* widths_ = nullptr;
  std::string form_name_;
  std::map<int, int> pending_widths_;
  QTimer* width_timer_ = nullptr;
};

}  // namespace tolvek
