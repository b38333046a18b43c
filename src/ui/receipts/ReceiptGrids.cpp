/*
 * Table models and views for the four receipt grids: documents, income/expense lines, down
 * payments and cheques. ReceiptRowsModel keeps no rows of its own. It reads each cell straight
 * from the ReceiptEntry and writes edits back through the entry's setters, each run through
 * RunGuarded with the prompter, whose result it hands back. ReceiptGrid shows one such model and
 * picks a delegate for each column. It accepts a row when the cursor leaves it, appends on Insert
 * or on Down at the last row, and deletes on Ctrl+Delete or from the context menu. ColumnsOf is
 * the single column table that count, headers, flags and alignment all read.
 */
#include "ui/receipts/ReceiptGrids.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "core/formats/NumberPicture.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/GridCells.h"

namespace tolvek {

namespace {

// editable lets flags() add ItemIsEditable. amount selects right alignment and the shared
// AmountDelegate.
struct Column {
  const char* caption;  // nullptr: the kind's party caption / party name caption
  bool editable;
  bool amount;
};

// The order of each list must match the texts arrays in Text and the column numbers in Set.
// Cheques leave the switch and take the final return, and every cheque column is read-only.
std::vector<Column> ColumnsOf(ReceiptGridKind grid, const ReceiptKind& kind) {
  switch (grid) {
    case ReceiptGridKind::Documents:
      return {{"Invoice#", true, false}, {kind.party_caption, false, false}, {kind.party_name_caption, false, false},
              {"Amount", false, true},   {"Discount", true, true},           {"Paid", true, true},
              {"Balance", false, true},  {kind.document_description, false, false}};
    case ReceiptGridKind::Lines:
      return {{"Account No.", true, false}, {"Description", true, false}, {"Amount", true, true},
              {"DB/CR", true, false}, {"Cost Ctr", true, false}};
    case ReceiptGridKind::DownPayments:
      return {{kind.party_caption, true, false}, {kind.party_name_caption, false, false}, {"Amount", true, true},
              {"DB/CR", true, false}, {"Description", true, false}};
    case ReceiptGridKind::Cheques: break;
  }
  return {{"Cheque No.", false, false}, {kind.party_caption, false, false}, {kind.party_name_caption, false, false},
          {"DueDate", false, false},    {"Amount", false, true},           {"Status", false, false}};
}

}  // namespace

ReceiptRowsModel::ReceiptRowsModel(ReceiptGridKind grid, ReceiptEntry& entry, Prompter& prompter,
                                   const NumberFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), entry_(entry), prompter_(prompter), formats_(formats) {}

// Drops the cached party names as well, so names are asked from the entry again after rows change.
void ReceiptRowsModel::Reload() {
  beginResetModel();
  names_.clear();
  endResetModel();
}

// Sizes come live from the entry's vectors, so after rows are added or removed the view must be
// reset, as Reload does.
int ReceiptRowsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  switch (grid_) {
    case ReceiptGridKind::Documents: return static_cast<int>(entry_.Documents().size());
    case ReceiptGridKind::Lines: return static_cast<int>(entry_.Lines().size());
    case ReceiptGridKind::DownPayments: return static_cast<int>(entry_.DownPayments().size());
    case ReceiptGridKind::Cheques: break;
  }
  return static_cast<int>(entry_.Cheques().size());
}

int ReceiptRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ColumnsOf(grid_, entry_.Kind()).size());
}

// A column outside the table gives false rather than indexing past the end.
bool ReceiptRowsModel::IsAmountColumn(int column) const {
  const auto columns = ColumnsOf(grid_, entry_.Kind());
  return column >= 0 && column < static_cast<int>(columns.size()) && columns[static_cast<size_t>(column)].amount;
}

// Column 0 is the account in Lines and the party in DownPayments. These are the only columns that
// get a LookupDelegate, and only when a lookup function is given.
bool ReceiptRowsModel::IsLookupColumn(int column) const {
  return column == 0 && (grid_ == ReceiptGridKind::Lines || grid_ == ReceiptGridKind::DownPayments);
}

