/*
 * TfDocumentPicker shows the open documents of a DocumentPicker model. StartWith, or a change of
 * filter kind, sets the model's filter and refills the text combo from the model's values.
 * Choosing a text applies it to the model, and Filled then rebuilds the grid from the model's
 * rows. A tick in the grid goes back to the model through Ticked, so the model alone holds the
 * selection that ChooseDocuments returns. filling_ is set while the code writes to the widgets
 * itself, so the signals those writes raise are not taken as user actions.
 */
#include "ui/documents/DocumentPickerDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/base/QtText.h"
#include "ui/forms/SpaceTicks.h"

namespace tolvek {

namespace {

// Column 0 holds the tick box and column 1 the party name, which stretches with the dialog.
constexpr int kTick = 0;
constexpr int kParty = 1;

// Makes a read-only cell; `right` aligns amounts to the right.
QTableWidgetItem* Cell(const std::string& text, bool right = false) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

TfDocumentPicker::TfDocumentPicker(const PickerSide& side, Connection& db, const NumberFormats& formats,
                                   Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(db, side), formats_(formats) {
  setObjectName(QString::fromLatin1(side.form));
  setWindowTitle(QString::fromLatin1(side.caption));
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("cbFilter"));
  for (const char* kind : side.filter_captions) kind_->addItem(QString::fromLatin1(kind));
  text_ = new QComboBox(this);
  text_->setObjectName(QStringLiteral("cbFilterText"));
  text_->setMinimumWidth(220);

  const int columns = static_cast<int>(side.columns.size());
  grid_ = new QTableWidget(0, columns, this);
  grid_->setObjectName(QString::fromLatin1(side.grid));
  QStringList captions;
  for (const char* caption : side.columns) captions << QString::fromLatin1(caption);
  grid_->setHorizontalHeaderLabels(captions);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->horizontalHeader()->setSectionResizeMode(kParty, QHeaderView::Stretch);
  grid_->setColumnWidth(kTick, 28);
  // Filled writes the currency and then the total last, so the last two columns get widths 50 and
  // 130 whether or not an area column is present.
  grid_->setColumnWidth(columns - 2, 50);
  grid_->setColumnWidth(columns - 1, 130);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TickRowsWithSpace(grid_, kTick);

  ok_ = new QPushButton(QStringLiteral("Ok"), this);
  ok_->setObjectName(QStringLiteral("btnOk"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(ok_, &QPushButton::clicked, this, &TfDocumentPicker::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(kind_, &QComboBox::currentIndexChanged, this, &TfDocumentPicker::KindChanged);
  connect(text_, &QComboBox::activated, this, &TfDocumentPicker::TextChosen);
  // itemChanged also fires when Filled sets each tick's check state; the filling_ test keeps those
  // writes from reaching the model.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_ && item->column() == kTick) Ticked(item->row(), item->checkState() == Qt::Checked);
  });

  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(QStringLiteral("Filter"), this));
  filter->addWidget(kind_);
  filter->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filter);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(760, 440);
}

// Finds the kind's position in the side's filters; for filters {All, Party, Area} and kind Area
// the combo goes to index 2. A kind not in the list selects -1 (blank). filling_ stops this
// setCurrentIndex from calling KindChanged, which would re-enter StartWith. findText returns -1
// for a text not among the model's values, which leaves the text combo without a selection. Only a
// non-empty text is applied to the model.
void TfDocumentPicker::StartWith(PickerFilter kind, const std::string& text) {
  const auto& filters = model_.Side().filters;
  const auto at = std::find(filters.begin(), filters.end(), kind);
  filling_ = true;
  kind_->setCurrentIndex(at == filters.end() ? -1 : static_cast<int>(at - filters.begin()));
  filling_ = false;
  model_.SetFilter(kind);
  text_->clear();
  for (const std::string& value : model_.FilterValues(kind)) text_->addItem(ToQString(value));
  text_->setCurrentIndex(text_->findText(ToQString(text)));
  if (!text.empty()) model_.SetFilterText(text);
  Filled();
}

// Ignored while filling and for an index outside the filters. Otherwise it restarts on the new
// kind with an empty text.
void TfDocumentPicker::KindChanged(int index) {
  if (filling_ || index < 0 || static_cast<size_t>(index) >= model_.Side().filters.size()) return;
  Guard([&] { StartWith(model_.Side().filters[static_cast<size_t>(index)], {}); });
}

// Bound to `activated`, so only a user's choice applies a text, not the clear and refill in
// StartWith.
void TfDocumentPicker::TextChosen(int index) {
  if (index < 0) return;
  Guard([&] {
    model_.SetFilterText(ToStdString(text_->itemText(index)));
    Filled();
  });
}

// Accepting is all Ok does; the ticked rows are already in the model.
void TfDocumentPicker::OkClick() { accept(); }

// Drops row numbers outside the model's rows before forwarding the tick.
void TfDocumentPicker::Ticked(int row, bool selected) {
  if (row < 0 || static_cast<size_t>(row) >= model_.Rows().size()) return;
  model_.Tick(static_cast<size_t>(row), selected);
}

// setRowCount trims or extends the grid to the model's rows, and each cell is replaced. The column
// counter skips the area only when the side shows no area, so it follows the side's caption list.
// When there are rows, the current cell goes to the first row's tick so the first row has focus.
void TfDocumentPicker::Filled() {
  filling_ = true;
  const auto& rows = model_.Rows();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const PickerRow& row = rows[static_cast<size_t>(i)];
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(row.isselect ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(i, kTick, tick);
    int column = kParty;
    grid_->setItem(i, column++, Cell(row.partyname));
    if (model_.Side().shows_area) grid_->setItem(i, column++, Cell(row.areaname));
    grid_->setItem(i, column++, Cell(row.nofaktur));
    grid_->setItem(i, column++, Cell(formats_.FormatDate(row.tglfaktur)));
    grid_->setItem(i, column++, Cell(row.currency));
    grid_->setItem(i, column, Cell(formats_.FormatAmount(row.jlhtotal), true));
  }
  if (!rows.empty()) grid_->setCurrentCell(0, kTick);
  filling_ = false;
}

// Any result other than Accepted gives nullopt; otherwise it returns whatever the model reports as
// selected.
std::optional<std::vector<PickerRow>> ChooseDocuments(TfDocumentPicker& picker, PickerFilter kind,
                                                      const std::string& text) {
  picker.StartWith(kind, text);
  if (picker.ExecChecked() != QDialog::Accepted) return std::nullopt;
  return picker.Model().Selected();
}

}  // namespace tolvek
