/*
 * Builds the master-lists window as one tab per reference table the user may view, all driven by
 * one table of tab descriptions. Salesmen and terms of payment have their own tab builders, with
 * row selection and New/Edit/Delete commands. The other tables are edited in place through generic
 * grids whose New and Delete buttons follow the user's rights. Every grid built is registered in
 * grids_ under its table. That map is what leaving a tab, posting pending rows and closing the
 * window walk over, and closing is refused while any in-place grid cannot post.
 */
#include "ui/documents/InventoryDefaultWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/documents/ReferenceDialogs.h"
#include "ui/documents/ReferenceRows.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/GridCells.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/ledger/JournalWidgets.h"

namespace tolvek {

namespace {

// One tab's description: the reference table it edits, its tab caption, the module whose rights
// gate it, the grid's object name, and the columns shown as column name and header text.
struct TabInfo {
  RefTable table;
  const char* caption;
  const char* module;  // its "view" right shows the tab
  // Object name of the tab's grid; its text after the first three characters also names the tab's
  // buttons, so "grdArea" gives "btnNewArea" and "btnDelArea".
  const char* grid_name;
  std::vector<RefGridColumn> columns;
};

// Built once on first call and kept for the program's life, so references handed out by TabOf stay
// valid. The order here is the order of the tabs in the window.
const std::vector<TabInfo>& TabTable() {
  static const std::vector<TabInfo> tabs = {
      {RefTable::Sales,
       "Sales Person",
       "sales",
       "grdSales",
       {{"id", "Sales Person"},
        {"name", "Name"},
        {"phone", "Phone No."},
        {"saleacc", "Sales Acc."},
        {"rsaleacc", "Sales Return Acc."}}},
      {RefTable::Area,
       "Sales Area",
       "area",
       "grdArea",
       {{"areacode", "Area Code"}, {"areaname", "Area Name"}, {"stateid", "State"}}},
      {RefTable::Currency,
       "Currency",
       "currency",
       "grdCurrency",
       {{"currency", "Currency"},
        {"description", "Description"},
        {"currrate", "Rate"},
        {"currsymbol", "Symbol"}}},
      {RefTable::Tax,
       "Tax",
       "tax",
       "grdTax",
       {{"id", "Tax Code"},
        {"uraian", "Description"},
        {"xtax1", "Tax 1 (%)"},
        {"salesacc", "Sales Acc."},
        {"purchacc", "Purchase Acc."},
        {"xtax2", "Tax 2 (%)"},
        {"sales2acc", "Sales Acc. 2"},
        {"purch2acc", "Purchase Acc. 2"},
        {"pcttax", "Total (%)"}}},
      {RefTable::BsType, "Business Type", "bstype", "grdBsType", {{"id", "Business Type"}}},
      {RefTable::Terms,
       "Terms of Payment",
       "top",
       "grdTerms",
       {{"termsid", "Terms"},
        {"netdue", "Net Days"},
        {"discday", "Disc. Days"},
        {"discpct", "Disc. (%)"}}},
  };
  return tabs;
}

// Form name under which the saved column widths of the business-type and terms grids are kept.
constexpr const char* kFormName = "TfInventoryDefault";

// The pop-up menu of a grid: the buttons of its tab as menu rows, enabled as they are.
void AddPopup(QTableView* grid, std::initializer_list<QPushButton*> buttons) {
  // With ActionsContextMenu the grid's right-click menu lists exactly the actions added to it
  // below.
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (QPushButton* button : buttons) {
    auto* action = new QAction(button->text(), grid);
    // The action swaps the button's three-letter prefix for "pm", so "btnNewSales" becomes
    // "pmNewSales".
    action->setObjectName("pm" + button->objectName().mid(3));
    // The enabled state is taken from the button as it is when the menu is built.
    action->setEnabled(button->isEnabled());
    // Triggering the menu row clicks the button, so the menu runs the same slot as the button.
    QObject::connect(action, &QAction::triggered, button, &QPushButton::click);
    grid->addAction(action);
  }
}

// Linear search over the six tabs; a table not in the list falls back to the first (salesman)
// entry.
const TabInfo& TabOf(RefTable table) {
  for (const TabInfo& t : TabTable())
    if (t.table == table) return t;
  return TabTable().front();
}

}  // namespace

TfInventoryDefault::TfInventoryDefault(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
  setObjectName(QStringLiteral("TfInventoryDefault"));
  setWindowTitle(QString::fromLatin1(kCaption));
  UserService& users = session.Users();
  // The callback reports whether the current login is a service login; it holds the user service
  // by reference, so it reads the state at the time it is called.
  widths_ = std::make_unique<FormCustomization>(session.Main().Db(), session.Main().State(), session.Formats(),
                                                [&users] { return users.IsServiceLogin(); });
  // Reference rows are read and written through the documents database, with the session's rights
  // deciding which actions are allowed.
  refs_ = std::make_unique<References>(session.Documents().Db(), session.Main().State(),
                                       SessionRights(session), prompter);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("PageControl1"));
  for (const TabInfo& tab : TabTable()) {
    // A tab whose module lacks the view right is never built, so its table has no entry in grids_
    // and Grid returns nullptr for it.
    if (!session.Users().HasRight(tab.module, "view")) continue;
    // Salesman and terms tabs have dedicated builders; every other table gets the generic in-place
    // grid.
    QWidget* page = tab.table == RefTable::Sales   ? BuildSalesTab()
                    : tab.table == RefTable::Terms ? BuildTermsTab()
                                                   : BuildGridTab(tab.table);
    tabs_->addTab(page, QString::fromLatin1(tab.caption));
  }
  tabs_->setCurrentIndex(0);
  // A new row nobody typed into goes when its tab is left.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    // Every grid is checked, not only the one on the tab just left, since the lambda ignores the
    // new index.
    for (auto& [table, grid] : grids_) DropUntouchedRow(grid);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  ApplySessionFormDefaults(this, session);
  resize(760, 480);
}

