/*
 * Presents a CellTable to Qt views as a flat list or, when the group column names a column of the
 * table, as a two-level tree of groups and their rows. Groups are the distinct values of that
 * column in order of first appearance. An index's internalId holds its level: 0 at the top, the
 * group index plus 1 for a child, so parent() and RowOf recover the group without pointers. Group
 * rows show a caption with a count in the first visible column and group sums under footer-sum
 * number columns, in bold. Every change goes through a model reset.
 */
#include "ui/forms/GridModel.h"

#include <QFont>
#include <algorithm>

#include "ui/base/QtText.h"

namespace tolvek {
namespace {

// internalId of top-level items; children carry their group's index + 1.
constexpr quintptr kTopLevel = 0;

Qt::Alignment AlignmentOf(const TableColumn& column) {
  switch (column.EffectiveAlign()) {
    case CellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

// A reset rather than dataChanged, so views refetch every text under the new formats.
void GridModel::SetFormats(const NumberFormats& formats) {
  beginResetModel();
  formats_ = formats;
  endResetModel();
}

void GridModel::SetTable(CellTable table) {
  beginResetModel();
  table_ = std::move(table);
  group_column_.reset();
  // A name missing from the new table leaves the model flat; the name is kept and applies to a
  // later table that has it.
  if (!group_name_.empty()) {
    const size_t index = table_.ColumnIndex(group_name_);
    if (index != CellTable::npos) group_column_ = index;
  }
  BuildGroups();
  endResetModel();
}

void GridModel::SetGroupColumn(const std::string& name) {
  group_name_ = name;
  // Reinstalls the same table so the new name is resolved and groups rebuilt.
  SetTable(std::move(table_));
}

void GridModel::Rebuild() {
  beginResetModel();
  BuildGroups();
  endResetModel();
}

// A linear search per row; keys A, B, A give groups A:[0, 2] and B:[1], both in table order.
void GridModel::BuildGroups() {
  groups_.clear();
  if (!group_column_) return;
  for (size_t row = 0; row < table_.rows.size(); ++row) {
    const CellValue& key = table_.rows[row][*group_column_];
    auto found = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.key == key; });
    if (found == groups_.end()) {
      groups_.push_back({key, {row}});
    } else {
      found->rows.push_back(row);
    }
  }
}

Decimal GridModel::GroupSum(size_t group, size_t column) const {
  // A default Decimal is the starting total; non-number cells, such as empty ones, are skipped.
  Decimal total;
  for (size_t row : groups_[group].rows) {
    const CellValue& cell = table_.rows[row][column];
    if (cell.IsNumber()) total += cell.Number();
  }
  return total;
}

QString GridModel::GroupText(size_t group, int column) const {
  if (group >= groups_.size() || column < 0 || static_cast<size_t>(column) >= table_.columns.size()) return {};
  const TableColumn& col = table_.columns[static_cast<size_t>(column)];
  const std::vector<size_t> visible = table_.VisibleColumns();
  // The label goes in the first visible column so a hidden column 0 cannot hide it; caption
  // Region, key North and 3 rows give "Region : North (3)".
  if (!visible.empty() && visible.front() == static_cast<size_t>(column)) {
    const TableColumn& by = table_.columns[*group_column_];
    return ToQString(by.caption + " : " + FormatCell(by, groups_[group].key, formats_) + " (" +
                     std::to_string(groups_[group].rows.size()) + ")");
  }
  if (col.footer_sum && col.kind == CellKind::Number) {
    return ToQString(FormatCell(col, CellValue(GroupSum(group, static_cast<size_t>(column))), formats_));
  }
  return {};
}

QString GridModel::CellText(size_t row, size_t column) const {
  return ToQString(FormatCell(table_.columns.at(column), table_.rows.at(row).at(column), formats_));
}

QString GridModel::TotalText(size_t column) const {
  const TableColumn& col = table_.columns.at(column);
  if (!col.footer_sum || col.kind != CellKind::Number) return {};
  return ToQString(FormatCell(col, CellValue(table_.Sum(column)), formats_));
}

// A row's index is its position inside its group, with the group in internalId; a row found in no
// group gives an invalid index.
QModelIndex GridModel::IndexOfRow(size_t row, int column) const {
  if (!group_column_) return createIndex(static_cast<int>(row), column, kTopLevel);
  for (size_t g = 0; g < groups_.size(); ++g) {
    const auto& rows = groups_[g].rows;
    const auto at = std::find(rows.begin(), rows.end(), row);
    if (at != rows.end()) return createIndex(static_cast<int>(at - rows.begin()), column, g + 1);
  }
  return {};
}

std::optional<size_t> GridModel::RowOf(const QModelIndex& index) const {
  if (!index.isValid()) return std::nullopt;
  if (!group_column_) return static_cast<size_t>(index.row());
  // In grouped mode a top-level index is a group, which has no table row.
  if (index.internalId() == kTopLevel) return std::nullopt;
  return groups_[index.internalId() - 1].rows[static_cast<size_t>(index.row())];
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    if (row >= rowCount()) return {};
    return createIndex(row, column, kTopLevel);
  }
  // Only the root and groups have children, keeping the tree two levels deep.
  if (!group_column_ || parent.internalId() != kTopLevel) return {};
  const size_t group = static_cast<size_t>(parent.row());
  if (group >= groups_.size() || static_cast<size_t>(row) >= groups_[group].rows.size()) return {};
  return createIndex(row, column, group + 1);
}

QModelIndex GridModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || !group_column_ || child.internalId() == kTopLevel) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kTopLevel);
}

int GridModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(group_column_ ? groups_.size() : table_.rows.size());
  // Only column 0 of a group carries children.
  if (!group_column_ || parent.internalId() != kTopLevel || parent.column() != 0) return 0;
  return static_cast<int>(groups_[static_cast<size_t>(parent.row())].rows.size());
}

int GridModel::columnCount(const QModelIndex&) const { return static_cast<int>(table_.columns.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const size_t column = static_cast<size_t>(index.column());
  const std::optional<size_t> row = RowOf(index);
  switch (role) {
    case Qt::DisplayRole:
      // For a group item the index row is the group number.
      if (!row) return GroupText(static_cast<size_t>(index.row()), index.column());
      return CellText(*row, column);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(table_.columns[column]));
    case Qt::FontRole:
      if (!row) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case kSourceRowRole:
      // -1 marks a group row, telling callers it has no table row.
      return row ? static_cast<int>(*row) : -1;
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and out-of-range sections give an empty value.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const TableColumn& column = table_.columns[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) return ToQString(column.caption);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(column));
  return {};
}

}  // namespace tolvek
