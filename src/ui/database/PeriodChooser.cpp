/*
 * A one-column list of period choices from which the user picks one. The dialog holds its own copy
 * of the choices, with one row per choice shown by name. Apply, or a double click, stores the
 * current row's choice in chosen_ and accepts. ChoosePeriod builds the list through
 * ListPeriodChoices and returns the stored choice, or nullopt on Cancel.
 */
#include "ui/database/PeriodChooser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/base/QtText.h"

namespace tolvek {

TfmySQLSelectGen::TfmySQLSelectGen(std::vector<PeriodChoice> choices, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)) {
  setObjectName("TfmySQLSelectGen");
  setWindowTitle("Change Periode");
  grid_ = new QTableWidget(static_cast<int>(choices_.size()), 1, this);
  grid_->setObjectName("cxGrid1");
  auto* header = new QTableWidgetItem("Periode");
  // The field name is kept as item data under Qt::UserRole and is not shown; the caption is
  // "Periode".
  header->setData(Qt::UserRole, QStringLiteral("nmperiode"));  // the column's field
  grid_->setHorizontalHeaderItem(0, header);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (size_t i = 0; i < choices_.size(); ++i)
    grid_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(ToQString(choices_[i].name)));
  // The first row starts selected, so Apply works without a click.
  if (!choices_.empty()) grid_->selectRow(0);
  connect(grid_, &QTableWidget::doubleClicked, this, &TfmySQLSelectGen::btnApplyClick);

  auto* apply = new QPushButton("Apply", this);
  apply->setObjectName("btnApply");
  apply->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("btnCancel");
  connect(apply, &QPushButton::clicked, this, &TfmySQLSelectGen::btnApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(380, 300);
}

void TfmySQLSelectGen::btnApplyClick() {
  const int row = grid_->currentRow();
  // With no current row (-1), or a row outside the list, Apply does nothing and the dialog stays
  // open.
  if (row < 0 || static_cast<size_t>(row) >= choices_.size()) return;
  chosen_ = choices_[static_cast<size_t>(row)];
  accept();
}

std::optional<PeriodChoice> ChoosePeriod(MainModule& main, QWidget* parent) {
  TfmySQLSelectGen dialog(ListPeriodChoices(main), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An accepted dialog always went through btnApplyClick, so chosen_ holds a value here.
  return dialog.Chosen();
}

}  // namespace tolvek
