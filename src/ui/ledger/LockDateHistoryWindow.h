#pragma once
// The lock-date history window `TfLockDateHistory` ("Lock Date History"): the recorded moves
// of the company lock date, newest first, read-only. Opened from the lock dialog's lock date.
#include <QDialog>
#include <string>

#include "core/db/Connection.h"

class QTableWidget;

namespace tolvek {

class TfLockDateHistory : public QDialog {
  Q_OBJECT
 public:
  TfLockDateHistory(Connection& db, const std::string& short_date_format, QWidget* parent = nullptr);
  QTableWidget* Grid() const { return grid_; }

 private:
  QTableWidget* grid_;
};

}  // namespace tolvek
