#pragma once
// Change Period's list `TfmySQLSelectGen`: the open period of the company and its archives.
#include <QDialog>
#include <optional>
#include <vector>

#include "core/database/PeriodSwitch.h"

class QTableWidget;

namespace tolvek {

class TfmySQLSelectGen : public QDialog {
  Q_OBJECT
 public:
  explicit TfmySQLSelectGen(std::vector<PeriodChoice> choices, QWidget* parent = nullptr);
  // The row chosen with Apply (or a double click); nullopt otherwise.
  const std::optional<PeriodChoice>& Chosen() const { return chosen_; }

 public slots:
  void btnApplyClick();

 private:
  std::vector<PeriodChoice> choices_;
  QTableWidget* grid_;
  std::optional<PeriodChoice> chosen_;
};

// Lists the periods and lets the user pick one; the caller applies it (ApplyPeriodChoice).
std::optional<PeriodChoice> ChoosePeriod(MainModule& main, QWidget* parent = nullptr);

}  // namespace tolvek
