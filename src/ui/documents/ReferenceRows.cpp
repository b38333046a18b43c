/*
 * Presents one reference table as a grid model with at most one pending row. Edits go straight
 * into rows_. original_ keeps the row as it was before its first edit and is empty for an appended
 * row, while typed_ records whether any non-blank text was entered. Post saves the pending row and
 * reloads; CancelPending restores it or removes it. edit_serial_ grows each time a row becomes
 * pending, so a deferred post can tell the row left from a later one. ReferenceGrid drives the
 * model from keys and cursor moves and stores column widths shortly after a resize.
 */
#include "ui/documents/ReferenceRows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"

namespace tolvek {

ReferenceRows::ReferenceRows(References& refs, RefTable table, std::vector<RefGridColumn> columns,
                             bool editable, Prompter& prompter, QObject* parent)
    : QAbstractTableModel(parent),
      refs_(refs),
      table_(table),
      columns_(std::move(columns)),
      editable_(editable),
      prompter_(prompter) {
  // Rows are loaded at once; a load error is reported through the prompter and leaves the table
  // empty.
  Reload();
}

void ReferenceRows::Reload() {
  // Any pending edit is discarded unsaved, so callers must post first where the edit matters.
  beginResetModel();
  pending_.reset();
  original_.reset();
  typed_ = false;
  // Cleared before loading, so a failed load shows no rows instead of stale ones.
  rows_.clear();
  RunGuarded(prompter_, [this] { rows_ = refs_.Load(table_); });
  endResetModel();
}

// Both must allow it: the flag given at construction and the References not being read-only.
bool ReferenceRows::Editable() const { return editable_ && !refs_.ReadOnly(); }

bool ReferenceRows::Post() {
  if (!pending_) return true;
  // A pending row that Untouched reports is cancelled instead of saved, so a blank new row simply
  // disappears.
  if (Untouched()) {
    CancelPending();
    return true;
  }
  const int row = *pending_;
  bool saved = false;
  const bool checked = RunGuarded(
      prompter_, [&] { saved = refs_.Save(table_, rows_[static_cast<size_t>(row)], original_); });
  // An error was shown: the row stays pending and false tells the caller to keep the cursor on it.
  if (!checked) return false;
  if (!saved) {
    // A refused right or a past period: the change is dropped without a word.
    CancelPending();
    return true;
  }
  // After a save the table is read again, so row numbers can change and nothing stays pending.
  Reload();
  return true;
}

void ReferenceRows::DropUntouched() {
  if (Untouched()) CancelPending();
}

void ReferenceRows::CancelPending() {
  if (!pending_) return;
  const int row = *pending_;
  typed_ = false;
  // An edited existing row is put back in place and repainted; a new row, which has no original,
  // is removed.
  if (original_) {
    rows_[static_cast<size_t>(row)] = *original_;
    pending_.reset();
    original_.reset();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  } else {
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    pending_.reset();
    endRemoveRows();
  }
}

std::optional<int> ReferenceRows::AppendNew() {
  // A pending row is posted first; if it is refused, no row is added and the cursor stays on it.
  if (!Editable() || !Post()) return std::nullopt;
  if (!refs_.Allowed(table_, RefAction::Insert)) return std::nullopt;
  const int row = rowCount();
  beginInsertRows({}, row, row);
  rows_.push_back(refs_.NewRow(table_));
  endInsertRows();
  // original_ is reset to mark the row as new, so cancelling removes it instead of restoring it.
  pending_ = row;
  ++edit_serial_;
  original_.reset();
  typed_ = false;
  return row;
}

bool ReferenceRows::DeleteRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  // Deleting the unsaved new row only drops it; nothing is sent to References.
  if (pending_ && *pending_ == row && !original_) {
    CancelPending();
    return true;
  }
  // Any other pending edit is discarded before the delete.
  CancelPending();
  bool done = false;
  RunGuarded(prompter_, [&] { done = refs_.Delete(table_, rows_[static_cast<size_t>(row)]); });
  // The table is read again only when References reports the delete as done.
  if (done) Reload();
  return done;
}

int ReferenceRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReferenceRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReferenceRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const char* column = columns_[static_cast<size_t>(index.column())].column;
  if (role == Qt::TextAlignmentRole) {
    // Columns listed as decimals in the table's RefInfo are right-aligned.
    for (const char* d : RefInfo(table_).decimals)
      if (std::string(d) == column) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const RefRow& row = rows_[static_cast<size_t>(index.row())];
  auto it = row.find(column);
  // A column missing from the row reads as empty text.
  return it == row.end() ? QString() : ToQString(it->second);
}

