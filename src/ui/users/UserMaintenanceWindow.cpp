/*
 * Drives user maintenance over a UserMaintenance model: a tool bar with the commands and the user
 * picker, two hidden entry boxes for a new user and a new password, and two grids. The left grid
 * lists the modules of the group on the current tab, and the right grid lists the rights of the
 * focused module. Choosing a user, a tab or a module row rebuilds the grids from the model, while
 * ticking a cell calls SetModule or SetRight and then rereads only the ticks. The filling_ flag
 * marks changes made by the code itself so that the grid signal handlers ignore them.
 */
#include "ui/users/UserMaintenanceWindow.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/users/SecurityCodes.h"
#include "ui/base/QtText.h"
#include "ui/users/UserLoginWindows.h"

namespace tolvek {

namespace {

// The starting value of the count box; the box range keeps any value between 1 and
// kMaxSecurityCodesAtOnce.
constexpr int kDefaultCodeCount = 10;

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

QAction* Action(const QString& caption, const char* name, QObject* parent) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(name);
  return action;
}

// A tick cell: checkable only while the rights may be edited.
QTableWidgetItem* TickItem(bool ticked, bool editable) {
  // ItemIsEditable is never set, so only the check state can change. Without ItemIsUserCheckable
  // the box still shows its state but cannot be toggled.
  auto* item = new QTableWidgetItem;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable) flags |= Qt::ItemIsUserCheckable;
  item->setFlags(flags);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A read-only description cell for column 1 of both grids.
QTableWidgetItem* TextItem(const std::string& text) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Enter in a field of an entry box moves to the next field and, in the last one, presses the
// box's "Apply": it never reaches the dialog, whose default button would close it and drop
// what was typed.
class EnterMovesOn : public QObject {
 public:
  // The filter is parented to the Apply button, so it is deleted with it. The order of fields is
  // the order in which Enter moves focus.
  EnterMovesOn(std::vector<QLineEdit*> fields, QPushButton* apply)
      : QObject(apply), fields_(std::move(fields)), apply_(apply) {
    for (QLineEdit* field : fields_) field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only Return and Enter key presses are consumed; every other event passes through untouched.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const auto at = std::find(fields_.begin(), fields_.end(), watched);
    // Events from widgets not in the list are left alone.
    if (at == fields_.end()) return false;
    if (at + 1 == fields_.end()) {
      apply_->click();
    } else {
      (*(at + 1))->setFocus();
    }
    // Returning true stops the key here, so the dialog's default-button handling never sees it.
    return true;
  }

