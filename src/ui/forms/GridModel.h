#pragma once
// The item model behind DataGrid: a CellTable shown flat or grouped by one column (a group
// row per value, in the order the values first appear, with the group's sums in the summed
// columns), every cell formatted through its column's picture.
#include <QAbstractItemModel>
#include <optional>
#include <vector>

#include "core/formats/NumberFormats.h"
#include "core/report/CellTable.h"

namespace tolvek {

class GridModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // The row of the table an index stands for (-1 on group rows).
  static constexpr int kSourceRowRole = Qt::UserRole + 1;

  explicit GridModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

  void SetFormats(const NumberFormats& formats);
  const NumberFormats& Formats() const { return formats_; }
  void SetTable(CellTable table);
  const CellTable& Table() const { return table_; }
  CellTable& MutableTable() { return table_; }
  // Groups by the named column; an empty name or an unknown column shows the rows flat.
  void SetGroupColumn(const std::string& name);
  std::optional<size_t> GroupColumn() const { return group_column_; }
  // Shows the table again after its columns were changed in place.
  void Rebuild();

  size_t GroupCount() const { return groups_.size(); }
  // The text of a group row in a column: the group caption in the first visible column, the
  // group's sums in the summed columns.
  QString GroupText(size_t group, int column) const;
  const std::vector<size_t>& GroupRows(size_t group) const { return groups_[group].rows; }
  QString CellText(size_t row, size_t column) const;
  QString TotalText(size_t column) const;

  QModelIndex IndexOfRow(size_t row, int column = 0) const;
  // The table row behind an index; nullopt for group rows.
  std::optional<size_t> RowOf(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  struct Group {
    CellValue key;
    std::vector<size_t> rows;
  };
  void BuildGroups();
  Decimal GroupSum(size_t group, size_t column) const;

  CellTable table_;
  NumberFormats formats_;
  std::optional<size_t> group_column_;
  std::string group_name_;
  std::vector<Group> groups_;
};

}  // namespace tolvek