// The first call for a party asks entry_.PartyName. Later calls reuse the cached name until Reload
// clears the cache.
std::string ReceiptRowsModel::NameOf(const std::string& party) const {
  auto found = names_.find(party);
  if (found == names_.end()) found = names_.emplace(party, entry_.PartyName(party)).first;
  return found->second;
}

// With edit true, amounts come as the raw decimal string for the editor. Otherwise they come
// formatted for display. Each branch indexes a fixed array by column, so the column must lie
// within the ColumnsOf count for the grid.
QString ReceiptRowsModel::Text(int row, int column, bool edit) const {
  const auto amount = [&](const Decimal& d) {
    return ToQString(edit ? d.ToString() : formats_.FormatAmount(d));
  };
  const size_t r = static_cast<size_t>(row);
  if (grid_ == ReceiptGridKind::Documents) {
    const ReceiptDocumentRow& d = entry_.Documents()[r];
    const QString texts[] = {ToQString(d.nofaktur), ToQString(d.party), ToQString(d.party_name), amount(d.amount),
                             amount(d.cashdiscount), amount(d.nettpaid), amount(d.Sisa()), ToQString(d.uraian)};
    return texts[column];
  }
  if (grid_ == ReceiptGridKind::Cheques) {
    const ReceiptCheque& c = entry_.Cheques()[r];
    const QString texts[] = {ToQString(c.nogiro), ToQString(c.party), ToQString(NameOf(c.party)),
                             ToQString(formats_.FormatDate(c.jatuhtmp)), amount(c.nilaigiro),
                             ToQString(ChequeStatusText(c.status))};
    return texts[column];
  }
  // Down payments and lines share VoucherLine. The party shown is custid when the kind is
  // receiving and suppid otherwise.
  const bool dp = grid_ == ReceiptGridKind::DownPayments;
  const VoucherLine& l = dp ? entry_.DownPayments()[r] : entry_.Lines()[r];
  if (dp) {
    const std::string& party = entry_.Kind().receiving ? l.custid : l.suppid;
    const QString texts[] = {ToQString(party), ToQString(NameOf(party)), amount(l.jumlah), ToQString(l.status),
                             ToQString(l.keterangan)};
    return texts[column];
  }
  const QString texts[] = {ToQString(l.acccode), ToQString(l.keterangan), amount(l.jumlah), ToQString(l.status),
                           ToQString(l.costctr)};
  return texts[column];
}

// Amount columns get right alignment. Roles other than display and edit get an empty QVariant.
QVariant ReceiptRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole && IsAmountColumn(index.column()))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return Text(index.row(), index.column(), role == Qt::EditRole);
}

QVariant ReceiptRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const auto columns = ColumnsOf(grid_, entry_.Kind());
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns.size()))
    return {};
  return QString::fromLatin1(columns[static_cast<size_t>(section)].caption);
}

// A cell is editable only when the entry is editable and its column is marked editable, so cheque
// cells never are.
Qt::ItemFlags ReceiptRowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const auto columns = ColumnsOf(grid_, entry_.Kind());
  if (index.isValid() && entry_.Editable() && columns[static_cast<size_t>(index.column())].editable)
    flags |= Qt::ItemIsEditable;
  return flags;
}

// Documents take only columns 0, 4 and 5, and any other column is ignored. For down payments the
// shown column is mapped to a setter code: 0 becomes 5 (party), 2 stays amount, 3 stays status,
// and anything else becomes 1 (description). Down payment column 4, Description, therefore maps to
// code 1 and SetLineDescription(true, ...). Lines use the column number directly, 0 to 4.
void ReceiptRowsModel::Set(int row, int column, const QString& text) {
  const size_t r = static_cast<size_t>(row);
  const std::string value = ToStdString(text);
  // The amount editor hands over only numbers; anything else counts as nothing typed.
  const auto number = [&] { return DecimalEdit::ParseTyped(text).value_or(Decimal()); };
  if (grid_ == ReceiptGridKind::Documents) {
    if (column == 0) entry_.SetDocumentNumber(r, value);
    if (column == 4) entry_.SetDocumentDiscount(r, number());
    if (column == 5) entry_.SetDocumentPaid(r, number());
    return;
  }
  const bool dp = grid_ == ReceiptGridKind::DownPayments;
  const int kind = dp ? (column == 0 ? 5 : column == 2 ? 2 : column == 3 ? 3 : 1) : column;
  switch (kind) {
    case 0: entry_.SetLineAccount(r, value); break;
    case 1: entry_.SetLineDescription(dp, r, value); break;
    case 2: entry_.SetLineAmount(dp, r, number()); break;
    case 3: entry_.SetLineStatus(dp, r, value); break;
    case 4: entry_.SetLineCostCentre(r, value); break;
    default: entry_.SetLineParty(r, value); break;
  }
}

