/*
 * Shows every register's opening balance in a table and lets only that column be edited, through a
 * Qt table model over the core CashOpeningBalance. TfInitCash owns the CashOpeningBalance and
 * builds CashOpeningRows over it, so the rows and the grid hold plain references into the model
 * and must not outlive it. Edits go from the grid's editor through CashOpeningRows::setData into
 * the model. The Update, Cancel and Refresh buttons first commit any open editor and then run the
 * model command under RunGuarded. Cancel and Refresh then call Rebuilt, which resets the view and
 * sets edit rights from the model's read-only state.
 */
#include "ui/cash/CashOpeningWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formats/NumberPicture.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

CashOpeningRows::CashOpeningRows(CashOpeningBalance& model, Prompter& prompter, QObject* parent)
    : QAbstractTableModel(parent), model_(model), prompter_(prompter) {}

// Nothing runs between the begin and end calls: the reset only makes attached views ask again for
// the row count and cell data after the model's rows were replaced elsewhere.
void CashOpeningRows::Reload() {
  beginResetModel();
  endResetModel();
}

int CashOpeningRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(model_.Rows().size());
}

int CashOpeningRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CashOpeningRows::data(const QModelIndex& index, int role) const {
  // The row bound is checked again because the model's rows can change size before a view has been
  // reset.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CashOpeningRow& row = model_.Rows()[static_cast<size_t>(index.row())];
  if (role == Qt::TextAlignmentRole && index.column() == kOpening)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case kAccount: return ToQString(row.acccode);
    case kName: return ToQString(row.accname);
    case kCurrency: return ToQString(row.currency);
    // The edit role gives the plain decimal text so the editor gets a number it can parse back,
    // while the display role shows the value formatted with kAmountFormat.
    case kOpening:
      return ToQString(role == Qt::EditRole ? row.initbal.ToString()
                                            : FormatNumber(CashOpeningBalance::kAmountFormat, row.initbal));
    default: return {};
  }
}

QVariant CashOpeningRows::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display captions are given; the caption for a section is taken from kColumns
  // in the same order as the Column enum.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
  return QString::fromLatin1(CashOpeningBalance::kColumns[section]);
}

Qt::ItemFlags CashOpeningRows::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only the opening balance cell can be edited, and only while the model is not read-only; every
  // other cell can be selected but not edited.
  if (index.column() == kOpening && !model_.ReadOnly()) flags |= Qt::ItemIsEditable;
  return flags;
}

bool CashOpeningRows::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != kOpening || index.row() >= rowCount())
    return false;
  // Text that does not parse as a decimal is rejected here, so the view keeps the old value and
  // the model is never called.
  const std::optional<Decimal> amount = DecimalEdit::ParseTyped(value.toString());
  if (!amount) return false;
  const bool done = RunGuarded(prompter_, [&] { model_.SetOpening(static_cast<size_t>(index.row()), *amount); });
  // This is emitted whether or not the guarded call succeeded, so the cell reads back whatever the
  // model now holds.
  emit dataChanged(index, index);
  return done;
}

TfInitCash::TfInitCash(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      model_(std::make_unique<CashOpeningBalance>(session.Ledger(), session.Main().State(), prompter)),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TfInitCash"));
  setWindowTitle(QString::fromLatin1(CashOpeningBalance::kCaption));
  update_ = NamedButton(QStringLiteral("Update"), "btnUpdate", this);
  cancel_ = NamedButton(QStringLiteral("Cancel"), "btnCancel", this);
  QPushButton* refresh = NamedButton(QStringLiteral("Refresh"), "btnRefresh", this);
  connect(update_, &QPushButton::clicked, this, &TfInitCash::UpdateClick);
  connect(cancel_, &QPushButton::clicked, this, &TfInitCash::CancelClick);
  connect(refresh, &QPushButton::clicked, this, &TfInitCash::RefreshClick);

  // The rows are made only after model_ exists, because they keep a reference to it.
  rows_ = new CashOpeningRows(*model_, prompter_, this);
  grid_ = new EntryGrid(this);
  grid_->setObjectName(QStringLiteral("grdInitCash"));
  grid_->setModel(rows_);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setSectionResizeMode(CashOpeningRows::kName, QHeaderView::Stretch);
  grid_->setColumnWidth(CashOpeningRows::kAccount, 110);
  grid_->setColumnWidth(CashOpeningRows::kCurrency, 60);
  grid_->setColumnWidth(CashOpeningRows::kOpening, 150);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addWidget(cancel_);
  buttons->addWidget(refresh);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  ApplySessionFormDefaults(this, session);
  // Rebuilt runs once the grid and buttons exist, setting the first row set, the button states and
  // the edit triggers.
  Rebuilt();
  resize(680, 460);
}

// The destructor body runs before model_ is released and before QWidget deletes its children, so
// deleting the grid here removes its editors while the rows and the model are still alive.
TfInitCash::~TfInitCash() {
  // The grid's editors hand their value to the rows, which talk to the model.
  delete grid_;
  grid_ = nullptr;
}

void TfInitCash::UpdateClick() {
  if (model_->ReadOnly()) return;
  // If the open editor's value cannot be committed, nothing is saved.
  if (!grid_->CommitOpenEditor()) return;
  RunGuarded(prompter_, [this] { model_->Update(); });
}

void TfInitCash::CancelClick() {
  // Here the commit result is ignored: the cancel goes ahead even if the open cell held text that
  // would not parse.
  grid_->CommitOpenEditor();
  RunGuarded(prompter_, [this] { model_->Cancel(); });
  Rebuilt();
}

void TfInitCash::RefreshClick() {
  grid_->CommitOpenEditor();
  RunGuarded(prompter_, [this] { model_->Refresh(); });
  // The rows and the read-only state may both have changed, so the view and the buttons are
  // rebuilt.
  Rebuilt();
}

void TfInitCash::Rebuilt() {
  rows_->Reload();
  const bool editable = !model_->ReadOnly();
  update_->setEnabled(editable);
  cancel_->setEnabled(editable);
  // When read-only, no trigger opens an editor; otherwise double-click, the edit key, any typed
  // key or a click on a selected cell starts editing.
  grid_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                  : QAbstractItemView::NoEditTriggers);
}

}  // namespace tolvek
