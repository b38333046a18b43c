/*
 * Shows lookup rows in a read-only three-column table and lets the search box move the current
 * cell; the chosen record is read back from rows_ by the table's current row. The rows are loaded
 * once, either by LoadRows from the query or passed in by the caller, and the table is not sorted
 * here, so table row i matches rows_[i]. Choose ties together loading, the initial positioning and
 * exec. Enter, OK and a double click accept, and the filter on both boxes handles Enter and the
 * arrow keys.
 */
#include "ui/forms/LookupDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/ListModel.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {

// Column 1 maps to data2 and column 2 to data3; 0 and any other value map to data1.
const std::string& Data(const LookupChoice& row, int column) {
  return column == 1 ? row.data2 : (column == 2 ? row.data3 : row.data1);
}

}  // namespace

LookupDialog::LookupDialog(const LookupQuery& lookup, std::vector<LookupChoice> rows, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("LookupDialog"));
  setWindowTitle(ToQString(lookup.caption));
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("edtSearch"));
  auto* search_label = new QLabel(tr("Search"), this);
  search_label->setObjectName(QStringLiteral("lblSearch"));
  search_label->setBuddy(search_);

  // The row count is fixed here from rows_, which does not change afterwards.
  grid_ = new QTableWidget(static_cast<int>(rows_.size()), 3, this);
  grid_->setObjectName(QStringLiteral("grdLookup"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  // Each row is the font height plus 8 pixels tall.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setHorizontalHeaderLabels({ToQString(lookup.column1), ToQString(lookup.column2), ToQString(lookup.column3)});
  for (size_t r = 0; r < rows_.size(); ++r) {
    for (int c = 0; c < 3; ++c) {
      grid_->setItem(static_cast<int>(r), c, new QTableWidgetItem(ToQString(Data(rows_[r], c))));
    }
  }
  grid_->resizeColumnsToContents();
  // Some air after the narrower columns; the last one takes the rest of the width.
  for (int c = 0; c + 1 < grid_->columnCount(); ++c)
    grid_->setColumnWidth(c, grid_->columnWidth(c) + 16);
  // The first row is preselected so OK or Enter works without a click; an empty list leaves the
  // current row at -1, which blocks accept.
  if (!rows_.empty()) grid_->setCurrentCell(0, 0);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // OK with no current row keeps the dialog open.
    if (CurrentRow() >= 0) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // textEdited, unlike textChanged, does not fire for setText, so Choose calls PositionOn itself
  // after filling in the box.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { PositionOn(text); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &LookupDialog::SetSearchColumn);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { accept(); });
  // Both boxes are filtered for Enter, and the search box also for Up and Down.
  search_->installEventFilter(this);
  grid_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(search_label);
  layout->addWidget(search_);
  layout->addWidget(grid_, 1);
  layout->addWidget(buttons);
  resize(560, 420);
  search_->setFocus();
}

std::vector<LookupChoice> LookupDialog::LoadRows(Connection& db, const LookupQuery& lookup) {
  const Result result = db.Query(lookup.statement);
  // becreff is optional and becomes 0 when the query lacks it; missing data columns become empty
  // strings.
  const bool has_key = result.ColumnIndex("becreff") != std::string::npos;
  std::vector<LookupChoice> rows;
  rows.reserve(result.RowCount());
  for (Row row : result) {
    rows.push_back({has_key ? row.Int("becreff") : 0, row.Has("data1") ? row.Text("data1") : std::string(),
                    row.Has("data2") ? row.Text("data2") : std::string(),
                    row.Has("data3") ? row.Text("data3") : std::string()});
  }
  return rows;
}

std::optional<LookupChoice> LookupDialog::Choose(Connection& db, const LookupQuery& lookup, QWidget* parent,
                                                 const std::string& position) {
  // A query failure propagates from LoadRows before any dialog exists.
  LookupDialog dialog(lookup, LoadRows(db, lookup), parent);
  if (!position.empty()) {
    dialog.search_->setText(ToQString(position));
    dialog.PositionOn(ToQString(position));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

bool LookupDialog::PositionOn(const QString& text) {
  std::vector<std::string> values;
  values.reserve(rows_.size());
  // The searched column's values are gathered in row order, so the index found is the table row.
  for (const LookupChoice& row : rows_) values.push_back(Data(row, search_column_));
  const std::optional<size_t> found = FindPartialMatch(values, ToStdString(text));
  if (!found) return false;
  // The current cell moves to the searched column, while scrolling uses that row's first item.
  grid_->setCurrentCell(static_cast<int>(*found), search_column_);
  grid_->scrollToItem(grid_->item(static_cast<int>(*found), 0));
  return true;
}

void LookupDialog::SetSearchColumn(int column) {
  // Clicks outside the table's columns are ignored; a new search column re-runs the search with
  // the current text.
  if (column < 0 || column >= grid_->columnCount()) return;
  search_column_ = column;
  PositionOn(search_->text());
}

int LookupDialog::CurrentRow() const { return grid_->currentRow(); }

std::optional<LookupChoice> LookupDialog::Chosen() const {
  const int row = CurrentRow();
  // Answers nullopt when there is no current row or it lies outside rows_.
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return std::nullopt;
  return rows_[static_cast<size_t>(row)];
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is consumed in either box, even when nothing is accepted, so it never reaches another
    // handler.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (CurrentRow() >= 0) accept();
      return true;
    }
    // Up and down in the search box move through the rows.
    if (watched == search_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
      // Moves one row and stays within the table: Up on row 0 stays at 0, and Down with no current
      // row (-1) goes to row 0.
      const int row = std::clamp(CurrentRow() + (key == Qt::Key_Up ? -1 : 1), 0, grid_->rowCount() - 1);
      // currentColumn is -1 without a current cell, so column 0 is used instead.
      if (row >= 0) grid_->setCurrentCell(row, std::max(0, grid_->currentColumn()));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tolvek
