/*
 * Lays a QTreeView over a GridModel, with a GridFooter under it that paints the column totals
 * aligned to the header sections. Column widths live both in the table's columns and in the
 * header. ApplyColumns pushes the table's widths into the header while applying_ is set, and user
 * drags flow back through OnSectionResized into the table and out as columnResized. SetTable
 * carries captions and widths over by case-insensitive column name. ShownTable flattens groups and
 * the footer into plain rows for export.
 */
#include "ui/forms/DataGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <map>

#include "core/base/Text.h"
#include "ui/base/QtText.h"

namespace tolvek {

// The footer row: the sums painted under their columns, following the header's sections.
class GridFooter : public QWidget {
 public:
  GridFooter(QTreeView* view, GridModel* model, QWidget* parent)
      : QWidget(parent), view_(view), model_(model) {
    setObjectName(QStringLiteral("grdFooter"));
    // The footer is one bold line of text tall, plus 8 pixels of padding.
    setFixedHeight(fontMetrics().height() + 8);
  }

 protected:
  // Draws the total of each visible column in the span its header section covers. Header section c
  // is read as table column c. Scrolling and resizing repaint the footer through the connections
  // made in DataGrid's constructor.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().text().color());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    QHeaderView* header = view_->header();
    const int offset = view_->viewport()->geometry().left();  // the view sits at x 0 like the footer
    const CellTable& table = model_->Table();
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      const QString text = model_->TotalText(static_cast<size_t>(c));
      if (text.isEmpty()) continue;
      // sectionViewportPosition already includes the horizontal scroll. For example, a viewport
      // left edge of 1 and a section at 120 give x 121, and the text box spans from 124 to 6
      // pixels short of the section's width.
      const int x = offset + header->sectionViewportPosition(c);
      const QRect box(x + 3, 0, header->sectionSize(c) - 6, height());
      const bool right = table.columns[static_cast<size_t>(c)].EffectiveAlign() == CellAlign::Right;
      painter.drawText(box, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), text);
    }
  }

 private:
  QTreeView* view_;
  GridModel* model_;
};

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
  model_ = new GridModel(this);
  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("grdView"));
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setExpandsOnDoubleClick(false);
  // Sections cannot be reordered because the footer and OnSectionResized both treat the section
  // number as the column index.
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionsMovable(false);
  footer_ = new GridFooter(view_, model_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(footer_);
  connect(view_->header(), &QHeaderView::sectionResized, this, &DataGrid::OnSectionResized);
  connect(view_->header(), &QHeaderView::geometriesChanged, footer_, qOverload<>(&QWidget::update));
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
  connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    // Indices that RowOf does not map to a table row emit nothing.
    if (auto row = model_->RowOf(index)) emit rowActivated(static_cast<int>(*row));
  });
  // The footer stays hidden until ApplyColumns finds a visible summed column.
  footer_->hide();
}

void DataGrid::SetFormats(const NumberFormats& formats) {
  model_->SetFormats(formats);
  ApplyColumns();
}

void DataGrid::SetTable(CellTable table) {
  // Keep what was set on columns of the same name (customised captions and widths).
  std::map<std::string, std::pair<std::string, int>> kept;
  // Captions come from the old table and widths from the header. The keys are lowercased, so
  // columns whose names differ only in case share their settings.
  for (size_t c = 0; c < Table().columns.size(); ++c) {
    kept[ToLower(Table().columns[c].name)] = {Table().columns[c].caption,
                                              view_->header()->sectionSize(static_cast<int>(c))};
  }
  // This is the old table's row index, taken before the model is replaced.
  const std::optional<size_t> current = CurrentRow();
  for (TableColumn& column : table.columns) {
    auto found = kept.find(ToLower(column.name));
    if (found == kept.end()) continue;
    column.caption = found->second.first;
    // A kept width of zero is not carried over, so the new table's own width stands.
    if (found->second.second > 0) column.width = found->second.second;
  }
  model_->SetTable(std::move(table));
  ApplyColumns();
  // The current row is kept by index. For example, if row 5 was current and the new table has 3
  // rows, the cursor falls back to row 0; an empty table sets no current row.
  if (current && *current < RowCount()) {
    SetCurrentRow(*current);
  } else if (RowCount() > 0) {
    SetCurrentRow(0);
  }
}

void DataGrid::SetGroupColumn(const std::string& name) {
  model_->SetGroupColumn(name);
  // Branch decoration appears only when a group column is in effect; expandAll opens every group.
  view_->setRootIsDecorated(model_->GroupColumn().has_value());
  ApplyColumns();
  view_->expandAll();
}

void DataGrid::ApplyColumns() {
  // applying_ makes OnSectionResized ignore the resizes below, so they are neither written back
  // nor emitted as user changes.
  applying_ = true;
  const CellTable& table = Table();
  bool sums = false;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const TableColumn& column = table.columns[c];
    view_->setColumnHidden(static_cast<int>(c), !column.visible);
    // A column without a width fits its caption plus 24, with a minimum of 60. For example, a
    // caption 100 px wide gives 124, and one 20 px wide gives 60.
    const int width = column.width > 0 ? static_cast<int>(column.width)
                                       : std::max(60, view_->fontMetrics().horizontalAdvance(ToQString(column.caption)) + 24);
    view_->header()->resizeSection(static_cast<int>(c), width);
    sums = sums || (column.footer_sum && column.visible);
  }
  view_->expandAll();
  footer_->setVisible(sums);
  footer_->update();
  applying_ = false;
}

