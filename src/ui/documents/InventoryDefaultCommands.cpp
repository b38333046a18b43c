// The commands of the salesmen and terms tabs of the master lists window.
#include <QLineEdit>
#include <QPushButton>

#include "ui/base/QtText.h"
#include "ui/documents/InventoryDefaultWindow.h"
#include "ui/documents/ReferenceDialogs.h"
#include "ui/documents/ReferenceRows.h"
#include "ui/forms/CommandGuard.h"

namespace tolvek {

namespace {

// Returns a copy of the grid's current row. It gives nullopt for a null grid or for a current
// index outside the rows, such as -1 when nothing is selected.
std::optional<RefRow> CurrentRow(ReferenceGrid* grid) {
  if (grid == nullptr) return std::nullopt;
  const int row = grid->currentIndex().row();
  const std::vector<RefRow>& rows = grid->Rows()->Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<size_t>(row)];
}

}  // namespace

// The insert or edit right is checked first; when Allowed refuses, no dialog opens.
void TfInventoryDefault::SalesNewClick() {
  if (refs_->Allowed(RefTable::Sales, RefAction::Insert)) OpenSalesman(true);
}

void TfInventoryDefault::SalesEditClick() {
  if (refs_->Allowed(RefTable::Sales, RefAction::Edit)) OpenSalesman(false);
}

// The grid reloads only when Delete returned true. A failure reported by the guard leaves
// `deleted` false.
void TfInventoryDefault::SalesDeleteClick() {
  const std::optional<RefRow> row = CurrentRow(Grid(RefTable::Sales));
  if (!row) return;
  bool deleted = false;
  RunGuarded(prompter_, [&] { deleted = refs_->Delete(RefTable::Sales, *row); });
  if (deleted) Grid(RefTable::Sales)->Rows()->Reload();
}

// Editing needs a current row, while a new salesman passes nullopt. After the dialog the grid
// always reloads, and the old row position is selected again only if it still exists: row 5 after
// a delete leaves 4 rows, so nothing is reselected.
void TfInventoryDefault::OpenSalesman(bool new_row) {
  ReferenceGrid* grid = Grid(RefTable::Sales);
  std::optional<RefRow> row;
  if (!new_row) {
    row = CurrentRow(grid);
    if (!row) return;
  }
  RunGuarded(prompter_, [&] {
    TfSALES_In dialog(*refs_, session_.Documents().Db(), prompter_, row, this);
    dialog.ExecChecked();
  });
  const int at = grid->currentIndex().row();
  grid->Rows()->Reload();
  if (at >= 0 && at < grid->Rows()->rowCount()) grid->setCurrentIndex(grid->Rows()->index(at, 0));
}

// The three terms fields and the Save and Cancel buttons are enabled or disabled together.
void TfInventoryDefault::SetTermsEditing(bool editing) {
  terms_editing_ = editing;
  for (QWidget* w :
       std::initializer_list<QWidget*>{netdue_, discday_, discpct_, terms_save_, terms_cancel_})
    w->setEnabled(editing);
  if (editing) {
    netdue_->setFocus();
    netdue_->selectAll();
  }
}

// The fields mirror the grid's current terms row, and are empty when there is none.
void TfInventoryDefault::ShowTermsRow() {
  const std::optional<RefRow> row = CurrentRow(Grid(RefTable::Terms));
  for (const char* c : {"netdue", "discday", "discpct"}) {
    std::string value = row ? row->at(c) : std::string();
    TermsField(c)->setText(ToQString(value));
  }
}

// Cancelling first drops any edit in progress. An empty terms_original_ marks a new row, and the
// fields start from NewRow's defaults.
void TfInventoryDefault::TermsNewClick() {
  TermsCancelClick();
  terms_original_.reset();
  const RefRow fresh = refs_->NewRow(RefTable::Terms);
  for (const char* c : {"netdue", "discday", "discpct"})
    TermsField(c)->setText(ToQString(fresh.at(c)));
  SetTermsEditing(true);
}

// A fixed terms row is not put in edit. A copy of the row is kept as the original for Save.
void TfInventoryDefault::TermsEditClick() {
  TermsCancelClick();
  const std::optional<RefRow> row = CurrentRow(Grid(RefTable::Terms));
  if (!row || References::IsFixedRow(RefTable::Terms, *row)) return;
  terms_original_ = row;
  SetTermsEditing(true);
}

void TfInventoryDefault::TermsDeleteClick() {
  TermsCancelClick();
  ReferenceGrid* grid = Grid(RefTable::Terms);
  const std::optional<RefRow> row = CurrentRow(grid);
  if (!row) return;
  // C.O.D is refused at once; any other terms are deleted only after the question.
  if (!References::IsFixedRow(RefTable::Terms, *row) &&
      prompter_.Ask(References::kDeleteQuestion, "delete", Buttons::YesNo, Answer::No) != Answer::Yes)
    return;
  grid->Rows()->DeleteRow(grid->currentIndex().row());
  ShowTermsRow();
}

// Does nothing unless editing. When the guard fails, the function returns with the fields still in
// edit. After a successful save the grid reloads and reselects the row with the saved termsid. A
// newly added row is followed at once by a fresh blank entry; an edited row ends the edit.
void TfInventoryDefault::TermsSaveClick() {
  if (!terms_editing_) return;
  RefRow row = terms_original_ ? *terms_original_ : refs_->NewRow(RefTable::Terms);
  bool saved = false;
  const bool checked = RunGuarded(prompter_, [&] {
    for (const char* c : {"netdue", "discpct", "discday"})
      refs_->SetField(RefTable::Terms, row, c, ToStdString(TermsField(c)->text()));
    saved = refs_->Save(RefTable::Terms, row, terms_original_);
  });
  if (!checked) return;  // the fields stay in edit
  const bool was_new = !terms_original_;
  ReferenceGrid* grid = Grid(RefTable::Terms);
  grid->Rows()->Reload();
  const std::vector<RefRow>& rows = grid->Rows()->Rows();
  for (size_t i = 0; saved && i < rows.size(); ++i)
    if (rows[i].at("termsid") == row["termsid"])
      grid->setCurrentIndex(grid->Rows()->index(static_cast<int>(i), 0));
  if (was_new && saved) {
    TermsNewClick();
    return;
  }
  terms_original_.reset();
  SetTermsEditing(false);
  ShowTermsRow();
}

// Drops the original and any typed values, then shows the grid's current row again.
void TfInventoryDefault::TermsCancelClick() {
  terms_original_.reset();
  SetTermsEditing(false);
  ShowTermsRow();
}

}  // namespace tolvek
