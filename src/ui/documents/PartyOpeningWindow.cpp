/*
 * Edits one party's opening documents and down-payment balance. The header picks the party.
 * PartyOpeningRows, a table model, copies the model's documents, adds one blank row when editable,
 * and keeps at most one pending row: an edited row that is not saved yet. An edit goes through
 * Apply into a copy of the row, makes that row pending and emits edited. The pending row is saved
 * when the cursor leaves it, on a move past the last cell, by "Save Row" or "Update", and before a
 * change of party; a refused save keeps the cursor on it. After each change, Rebuilt reloads the
 * rows and refreshes the header, buttons, total and edit triggers from the model.
 */
#include "ui/documents/PartyOpeningWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <cctype>
#include <functional>

#include "ui/base/QtText.h"
#include "ui/forms/ChoiceDelegate.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/GridCells.h"
#include "ui/forms/LookupDialog.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// Terms ids with their net days as text, ordered by id; PickCode answers the data1 column, the
// terms id.
const LookupQuery kTermsLookup{
    "select cast(0 as unsigned) as becreff, termsid as data1, cast(netdue as char) as data2, '' as data3 "
    "from deftop order by termsid",
    "lookup terms", "terms", "net days", ""};
const LookupQuery kSalesLookup{
    "select cast(0 as unsigned) as becreff, id as data1, name as data2, '' as data3 from sales order by id",
    "lookup sales", "sales", "name", ""};

// Answers the chosen row's data1, or nullopt when the lookup is closed without a choice.
std::optional<std::string> PickCode(Connection& db, const LookupQuery& lookup, const std::string& typed,
                                    QWidget* parent) {
  std::optional<LookupChoice> choice = LookupDialog::Choose(db, lookup, parent, typed);
  if (!choice) return std::nullopt;
  return choice->data1;
}

// A typed date: three numbers in the order of the short date format's day, month and year
// (any separators, a two-digit year in this century); nullopt for anything else.
std::optional<Date> ParseTypedDate(const QString& text, const std::string& format) {
  // Every run of non-digits splits the text, so "3/14/24" and "3-14-24" both give the parts 3, 14
  // and 24.
  const QStringList parts = text.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
  if (parts.size() != 3) return std::nullopt;
  std::string order;
  // The order is the first appearance of d, m and y in the format, in any case: "M/d/yy" gives
  // "mdy" and "dd.MM.yyyy" gives "dmy".
  for (char c : format) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos) order += lower;
  }
  // A format that lacks one of the three letters falls back to month, day, year.
  if (order.size() != 3) order = "mdy";
  int day = 0, month = 0, year = 0;
  for (size_t i = 0; i < 3; ++i) {
    const int value = parts[static_cast<int>(i)].toInt();
    (order[i] == 'd' ? day : order[i] == 'm' ? month : year) = value;
  }
  // Only the year's length decides the century: with "mdy", "3/14/24" becomes 2024, while a
  // four-digit "0024" stays year 24.
  if (parts[static_cast<int>(order.find('y'))].size() <= 2) year += 2000;
  // Impossible dates such as 31 February answer nullopt, and the cell then refuses the text.
  if (!Date::IsValidYmd(year, month, day)) return std::nullopt;
  return Date(year, month, day);
}

// The opening documents' grid: moving on past the last cell saves the row being edited and
// goes on to the new blank row; a refused row stays in edit.
class OpeningGrid : public EntryGrid {
 public:
  OpeningGrid(std::function<bool()> append, QWidget* parent) : EntryGrid(parent), append_(std::move(append)) {}
  // The callback is SaveAndGoOn, bound in BuildGrid; its answer is handed back to EntryGrid.
  bool AppendRow() override { return append_(); }

 private:
  std::function<bool()> append_;
};

}  // namespace

PartyOpeningRows::PartyOpeningRows(PartyOpening& model, const NumberFormats& formats, Prompter& prompter,
                                   QObject* parent)
    : QAbstractTableModel(parent), model_(model), formats_(formats), prompter_(prompter), columns_(model.Columns()) {}

// Reload replaces every row with the model's documents and clears pending_, so an unsaved edit is
// dropped; when editable, a default OpeningDocument is appended as the blank row for new entries.
void PartyOpeningRows::Reload() {
  beginResetModel();
  rows_ = model_.Documents();
  if (model_.Editable()) rows_.emplace_back();
  pending_ = -1;
  endResetModel();
}