// Deleting the grids in the destructor body, while refs_ and the rows still exist, lets their
// editors finish handing over values before the rest of the widget tree goes.
TfInventoryDefault::~TfInventoryDefault() {
  // The grids' editors hand their values to the rows, which talk to the model.
  for (auto& [table, grid] : grids_) delete grid;
  grids_.clear();
}

ReferenceGrid* TfInventoryDefault::Grid(RefTable table) const {
  auto it = grids_.find(table);
  return it == grids_.end() ? nullptr : it->second;
}

QWidget* TfInventoryDefault::BuildGridTab(RefTable table) {
  const TabInfo& tab = TabOf(table);
  auto* page = new QWidget(tabs_);
  auto* rows = new ReferenceRows(*refs_, table, tab.columns, true, prompter_, page);
  auto* grid = new ReferenceGrid(rows, prompter_, page);
  grid->setObjectName(QString::fromLatin1(tab.grid_name));
  grid->horizontalHeader()->setStretchLastSection(true);
  // Only the tax grid gets an account lookup: each of its columns whose name ends in "acc"
  // (salesacc, purchacc, sales2acc, purch2acc) edits through one shared delegate that opens the
  // account picker with the typed text.
  if (table == RefTable::Tax) {
    Connection& db = session_.Documents().Db();
    auto* accounts = new LookupDelegate(
        [this, &db](const std::string& typed) { return PickAccount(db, typed, this); }, grid);
    for (int c = 0; c < static_cast<int>(tab.columns.size()); ++c)
      if (std::string(tab.columns[static_cast<size_t>(c)].column).ends_with("acc"))
        grid->setItemDelegateForColumn(c, accounts);
  }
  grids_[table] = grid;
  // For "grdTax" the suffix is "Tax", giving the button names "btnNewTax" and "btnDelTax".
  const QString suffix = QString::fromLatin1(tab.grid_name).mid(3);
  auto* add = NamedButton(QStringLiteral("New"), ("btnNew" + suffix).toLatin1().constData(), page);
  auto* del = NamedButton(QStringLiteral("Delete"), ("btnDel" + suffix).toLatin1().constData(), page);
  // Each button is enabled only when the rows are editable and the user holds the matching insert
  // or delete right.
  add->setEnabled(rows->Editable() && refs_->Allowed(table, RefAction::Insert));
  del->setEnabled(rows->Editable() && refs_->Allowed(table, RefAction::Delete));
  // The new row gets focus so typing goes straight into it.
  connect(add, &QPushButton::clicked, grid, [grid] {
    grid->NewRow();
    grid->setFocus();
  });
  connect(del, &QPushButton::clicked, grid, &ReferenceGrid::DeleteCurrentRow);
  AddPopup(grid, {add, del});
  // Among the generic tabs, only the business-type grid keeps its saved column widths.
  if (table == RefTable::BsType) grid->KeepColumnWidths(*widths_, kFormName);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(del);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(buttons);
  layout->addWidget(grid);
  // Tab order within the page: New, Delete, then the grid.
  QWidget::setTabOrder(add, del);
  QWidget::setTabOrder(del, grid);
  return page;
}

