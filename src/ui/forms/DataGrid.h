#pragma once
// The grid of list screens and entry screens' detail views: a tree view over a CellTable,
// optionally grouped by one column, with a footer row under the columns holding the sums of
// the columns marked footer_sum. Numbers show through their column's picture or the
// company's amount, quantity or discount format; dates through the short date format.
// The grid's column names are the names the form customization store keys captions and
// widths by.
#include <QTreeView>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/NumberFormats.h"
#include "core/report/CellTable.h"
#include "ui/forms/GridModel.h"

namespace tolvek {

class GridFooter;

class DataGrid : public QWidget {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr);

  void SetFormats(const NumberFormats& formats);
  const NumberFormats& Formats() const { return model_->Formats(); }
  // Shows the table; the current row stays on the same table row when it still exists.
  // Column widths and captions set on the grid are kept for columns of the same name.
  void SetTable(CellTable table);
  const CellTable& Table() const { return model_->Table(); }
  void SetGroupColumn(const std::string& name);

  QTreeView* View() const { return view_; }
  GridModel* Model() const { return model_; }

  std::optional<size_t> CurrentRow() const;
  void SetCurrentRow(size_t row);
  size_t RowCount() const { return Table().rows.size(); }

  // By column name (any case); unknown names are ignored.
  void SetColumnCaption(const std::string& column, const std::string& caption);
  void SetColumnWidth(const std::string& column, int width);
  int ColumnWidth(const std::string& column) const;

  QString CellText(size_t row, const std::string& column) const;
  // The footer's text under a column (empty when the column is not summed).
  QString FooterText(const std::string& column) const;
  bool FooterVisible() const;

  // The grid as shown, for export: group rows (the group caption and sums), detail rows with
  // their typed cells, and the footer row; `emphasis` receives true for group and footer
  // rows.
  CellTable ShownTable(std::vector<bool>* emphasis = nullptr) const;

 signals:
  // Double click on a detail row.
  void rowActivated(int row);
  // The user changed a column's width.
  void columnResized(const QString& column, int width);

 private:
  void ApplyColumns();
  void OnSectionResized(int section, int old_size, int new_size);

  GridModel* model_;
  QTreeView* view_;
  GridFooter* footer_;
  bool applying_ = false;
};

}  // namespace tolvek
