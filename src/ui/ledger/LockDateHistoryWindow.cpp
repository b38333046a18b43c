/*
 * Shows the lock-date history in a read-only, single-selection table with a Close button that
 * accepts the dialog. The rows are read once, at construction, as text formatted with the given
 * short date format, so nothing refreshes them while the window is open. The table has one row per
 * history row and one column per caption in `lock_history::kColumns`.
 */
#include "ui/ledger/LockDateHistoryWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/ledger/LockDateHistoryList.h"
#include "ui/base/QtText.h"

namespace tolvek {

TfLockDateHistory::TfLockDateHistory(Connection& db, const std::string& short_date_format, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(lock_history::kFormName));
  setWindowTitle(QString::fromLatin1(lock_history::kCaption));
  const std::vector<LockDateHistoryRow> rows = LockDateHistoryRows(db, short_date_format);
  // The table is sized up front: the row count comes from the data and the column count from the
  // caption list.
  grid_ = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(lock_history::kColumns.size()), this);
  grid_->setObjectName(QStringLiteral("grdHistory"));
  QStringList headers;
  for (const char* caption : lock_history::kColumns) headers << QString::fromLatin1(caption);
  grid_->setHorizontalHeaderLabels(headers);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Each row fills as many cells as it has strings, so a row shorter than the caption list leaves
  // its trailing cells empty.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
      grid_->setItem(r, c, new QTableWidgetItem(ToQString(rows[r][c])));
  // Run after filling so the column widths follow the cell text.
  grid_->resizeColumnsToContents();
  auto* close = new QPushButton(QString::fromLatin1(lock_history::kClose), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  resize(560, 300);
}

}  // namespace tolvek