// Salesmen are shown row by row and changed through the salesman handlers, reached from the
// buttons, a double-click, the pop-up menu and the keys in eventFilter.
QWidget* TfInventoryDefault::BuildSalesTab() {
  auto* page = new QWidget(tabs_);
  auto* rows = new ReferenceRows(*refs_, RefTable::Sales, TabOf(RefTable::Sales).columns, false,
                                 prompter_, page);
  auto* grid = new ReferenceGrid(rows, prompter_, page);
  grid->setObjectName(QStringLiteral("grdSales"));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->horizontalHeader()->setStretchLastSection(true);
  // The filter routes Enter, "-" and "." pressed in this grid to eventFilter's salesman commands.
  grid->installEventFilter(this);
  connect(grid, &QAbstractItemView::doubleClicked, this, &TfInventoryDefault::SalesEditClick);
  grids_[RefTable::Sales] = grid;
  // Starting on the first row gives Edit and Delete a current row; an empty list leaves none.
  if (rows->rowCount() > 0) grid->setCurrentIndex(rows->index(0, 0));
  sales_new_ = NamedButton(QStringLiteral("New"), "btnNewSales", page);
  sales_edit_ = NamedButton(QStringLiteral("Edit"), "btnEditSales", page);
  sales_delete_ = NamedButton(QStringLiteral("Delete"), "btnDelSales", page);
  // Unlike the generic tabs, these buttons depend on the rights alone.
  sales_new_->setEnabled(refs_->Allowed(RefTable::Sales, RefAction::Insert));
  sales_edit_->setEnabled(refs_->Allowed(RefTable::Sales, RefAction::Edit));
  sales_delete_->setEnabled(refs_->Allowed(RefTable::Sales, RefAction::Delete));
  connect(sales_new_, &QPushButton::clicked, this, &TfInventoryDefault::SalesNewClick);
  connect(sales_edit_, &QPushButton::clicked, this, &TfInventoryDefault::SalesEditClick);
  connect(sales_delete_, &QPushButton::clicked, this, &TfInventoryDefault::SalesDeleteClick);
  // The grid's own new and delete commands are routed to the same handlers as the buttons.
  grid->SetCommands([this] { SalesNewClick(); }, [this] { SalesDeleteClick(); });
  AddPopup(grid, {sales_new_, sales_edit_, sales_delete_});
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(sales_new_);
  buttons->addWidget(sales_edit_);
  buttons->addWidget(sales_delete_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(buttons);
  layout->addWidget(grid);
  return page;
}

// Terms are chosen in the grid and shown in the three side fields. New and Edit enter an edit
// state in which Save and Cancel apply; while terms_editing_ is set, the fields keep their
// contents even when the current row changes.
QWidget* TfInventoryDefault::BuildTermsTab() {
  auto* page = new QWidget(tabs_);
  auto* rows = new ReferenceRows(*refs_, RefTable::Terms, TabOf(RefTable::Terms).columns, false,
                                 prompter_, page);
  auto* grid = new ReferenceGrid(rows, prompter_, page);
  grid->setObjectName(QStringLiteral("grdTerms"));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->horizontalHeader()->setStretchLastSection(true);
  grids_[RefTable::Terms] = grid;
  if (rows->rowCount() > 0) grid->setCurrentIndex(rows->index(0, 0));
  // Moving between rows refills the side fields, unless an edit is in progress whose typed values
  // would otherwise be overwritten.
  connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!terms_editing_) ShowTermsRow();
  });
  netdue_ = new QLineEdit(page);
  netdue_->setObjectName(QStringLiteral("txtNetDue"));
  discday_ = new QLineEdit(page);
  discday_->setObjectName(QStringLiteral("txtDiscDay"));
  discpct_ = new QLineEdit(page);
  discpct_->setObjectName(QStringLiteral("txtDiscPct"));
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Net Days"), netdue_);
  fields->addRow(QStringLiteral("Discount Days"), discday_);
  fields->addRow(QStringLiteral("Discount (%)"), discpct_);
  auto* add = NamedButton(QStringLiteral("New"), "btnNewTerms", page);
  auto* edit = NamedButton(QStringLiteral("Edit"), "btnEditTerms", page);
  auto* del = NamedButton(QStringLiteral("Delete"), "btnDelTerms", page);
  terms_save_ = NamedButton(QStringLiteral("Save"), "btnSaveTerms", page);
  terms_cancel_ = NamedButton(QStringLiteral("Cancel"), "btnCancelTerms", page);
  connect(add, &QPushButton::clicked, this, &TfInventoryDefault::TermsNewClick);
  connect(edit, &QPushButton::clicked, this, &TfInventoryDefault::TermsEditClick);
  connect(del, &QPushButton::clicked, this, &TfInventoryDefault::TermsDeleteClick);
  connect(terms_save_, &QPushButton::clicked, this, &TfInventoryDefault::TermsSaveClick);
  connect(terms_cancel_, &QPushButton::clicked, this, &TfInventoryDefault::TermsCancelClick);
  grid->SetCommands([this] { TermsNewClick(); }, [this] { TermsDeleteClick(); });
  AddPopup(grid, {add, edit, del});
  grid->KeepColumnWidths(*widths_, kFormName);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add, edit, del, terms_save_, terms_cancel_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* side = new QVBoxLayout;
  side->addLayout(fields);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(grid, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(buttons);
  layout->addLayout(body);
  // The tab starts outside edit mode, with the fields showing the current row.
  SetTermsEditing(false);
  ShowTermsRow();
  return page;
}

