/*
 * Builds the journal list window over the JournalList model: a tool bar with New, Edit, Delete,
 * Refresh and the "Show For" filters, a tab bar of sources, a DataGrid of journals and a pop-up
 * menu. Refreshes, filter changes, deletes and locks run through Run, which hands them to
 * RunGuarded with the Prompter. Each is followed by ShowRows, which rebuilds the grid's table from
 * model_.Rows() and then lets UpdateCommands enable the actions by the model's answers and whether
 * a row is current. Opening a journal, new or existing, is left to the open_entry callback. Key
 * presses on the grid's view are caught by eventFilter and turned into commands by the model. The
 * list reloads each time the window is shown again after its first showing.
 */
#include "ui/ledger/JournalListWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/base/Clock.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/GridExport.h"
#include "ui/base/QtText.h"
#include "ui/ledger/PeriodLockDialog.h"

namespace tolvek {

namespace {

// The first column's text for a locked journal; an unlocked one gets an empty text.
constexpr const char* kLockedText = "Locked";

// Object name of each filter's radio button; a value outside the listed cases falls back to the
// Today name.
const char* FilterName(JournalDateFilter filter) {
  switch (filter) {
    case JournalDateFilter::Today:
      return "rbToday";
    case JournalDateFilter::CurrentPeriod:
      return "rbCurrentPeriod";
    case JournalDateFilter::All:
      return "rbAll";
    case JournalDateFilter::Range:
      return "rbFromDate";
  }
  return "rbToday";
}

// Object name of each pop-up action; a value outside the listed cases falls back to the Refresh
// name.
const char* MenuName(JournalMenu item) {
  switch (item) {
    case JournalMenu::Lock:
      return "pmLock";
    case JournalMenu::Unlock:
      return "pmUnlock";
    case JournalMenu::NewJournal:
      return "pmNewJournal";
    case JournalMenu::EditJournal:
      return "pmEditJournal";
    case JournalMenu::DeleteJournal:
      return "pmDeleteJournal";
    case JournalMenu::Export:
      return "pmExport";
    case JournalMenu::Refresh:
      return "pmRefresh";
  }
  return "pmRefresh";
}

// The grid's columns, captions as the list defines them.
std::vector<TableColumn> Columns() {
  // Nine captions are read, c[0] to c[8], so the list must define at least that many. The column
  // order here must match the value order ShowRows passes to AddRow. The last column holds the
  // record number, hidden, zero wide and captioned by its own name.
  const std::vector<std::string>& c = JournalList::ColumnCaptions();
  return {TableColumn::Text("islocked", c[0], 52).Aligned(CellAlign::Center),
          TableColumn::Text("nojurnal", c[1], 110),
          TableColumn::DateColumn("tgljurnal", c[2], 86),
          TableColumn::Number("totaldb", c[3], 115).Summed(),
          TableColumn::Number("totalcr", c[4], 115).Summed(),
          TableColumn::Text("sourceid", c[5], 110),
          TableColumn::Text("uraian", c[6], 260),
          TableColumn::Text("lastedit", c[7], 135),
          TableColumn::Text("userid", c[8], 80),
          TableColumn::Number("becreff", "becreff", 0, "0").Hidden()};
}

// Returns the same action so it can be named and stored in one expression.
QAction* NamedAction(QAction* action, const char* name) {
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

// model_ is declared first and so is built before the tool bar, which reads its filters and date
// range. The grid first gets an empty table with the columns, so the header exists before Reload
// fills the rows.
TfGLJRL::TfGLJRL(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights,
                 const NumberFormats& formats, OpenEntry open_entry, QWidget* parent)
    : QWidget(parent),
      model_(gl, state, prompter, std::move(rights)),
      gl_(gl),
      prompter_(prompter),
      formats_(formats),
      open_entry_(std::move(open_entry)) {
  setObjectName(QStringLiteral("TfGLJRL"));
  setWindowTitle(QString::fromLatin1(JournalList::kCaption));
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("tbList"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  BuildToolBar(bar);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabSource"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  // Tabs are added in the order of JournalList::Tabs(), so a tab's index maps back into that list.
  for (JournalTab tab : JournalList::Tabs()) tabs_->addTab(ToQString(JournalList::TabCaption(tab)));
  // Connected only after the tabs are added, so adding them does not reach Reload while grid_ is
  // still null. An index of -1 means no tab is current and is ignored.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0) return;
    model_.SetTab(JournalList::Tabs()[static_cast<size_t>(index)]);
    Reload();
  });

  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grdJournal"));
  grid_->SetFormats(formats_);
  CellTable empty;
  empty.columns = Columns();
  grid_->SetTable(std::move(empty));
  // Lets eventFilter see the view's key presses before the view handles them.
  grid_->View()->installEventFilter(this);
  grid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &DataGrid::rowActivated, this, [this](int) { EditClick(); });
  // The context menu is placed at the click point, mapped from viewport coordinates to the screen.
  connect(grid_->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateCommands();
    popup_->popup(grid_->View()->viewport()->mapToGlobal(at));
  });
  BuildPopup();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(bar);
  layout->addWidget(tabs_);
  layout->addWidget(grid_, 1);
  // Fills the grid once the layout holds every widget.
  Reload();
  resize(960, 520);
}

