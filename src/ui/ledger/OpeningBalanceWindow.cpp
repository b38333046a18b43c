/*
 * Shows the opening balances as an editable table. OpeningBalanceRows adapts the OpeningBalances
 * model's rows for an EntryGrid, and TfInitBal owns the model, the grid, the totals and the
 * Update, Cancel and Refresh buttons. Debit and credit edits go through setData into the model,
 * and each dataChanged recomputes the totals. While a cell is being typed in, its delegate passes
 * the typed amount to ShowTotals as a pending value. Cancel and Refresh rebuild the view from the
 * model, which also turns editing on or off to match the model's read-only state.
 */
#include "ui/ledger/OpeningBalanceWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/forms/CommandGuard.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/base/QtText.h"
#include "ui/ledger/JournalWidgets.h"

namespace tolvek {

namespace {

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Not auto-default, so focus on a button never makes it the default button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// ---- the rows ----

OpeningBalanceRows::OpeningBalanceRows(OpeningBalances& model, Prompter& prompter,
                                       const NumberFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), model_(model), prompter_(prompter), formats_(formats) {}

void OpeningBalanceRows::Reload() {
  // A full reset makes views re-read counts and cells, for use after the model's rows were
  // replaced as a whole.
  beginResetModel();
  endResetModel();
}

int OpeningBalanceRows::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has children, one per model row.
  return parent.isValid() ? 0 : static_cast<int>(model_.Rows().size());
}

int OpeningBalanceRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant OpeningBalanceRows::data(const QModelIndex& index, int role) const {
  // Rows past the model's current size give an empty value instead of indexing out of range.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const OpeningBalanceRow& row = model_.Rows()[static_cast<size_t>(index.row())];
  const bool amount = index.column() == kDebit || index.column() == kCredit;
  // Alignment is answered for every column before the role filter below.
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(amount ? Qt::AlignRight | Qt::AlignVCenter
                                      : Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case kAccount:
      return ToQString(row.acccode);
    case kName:
      return ToQString(row.accname);
    case kDebit:
    case kCredit: {
      const Decimal& value = index.column() == kDebit ? row.postdb : row.postcr;
      // Editing gets the plain decimal text so the editor can parse it back; display gets the
      // formatted amount.
      return ToQString(role == Qt::EditRole ? value.ToString() : formats_.FormatAmount(value));
    }
    default:
      return {};
  }
}

QVariant OpeningBalanceRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const std::vector<std::string>& captions = OpeningBalances::ColumnCaptions();
  // Sections outside the caption list have no header text.
  if (section < 0 || static_cast<size_t>(section) >= captions.size()) return {};
  return ToQString(captions[static_cast<size_t>(section)]);
}

Qt::ItemFlags OpeningBalanceRows::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Account and name are never editable; debit and credit are editable only while the model is not
  // read-only.
  if ((index.column() == kDebit || index.column() == kCredit) && !model_.ReadOnly())
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool OpeningBalanceRows::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
  const size_t row = static_cast<size_t>(index.row());
  // Text that does not parse is taken as zero.
  const Decimal amount = Decimal::ParseOrZero(ToStdString(value.toString()));
  // The result of the guarded setter is what setData returns, but dataChanged is emitted either
  // way.
  const bool done = RunGuarded(prompter_, [&] {
    if (index.column() == kDebit) model_.SetDebit(row, amount);
    if (index.column() == kCredit) model_.SetCredit(row, amount);
  });
  // A debit clears the credit of its row and the other way round.
  emit dataChanged(this->index(index.row(), kDebit), this->index(index.row(), kCredit));
  return done;
}

// ---- the screen ----