// Answers -1 for a column this side does not have; BuildGrid checks for that only with Sales.
int PartyOpeningRows::ColumnOf(OpeningColumn column) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == column) return static_cast<int>(i);
  return -1;
}

// The document is copied before saving because the Reload after a save replaces rows_. On a
// refused save, the guard reports it and the row stays pending.
bool PartyOpeningRows::SavePending() {
  if (pending_ < 0) return true;
  const OpeningDocument doc = rows_[static_cast<size_t>(pending_)];
  if (!RunGuarded(prompter_, [&] { model_.SaveDocument(doc); })) return false;
  Reload();
  return true;
}

int PartyOpeningRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PartyOpeningRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// For the blank row, type, rate and amount show nothing. The amount gives the editor its plain
// decimal text and the display its formatted text.
QVariant PartyOpeningRows::Text(const OpeningDocument& doc, OpeningColumn column, bool blank, int role) const {
  switch (column) {
    case OpeningColumn::Type: return blank ? QString() : QString::fromLatin1(model_.TypeText(doc.tipe));
    case OpeningColumn::Invoice: return ToQString(doc.nofaktur);
    case OpeningColumn::Date:
      return doc.tglfaktur.IsNull() ? QString() : ToQString(formats_.FormatDate(doc.tglfaktur));
    case OpeningColumn::Terms: return ToQString(doc.termsid);
    case OpeningColumn::Sales: return ToQString(doc.salesid);
    case OpeningColumn::Rate: return blank ? QString() : ToQString(doc.rate.ToString());
    case OpeningColumn::Amount:
      if (blank) return QString();
      return ToQString(role == Qt::EditRole ? doc.jlhfaktur.ToString() : formats_.FormatAmount(doc.jlhfaktur));
  }
  return {};
}

QVariant PartyOpeningRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const OpeningColumn column = columns_[static_cast<size_t>(index.column())];
  if (role == Qt::TextAlignmentRole && (column == OpeningColumn::Rate || column == OpeningColumn::Amount))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const OpeningDocument& doc = rows_[static_cast<size_t>(index.row())];
  // A row counts as blank when it has no becreff and is not the pending row; once the empty row is
  // edited, its values show.
  return Text(doc, column, doc.becreff == 0 && index.row() != pending_, role);
}

QVariant PartyOpeningRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  return QString::fromLatin1(PartyOpening::ColumnCaption(columns_[static_cast<size_t>(section)]));
}

Qt::ItemFlags PartyOpeningRows::flags(const QModelIndex& /*index*/) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Editability holds for all cells alike; no column is locked on its own.
  if (model_.Editable()) flags |= Qt::ItemIsEditable;
  return flags;
}

// The field rules: the terms id brings its net days and the due date, the date or the net
// days the due date; the amount is also the total and the tax base when saved.
bool PartyOpeningRows::Apply(OpeningDocument& doc, OpeningColumn column, const QString& text) {
  // Each case either stores the parsed value in the copy `doc` or answers false, and false makes
  // setData refuse the edit.
  const QString trimmed = text.trimmed();
  switch (column) {
    case OpeningColumn::Type: {
      // The type text is matched in lower case; text that is not a known type is refused.
      const std::optional<std::string> tipe = model_.TipeOfText(ToStdString(trimmed.toLower()));
      if (!tipe) return false;
      doc.tipe = *tipe;
      return true;
    }
    case OpeningColumn::Invoice: doc.nofaktur = ToStdString(trimmed.toUpper()); return true;
    case OpeningColumn::Date: {
      // Clearing the date empties it without applying the terms.
      if (trimmed.isEmpty()) {
        doc.tglfaktur = Date();
        return true;
      }
      const std::optional<Date> date = ParseTypedDate(trimmed, formats_.short_date_format);
      if (!date) return false;
      doc.tglfaktur = *date;
      PartyOpening::ApplyTerms(doc);
      return true;
    }
    case OpeningColumn::Terms:
      doc.termsid = ToStdString(trimmed.toUpper());
      // If ApplyTermsId fails, the guard reports it and the edit is refused, so the row keeps its
      // old terms.
      return RunGuarded(prompter_, [&] { model_.ApplyTermsId(doc); });
    case OpeningColumn::Sales: doc.salesid = ToStdString(trimmed.toUpper()); return true;
    case OpeningColumn::Rate:
    case OpeningColumn::Amount: {
      // Text that does not parse as a decimal is refused, and the cell keeps its old value.
      const std::optional<Decimal> value = DecimalEdit::ParseTyped(trimmed);
      if (!value) return false;
      (column == OpeningColumn::Rate ? doc.rate : doc.jlhfaktur) = *value;
      return true;
    }
  }
  // Reached only for a column value outside the cases above.
  return false;
}