void TfGLJRL::BuildToolBar(QToolBar* bar) {
  // These three actions are kept so UpdateCommands can enable them; Refresh is always enabled.
  new_ = NamedAction(bar->addAction(QStringLiteral("New")), "btnNew");
  edit_ = NamedAction(bar->addAction(QStringLiteral("Edit")), "btnEdit");
  delete_ = NamedAction(bar->addAction(QStringLiteral("Delete")), "btnDelete");
  QAction* refresh = NamedAction(bar->addAction(QStringLiteral("Refresh")), "btnRefresh");
  connect(new_, &QAction::triggered, this, &TfGLJRL::NewClick);
  connect(edit_, &QAction::triggered, this, &TfGLJRL::EditClick);
  connect(delete_, &QAction::triggered, this, &TfGLJRL::DeleteClick);
  connect(refresh, &QAction::triggered, this, &TfGLJRL::Reload);
  bar->addSeparator();

  auto* show_for = new QWidget(bar);
  show_for->setObjectName(QStringLiteral("pnlShowFor"));
  auto* row = new QHBoxLayout(show_for);
  row->setContentsMargins(6, 0, 6, 0);
  row->addWidget(new QLabel(QStringLiteral("Show For:"), show_for));
  // Only the filters the model offers get a radio button, and the one matching model_.Filter()
  // starts checked. It is checked before its signal is connected, so building the bar does not run
  // FilterChosen.
  for (JournalDateFilter filter : model_.AvailableFilters()) {
    auto* radio = new QRadioButton(ToQString(JournalList::FilterCaption(filter)), show_for);
    radio->setObjectName(QString::fromLatin1(FilterName(filter)));
    radio->setChecked(filter == model_.Filter());
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) FilterChosen();
    });
    filters_[filter] = radio;
    row->addWidget(radio);
  }
  // Both date boxes use the short date format of the number formats.
  const QString date_format = QtDateFormat(formats_.short_date_format);
  from_ = new DateEditor(date_format, show_for);
  from_->setObjectName(QStringLiteral("mFromDate"));
  from_->setCalendarPopup(true);
  // The starting dates are set before dateChanged is connected, so they trigger no refresh.
  from_->SetValue(model_.From());
  to_ = new DateEditor(date_format, show_for);
  to_->setObjectName(QStringLiteral("mToDate"));
  to_->setCalendarPopup(true);
  to_->SetValue(model_.To());
  row->addWidget(from_);
  row->addWidget(new QLabel(QStringLiteral("To"), show_for));
  row->addWidget(to_);
  // The range boxes are there only when the range can be chosen.
  const bool ranged = filters_.count(JournalDateFilter::Range) != 0;
  from_->setVisible(ranged);
  to_->setVisible(ranged);
  // The range boxes stay disabled until the Range filter is chosen; FilterChosen enables them.
  from_->setEnabled(false);
  to_->setEnabled(false);
  // A date change reruns the filter even while another filter is checked, because the range is
  // always passed to the model.
  connect(from_, &QDateEdit::dateChanged, this, &TfGLJRL::FilterChosen);
  connect(to_, &QDateEdit::dateChanged, this, &TfGLJRL::FilterChosen);
  bar->addWidget(show_for);
}

void TfGLJRL::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("pmJournal"));
  // Menu order: a separator goes before New and before Export, giving three groups: lock and
  // unlock, new, edit and delete, then export and refresh.
  const std::vector<std::pair<JournalMenu, void (TfGLJRL::*)()>> items = {
      {JournalMenu::Lock, &TfGLJRL::LockClick},
      {JournalMenu::Unlock, &TfGLJRL::UnlockClick},
      {JournalMenu::NewJournal, &TfGLJRL::NewClick},
      {JournalMenu::EditJournal, &TfGLJRL::EditClick},
      {JournalMenu::DeleteJournal, &TfGLJRL::DeleteClick},
      {JournalMenu::Export, &TfGLJRL::ExportClick},
      {JournalMenu::Refresh, &TfGLJRL::Reload}};
  for (const auto& [item, slot] : items) {
    if (item == JournalMenu::NewJournal || item == JournalMenu::Export) popup_->addSeparator();
    QAction* action =
        NamedAction(popup_->addAction(ToQString(JournalList::MenuCaption(item))), MenuName(item));
    connect(action, &QAction::triggered, this, slot);
    // Kept by item so UpdateCommands can enable each action.
    menu_[item] = action;
  }
  connect(popup_, &QMenu::aboutToShow, this, &TfGLJRL::UpdateCommands);
}

// Toggling a radio fires for both the button turned off and the one turned on, and only the second
// calls here. The loop finds the checked button. With none checked, nothing happens. The model
// takes the filter, then the range, then refreshes. ShowRows runs outside Run, so the grid is
// redrawn even when the refresh fails.
void TfGLJRL::FilterChosen() {
  for (const auto& [filter, radio] : filters_) {
    if (!radio->isChecked()) continue;
    const bool range = filter == JournalDateFilter::Range;
    from_->setEnabled(range);
    to_->setEnabled(range);
    Run([&] {
      model_.SetFilter(filter);
      model_.SetRange(from_->Value(), to_->Value());
      model_.Refresh();
    });
    ShowRows();
    return;
  }
}

