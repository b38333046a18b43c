/*
 * A read-only preview of a list of PreviewAccount rows. Each account fills one row with six
 * columns: code, name indented by level, type, normal balance name, report class name and level
 * number. The captions come from view_account_text. After the columns fit their contents, the
 * window width is computed so that every column shows without scrolling sideways.
 */
#include "ui/database/ViewAccount.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/program/NewCompany.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {
// The name indented by five blanks per level above the first, as the account list shows it.
QString IndentedName(const PreviewAccount& account) {
  // For example, poslevel 3 gives 10 leading blanks; a level of 1, 0 or below gives none, because
  // of the max with 0.
  return QString(5 * std::max(0, account.poslevel - 1), QChar(' ')) + ToQString(account.accname);
}
}  // namespace

TfViewAccount::TfViewAccount(const std::vector<PreviewAccount>& accounts, QWidget* parent)
    : QDialog(parent) {
  namespace t = view_account_text;
  setObjectName(t::kFormName);
  setWindowTitle(t::kCaption);
  grid_ = new QTableWidget(static_cast<int>(accounts.size()), 6, this);
  grid_->setObjectName("grdAccount");
  grid_->setHorizontalHeaderLabels({t::kAccountNo, t::kAccountName, t::kAccountType,
                                    t::kNormalBalance, t::kReportClass, t::kLevel});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->hide();
  // Rows are the font height plus 8 pixels, whatever the style's default row height is.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  for (int row = 0; row < static_cast<int>(accounts.size()); ++row) {
    const PreviewAccount& a = accounts[static_cast<size_t>(row)];
    const QString cells[] = {ToQString(a.acccode), IndentedName(a), ToQString(a.acctype),
                             ToQString(NormalBalanceName(a.accdb)),
                             ToQString(ReportClassName(a.tipeacc)), QString::number(a.poslevel)};
    for (int column = 0; column < 6; ++column)
      grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  // Must run before the width sum below, which reads these fitted column widths.
  grid_->resizeColumnsToContents();
  auto* close = new QPushButton(t::kClose, this);
  close->setObjectName("btnClose");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  // Every column in view, without scrolling sideways.
  int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < grid_->columnCount(); ++column)
    columns += grid_->columnWidth(column);
  const QMargins margins = layout->contentsMargins();
  // The window is at least 760 wide and always 560 tall; for example, 900 pixels of columns plus
  // margins of 9 and 9 gives 918.
  resize(std::max(760, columns + margins.left() + margins.right()), 560);
}

}  // namespace tolvek
