#include "ui/receivables/ReceivablePickerDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {

enum Column { kTick, kCustomer, kArea, kInvoice, kDate, kCurrency, kAmount };
constexpr int kColumnCount = static_cast<int>(std::size(ReceivablePicker::kColumns));

QTableWidgetItem* Cell(const std::string& text, bool right = false) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

TfListAR::TfListAR(Connection& db, const NumberFormats& formats, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(db), formats_(formats) {
  setObjectName(QStringLiteral("TfListAR"));
  setWindowTitle(QString::fromLatin1(ReceivablePicker::kCaption));
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("cbFilter"));
  for (const char* kind : ReceivablePicker::kFilterKinds) kind_->addItem(QString::fromLatin1(kind));
  text_ = new QComboBox(this);
  text_->setObjectName(QStringLiteral("cbFilterText"));
  text_->setMinimumWidth(220);

  grid_ = new QTableWidget(0, kColumnCount, this);
  grid_->setObjectName(QStringLiteral("grdListAR"));
  QStringList captions;
  for (const char* caption : ReceivablePicker::kColumns) captions << QString::fromLatin1(caption);
  grid_->setHorizontalHeaderLabels(captions);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->horizontalHeader()->setSectionResizeMode(kCustomer, QHeaderView::Stretch);
  grid_->setColumnWidth(kTick, 28);
  grid_->setColumnWidth(kCurrency, 50);
  grid_->setColumnWidth(kAmount, 130);

  ok_ = new QPushButton(QStringLiteral("Ok"), this);
  ok_->setObjectName(QStringLiteral("btnOk"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(ok_, &QPushButton::clicked, this, &TfListAR::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(kind_, &QComboBox::currentIndexChanged, this, &TfListAR::KindChanged);
  connect(text_, &QComboBox::activated, this, &TfListAR::TextChosen);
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

void TfListAR::StartWith(PickerFilter kind, const std::string& text) {
  filling_ = true;
  kind_->setCurrentIndex(static_cast<int>(kind));
  filling_ = false;
  model_.SetFilter(kind);
  text_->clear();
  for (const std::string& value : model_.FilterValues(kind)) text_->addItem(ToQString(value));
  text_->setCurrentIndex(text_->findText(ToQString(text)));
  if (!text.empty()) model_.SetFilterText(text);
  Filled();
}

void TfListAR::KindChanged(int index) {
  if (filling_ || index < 0) return;
  Guard([&] { StartWith(static_cast<PickerFilter>(index), {}); });
}

void TfListAR::TextChosen(int index) {
  if (index < 0) return;
  Guard([&] {
    model_.SetFilterText(ToStdString(text_->itemText(index)));
    Filled();
  });
}

void TfListAR::OkClick() { accept(); }

void TfListAR::Ticked(int row, bool selected) {
  if (row < 0 || static_cast<size_t>(row) >= model_.Rows().size()) return;
  model_.Tick(static_cast<size_t>(row), selected);
}

void TfListAR::Filled() {
  filling_ = true;
  const auto& rows = model_.Rows();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const PickerRow& row = rows[static_cast<size_t>(i)];
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(row.isselect ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(i, kTick, tick);
    grid_->setItem(i, kCustomer, Cell(row.custname));
    grid_->setItem(i, kArea, Cell(row.areaname));
    grid_->setItem(i, kInvoice, Cell(row.nofaktur));
    grid_->setItem(i, kDate, Cell(formats_.FormatDate(row.tglfaktur)));
    grid_->setItem(i, kCurrency, Cell(row.currency));
    grid_->setItem(i, kAmount, Cell(formats_.FormatAmount(row.jlhtotal), true));
  }
  filling_ = false;
}

std::optional<std::vector<PickerRow>> ChooseReceivables(Connection& db, const NumberFormats& formats,
                                                        Prompter& prompter, QWidget* parent, PickerFilter kind,
                                                        const std::string& text) {
  TfListAR picker(db, formats, prompter, parent);
  picker.StartWith(kind, text);
  if (picker.ExecChecked() != QDialog::Accepted) return std::nullopt;
  return picker.Model().Selected();
}

}  // namespace tolvek
