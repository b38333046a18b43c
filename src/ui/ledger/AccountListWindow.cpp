/*
 * The chart of accounts list. model_ supplies VisibleRows, and shown_ keeps those row pointers in
 * grid order; the row delegate reads shown_ through a reference. Every command that changes rows
 * goes through RunOnRows, which runs it guarded, reloads through ShowRows and puts the selection
 * back. New and Edit do not edit here; they emit newRequested and editRequested for the entry
 * screen. Keys on the grid are handled in eventFilter.
 */
#include "ui/ledger/AccountListWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/ledger/AccountArchive.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/GridExport.h"
#include "ui/base/QtText.h"
#include "ui/import/ImportExcelDialog.h"
#include "ui/ledger/AccountImportDialog.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// The same name finds the header column's index for the delegate and builds the column in
// ChartTable.
constexpr const char* kHeaderColumn = "isgeneral";

// Header accounts in bold, and the "Header" column as a tick box.
class ChartRowDelegate : public QStyledItemDelegate {
 public:
  ChartRowDelegate(const std::vector<const ChartRow*>& rows, int header_column, QObject* parent)
      : QStyledItemDelegate(parent), rows_(rows), header_column_(header_column) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The source row role maps a grid cell back to its index in shown_, since the shown order can
    // differ from the source order. A missing or out-of-range row keeps the default look.
    const QVariant source = index.data(GridModel::kSourceRowRole);
    const int row = source.isValid() ? source.toInt() : -1;
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    const bool header = rows_[static_cast<size_t>(row)]->IsHeader();
    if (header) option->font.setBold(true);
    if (index.column() == header_column_) {
      option->features |= QStyleOptionViewItem::HasCheckIndicator;
      option->checkState = header ? Qt::Checked : Qt::Unchecked;
      // The "1" or "0" text is cleared, so only the tick box is drawn.
      option->text.clear();
    }
  }

 private:
  // A reference to the window's shown_, so each ShowRows is seen without building a new delegate;
  // the vector must outlive the delegate.
  const std::vector<const ChartRow*>& rows_;
  int header_column_;
};

// The grid's columns: the list's captions in order, the balance hidden for a sub company.
CellTable ChartTable(const std::vector<const ChartRow*>& rows, bool with_balance) {
  const std::vector<std::string>& c = ChartOfAccounts::ColumnCaptions();
  CellTable table;
  table.columns = {TableColumn::Text("acccode", c[0], 110),
                   TableColumn::Text("accname", c[1], 330),
                   TableColumn::Number("balance", c[2], 130),
                   TableColumn::Text("acctype", c[3], 120),
                   TableColumn::Text("descsubtipeacc", c[4], 140),
                   TableColumn::Text(kHeaderColumn, c[5], 60).Aligned(CellAlign::Center),
                   TableColumn::Text("userid", c[6], 80)};
  // The balance column is hidden rather than removed, so column indexes, including the header
  // column's, stay the same.
  if (!with_balance) table.columns[2].Hidden();
  for (const ChartRow* row : rows) {
    // The header flag goes in as "1" or "0" text, which the delegate draws as a tick box.
    table.AddRow({row->acccode, row->IndentedName(), row->shown_balance, row->acctype, row->descsubtipeacc,
                  std::string(row->IsHeader() ? "1" : "0"), row->userid});
  }
  return table;
}

}  // namespace