QVariant ReferenceRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount())
    return {};
  return QString::fromLatin1(columns_[static_cast<size_t>(section)].caption);
}

Qt::ItemFlags ReferenceRows::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The tax sum follows its components and is never typed.
  const bool derived =
      table_ == RefTable::Tax &&
      std::string(columns_[static_cast<size_t>(index.column())].column) == "pcttax";
  if (Editable() && !derived) f |= Qt::ItemIsEditable;
  return f;
}

bool ReferenceRows::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !Editable())
    return false;
  const int row = index.row();
  // Editing another row first posts the pending one; if that fails, this edit is refused and the
  // old row stays pending.
  if (pending_ && *pending_ != row && !Post()) return false;
  if (!pending_) {
    if (!refs_.Allowed(table_, RefAction::Edit)) return false;  // refused silently
    // The copy is taken before the first change so CancelPending can restore the row exactly.
    original_ = rows_[static_cast<size_t>(row)];
    pending_ = row;
    ++edit_serial_;
  }
  const std::string column = columns_[static_cast<size_t>(index.column())].column;
  std::string text = ToStdString(value.toString());
  // Only non-blank text counts as typing; clearing a cell leaves typed_ as it was.
  if (!Trim(text).empty()) typed_ = true;
  const bool taken = RunGuarded(
      prompter_, [&] { refs_.SetField(table_, rows_[static_cast<size_t>(row)], column, text); });
  // The whole row is repainted whether or not SetField accepted the value, since setting a field
  // may change other cells.
  emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
  return taken;
}

ReferenceGrid::ReferenceGrid(ReferenceRows* rows, Prompter& prompter, QWidget* parent)
    : EntryGrid(parent), rows_(rows), prompter_(prompter) {
  setModel(rows_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setAlternatingRowColors(true);
  // Edit triggers are fixed at construction: a grid that starts read-only never opens editors.
  setEditTriggers(rows_->Editable()
                      ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                      : QAbstractItemView::NoEditTriggers);
}

bool ReferenceGrid::AppendRow() {
  const std::optional<int> row = rows_->AppendNew();
  if (!row) return false;
  // The cursor moves to the new row's first column without opening an editor, which is what the
  // Down key relies on.
  setCurrentIndex(rows_->index(*row, 0));
  return true;
}

void ReferenceGrid::NewRow() {
  // An open editor is committed first; if the commit is refused, the user stays in that cell.
  if (OpenEditor() && !CommitOpenEditor()) return;
  if (!AppendRow()) return;
  // What is typed next goes into the new row's first cell.
  setFocus();
  const int row = rows_->rowCount() - 1;
  QModelIndex first = rows_->index(row, 0);
  // When the first column cannot be edited, the next editable cell is taken; if that falls outside
  // the new row, no editor opens.
  if (!(first.flags() & Qt::ItemIsEditable)) first = NextEditableCell(this, first, 1);
  if (!first.isValid() || first.row() != row) return;
  setCurrentIndex(first);
  edit(first);
}

void ReferenceGrid::DeleteCurrentRow() {
  const int row = currentIndex().row();
  if (row < 0 || !rows_->Editable()) return;
  if (rows_->Untouched() && *rows_->Pending() == row) {
    // A new row nobody typed into is simply dropped.
    if (OpenEditor()) closeEditor(OpenEditor(), QAbstractItemDelegate::RevertModelCache);
    rows_->CancelPending();
    return;
  }
  // The question defaults to No, so Enter does not delete.
  if (prompter_.Ask(References::kDeleteQuestion, "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return;
  // The column is kept so the cursor stays in it after the rows are read again.
  const int column = std::max(currentIndex().column(), 0);
  // The rows were read again: the cursor goes to the row that took the deleted one's place.
  if (rows_->DeleteRow(row) && rows_->rowCount() > 0)
    setCurrentIndex(rows_->index(std::min(row, rows_->rowCount() - 1), column));
}

void ReferenceGrid::SetCommands(std::function<void()> new_row, std::function<void()> delete_row) {
  new_row_ = std::move(new_row);
  delete_row_ = std::move(delete_row);
}

void ReferenceGrid::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
    // Insert and Delete go to the commands set through SetCommands when present, and to the grid's
    // own handlers otherwise.
    new_row_ ? new_row_() : NewRow();
    return;
  }
  if (event->key() == Qt::Key_Delete && (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
    delete_row_ ? delete_row_() : DeleteCurrentRow();
    return;
  }
  // Escape with an editor open is left to the base class, which closes the editor and reaches
  // closeEditor below.
  if (event->key() == Qt::Key_Escape && rows_->Pending() && !OpenEditor()) {
    rows_->CancelPending();
    return;
  }
  // Down on the last row appends a new row instead of leaving the grid.
  if (event->key() == Qt::Key_Down && !OpenEditor() &&
      currentIndex().row() == rows_->rowCount() - 1) {
    AppendRow();
    return;
  }
  EntryGrid::keyPressEvent(event);
}

// The key joins the grid's object name and the column name, for example "grdX" and "phone" give
// "grdX.phone"; lookups lowercase it.
std::string ReferenceGrid::WidthKey(int section) const {
  return ToStdString(objectName()) + "." +
         rows_->GridColumns()[static_cast<size_t>(section)].column;
}

void ReferenceGrid::KeepColumnWidths(FormCustomization& store, const std::string& form_name) {
  widths_ = &store;
  form_name_ = form_name;
  std::map<std::string, int> saved;
  RunGuarded(prompter_, [&] { saved = store.ColumnWidths(form_name); });
  for (int c = 0; c < rows_->columnCount(); ++c) {
    auto found = saved.find(ToLower(WidthKey(c)));
    // Only positive stored widths are applied; other columns keep their default width.
    if (found != saved.end() && found->second > 0) setColumnWidth(c, found->second);
  }
  // Each resize restarts the 400 ms timer, so dragging a column writes once after the drag stops,
  // with the last width per column.
  width_timer_ = new QTimer(this);
  width_timer_->setSingleShot(true);
  width_timer_->setInterval(400);
  connect(width_timer_, &QTimer::timeout, this, &ReferenceGrid::SaveWidths);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (section < 0 || section >= rows_->columnCount()) return;
    pending_widths_[section] = size;
    width_timer_->start();
  });
}