// Text equal to the current edit text returns true without calling a setter or emitting. Otherwise
// the whole row is reported changed, so derived cells such as Balance are read again. The signals
// go out even when the guarded call failed.
bool ReceiptRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
  if (Text(index.row(), index.column(), true) == value.toString()) return true;
  const bool done = RunGuarded(prompter_, [&] { Set(index.row(), index.column(), value.toString()); });
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  emit rowsEdited();
  return done;
}

// A bad row or a read-only entry returns true so the cursor is never held. A blank row is deleted
// instead of accepted. For documents that means no number and zero paid. For lines and down
// payments it means no account, zero amount and no customer or supplier. Cheques are never treated
// as blank and have no accept step.
bool ReceiptRowsModel::AcceptRow(int row) {
  if (row < 0 || row >= rowCount() || !entry_.Editable()) return true;
  const size_t r = static_cast<size_t>(row);
  bool empty = false;
  if (grid_ == ReceiptGridKind::Documents) {
    empty = entry_.Documents()[r].nofaktur.empty() && entry_.Documents()[r].paid.IsZero();
  } else if (grid_ != ReceiptGridKind::Cheques) {
    const bool dp = grid_ == ReceiptGridKind::DownPayments;
    const VoucherLine& l = dp ? entry_.DownPayments()[r] : entry_.Lines()[r];
    empty = l.acccode.empty() && l.jumlah.IsZero() && l.custid.empty() && l.suppid.empty();
  }
  if (empty) return DeleteRow(row);
  const bool done = RunGuarded(prompter_, [&] {
    if (grid_ == ReceiptGridKind::Documents) entry_.AcceptDocument(r);
    if (grid_ == ReceiptGridKind::Lines) entry_.AcceptLine(false, r);
    if (grid_ == ReceiptGridKind::DownPayments) entry_.AcceptLine(true, r);
  });
  emit rowsEdited();
  return done;
}

// Cheques cannot be appended from the grid. The model is reset after the guarded call whether or
// not it succeeded.
bool ReceiptRowsModel::AppendRow() {
  if (!entry_.Editable() || grid_ == ReceiptGridKind::Cheques) return false;
  const bool done = RunGuarded(prompter_, [&] {
    if (grid_ == ReceiptGridKind::Documents) entry_.AppendDocument();
    if (grid_ == ReceiptGridKind::Lines) entry_.AppendLine(false);
    if (grid_ == ReceiptGridKind::DownPayments) entry_.AppendLine(true);
  });
  Reload();
  emit rowsEdited();
  return done;
}

// Unlike append and accept, deletion also covers cheques.
bool ReceiptRowsModel::DeleteRow(int row) {
  if (row < 0 || row >= rowCount() || !entry_.Editable()) return false;
  const bool done = RunGuarded(prompter_, [&] {
    const size_t r = static_cast<size_t>(row);
    if (grid_ == ReceiptGridKind::Documents) entry_.DeleteDocument(r);
    if (grid_ == ReceiptGridKind::Lines) entry_.DeleteLine(false, r);
    if (grid_ == ReceiptGridKind::DownPayments) entry_.DeleteLine(true, r);
    if (grid_ == ReceiptGridKind::Cheques) entry_.DeleteCheque(r);
  });
  Reload();
  emit rowsEdited();
  return done;
}

