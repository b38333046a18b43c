/*
 * Shows the journal's lines in a table and turns cell edits, keys and buttons into journal line
 * commands. JournalLinesModel reads rows from JournalEntry::Lines on every call, so Reload only
 * makes views re-query, RefreshRows repaints, and setData puts a row in edit and writes one field.
 * JournalLineGrid adds lookup and amount delegates and posts the line in edit when the cursor
 * leaves its row. It also maps Insert, Down on the last row, Ctrl+Delete and Escape to append,
 * delete and cancel. Both classes emit journalEdited after changes so the screen can refresh its
 * totals and commands.
 */
#include "ui/ledger/JournalLineGrid.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "ui/forms/CommandGuard.h"
#include "ui/base/QtText.h"
#include "ui/ledger/JournalWidgets.h"

namespace tolvek {

namespace {

// Both arrays are indexed by the column constants and must keep the order that data and setData
// switch on. headerData gives the names under UserRole.
const char* const kCaptions[JournalLinesModel::kColumnCount] = {
    "#", "Account No.", "Cost. Center", "Account Name", "Debit", "Credit", "Description"};
const char* const kColumnNames[JournalLinesModel::kColumnCount] = {
    "nourut", "acccode", "costctr", "accname", "amtdb", "amtcr", "uraian"};
// Background of the row whose line is in edit.
const QColor kLineInEdit(255, 249, 219);

bool IsAmount(int column) {
  return column == JournalLinesModel::kDebit || column == JournalLinesModel::kCredit;
}

}  // namespace

// ---- the lines ----

JournalLinesModel::JournalLinesModel(JournalEntry& journal, Prompter& prompter,
                                     const NumberFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal), prompter_(prompter), formats_(formats) {}

void JournalLinesModel::Reload() {
  // Nothing changes between begin and end, because rows are read live from the journal. The reset
  // makes views re-read the row count after lines were added or removed, and it also clears their
  // current index.
  beginResetModel();
  endResetModel();
}

void JournalLinesModel::RefreshRows() {
  // Repaints every cell without a reset, so the current cell and any open editor stay as they are.
  // Use it only when the row count has not changed.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

int JournalLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(journal_.Lines().size());
}

int JournalLinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant JournalLinesModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the live line count, which can change under a stale index.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const JournalLine& line = journal_.Lines()[static_cast<size_t>(index.row())];
  const int column = index.column();
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(IsAmount(column) ? Qt::AlignRight | Qt::AlignVCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
  if (role == Qt::BackgroundRole) {
    // When no line is in edit the comparison is false, so no row is tinted.
    if (journal_.EditingLine() == static_cast<size_t>(index.row())) return kLineInEdit;
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (column) {
    case kNumber:
      return line.nourut;
    case kAccount:
      return ToQString(line.acccode);
    case kCostCentre:
      return ToQString(line.costctr);
    case kAccountName:
      return ToQString(line.accname);
    case kDebit:
    case kCredit: {
      const Decimal& amount = column == kDebit ? line.amtdb : line.amtcr;
      // The edit role gives the plain ToString text, so editors and the no-change check in setData
      // work on the unformatted number while cells show the formatted amount.
      return ToQString(role == Qt::EditRole ? amount.ToString() : formats_.FormatAmount(amount));
    }
    case kDescription:
      return ToQString(line.uraian);
    default:
      return {};
  }
}

QVariant JournalLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kCaptions[section]);
  if (role == Qt::UserRole) return QString::fromLatin1(kColumnNames[section]);
  return {};
}