void DataGrid::OnSectionResized(int section, int, int new_size) {
  // The repaint comes before the early return, so the footer follows programmatic resizes too.
  footer_->update();
  if (applying_ || section < 0 || static_cast<size_t>(section) >= Table().columns.size()) return;
  model_->MutableTable().columns[static_cast<size_t>(section)].width = new_size;
  emit columnResized(ToQString(Table().columns[static_cast<size_t>(section)].name), new_size);
}

std::optional<size_t> DataGrid::CurrentRow() const { return model_->RowOf(view_->currentIndex()); }

// A row that has no valid index leaves the current row unchanged.
void DataGrid::SetCurrentRow(size_t row) {
  const QModelIndex index = model_->IndexOfRow(row);
  if (index.isValid()) view_->setCurrentIndex(index);
}

void DataGrid::SetColumnCaption(const std::string& column, const std::string& caption) {
  const size_t index = Table().ColumnIndex(column);
  if (index == CellTable::npos) return;
  model_->MutableTable().columns[index].caption = caption;
  // The signal is emitted on the model's behalf so the view redraws the new caption.
  emit model_->headerDataChanged(Qt::Horizontal, static_cast<int>(index), static_cast<int>(index));
}

void DataGrid::SetColumnWidth(const std::string& column, int width) {
  const size_t index = Table().ColumnIndex(column);
  // Unknown columns and non-positive widths are ignored. applying_ keeps a programmatic width from
  // being reported through columnResized.
  if (index == CellTable::npos || width <= 0) return;
  applying_ = true;
  model_->MutableTable().columns[index].width = width;
  view_->header()->resizeSection(static_cast<int>(index), width);
  applying_ = false;
}

int DataGrid::ColumnWidth(const std::string& column) const {
  const size_t index = Table().ColumnIndex(column);
  return index == CellTable::npos ? 0 : view_->header()->sectionSize(static_cast<int>(index));
}

QString DataGrid::CellText(size_t row, const std::string& column) const {
  return model_->CellText(row, Table().RequireColumn(column));
}

QString DataGrid::FooterText(const std::string& column) const {
  const size_t index = Table().ColumnIndex(column);
  return index == CellTable::npos ? QString() : model_->TotalText(index);
}

// isVisibleTo answers relative to the grid, so it is true even while the grid itself is not shown.
bool DataGrid::FooterVisible() const { return footer_->isVisibleTo(this); }

CellTable DataGrid::ShownTable(std::vector<bool>* emphasis) const {
  const CellTable& source = Table();
  CellTable shown;
  shown.columns = source.columns;
  std::vector<bool> bold;
  auto add_detail = [&](size_t row) {
    shown.rows.push_back(source.rows[row]);
    bold.push_back(false);
  };
  auto add_summary = [&](std::vector<CellValue> cells) {
    shown.rows.push_back(std::move(cells));
    bold.push_back(true);
  };
  // With grouping, each group first adds a summary row, then its detail rows. The summary puts the
  // group text in the first visible column and, in each summed column, the Decimal total of that
  // column's number cells. For example, cells 10, 2.5 and a text give 12.5.
  const std::vector<size_t> visible = source.VisibleColumns();
  if (model_->GroupColumn()) {
    for (size_t g = 0; g < model_->GroupCount(); ++g) {
      std::vector<CellValue> cells(source.columns.size());
      if (!visible.empty()) cells[visible.front()] = ToStdString(model_->GroupText(g, static_cast<int>(visible.front())));
      for (size_t c = 0; c < source.columns.size(); ++c) {
        if (c == visible.front() || !source.columns[c].footer_sum) continue;
        Decimal total;
        for (size_t row : model_->GroupRows(g)) {
          if (source.rows[row][c].IsNumber()) total += source.rows[row][c].Number();
        }
        cells[c] = CellValue(total);
      }
      add_summary(std::move(cells));
      for (size_t row : model_->GroupRows(g)) add_detail(row);
    }
  } else {
    for (size_t row = 0; row < source.rows.size(); ++row) add_detail(row);
  }
  // The footer row is added only when the footer shows. It fills only summed columns of Number
  // kind, using the table's Sum.
  if (FooterVisible()) {
    std::vector<CellValue> cells(source.columns.size());
    for (size_t c = 0; c < source.columns.size(); ++c) {
      if (source.columns[c].footer_sum && source.columns[c].kind == CellKind::Number) cells[c] = source.Sum(c);
    }
    add_summary(std::move(cells));
  }
  // emphasis runs parallel to the rows: true for summary rows and false for detail rows.
  if (emphasis != nullptr) *emphasis = std::move(bold);
  return shown;
}

}  // namespace tolvek
