/*
 * Gathers small helpers the ledger screens share. CachedRights wraps UserService::HasRight in a
 * closure whose answers are kept in a map shared by its copies. GridTotals is a strip of labels
 * kept under the columns of a QTableView: it places them again whenever the header or the
 * horizontal scroll changes. PickAccount hands off to the account lookup dialog. PickCostCentre
 * turns result rows into lookup choices and shows them in the generic LookupDialog through Pick.
 */
#include "ui/ledger/JournalWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ui/forms/LookupDialog.h"
#include "ui/base/QtText.h"
#include "ui/ledger/AccountPickerDialog.h"

namespace tolvek {

// The map is held by shared_ptr, so every copy of the returned check shares one cache. `users` is
// captured by reference and must outlive the check. A false answer is kept too, so a denied right
// is asked only once.
RightCheck CachedRights(UserService& users) {
  auto known = std::make_shared<std::map<std::pair<std::string, std::string>, bool>>();
  return [&users, known](const std::string& module, const std::string& right) {
    const auto key = std::make_pair(module, right);
    auto found = known->find(key);
    if (found == known->end()) found = known->emplace(key, users.HasRight(module, right)).first;
    return found->second;
  };
}

// ---- totals under a grid ----

GridTotals::GridTotals(QTableView* grid, const QString& caption, QWidget* parent)
    : QWidget(parent), grid_(grid) {
  setObjectName(QStringLiteral("pnlTotals"));
  // One text line high plus 10 pixels of room for the labels' borders.
  setFixedHeight(fontMetrics().height() + 10);
  caption_ = new QLabel(caption, this);
  caption_->setObjectName(QStringLiteral("lblTotal"));
  caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QHeaderView* header = grid_->horizontalHeader();
  // Any change to a column's size, order or the header's geometry, and any horizontal scroll,
  // places the totals again.
  connect(header, &QHeaderView::sectionResized, this, &GridTotals::Place);
  connect(header, &QHeaderView::sectionMoved, this, &GridTotals::Place);
  connect(header, &QHeaderView::geometriesChanged, this, &GridTotals::Place);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridTotals::Place);
}

// The label is placed as soon as it is added, so it is right even before the next header change.
QLabel* GridTotals::AddTotal(int column, const char* name) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral(
      "QLabel { border: 1px solid #b8c6d8; background: #f4f7fb; padding-right: 4px; }"));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  totals_.emplace_back(column, label);
  Place();
  return label;
}

// A column's viewport position is mapped through global coordinates into this widget's
// coordinates, so the total follows scrolling. Hidden columns hide their label but still count
// toward `first`. The caption is 84 wide and ends 6 pixels left of the leftmost total: with first
// at 300 it spans 210 to 294, and a first under 90 puts it at 0.
void GridTotals::Place() {
  QHeaderView* header = grid_->horizontalHeader();
  const int height = this->height() - 2;
  int first = -1;
  for (const auto& [column, label] : totals_) {
    const QPoint at =
        grid_->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0));
    const int x = mapFromGlobal(at).x();
    label->setGeometry(x, 1, header->sectionSize(column), height);
    label->setVisible(!grid_->isColumnHidden(column));
    if (first < 0 || x < first) first = x;
  }
  if (first >= 0) caption_->setGeometry(std::max(0, first - 90), 1, 84, height);
}

void GridTotals::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void GridTotals::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The grid's columns settle once the window is laid out.
  QTimer::singleShot(0, this, &GridTotals::Place);
}

// ---- pickers ----

namespace {

// The lookup grid, when found by its object name, has its third column hidden and its columns
// fitted to content. Cancel, or accepting without a choice, answers nullopt; otherwise the answer
// is the choice's data1.
std::optional<std::string> Pick(const LookupQuery& lookup, std::vector<LookupChoice> rows,
                                const std::string& typed, QWidget* parent) {
  LookupDialog dialog(lookup, std::move(rows), parent);
  if (auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdLookup"))) {
    grid->hideColumn(2);
    grid->resizeColumnsToContents();
  }
  dialog.PositionOn(ToQString(typed));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const std::optional<LookupChoice> chosen = dialog.Chosen();
  if (!chosen) return std::nullopt;
  return chosen->data1;
}

}  // namespace

std::optional<std::string> PickAccount(Connection& db, const std::string& typed, QWidget* parent) {
  return TfGLACCLookUp::Choose(db, typed, parent);
}

// Each row becomes one choice from its becreff, costid and costdesc fields; an empty result shows
// an empty lookup.
std::optional<std::string> PickCostCentre(Result rows, const std::string& typed, QWidget* parent) {
  std::vector<LookupChoice> choices;
  for (Row row : rows)
    choices.push_back({row.Int("becreff"), row.Text("costid"), row.Text("costdesc"), {}});
  const LookupQuery lookup{{}, "lookup cost center", "cost id", "description", {}};
  return Pick(lookup, std::move(choices), typed, parent);
}

}  // namespace tolvek