 private:
  std::vector<QLineEdit*> fields_;
  QPushButton* apply_;
};

// Changes the check state of an existing cell, and a missing cell is ignored. setCheckState emits
// itemChanged, so callers set filling_ around it.
void SetTick(QTableWidget* grid, int row, bool ticked) {
  if (QTableWidgetItem* item = grid->item(row, 0))
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

// ---- Member Of ----

TfUserMember::TfUserMember(UserMaintenance& model, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model) {
  // The member list is edited as plain text. Check Names only validates it through the model,
  // while Apply stores it and closes the dialog.
  setObjectName("TfUserMember");
  setWindowTitle("Member Of..");
  member_ = new QPlainTextEdit(this);
  member_->setObjectName("mMember");
  member_->setPlainText(ToQString(model_.MemberList()));
  QPushButton* apply = Button("Apply", "btnApply", this);
  apply->setDefault(true);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  QPushButton* check = Button("Check Names", "btnCheckNames", this);
  connect(apply, &QPushButton::clicked, this, &TfUserMember::btnApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(check, &QPushButton::clicked, this, &TfUserMember::btnCheckNamesClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check);
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(member_, 1);
  layout->addLayout(buttons);
  resize(320, 280);
}

void TfUserMember::btnCheckNamesClick() {
  // Nothing is accepted here, so the dialog stays open after a check, passed or failed.
  Guard([this] { model_.CheckNames(ToStdString(member_->toPlainText())); });
}

void TfUserMember::btnApplyClick() {
  Guard([this] {
    // If ApplyMembers throws, accept() is skipped and the edited text stays.
    model_.ApplyMembers(ToStdString(member_->toPlainText()));
    accept();
  });
}

// ---- Generate Security Code ----

TfSecurityCodes::TfSecurityCodes(UserMaintenance& model, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model) {
  setObjectName("TfSecurityCodes");
  setWindowTitle("Generate Security Code");
  count_ = new QSpinBox(this);
  count_->setObjectName("mCount");
  // The spin box clamps the count, so IssueSecurityCodes never receives 0 or a value above the
  // maximum.
  count_->setRange(1, kMaxSecurityCodesAtOnce);
  count_->setValue(kDefaultCodeCount);
  codes_ = new QPlainTextEdit(this);
  codes_->setObjectName("mCodes");
  codes_->setReadOnly(true);
  QPushButton* generate = Button("Generate", "btnGenerate", this);
  generate->setDefault(true);
  QPushButton* close = Button("Close", "btnClose", this);
  connect(generate, &QPushButton::clicked, this, &TfSecurityCodes::btnGenerateClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* form = new QFormLayout;
  form->addRow("Number of codes", count_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(generate);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(codes_, 1);
  layout->addLayout(buttons);
  resize(300, 360);
}

// Each click replaces the text with the new batch, one code per line. Earlier batches are not
// kept, and if issuing throws the previous text stays.
void TfSecurityCodes::btnGenerateClick() {
  Guard([this] {
    QStringList lines;
    for (const std::string& code : model_.IssueSecurityCodes(count_->value()))
      lines << ToQString(code);
    codes_->setPlainText(lines.join('\n'));
  });
}

// ---- User Maintainance ----

TfmySQLNewUsers::TfmySQLNewUsers(MainModule& main, UserService& users, Prompter& prompter,
                                 QWidget* parent)
    : GuardedDialog(prompter, parent), model_(main, users, prompter) {
  // model_ is built here from the services, so this dialog and the child dialogs it opens share
  // one UserMaintenance.
  setObjectName("TfmySQLNewUsers");
  setWindowTitle("User Maintainance");
  auto* subtitle = new QLabel("Select user and setup authority of users", this);
  subtitle->setObjectName("lblSubTitle");
  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolBar1");
  BuildToolBar(bar);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabGroups");
  // The groups are read once; tab i always stands for groups_[i], which FillModules and
  // RefreshTicks rely on.
  groups_ = model_.Groups();
  for (const std::string& group : groups_) tabs_->addTab(ToQString(group));
  modules_ = BuildGrid("gridModule", "Module");
  rights_ = BuildGrid("gridAuthorization", "Authorization");
  connect(tabs_, &QTabBar::currentChanged, this, [this] { Guard([this] { FillModules(); }); });
  // Skipped while filling_, because FillModules and ModuleItemChanged move the current cell
  // themselves and then refresh the rights on their own.
  connect(modules_, &QTableWidget::currentCellChanged, this, [this] {
    if (!filling_) Guard([this] { FillRights(); });
  });
  connect(modules_, &QTableWidget::itemChanged, this, &TfmySQLNewUsers::ModuleItemChanged);
  connect(rights_, &QTableWidget::itemChanged, this, &TfmySQLNewUsers::RightItemChanged);

  QPushButton* close = Button("Close", "btnClose", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* grids = new QHBoxLayout;
  grids->addWidget(modules_, 1);
  grids->addWidget(rights_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  layout->addWidget(subtitle);
  layout->addWidget(BuildNewUserBox());
  layout->addWidget(BuildPasswordBox());
  layout->addWidget(tabs_);
  layout->addLayout(grids, 1);
  layout->addLayout(buttons);
  // Wide enough for the whole tool bar: the user picker at its end must not fold away.
  const QMargins margins = layout->contentsMargins();
  // Example: a tool bar hint of 800 with margins of 11 and 11 gives 822; a hint of 700 gives 722,
  // which the 760 floor raises.
  resize(std::max(760, bar->sizeHint().width() + margins.left() + margins.right()), 520);
  // ReloadUsers comes first and blocks the picker's signal, so no UserChosen runs during
  // construction. UpdateCommands then disables the user commands when nothing is selected.
  ReloadUsers();
  FillModules();
  UpdateCommands();
}

void TfmySQLNewUsers::BuildToolBar(QToolBar* bar) {
  QAction* new_user = Action("New User", "btnNewUser", this);
  // These actions are kept as members so UpdateCommands can enable them per selection; New User is
  // never disabled.
  delete_user_ = Action("Delete  User", "btnDeleteUser", this);
  set_password_ = Action("Set Password", "btnSetPassword", this);
  member_of_ = Action("Member Of..", "btnMemberOf", this);
  apply_all_ = Action("Apply All", "btnApplyAll", this);
  security_code_ = Action("Generate Security Code", "btnSecurityCode", this);
  connect(new_user, &QAction::triggered, this, &TfmySQLNewUsers::NewUserClick);
  connect(delete_user_, &QAction::triggered, this, &TfmySQLNewUsers::DeleteUserClick);
  connect(set_password_, &QAction::triggered, this, &TfmySQLNewUsers::SetPasswordClick);
  connect(member_of_, &QAction::triggered, this, &TfmySQLNewUsers::MemberOfClick);
  connect(apply_all_, &QAction::triggered, this, &TfmySQLNewUsers::ApplyAllClick);
  connect(security_code_, &QAction::triggered, this, &TfmySQLNewUsers::SecurityCodeClick);
  for (QAction* action : {new_user, delete_user_, set_password_}) bar->addAction(action);
  bar->addSeparator();
  bar->addAction(member_of_);
  bar->addAction(apply_all_);
  bar->addSeparator();
  bar->addAction(security_code_);
  // Visibility is set once here from the model and never changes while the dialog is open.
  security_code_->setVisible(model_.CanIssueSecurityCodes());
  bar->addSeparator();
  auto* label = new QLabel("Select User ", bar);
  bar->addWidget(label);
  user_picker_ = new QComboBox(bar);
  user_picker_->setObjectName("cbUser");
  user_picker_->setPlaceholderText("Select User");
  user_picker_->setMinimumContentsLength(16);
  bar->addWidget(user_picker_);
  // User changes come only from this signal; ReloadUsers blocks it while it refills the list.
  connect(user_picker_, &QComboBox::currentIndexChanged, this, &TfmySQLNewUsers::UserChosen);
}

// Column 0 holds the tick and column 1 the description. NoEditTriggers leaves check clicks as the
// only change a user can make.
QTableWidget* TfmySQLNewUsers::BuildGrid(const char* name, const QString& caption) {
  auto* grid = new QTableWidget(this);
  grid->setObjectName(name);
  grid->setColumnCount(2);
  grid->setHorizontalHeaderLabels({"", caption});
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

QWidget* TfmySQLNewUsers::BuildNewUserBox() {
  new_user_box_ = new QGroupBox("New User", this);
  new_user_box_->setObjectName("gbNewUser");
  x_user_ = new QLineEdit(new_user_box_);
  x_user_->setObjectName("xUser");
  // Ids and passwords in the entry boxes are capped at 20 characters, not the 30 used by the login
  // dialogs.
  x_user_->setMaxLength(20);
  userwin::ForceUpperCase(x_user_);
  x_name_ = new QLineEdit(new_user_box_);
  x_name_->setObjectName("xName");
  x_name_->setMaxLength(50);
  x_pwd_ = userwin::PasswordField("xPwd", 20, new_user_box_);
  x_verify_ = userwin::PasswordField("xVerifyPwd", 20, new_user_box_);
  QPushButton* apply = Button("Apply", "btnNewApply", new_user_box_);
  QPushButton* cancel = Button("Cancel", "btnNewCancel", new_user_box_);
  connect(apply, &QPushButton::clicked, this, &TfmySQLNewUsers::NewUserApplyClick);
  // Not leaked: the filter is a child of apply and dies with the box.
  new EnterMovesOn({x_user_, x_name_, x_pwd_, x_verify_}, apply);
  // Cancel only hides the box; NewUserClick clears the fields the next time it opens.
  connect(cancel, &QPushButton::clicked, new_user_box_, &QWidget::hide);
  auto* form = new QFormLayout;
  form->addRow("User Id", x_user_);
  form->addRow("User Name", x_name_);
  form->addRow("Password", x_pwd_);
  form->addRow("Verify Password", x_verify_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(new_user_box_);
  layout->addLayout(form, 1);
  layout->addLayout(buttons);
  new_user_box_->hide();
  return new_user_box_;
}

QWidget* TfmySQLNewUsers::BuildPasswordBox() {
  password_box_ = new QGroupBox(" Password Setup ", this);
  password_box_->setObjectName("gbPassword");
  set_pwd_ = userwin::PasswordField("mPassword", 20, password_box_);
  set_verify_ = userwin::PasswordField("mVerifyPassword", 20, password_box_);
  QPushButton* apply = Button("Apply", "btnPasswordApply", password_box_);
  QPushButton* cancel = Button("Cancel", "btnPasswordCancel", password_box_);
  connect(apply, &QPushButton::clicked, this, &TfmySQLNewUsers::PasswordApplyClick);
  new EnterMovesOn({set_pwd_, set_verify_}, apply);
  connect(cancel, &QPushButton::clicked, password_box_, &QWidget::hide);
  auto* form = new QFormLayout;
  form->addRow("Password", set_pwd_);
  form->addRow("Verify Password", set_verify_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(password_box_);
  layout->addLayout(form, 1);
  layout->addLayout(buttons);
  password_box_->hide();
  return password_box_;
}

void TfmySQLNewUsers::ReloadUsers() {
  // Without the blocker, clear, addItem and setCurrentIndex would fire UserChosen and change the
  // model's selection.
  const QSignalBlocker quiet(user_picker_);
  user_picker_->clear();
  for (const std::string& id : model_.UserIds()) user_picker_->addItem(ToQString(id));
  // findText returns -1 when the selected id is not in the list, which, like no selection, leaves
  // the picker on its placeholder.
  user_picker_->setCurrentIndex(
      model_.HasSelection() ? user_picker_->findText(ToQString(model_.SelectedUser())) : -1);
}

void TfmySQLNewUsers::UpdateCommands() {
  // Only New User and Generate Security Code do not depend on a selected user.
  const bool selected = model_.HasSelection();
  for (QAction* action : {delete_user_, set_password_, member_of_, apply_all_})
    action->setEnabled(selected);
  // Without a selected user the password box is hidden, so its Apply cannot be pressed.
  if (!selected) password_box_->hide();
}

void TfmySQLNewUsers::UserChosen(int index) {
  Guard([this, index] {
    // Index -1 (the placeholder or a cleared list) selects the empty id.
    model_.SelectUser(index < 0 ? std::string() : ToStdString(user_picker_->itemText(index)));
    password_box_->hide();
    FillModules();
    UpdateCommands();
  });
}

// Returns an empty id when no row is current or when the row lies outside module_rows_, and
// FillRights then shows no rights.
std::string TfmySQLNewUsers::FocusedModule() const {
  const int row = modules_->currentRow();
  if (row < 0 || static_cast<size_t>(row) >= module_rows_.size()) return {};
  return module_rows_[static_cast<size_t>(row)].module_id;
}

void TfmySQLNewUsers::FillModules() {
  // The index is -1 when there are no groups, which gives an empty module grid.
  const int tab = tabs_->currentIndex();
  const bool editable = model_.RightsEditable();
  // setItem fires itemChanged and setCurrentCell fires currentCellChanged; the flag keeps both
  // handlers from treating the rebuild as a user's tick or a change of focus.
  filling_ = true;
  module_rows_ =
      tab < 0 ? std::vector<UserModuleRow>{} : model_.Modules(groups_[static_cast<size_t>(tab)]);
  modules_->clearContents();
  modules_->setRowCount(static_cast<int>(module_rows_.size()));
  for (size_t i = 0; i < module_rows_.size(); ++i) {
    modules_->setItem(static_cast<int>(i), 0, TickItem(module_rows_[i].ticked, editable));
    modules_->setItem(static_cast<int>(i), 1, TextItem(module_rows_[i].description));
  }
  // The first row gets focus so the rights grid shows that module right away.
  if (!module_rows_.empty()) modules_->setCurrentCell(0, 1);
  filling_ = false;
  // Called directly because the currentCellChanged handler skipped its own call while filling_ was
  // set.
  FillRights();
}

void TfmySQLNewUsers::FillRights() {
  const std::string module = FocusedModule();
  const bool editable = model_.RightsEditable();
  filling_ = true;
  right_rows_ = module.empty() ? std::vector<UserRightRow>{} : model_.Rights(module);
  rights_->clearContents();
  rights_->setRowCount(static_cast<int>(right_rows_.size()));
  for (size_t i = 0; i < right_rows_.size(); ++i) {
    rights_->setItem(static_cast<int>(i), 0, TickItem(right_rows_[i].ticked, editable));
    rights_->setItem(static_cast<int>(i), 1, TextItem(right_rows_[i].description));
  }
  const int row = modules_->currentRow();
  // Rights can be ticked only under a ticked module. Example: if the focused module row is
  // unticked, the rights grid is shown greyed out.
  rights_->setEnabled(row >= 0 && static_cast<size_t>(row) < module_rows_.size() &&
                      module_rows_[static_cast<size_t>(row)].ticked);
  filling_ = false;
}

// After a tick the rows stay; only their ticks are read again. This runs inside the grid's
// own itemChanged signal, so the items are updated in place, never deleted.
void TfmySQLNewUsers::RefreshTicks() {
  const int tab = tabs_->currentIndex();
  if (tab < 0) return;
  filling_ = true;
  std::vector<UserModuleRow> modules = model_.Modules(groups_[static_cast<size_t>(tab)]);
  // When the model returns a different number of modules, the module rows and ticks are left as
  // they were.
  if (modules.size() == module_rows_.size()) {
    module_rows_ = std::move(modules);
    for (size_t i = 0; i < module_rows_.size(); ++i)
      SetTick(modules_, static_cast<int>(i), module_rows_[i].ticked);
  }
  const std::string module = FocusedModule();
  std::vector<UserRightRow> rights =
      module.empty() ? std::vector<UserRightRow>{} : model_.Rights(module);
  // Rows are the same when each position has the same module and right ids; only the ticks may
  // differ.
  const bool same_rows = rights.size() == right_rows_.size() &&
                         std::equal(rights.begin(), rights.end(), right_rows_.begin(),
                                    [](const UserRightRow& a, const UserRightRow& b) {
                                      return a.module_id == b.module_id && a.right_id == b.right_id;
                                    });
  // Cleared before FillRights, which sets and clears the flag itself.
  filling_ = false;
  if (!same_rows) {
    // Another module's rights (a module was ticked: the signal came from the module grid).
    FillRights();
    return;
  }
  filling_ = true;
  right_rows_ = std::move(rights);
  for (size_t i = 0; i < right_rows_.size(); ++i)
    SetTick(rights_, static_cast<int>(i), right_rows_[i].ticked);
  const int row = modules_->currentRow();
  rights_->setEnabled(row >= 0 && static_cast<size_t>(row) < module_rows_.size() &&
                      module_rows_[static_cast<size_t>(row)].ticked);
  filling_ = false;
}

void TfmySQLNewUsers::ModuleItemChanged(QTableWidgetItem* item) {
  // Only the tick column counts, and changes made while filling are ignored.
  if (filling_ || item->column() != 0) return;
  const int row = item->row();
  if (row < 0 || static_cast<size_t>(row) >= module_rows_.size()) return;
  // Copied before any call, because RefreshTicks replaces module_rows_.
  const std::string module = module_rows_[static_cast<size_t>(row)].module_id;
  const bool ticked = item->checkState() == Qt::Checked;
  // Guarded apart from the refresh, so a failing SetModule still has RefreshTicks reread the model
  // and put the cell back to the stored tick.
  Guard([&] { model_.SetModule(module, ticked); });
  // Focus moves to the ticked row under filling_, so the currentCellChanged handler does not
  // refill the rights. RefreshTicks then sees another module's rights and calls FillRights.
  if (modules_->currentRow() != row) {
    filling_ = true;
    modules_->setCurrentCell(row, 1);
    filling_ = false;
  }
  Guard([this] { RefreshTicks(); });
}

void TfmySQLNewUsers::RightItemChanged(QTableWidgetItem* item) {
  if (filling_ || item->column() != 0) return;
  const int row = item->row();
  if (row < 0 || static_cast<size_t>(row) >= right_rows_.size()) return;
  // Copied by value because RefreshTicks replaces right_rows_.
  const UserRightRow right = right_rows_[static_cast<size_t>(row)];
  const bool ticked = item->checkState() == Qt::Checked;
  // As with modules, the refresh runs even when SetRight throws, so the grid shows the model's
  // state.
  Guard([&] { model_.SetRight(right.module_id, right.right_id, ticked); });
  Guard([this] { RefreshTicks(); });
}

void TfmySQLNewUsers::NewUserClick() {
  // Only one entry box is shown at a time.
  password_box_->hide();
  for (QLineEdit* edit : {x_user_, x_name_, x_pwd_, x_verify_}) edit->clear();
  new_user_box_->show();
  x_user_->setFocus();
}

void TfmySQLNewUsers::NewUserApplyClick() {
  Guard([this] {
    // If NewUser throws, the fields and the box stay as they are so the input can be corrected.
    model_.NewUser({ToStdString(x_user_->text()), ToStdString(x_name_->text()),
                    ToStdString(x_pwd_->text()), ToStdString(x_verify_->text())});
    for (QLineEdit* edit : {x_user_, x_name_, x_pwd_, x_verify_}) edit->clear();
    new_user_box_->hide();
    // The list is reloaded before the grids are refilled so the picker matches the model's
    // selection.
    ReloadUsers();
    FillModules();
    UpdateCommands();
  });
}

void TfmySQLNewUsers::SetPasswordClick() {
  // A guard for calls made while no user is selected, besides the disabled action.
  if (!model_.HasSelection()) return;
  new_user_box_->hide();
  set_pwd_->clear();
  set_verify_->clear();
  password_box_->show();
  set_pwd_->setFocus();
}

void TfmySQLNewUsers::PasswordApplyClick() {
  Guard([this] {
    // The fields are cleared and the box hidden only after SetPassword returns without throwing.
    model_.SetPassword(ToStdString(set_pwd_->text()), ToStdString(set_verify_->text()));
    set_pwd_->clear();
    set_verify_->clear();
    password_box_->hide();
  });
}

void TfmySQLNewUsers::DeleteUserClick() {
  Guard([this] {
    // When DeleteUser returns false, the picker and grids are left as they are.
    if (!model_.HasSelection() || !model_.DeleteUser()) return;
    ReloadUsers();
    FillModules();
    UpdateCommands();
  });
}

void TfmySQLNewUsers::MemberOfClick() {
  Guard([this] {
    if (!model_.HasSelection()) return;
    // The child dialog runs modally on the stack, sharing model_ and this dialog's prompter.
    TfUserMember member(model_, Messages(), this);
    member.ExecChecked();
  });
}

void TfmySQLNewUsers::ApplyAllClick() {
  Guard([this] {
    // The grids are refilled only when ApplyAll reports true.
    if (model_.HasSelection() && model_.ApplyAll()) FillModules();
  });
}

void TfmySQLNewUsers::SecurityCodeClick() {
  // No user needs to be selected; the action is only hidden when the model disallows issuing
  // codes.
  Guard([this] {
    TfSecurityCodes codes(model_, Messages(), this);
    codes.ExecChecked();
  });
}

}  // namespace tolvek