bool PartyOpeningRows::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount() ||
      !model_.Editable())
    return false;
  // Apply works on a copy, so a refused value leaves the stored row as it was.
  OpeningDocument doc = rows_[static_cast<size_t>(index.row())];
  if (!Apply(doc, columns_[static_cast<size_t>(index.column())], value.toString())) return false;
  // A value handed over unchanged (a drop-down left on the type the row already has) does not
  // make a row pending.
  if (doc == rows_[static_cast<size_t>(index.row())] && index.row() != pending_) return true;
  rows_[static_cast<size_t>(index.row())] = doc;
  // Only one row index is kept as pending.
  pending_ = index.row();
  // The whole row is repainted because one field can change others and because being pending lifts
  // the blank row's hiding.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  emit edited();
  return true;
}

PartyOpeningWindow::PartyOpeningWindow(Session& session, Prompter& prompter, std::unique_ptr<PartyOpening> model,
                                       const OpeningScreenSide& screen, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter), model_(std::move(model)), screen_(screen) {
  setObjectName(QString::fromLatin1(screen.form_name));
  setWindowTitle(QString::fromLatin1(model_->Side().caption));
  update_ = NamedButton(QStringLiteral("Update"), "btnUpdate", this);
  save_row_ = NamedButton(QStringLiteral("Save Row"), "btnSaveRow", this);
  delete_row_ = NamedButton(QStringLiteral("Delete Row"), "btnDeleteRow", this);
  connect(update_, &QPushButton::clicked, this, &PartyOpeningWindow::UpdateClick);
  connect(save_row_, &QPushButton::clicked, this, &PartyOpeningWindow::SaveRowClick);
  connect(delete_row_, &QPushButton::clicked, this, &PartyOpeningWindow::DeleteRowClick);
  QWidget* header = BuildHeader();
  BuildGrid();

  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("lblTotal"));
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addWidget(save_row_);
  buttons->addWidget(delete_row_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  layout->addWidget(total_);
  // Visual order: the header's fields, the grid, then the buttons.
  setTabOrder(down_payment_, grid_);
  setTabOrder(grid_, update_);
  setTabOrder(update_, save_row_);
  setTabOrder(save_row_, delete_row_);
  ApplySessionFormDefaults(this, session);
  // Rebuilt fills the header, grid, total and button states from the model for the first time.
  Rebuilt();
  resize(820, 480);
}

PartyOpeningWindow::~PartyOpeningWindow() {
  // The grid's editors hand their value to the rows, which talk to the model.
  delete grid_;
  // grid_ is set to null because the deferred cursor return in CurrentRowChanged checks for it.
  grid_ = nullptr;
}

void PartyOpeningWindow::BuildGrid() {
  rows_ = new PartyOpeningRows(*model_, session_.Formats(), prompter_, this);
  connect(rows_, &PartyOpeningRows::edited, this, &PartyOpeningWindow::Edited);
  // The grid calls SaveAndGoOn when the cursor moves past the last cell.
  grid_ = new OpeningGrid([this] { return SaveAndGoOn(); }, this);
  grid_->setObjectName(QString::fromLatin1(screen_.grid_name));
  grid_->setModel(rows_);
  Connection& db = session_.Documents().Db();
  const PartyOpening& model = *model_;
  // The type drop-down offers the texts of types "1" and "2", in that order.
  grid_->setItemDelegateForColumn(
      rows_->ColumnOf(OpeningColumn::Type),
      new ChoiceDelegate({QString::fromLatin1(model.TypeText("1")), QString::fromLatin1(model.TypeText("2"))},
                         grid_));
  grid_->setItemDelegateForColumn(
      rows_->ColumnOf(OpeningColumn::Terms),
      new LookupDelegate([this, &db](const std::string& typed) { return PickCode(db, kTermsLookup, typed, this); },
                         grid_));
  // Some sides have no Sales column; for them ColumnOf answers -1 and no delegate is set.
  if (const int sales = rows_->ColumnOf(OpeningColumn::Sales); sales >= 0)
    grid_->setItemDelegateForColumn(
        sales, new LookupDelegate(
                   [this, &db](const std::string& typed) { return PickCode(db, kSalesLookup, typed, this); }, grid_));
  grid_->setItemDelegateForColumn(rows_->ColumnOf(OpeningColumn::Amount),
                                  new AmountDelegate(session_.Formats(), grid_));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setSectionResizeMode(rows_->ColumnOf(OpeningColumn::Invoice), QHeaderView::Stretch);
  grid_->setColumnWidth(rows_->ColumnOf(OpeningColumn::Type), 110);
  grid_->setColumnWidth(rows_->ColumnOf(OpeningColumn::Date), 100);
  grid_->setColumnWidth(rows_->ColumnOf(OpeningColumn::Amount), 140);
  // Leaving the pending row saves it (see CurrentRowChanged).
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            CurrentRowChanged(current.row(), previous.row());
          });
}