Qt::ItemFlags JournalLinesModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The number and account-name columns are never editable; the others are editable only while the
  // journal is.
  if (index.column() != kNumber && index.column() != kAccountName && journal_.Editable())
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool JournalLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
  const size_t row = static_cast<size_t>(index.row());
  const std::string text = ToStdString(value.toString());
  // An editor closed without a change leaves the journal as it is.
  if (text == ToStdString(data(index, Qt::EditRole).toString())) return true;
  const bool done = RunGuarded(prompter_, [&] {
    // EditLine is called only when another row, or none, is in edit; a row already in edit keeps
    // its pending values.
    if (journal_.EditingLine() != row) journal_.EditLine(row);
    switch (index.column()) {
      case kAccount:
        journal_.SetLineAccount(text);
        break;
      case kCostCentre:
        journal_.SetLineCostCentre(text);
        break;
      case kDebit:
        // Text that does not parse becomes zero instead of an error.
        journal_.SetLineDebit(Decimal::ParseOrZero(text));
        break;
      case kCredit:
        journal_.SetLineCredit(Decimal::ParseOrZero(text));
        break;
      case kDescription:
        journal_.SetLineDescription(text);
        break;
      default:
        break;
    }
  });
  // Putting this line in edit may have saved another one: every row may show differently.
  RefreshRows();
  emit journalEdited();
  return done;
}

// ---- the grid ----

JournalLineGrid::JournalLineGrid(JournalEntry& journal, Connection& db, Prompter& prompter,
                                 const NumberFormats& formats, QWidget* parent)
    : EntryGrid(parent), journal_(journal), db_(db), prompter_(prompter) {
  setObjectName(QStringLiteral("grdJurnal"));
  lines_ = new JournalLinesModel(journal_, prompter_, formats, this);
  setModel(lines_);
  connect(lines_, &JournalLinesModel::journalEdited, this, &JournalLineGrid::journalEdited);
  // The account lookup queries the database connection, while the cost-centre lookup picks from
  // the journal's own cost-centre list.
  auto* accounts = new LookupDelegate(
      [this](const std::string& typed) { return PickAccount(db_, typed, this); }, this);
  auto* cost_centres = new LookupDelegate(
      [this](const std::string& typed) {
        return PickCostCentre(journal_.CostCentres(), typed, this);
      },
      this);
  // One delegate serves both amount columns.
  auto* amounts = new AmountDelegate(formats, this);
  setItemDelegateForColumn(JournalLinesModel::kAccount, accounts);
  setItemDelegateForColumn(JournalLinesModel::kCostCentre, cost_centres);
  setItemDelegateForColumn(JournalLinesModel::kDebit, amounts);
  setItemDelegateForColumn(JournalLinesModel::kCredit, amounts);

  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setAlternatingRowColors(true);
  verticalHeader()->hide();
  // Row height is the font height plus 8 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  QHeaderView* header = horizontalHeader();
  header->setHighlightSections(false);
  // Account name takes any width the fixed columns leave.
  header->setSectionResizeMode(JournalLinesModel::kAccountName, QHeaderView::Stretch);
  setColumnWidth(JournalLinesModel::kNumber, 36);
  setColumnWidth(JournalLinesModel::kAccount, 110);
  setColumnWidth(JournalLinesModel::kCostCentre, 100);
  setColumnWidth(JournalLinesModel::kDebit, 120);
  setColumnWidth(JournalLinesModel::kCredit, 120);
  setColumnWidth(JournalLinesModel::kDescription, 240);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &JournalLineGrid::CurrentRowChanged);
}

void JournalLineGrid::ShowJournal() {
  // The current index is saved before Reload, because the reset clears it. It is restored only if
  // that row still exists.
  const QModelIndex current = currentIndex();
  lines_->Reload();
  // The column is hidden or shown again on every call, following the journal.
  setColumnHidden(JournalLinesModel::kCostCentre, !journal_.ShowsCostCentre());
  // When the journal is read-only no key or click opens an editor, matching the flags that model
  // reports.
  setEditTriggers(journal_.Editable()
                      ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                      : QAbstractItemView::NoEditTriggers);
  if (current.isValid() && current.row() < lines_->rowCount())
    FocusCell(current.row(), current.column());
}

void JournalLineGrid::Changed() {
  lines_->RefreshRows();
  emit journalEdited();
}