void ReferenceGrid::SaveWidths() {
  if (widths_ == nullptr) return;
  // Taken out before writing, so widths that arrive during the save collect for the next round.
  auto pending = std::move(pending_widths_);
  pending_widths_.clear();
  RunGuarded(prompter_, [&] {
    for (const auto& [section, width] : pending) widths_->SaveColumnWidth(form_name_, WidthKey(section), width);
  });
}

void ReferenceGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  EntryGrid::closeEditor(editor, hint);
  // Escape on an untouched new row drops the row as well as the edit; the editor is gone first.
  if (hint == QAbstractItemDelegate::RevertModelCache && rows_->Untouched())
    QTimer::singleShot(0, this, [this] { rows_->DropUntouched(); });
}

void ReferenceGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  EntryGrid::currentChanged(current, previous);
  // returning_ ignores the cursor moves the deferred post makes itself, and moves within the
  // pending row post nothing.
  if (returning_ || !rows_->Pending() || current.row() == *rows_->Pending()) return;
  // Posting reloads the rows: it runs once the view has finished moving the cursor.
  const int pending = *rows_->Pending();
  // The column left is remembered so a refused row can take the cursor back to it.
  const int column = previous.isValid() ? previous.column() : 0;
  const int target = current.row(), target_column = current.column();
  returning_ = true;
  const uint64_t serial = rows_->EditSerial();
  // For example, leaving pending row 4 for row 7, column 2: the post runs after the view finishes.
  // Success puts the cursor on row 7, column 2 of the reloaded table; a refusal puts it back on
  // row 4 in the column left.
  QTimer::singleShot(0, this, [this, pending, serial, column, target, target_column] {
    // The row left was dropped or replaced by a newer one before this ran: nothing to post.
    if (rows_->Pending() != pending || rows_->EditSerial() != serial) {
      returning_ = false;
      return;
    }
    const bool posted = rows_->Post();
    // A refused row stays in edit and keeps the cursor.
    const int row = posted ? target : pending;
    // After a reload the target row may no longer exist; then the cursor is not moved.
    if (row >= 0 && row < rows_->rowCount())
      setCurrentIndex(rows_->index(row, posted ? target_column : column));
    returning_ = false;
  });
}

}  // namespace tolvek