QWidget* PartyOpeningWindow::BuildHeader() {
  auto* header = new QWidget(this);
  party_ = new LookupEdit(header);
  party_->setObjectName(QString::fromLatin1(screen_.party_field));
  party_->Edit()->setFrame(true);
  party_->setFixedWidth(220);
  // Ids are typed in upper case, matching the upper-casing in ChooseParty.
  ForceUpperCase(party_->Edit());
  name_ = new QLineEdit(header);
  name_->setObjectName(QString::fromLatin1(screen_.name_field));
  name_->setReadOnly(true);
  // Name and currency are shown from the model only; NoFocus keeps Tab off them.
  name_->setFocusPolicy(Qt::NoFocus);
  currency_ = new QLineEdit(header);
  currency_->setObjectName(QStringLiteral("mCurrency"));
  currency_->setReadOnly(true);
  currency_->setFocusPolicy(Qt::NoFocus);
  down_payment_ = new DecimalEdit(header);
  down_payment_->setObjectName(QStringLiteral("mDPBalance"));
  down_payment_->SetPicture(session_.Formats().amount_format, session_.Formats().settings.dec_digit);
  // editingFinished fires on Enter and again when the field loses focus; ChooseParty skips the
  // repeat.
  connect(party_->Edit(), &QLineEdit::editingFinished, this, [this] { ChooseParty(party_->Text()); });
  connect(party_, &LookupEdit::pickRequested, this, &PartyOpeningWindow::PickParty);
  connect(down_payment_, &QLineEdit::editingFinished, this, &PartyOpeningWindow::DownPaymentChanged);
  const OpeningSide& side = model_->Side();
  auto* left = new QFormLayout;
  auto* code = new QHBoxLayout;
  code->addWidget(party_);
  code->addStretch();
  left->addRow(QString::fromLatin1(side.party_caption), code);
  left->addRow(QString::fromLatin1(side.name_caption), name_);
  auto* right = new QFormLayout;
  right->addRow(QStringLiteral("Currency"), currency_);
  right->addRow(QStringLiteral("D/P Balance"), down_payment_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->addLayout(left, 2);
  row->addLayout(right, 1);
  return header;
}

// A cancelled lookup, or one that failed and was reported, leaves the current party as it is.
void PartyOpeningWindow::PickParty() {
  std::optional<std::string> id;
  if (!RunGuarded(prompter_, [&] {
        id = PickCode(session_.Documents().Db(), screen_.party_lookup, ToStdString(party_->Text()), this);
      }))
    return;
  if (id) ChooseParty(ToQString(*id));
}

void PartyOpeningWindow::ChooseParty(const QString& id) {
  // The id is trimmed and upper-cased, so " c01" and "C01" name the same party.
  const std::string wanted = ToStdString(id.trimmed().toUpper());
  // The field finishes again when the focus leaves it: the same party is not read twice.
  if (wanted == chosen_ && rows_->PendingRow() < 0) return;
  // The open editor is committed and the pending row saved before the switch; if either is
  // refused, the current party stays.
  if (!grid_->CommitOpenEditor() || !rows_->SavePending()) return;
  RunGuarded(prompter_, [&] { model_->ChooseParty(wanted); });
  chosen_ = wanted;
  party_->SetText(ToQString(wanted));
  // A newly chosen party starts with nothing to update.
  edited_ = false;
  Rebuilt();
}

void PartyOpeningWindow::DownPaymentChanged() {
  // Nothing happens when the screen is read-only or the value is unchanged.
  if (!model_->Editable() || down_payment_->Value() == model_->DownPayment()) return;
  if (RunGuarded(prompter_, [this] { model_->SetDownPayment(down_payment_->Value()); })) Edited();
  // The field always shows the model's value again afterwards, so a refused amount reverts.
  down_payment_->SetValue(model_->DownPayment());
}

void PartyOpeningWindow::CurrentRowChanged(int current, int previous) {
  const int pending = rows_->PendingRow();
  // Acts only when the cursor leaves the pending row for another one. While returning_ is set, the
  // change raised by the deferred move back is ignored.
  if (returning_ || pending < 0 || previous != pending || current == pending) return;
  if (rows_->SavePending()) {
    Rebuilt();
    return;
  }
  // The refused row stays in edit: the cursor goes back to it once this change is over.
  returning_ = true;
  // The move back waits until the current row change has finished. returning_ stays true until
  // then.
  QTimer::singleShot(0, this, [this, pending] {
    if (grid_ != nullptr) grid_->setCurrentIndex(rows_->index(pending, 0));
    returning_ = false;
  });
}

bool PartyOpeningWindow::SaveAndGoOn() {
  // Answers false when no row is pending or the save is refused. After a save it answers true only
  // while still editable, and by then Rebuilt has added the new blank row.
  if (rows_->PendingRow() < 0 || !rows_->SavePending()) return false;
  Rebuilt();
  return model_->Editable();
}

void PartyOpeningWindow::SaveRowClick() {
  // A value still in an open editor is committed first, so it gets saved too.
  if (!grid_->CommitOpenEditor()) return;
  if (rows_->SavePending()) Rebuilt();
}

void PartyOpeningWindow::DeleteRowClick() {
  if (!model_->Editable()) return;
  const int row = grid_->currentIndex().row();
  if (row < 0 || row >= rows_->rowCount()) return;
  const int64_t becreff = rows_->Document(row).becreff;
  // A row without becreff exists only on screen: Reload simply drops its pending edit. A saved row
  // is deleted only after a confirmation that defaults to No.
  if (becreff == 0) {
    rows_->Reload();
  } else if (prompter_.Ask("delete this opening document ?", "confirmation", Buttons::YesNo, Answer::No) == Answer::Yes) {
    // A successful delete sets edited_, which enables "Update" and "Save Row" when Rebuilt runs.
    if (RunGuarded(prompter_, [&] { model_->DeleteDocument(becreff); })) edited_ = true;
  }
  Rebuilt();
}

void PartyOpeningWindow::UpdateClick() {
  // Update needs an editable screen, a committed editor and a saved pending row; edited_ is
  // cleared only when Update succeeds.
  if (!model_->Editable() || !grid_->CommitOpenEditor() || !rows_->SavePending()) return;
  if (RunGuarded(prompter_, [this] { model_->Update(); })) edited_ = false;
  Rebuilt();
}

void PartyOpeningWindow::Edited() {
  edited_ = true;
  // The buttons are enabled only when the screen is editable, even though any edit marks the
  // screen edited.
  update_->setEnabled(model_->Editable());
  save_row_->setEnabled(model_->Editable());
}

void PartyOpeningWindow::Rebuilt() {
  // Any pending edit is discarded here. Every caller except DeleteRowClick saves it first.
  rows_->Reload();
  const bool editable = model_->Editable();
  name_->setText(ToQString(model_->PartyName()));
  currency_->setText(ToQString(model_->Currency()));
  down_payment_->SetValue(model_->DownPayment());
  down_payment_->setEnabled(editable);
  // "Update" and "Save Row" need both an editable screen and an edit since the last update or
  // change of party.
  update_->setEnabled(editable && edited_);
  save_row_->setEnabled(editable && edited_);
  delete_row_->setEnabled(editable);
  total_->setText(QStringLiteral("Total: ") + ToQString(session_.Formats().FormatAmount(model_->Total())));
  // A read-only screen opens no editors; an editable one opens them on double click, on the edit
  // key, on typing and on a click into the selected cell.
  grid_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                  : QAbstractItemView::NoEditTriggers);
}

}  // namespace tolvek
