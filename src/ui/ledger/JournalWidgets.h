#pragma once
// Small pieces the ledger screens share: the rights check they are given, the totals under
// their grids, and the account and cost centre pickers opened from the code cells (the cell
// editors themselves are the shared ones of ui/forms/GridCells.h).
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/NumberFormats.h"
#include "core/users/Users.h"
#include "core/ledger/PeriodLock.h"
#include "ui/forms/GridCells.h"

class QLabel;
class QTableView;

namespace tolvek {

// The users service's HasRight, each right asked of the server once for the life of the
// screen that holds the check.
RightCheck CachedRights(UserService& users);

// A row of totals under a grid: each total sits under its column, wherever the column is
// moved, sized or scrolled to; a caption stands left of the first one.
class GridTotals : public QWidget {
  Q_OBJECT
 public:
  GridTotals(QTableView* grid, const QString& caption, QWidget* parent);
  // A total under the grid's column, named for tests and the form customization.
  QLabel* AddTotal(int column, const char* name);
  void Place();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QTableView* grid_;
  QLabel* caption_;
  std::vector<std::pair<int, QLabel*>> totals_;
};

// The account picker "Lookup Perkiraan" (TfGLACCLookUp): the detail accounts, positioned on
// the first code that starts with `typed`. Answers the chosen code; nullopt on Cancel.
std::optional<std::string> PickAccount(Connection& db, const std::string& typed, QWidget* parent);

// The cost-centre lookup over the ledger's cost-centre list (detail, active ones).
std::optional<std::string> PickCostCentre(Result rows, const std::string& typed, QWidget* parent);

}  // namespace tolvek