// Every guarded command shares the screen's Prompter, which shows a failure instead of letting it
// reach the event loop.
void TfGLJRL::Run(const std::function<void()>& command) { RunGuarded(prompter_, command); }

void TfGLJRL::Reload() {
  Run([this] { model_.Refresh(); });
  ShowRows();
}

// The table is built anew each time. When no current row lies inside the model's rows, the first
// row becomes current, if there is one.
void TfGLJRL::ShowRows() {
  CellTable table;
  table.columns = Columns();
  for (const JournalListRow& row : model_.Rows())
    table.AddRow({row.islocked ? CellValue(kLockedText) : CellValue(std::string()), row.nojurnal,
                  row.tgljurnal, row.totaldb, row.totalcr, row.sourceid, row.uraian, row.lastedit,
                  row.userid, CellValue::Int(row.becreff)});
  grid_->SetTable(std::move(table));
  if (!CurrentRow() && grid_->RowCount() > 0) grid_->SetCurrentRow(0);
  UpdateCommands();
}

// A grid row at or past the end of model_.Rows() counts as no row, so any index this answers can
// be used on model_.Rows(). For example, with 3 model rows a grid row of 3 answers nullopt.
std::optional<size_t> TfGLJRL::CurrentRow() const {
  std::optional<size_t> row = grid_->CurrentRow();
  if (row && *row >= model_.Rows().size()) return std::nullopt;
  return row;
}

// The pop-up items other than New, Export and Refresh need a current row. With an empty list, Lock
// stays disabled even when the model allows it, while Export follows the model alone.
void TfGLJRL::UpdateCommands() {
  const bool has_row = CurrentRow().has_value();
  new_->setEnabled(model_.CanNew());
  edit_->setEnabled(model_.CanEdit() && has_row);
  delete_->setEnabled(model_.CanDelete() && has_row);
  for (const auto& [item, action] : menu_) {
    const bool needs_row = item != JournalMenu::NewJournal && item != JournalMenu::Export &&
                           item != JournalMenu::Refresh;
    action->setEnabled(model_.MenuEnabled(item) && (has_row || !needs_row));
  }
}

// Opening the entry screen reads the server: a failure is shown, never left to the event loop.
void TfGLJRL::NewClick() {
  if (model_.CanNew() && open_entry_) Run([this] { open_entry_(std::nullopt); });
}

// The record number is read from the model's row and copied into the command, because the callback
// may open another screen.
void TfGLJRL::EditClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row || !model_.CanEdit() || !open_entry_) return;
  const int64_t becreff = model_.Rows()[*row].becreff;
  Run([this, becreff] { open_entry_(becreff); });
}

// The model gets the row index. The grid is redrawn afterwards whether or not the delete went
// through.
void TfGLJRL::DeleteClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  Run([&] { model_.Delete(*row); });
  ShowRows();
}

// The dialog runner is built on the ledger's connection and lives until the function returns, so
// the model can use it during the lock.
void TfGLJRL::LockClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  QtLockDialogRunner runner(gl_.Db(), prompter_, formats_, this);
  Run([&] { model_.Lock(*row, runner); });
  ShowRows();
}

void TfGLJRL::UnlockClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  QtLockDialogRunner runner(gl_.Db(), prompter_, formats_, this);
  Run([&] { model_.Unlock(*row, runner); });
  ShowRows();
}

// Exports the grid as it is shown, under the list's caption.
void TfGLJRL::ExportClick() {
  if (!model_.CanExport()) return;
  ExportGridToExcel(*grid_, this, prompter_, QString::fromLatin1(JournalList::kCaption));
}

// Only key presses on the grid's view are handled here. Return or Enter, Insert and Delete become
// list keys, and any other key returns false so the view handles it. The model picks the command
// from the key and the Shift and Ctrl state; None also leaves the key to the view.
bool TfGLJRL::eventFilter(QObject* watched, QEvent* event) {
  if (watched != grid_->View() || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  std::optional<ListKey> list_key;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      list_key = ListKey::Enter;
      break;
    case Qt::Key_Insert:
      list_key = ListKey::Insert;
      break;
    case Qt::Key_Delete:
      list_key = ListKey::Delete;
      break;
    default:
      return false;
  }
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  switch (model_.CommandForKey(*list_key, modifiers & Qt::ShiftModifier,
                               modifiers & Qt::ControlModifier)) {
    case ListCommand::Edit:
      EditClick();
      return true;
    case ListCommand::New:
      NewClick();
      return true;
    case ListCommand::Delete:
      DeleteClick();
      return true;
    case ListCommand::None:
      return false;
  }
  return false;
}

// The first showing is skipped because the constructor has already loaded the rows.
void TfGLJRL::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Coming back to the list shows what the entry screen saved meanwhile.
  if (shown_) Reload();
  shown_ = true;
}

}  // namespace tolvek