TfInitBal::TfInitBal(LedgerData& gl, const AppState& state, Prompter& prompter,
                     const NumberFormats& formats, QWidget* parent)
    : QWidget(parent),
      model_(std::make_unique<OpeningBalances>(gl, state, prompter)),
      prompter_(prompter),
      formats_(formats) {
  setObjectName(QStringLiteral("TfInitBal"));
  setWindowTitle(QString::fromLatin1(OpeningBalances::kCaption));
  update_ = Button("Update", "btnUpdate", this);
  cancel_ = Button("Cancel", "btnCancel", this);
  QPushButton* refresh = Button("Refresh", "btnRefresh", this);
  connect(update_, &QPushButton::clicked, this, &TfInitBal::UpdateClick);
  connect(cancel_, &QPushButton::clicked, this, &TfInitBal::CancelClick);
  connect(refresh, &QPushButton::clicked, this, &TfInitBal::RefreshClick);

  // Built after the model exists, since the rows hold a reference to `*model_`.
  rows_ = new OpeningBalanceRows(*model_, prompter_, formats_, this);
  grid_ = new EntryGrid(this);
  grid_->setObjectName(QStringLiteral("grdInitBal"));
  grid_->setModel(rows_);
  for (int column : {OpeningBalanceRows::kDebit, OpeningBalanceRows::kCredit}) {
    // One delegate per amount column, each parented to the grid.
    auto* amounts = new AmountDelegate(formats_, grid_);
    grid_->setItemDelegateForColumn(column, amounts);
    // The totals follow the cell being typed in, before it is handed over.
    connect(amounts, &GridDelegate::editorTextEdited, this,
            [this](const QModelIndex& index, const QString& text) {
              // Only text that parses as a decimal updates the totals; partial text that does not
              // parse leaves the last totals shown.
              const std::optional<Decimal> typed = DecimalEdit::ParseTyped(text);
              if (typed) ShowTotals(PendingAmount{static_cast<size_t>(index.row()),
                                                  index.column() == OpeningBalanceRows::kDebit, *typed});
            });
  }
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setSectionResizeMode(OpeningBalanceRows::kName, QHeaderView::Stretch);
  grid_->setColumnWidth(OpeningBalanceRows::kAccount, 110);
  grid_->setColumnWidth(OpeningBalanceRows::kDebit, 130);
  grid_->setColumnWidth(OpeningBalanceRows::kCredit, 130);
  // A committed change recomputes the totals with no pending amount.
  connect(rows_, &QAbstractItemModel::dataChanged, this, [this] { ShowTotals(); });

  auto* totals = new GridTotals(grid_, QStringLiteral("Total"), this);
  total_db_ = totals->AddTotal(OpeningBalanceRows::kDebit, "lblTotalDb");
  total_cr_ = totals->AddTotal(OpeningBalanceRows::kCredit, "lblTotalCr");
  difference_ = new QLabel(this);
  difference_->setObjectName(QStringLiteral("lblDifference"));
  difference_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* difference_row = new QHBoxLayout;
  difference_row->addStretch();
  difference_row->addWidget(new QLabel(QStringLiteral("Difference"), this));
  difference_row->addWidget(difference_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addWidget(cancel_);
  buttons->addWidget(refresh);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  layout->addWidget(totals);
  layout->addLayout(difference_row);
  // Runs once every widget exists, because it sets the buttons, the edit triggers and the total
  // labels.
  Rebuilt();
  resize(720, 520);
}

// Members are destroyed before the QWidget base deletes the children, so without this the grid and
// its editors would still exist after `model_` was gone.
TfInitBal::~TfInitBal() {
  // The grid's editors hand their value to the rows, which talk to the model.
  delete grid_;
  grid_ = nullptr;
}

void TfInitBal::UpdateClick() {
  // A read-only model ignores Update. An open editor must commit its value first, and if it
  // cannot, nothing is saved.
  if (model_->ReadOnly()) return;
  if (!grid_->CommitOpenEditor()) return;
  RunGuarded(prompter_, [this] { model_->Update(); });
}

void TfInitBal::CancelClick() {
  // Rebuilt runs even when the guarded call fails, so the view re-reads the model after every
  // Cancel.
  RunGuarded(prompter_, [this] { model_->Cancel(); });
  Rebuilt();
}

void TfInitBal::RefreshClick() {
  RunGuarded(prompter_, [this] { model_->Refresh(); });
  Rebuilt();
}

void TfInitBal::Rebuilt() {
  rows_->Reload();
  const bool editable = !model_->ReadOnly();
  update_->setEnabled(editable);
  cancel_->setEnabled(editable);
  // Editing starts on double click, the edit key, any key or a click on a selected cell, and is
  // switched off entirely while the model is read-only.
  grid_->setEditTriggers(
      editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
               : QAbstractItemView::NoEditTriggers);
  ShowTotals();
}

// Sums the model's debit and credit columns. A pending row counts as it will stand once handed
// over, not with its stored values.
void TfInitBal::ShowTotals(std::optional<PendingAmount> pending) {
  Decimal debit, credit;
  const std::vector<OpeningBalanceRow>& rows = model_->Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    if (pending && pending->row == r) {
      // The amount as the row will take it: one side only, a negative one on the other side.
      const bool on_debit = pending->debit == (pending->amount >= Decimal());
      const Decimal amount = pending->amount.Abs();
      const bool clears = !amount.IsZero();
      debit += on_debit ? amount : (clears ? Decimal() : rows[r].postdb);
      credit += on_debit ? (clears ? Decimal() : rows[r].postcr) : amount;
      continue;
    }
    debit += rows[r].postdb;
    credit += rows[r].postcr;
  }
  total_db_->setText(ToQString(formats_.FormatAmount(debit)));
  total_cr_->setText(ToQString(formats_.FormatAmount(credit)));
  // The difference is debit minus credit, so it is negative when credits exceed debits.
  difference_->setText(ToQString(formats_.FormatAmount(debit - credit)));
}

}  // namespace tolvek