TfGLACC::TfGLACC(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(prompter),
      model_(session.Ledger(), session.Main().State(), prompter, SessionRights(session)) {
  setObjectName(QStringLiteral("TfGLACC"));
  setWindowTitle(QString::fromLatin1(ChartOfAccounts::kCaption));
  // The model is opened before the grid is built, so the first ShowRows has rows.
  model_.Open();
  tool_bar_ = new QToolBar(this);
  tool_bar_->setObjectName(QStringLiteral("tbChart"));
  tool_bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grdAccount"));
  grid_->SetFormats(session.Formats());
  grid_->View()->installEventFilter(this);
  grid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->View()->header()->setStretchLastSection(true);
  // An empty table with the balance has the same columns as any ChartTable, so this index holds
  // for every reload.
  const int header_column = static_cast<int>(ChartTable({}, true).ColumnIndex(kHeaderColumn));
  grid_->View()->setItemDelegate(new ChartRowDelegate(shown_, header_column, grid_->View()));
  // Activating a row, by double click or Enter, is the same as Edit.
  connect(grid_, &DataGrid::rowActivated, this, [this](int) { EditClick(); });
  BuildToolBar();
  BuildPopup();
  connect(grid_->View(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(grid_->View()->viewport()->mapToGlobal(at)); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tool_bar_);
  layout->addWidget(grid_, 1);
  ShowRows();
  ApplySessionFormDefaults(this, session);
  if (grid_->RowCount() > 0) grid_->SetCurrentRow(0);
  resize(900, 560);
}

QAction* TfGLACC::AddAction(const QString& caption, const char* name, void (TfGLACC::*slot)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void TfGLACC::BuildToolBar() {
  new_ = AddAction(tr("New"), "btnNew", &TfGLACC::NewClick);
  edit_ = AddAction(tr("Edit"), "btnEdit", &TfGLACC::EditClick);
  delete_ = AddAction(tr("Delete"), "btnDelete", &TfGLACC::DeleteClick);
  down_ = AddAction(tr("Down Level"), "btnDownLevel", &TfGLACC::DownLevelClick);
  up_ = AddAction(tr("Up Level"), "btnUpLevel", &TfGLACC::UpLevelClick);
  refresh_ = AddAction(tr("Refresh"), "btnRefresh", &TfGLACC::RefreshClick);
  // Ctrl+Right and Ctrl+Left are added to the window itself with WidgetWithChildrenShortcut, so
  // they work while focus is anywhere inside the window.
  down_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
  up_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
  for (QAction* action : {down_, up_}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
  tool_bar_->addActions({new_, edit_, delete_});
  tool_bar_->addSeparator();
  tool_bar_->addActions({down_, up_});
  tool_bar_->addSeparator();
  tool_bar_->addAction(refresh_);
  tool_bar_->addSeparator();
  auto* label = new QLabel(tr("View"), tool_bar_);
  label->setObjectName(QStringLiteral("lblView"));
  label->setContentsMargins(6, 0, 4, 0);
  tool_bar_->addWidget(label);
  view_ = new QComboBox(tool_bar_);
  view_->setObjectName(QStringLiteral("cbView"));
  for (const std::string& caption : ChartOfAccounts::ViewCaptions()) view_->addItem(ToQString(caption));
  tool_bar_->addWidget(view_);
  // Index -1 comes when the combo is cleared. The cast means ViewCaptions must list the views in
  // ChartView's value order.
  connect(view_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    RunOnRows([this, index] { model_.SetView(static_cast<ChartView>(index)); });
  });
}

void TfGLACC::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("pmChart"));
  import_default_ = AddAction(tr("Import Default Account"), "mnuImportDefault", &TfGLACC::ImportDefaultClick);
  export_default_ = AddAction(tr("Eksport Default Account"), "mnuExportDefault", &TfGLACC::ExportDefaultClick);
  import_excel_ = AddAction(tr("Import From Excel"), "mnuImportExcel", &TfGLACC::ImportExcelClick);
  export_excel_ = AddAction(tr("Export To Excel"), "mnuExport", &TfGLACC::ExportExcelClick);
  popup_->addActions({new_, edit_, delete_});
  popup_->addSeparator();
  popup_->addActions({down_, up_});
  popup_->addSeparator();
  popup_->addActions({import_default_, export_default_, import_excel_});
  popup_->addSeparator();
  popup_->addActions({export_excel_, refresh_});
}

std::optional<std::string> TfGLACC::CurrentAccount() const {
  const std::optional<size_t> row = grid_->CurrentRow();
  // The grid row indexes shown_ directly; no current row, or one past the end, gives no account.
  if (!row || *row >= shown_.size()) return std::nullopt;
  return shown_[*row]->acccode;
}

bool TfGLACC::SelectAccount(const std::string& acccode) {
  for (size_t i = 0; i < shown_.size(); ++i) {
    // Compares with SameAccount rather than ==, and selects the first match.
    if (SameAccount(shown_[i]->acccode, acccode)) {
      grid_->SetCurrentRow(i);
      return true;
    }
  }
  return false;
}

void TfGLACC::RunOnRows(const std::function<void()>& command) {
  // The current account and row are read before the command, because ShowRows replaces shown_.
  const std::optional<std::string> current = CurrentAccount();
  const std::optional<size_t> row = grid_->CurrentRow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RunGuarded(prompter_, command);
  QApplication::restoreOverrideCursor();
  ShowRows();
  // Back on the same account; when it is gone (deleted, filtered out), on the row that took
  // its place.
  if ((!current || !SelectAccount(*current)) && row && !shown_.empty())
    grid_->SetCurrentRow(std::min(*row, shown_.size() - 1));
}

void TfGLACC::ShowRows() {
  shown_ = model_.VisibleRows();
  // The balance column shows only when the permissions allow it.
  grid_->SetTable(ChartTable(shown_, model_.Permissions().ShowsBalance()));
  UpdateCommands();
}

void TfGLACC::UpdateCommands() {
  const ChartPermissions& p = model_.Permissions();
  const bool rows = !shown_.empty();
  new_->setEnabled(p.CanNew());
  // Edit, delete and the level moves need at least one row; New does not.
  edit_->setEnabled(p.CanEdit() && rows);
  delete_->setEnabled(p.CanDelete() && rows);
  down_->setEnabled(p.CanChangeLevel() && rows);
  up_->setEnabled(p.CanChangeLevel() && rows);
  import_default_->setEnabled(model_.OffersImport());
  // The Excel import is hidden as well as disabled when not offered, while the default import is
  // only disabled.
  import_excel_->setVisible(model_.OffersImport());
  import_excel_->setEnabled(model_.OffersImport());
  export_default_->setEnabled(model_.OffersDefaultExport());
  export_excel_->setEnabled(p.CanExport());
}

void TfGLACC::NewClick() {
  // Permissions are checked again because the key handler calls these slots directly, whether or
  // not the action is enabled.
  if (model_.Permissions().CanNew()) emit newRequested();
}

void TfGLACC::EditClick() {
  const std::optional<std::string> code = CurrentAccount();
  if (code && model_.Permissions().CanEdit()) emit editRequested(ToQString(*code));
}

void TfGLACC::DeleteClick() {
  const std::optional<std::string> code = CurrentAccount();
  if (!code || !model_.Permissions().CanDelete()) return;
  // The lambda captures code by reference, which holds because RunOnRows runs it before returning.
  RunOnRows([this, &code] { model_.Delete(*code); });
}

void TfGLACC::RefreshClick() {
  RunOnRows([this] { model_.Refresh(); });
}

void TfGLACC::DownLevelClick() {
  const std::optional<std::string> code = CurrentAccount();
  if (code) RunOnRows([this, &code] { model_.DownLevel(*code); });
}

void TfGLACC::UpLevelClick() {
  const std::optional<std::string> code = CurrentAccount();
  if (code) RunOnRows([this, &code] { model_.UpLevel(*code); });
}

void TfGLACC::ImportDefaultClick() {
  if (!model_.OffersImport()) return;
  bool imported = false;
  RunGuarded(prompter_, [&] {
    // The dialog is built inside the guard, so an error while it reads the charts goes to the
    // prompter. The list is refreshed only after an actual import.
    TfGenerateDefAcc dialog(session_.Ledger().Db(), session_.Main().State().app_folder, prompter_, this);
    dialog.ExecChecked();
    imported = dialog.Imported();
  });
  if (imported) RefreshClick();
}

void TfGLACC::ImportExcelClick() {
  if (!model_.OffersImport()) return;
  size_t imported = 0;
  RunGuarded(prompter_, [&] {
    // Refreshes only when at least one row was written.
    imported = RunExcelImport(this, session_.Ledger().Db(), prompter_, kAccountImportTable, kAccountImportKey,
                              AccountImportColumns(session_.Main().State().user_id));
  });
  if (imported > 0) RefreshClick();
}

void TfGLACC::ExportDefaultClick() {
  if (!model_.OffersDefaultExport()) return;
  bool ok = false;
  const QString business = QInputDialog::getText(this, QString::fromLatin1(archive_message::kBusinessCaption),
                                                 QString::fromLatin1(archive_message::kBusinessQuestion),
                                                 QLineEdit::Normal, {}, &ok);
  // Cancel aborts; an empty business name is still passed on when the user presses OK.
  if (!ok) return;
  RunGuarded(prompter_, [&] {
    ExportDefaultAccounts(session_.Ledger().Db(), session_.Main().State().app_folder, ToStdString(business),
                          prompter_);
  });
}

void TfGLACC::ExportExcelClick() {
  if (!model_.Permissions().CanExport()) return;
  ExportGridToExcel(*grid_, this, prompter_, QString::fromLatin1(ChartOfAccounts::kCaption));
}

bool TfGLACC::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the grid's view are handled. The keypad modifier is stripped so keypad
  // Enter and arrows count too. A handled key returns true and goes no further; other keys fall
  // through to QWidget.
  if (watched == grid_->View() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_Right) {
      DownLevelClick();
      return true;
    }
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_Left) {
      UpLevelClick();
      return true;
    }
    if (modifiers == Qt::NoModifier) {
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: EditClick(); return true;
        case Qt::Key_Insert: NewClick(); return true;
        case Qt::Key_Delete: DeleteClick(); return true;
        default: break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tolvek