bool JournalLineGrid::PostLine() {
  // With no line in edit there is nothing to post, and the call counts as a success.
  if (!journal_.EditingLine()) return true;
  const bool done = RunGuarded(prompter_, [this] { journal_.PostLine(); });
  // The rows and the screen are refreshed whether the post succeeded or was refused.
  Changed();
  return done;
}

bool JournalLineGrid::AppendLine() {
  if (!journal_.Editable()) return false;
  // Hand the open cell to the line before a new one follows it (a refused value is shown and
  // the cell keeps what the line holds).
  CommitOpenEditor();
  size_t row = 0;
  // On refusal the rows are repainted and no new cell is focused.
  if (!RunGuarded(prompter_, [&] { row = journal_.AppendLine(); })) {
    Changed();
    return false;
  }
  // A full reload is needed because the row count grew. The row the journal returns is the new
  // line, whose account cell gets the cursor.
  lines_->Reload();
  FocusCell(static_cast<int>(row), JournalLinesModel::kAccount);
  emit journalEdited();
  return true;
}

bool JournalLineGrid::DeleteCurrentLine() {
  const int row = currentIndex().row();
  // With no current cell (row -1), or a read-only journal, nothing is deleted.
  if (row < 0 || !journal_.Editable()) return false;
  const int column = currentIndex().column();
  if (!RunGuarded(prompter_, [&] { journal_.DeleteLine(static_cast<size_t>(row)); })) {
    Changed();
    return false;
  }
  lines_->Reload();
  // The cursor stays on the same row number, clamped to the last row. For example, deleting index
  // 4 of 5 rows leaves 4 rows, and min(4, 3) puts the cursor on index 3.
  if (lines_->rowCount() > 0) FocusCell(std::min(row, lines_->rowCount() - 1), column);
  emit journalEdited();
  return true;
}

void JournalLineGrid::CancelLine() {
  if (!journal_.EditingLine()) return;
  const QModelIndex current = currentIndex();
  // The reload and the clamp below cover a cancel that changes the row count.
  journal_.CancelLine();
  lines_->Reload();
  if (lines_->rowCount() > 0 && current.isValid())
    FocusCell(std::min(current.row(), lines_->rowCount() - 1), current.column());
  emit journalEdited();
}

void JournalLineGrid::FocusCell(int row, int column) {
  setCurrentIndex(lines_->index(row, column));
  scrollTo(currentIndex());
}

// Leaving the line in edit saves it; a refused line takes the cursor back.
void JournalLineGrid::CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Only a move to another row posts; moving within a row, or from no cell, does nothing.
  if (!previous.isValid() || current.row() == previous.row()) return;
  if (journal_.EditingLine() != static_cast<size_t>(previous.row())) return;
  // A refused post takes the cursor back to the cell it left.
  if (PostLine()) return;
  // The move back waits for a zero timer so the current-row change in progress finishes first. The
  // row is checked again because lines may change before the timer fires.
  QTimer::singleShot(0, this, [this, row = previous.row(), column = previous.column()] {
    if (row < lines_->rowCount()) FocusCell(row, column);
  });
}

void JournalLineGrid::keyPressEvent(QKeyEvent* event) {
  // These keys are handled only while no cell editor is open; during editing the editor gets them.
  if (state() != QAbstractItemView::EditingState) {
    // The keypad flag is dropped, so keypad Insert, Delete and Down count as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // An empty grid also counts as being on the last row, so Down there appends the first line.
    const bool last_row = currentIndex().row() == lines_->rowCount() - 1 || lines_->rowCount() == 0;
    if (modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Insert || (event->key() == Qt::Key_Down && last_row))) {
      // For example, Down on the last row appends a line and opens the editor in its account cell.
      if (AppendLine()) edit(currentIndex());
      return;
    }
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Delete) {
      DeleteCurrentLine();
      return;
    }
    // Escape cancels only while a line is in edit; otherwise it passes to the base class.
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape && journal_.EditingLine()) {
      CancelLine();
      return;
    }
  }
  // Every other key, and every key while an editor is open, goes to EntryGrid.
  EntryGrid::keyPressEvent(event);
}

}  // namespace tolvek