// The model is parented to the grid. One AmountDelegate serves all amount columns. Amount and
// lookup columns are 120 wide, and other columns are 120 for column 0 and 160 elsewhere.
ReceiptGrid::ReceiptGrid(ReceiptGridKind grid, ReceiptEntry& entry, Prompter& prompter, const NumberFormats& formats,
                         std::function<std::optional<std::string>(const std::string&)> lookup, QWidget* parent)
    : EntryGrid(parent), rows_(new ReceiptRowsModel(grid, entry, prompter, formats, this)), prompter_(prompter) {
  setModel(rows_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAlternatingRowColors(true);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  auto* amounts = new AmountDelegate(formats, this);
  for (int c = 0; c < rows_->columnCount(); ++c) {
    if (rows_->IsAmountColumn(c)) {
      setItemDelegateForColumn(c, amounts);
      setColumnWidth(c, 120);
    } else if (rows_->IsLookupColumn(c) && lookup) {
      setItemDelegateForColumn(c, new LookupDelegate(lookup, this));
      setColumnWidth(c, 120);
    } else {
      setItemDelegateForColumn(c, new GridDelegate(this));
      setColumnWidth(c, c == 0 ? 120 : 160);
    }
  }
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ReceiptGrid::CurrentRowChanged);
  connect(rows_, &ReceiptRowsModel::rowsEdited, this, &ReceiptGrid::rowsEdited);
}

// This gate belongs to the view and is separate from entry_.Editable, which the model checks
// itself. Both must allow a change.
void ReceiptGrid::SetEditable(bool editable) {
  editable_ = editable;
  setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                           : QAbstractItemView::NoEditTriggers);
}

// The current row must be accepted first, and a refused row blocks the append. returning_ is set
// around the jump to the new row so CurrentRowChanged does not accept the previous row a second
// time.
bool ReceiptGrid::AppendRow() {
  if (!editable_) return false;
  const QModelIndex current = currentIndex();
  if (current.isValid() && !rows_->AcceptRow(current.row())) return false;
  if (!rows_->AppendRow()) return false;
  returning_ = true;
  setCurrentIndex(rows_->index(rows_->rowCount() - 1, 0));
  returning_ = false;
  return true;
}

// A pending edit is committed before acceptance. Having no current row counts as accepted.
bool ReceiptGrid::AcceptCurrentRow() {
  if (!CommitOpenEditor()) return false;
  const QModelIndex current = currentIndex();
  return !current.isValid() || rows_->AcceptRow(current.row());
}

// Leaving a row accepts it. The previous row is checked against rowCount because acceptance or
// deletion may have shrunk the rows. Only a row that was accepted, or an unchanged row, reaches
// currentRowMoved.
void ReceiptGrid::CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (returning_) return;
  if (previous.isValid() && previous.row() != current.row() && previous.row() < rows_->rowCount()) {
    if (!rows_->AcceptRow(previous.row())) {
      // A refused row keeps the cursor.
      const int row = previous.row();
      // The move back waits one event loop turn so Qt finishes its own cursor change first.
      // returning_ keeps this move from starting another acceptance.
      QTimer::singleShot(0, this, [this, row] {
        returning_ = true;
        if (row < rows_->rowCount()) setCurrentIndex(rows_->index(row, 0));
        returning_ = false;
      });
      return;
    }
  }
  emit currentRowMoved(current.isValid() ? current.row() : -1);
}

// With 3 rows and the cursor on row 2, Down appends a fourth row instead of moving. Other keys go
// to EntryGrid.
void ReceiptGrid::keyPressEvent(QKeyEvent* event) {
  if (editable_ && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
    if (currentIndex().isValid()) rows_->DeleteRow(currentIndex().row());
    return;
  }
  if (editable_ && (event->key() == Qt::Key_Insert ||
                    (event->key() == Qt::Key_Down && currentIndex().row() == rows_->rowCount() - 1))) {
    AppendRow();
    return;
  }
  EntryGrid::keyPressEvent(event);
}

// There is no menu when the grid is read-only or shows cheques. The current row is checked again
// after exec, since it may have gone while the menu was open.
void ReceiptGrid::contextMenuEvent(QContextMenuEvent* event) {
  if (!editable_ || rows_->Grid() == ReceiptGridKind::Cheques) return;
  QMenu menu(this);
  QAction* remove = menu.addAction(QStringLiteral("Delete Record"));
  remove->setEnabled(currentIndex().isValid());
  if (menu.exec(event->globalPos()) == remove && currentIndex().isValid()) rows_->DeleteRow(currentIndex().row());
}

}  // namespace tolvek