// Maps a terms column to its side field: "netdue", "discday" or "discpct"; any other name gives
// nullptr.
QLineEdit* TfInventoryDefault::TermsField(const char* column) const {
  const std::string c = column;
  return c == "netdue" ? netdue_ : c == "discday" ? discday_ : c == "discpct" ? discpct_ : nullptr;
}

void TfInventoryDefault::DropUntouchedRow(ReferenceGrid* grid) {
  // Only a new row nobody has typed into can be dropped; any other row is left for posting.
  if (!grid->Rows()->Untouched()) return;
  // An editor left empty hands nothing over; one with text makes the row a typed one.
  if (grid->OpenEditor() != nullptr && !grid->CommitOpenEditor()) return;
  grid->Rows()->DropUntouched();
}

// Walks the in-place tables in tab order, skipping those whose tab is hidden. For each one, an
// untouched new row is dropped, then an open editor is committed and pending rows are posted. The
// first refusal stops the walk with that tab shown and returns false, and the later tables stay
// unposted.
bool TfInventoryDefault::PostPending() {
  for (RefTable t : {RefTable::Area, RefTable::Currency, RefTable::Tax, RefTable::BsType}) {
    ReferenceGrid* grid = Grid(t);
    if (grid == nullptr) continue;
    DropUntouchedRow(grid);
    // Nothing to do when no editor is open and no row is waiting.
    if (grid->OpenEditor() == nullptr && !grid->Rows()->Pending()) continue;
    // A refused row's message is shown over its own tab.
    tabs_->setCurrentWidget(grid->parentWidget());
    if (!grid->CommitOpenEditor()) return false;
    // The tab is made current again before Post, so a refusal from posting also appears over its
    // own tab.
    tabs_->setCurrentWidget(grid->parentWidget());
    if (!grid->Rows()->Post()) return false;
  }
  return true;
}

void TfInventoryDefault::closeEvent(QCloseEvent* event) {
  // A refused post keeps the window open by ignoring the close event.
  if (!PostPending()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// In the salesman grid, keys held with Alt or Ctrl go on to the grid. Otherwise Enter edits, "-"
// adds and "." deletes, and those keys are consumed so the grid does not also act on them.
bool TfInventoryDefault::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid(RefTable::Sales) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      SalesEditClick();
      return true;
    }
    // Compared by the key's text, so the "-" of the main keys and of the keypad both count.
    if (key->text() == QStringLiteral("-")) {
      SalesNewClick();
      return true;
    }
    if (key->text() == QStringLiteral(".")) {
      SalesDeleteClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tolvek
