/*
 * Builds the main window and routes its commands. The constructor turns the standard command map
 * into menus and ribbon groups whose actions are kept in `actions_` by control name, adds the
 * tabbed document area and the status bar, and shows the logged-out command state. Later
 * subsystems attach screens, reports and handlers; each attachment re-applies the last shown map,
 * so a command becomes usable the moment its action exists. `ShowCommands` combines the map's
 * visible and enabled state with `IsAvailable`. The first show event checks the login and runs the
 * start-up steps; closing goes through the session's exit sequence unless the program is already
 * ending or has exited.
 */
#include "ui/program/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Errors.h"
#include "core/forms/FormCustomization.h"
#include "core/formats/NumberFormats.h"
#include "core/ledger/LockDate.h"
#include "ui/forms/FormCustomizer.h"
#include "ui/program/MenuMnemonics.h"
#include "ui/base/QtText.h"
#include "ui/program/RibbonArtwork.h"

namespace tolvek {

namespace {

// The colour of each ribbon tab's glyphs.
QColor TabColor(const std::string& tab) {
  // Only these three tab names have their own colour; every other tab, and any unknown name, gets
  // the purple default.
  if (tab == "tabGL") return QColor(41, 98, 163);
  if (tab == "tabFinance") return QColor(30, 130, 96);
  if (tab == "tabCustomer") return QColor(176, 92, 36);
  return QColor(120, 72, 150);
}

// Menu and button texts: a single "&" stays visible instead of marking a shortcut key.
QString ActionText(const std::string& caption) { return ToQString(caption).replace("&", "&&"); }
// Group captions are written with "&&" for one visible "&".
QString GroupText(const std::string& caption) { return ToQString(caption).replace("&&", "&"); }

// The rules select widgets by the object name `dxRibbon1` and by the dynamic properties
// `ribbonGroup`, `ribbonCaption` and `ribbonButton`, which `BuildGroup` sets; renaming either side
// silently drops the styling.
constexpr const char* kRibbonStyle =
    "QTabWidget#dxRibbon1::pane { border: 1px solid #b8c6d8; border-top: none;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #e4ebf5); }"
    "QTabWidget#dxRibbon1 > QTabBar::tab { padding: 5px 16px; margin-right: 2px;"
    "  border: 1px solid transparent; border-bottom: none; color: #1d3b5f; }"
    "QTabWidget#dxRibbon1 > QTabBar::tab:selected { background: #fbfcfe; border-color: #b8c6d8;"
    "  border-top-left-radius: 4px; border-top-right-radius: 4px; font-weight: bold; }"
    // The style sheet draws a frame's border only when the rule also names a background.
    "QFrame[ribbonGroup=\"true\"] { background: transparent; border-right: 1px solid #c5d1e0; }"
    "QLabel[ribbonCaption=\"true\"] { color: #5a6b80; font-size: 11px; }"
    "QToolButton[ribbonButton=\"true\"] { padding: 3px; border-radius: 3px; }"
    "QToolButton[ribbonButton=\"true\"]:hover { background: #fff3c8; border: 1px solid #e6c46a; }"
    "QStatusBar QLabel { padding: 1px 6px; border: 1px solid #c8d0da; border-radius: 2px; "
    "  background: #f6f8fb; }";

// Keeps the status bar's lock date current for as long as the window lives.
class LockDateWatch : public QObject {
 public:
  // The listener is a member, so its lifetime is tied to this object, which the window owns as its
  // parent.
  LockDateWatch(QObject* parent, std::function<void()> moved) : QObject(parent), listener_(std::move(moved)) {}

 private:
  LockDateListener listener_;
};

}  // namespace

TfMain::TfMain(Session& session, StartupHooks& hooks, CompanyProfileDialogs& profile_dialogs,
               Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      main_(session.Main()),
      hooks_(hooks),
      profile_dialogs_(profile_dialogs),
      prompter_(prompter) {
  setObjectName("TfMain");
  setWindowTitle(kCaption);
  setWindowIcon(ProgramIcon());
  setStyleSheet(kRibbonStyle);
  setProperty("tag", kTagLeaveAlone);  // the form customization leaves the window's look alone
  InstallWindowCommands();
  BuildMenus();
  BuildRibbon();
  // The session's open-screens callback closes all docked screens and answers false as soon as one
  // stays open.
  documents_ = new DocumentArea(this);
  session_.SetOpenScreens([this] { return documents_->CloseAll(); });

  auto* welcome = new QLabel(this);
  welcome->setObjectName("lblWelcome");
  welcome->setAlignment(Qt::AlignCenter);
  welcome->setStyleSheet("color: #8090a4; font-size: 15px;");
  welcome->setText("<p style='font-size:22px; color:#2a5d94;'><b>" + QString(kCaption) +
                   "</b></p><p>Open a screen from the ribbon or from the Main Menu.</p>");
  // Index 0 is the welcome label and index 1 the document area; the count signal below picks
  // between them.
  auto* work = new QStackedWidget(this);
  work->addWidget(welcome);
  work->addWidget(documents_);
  // Closing the last tab gives a count of 0, which brings the welcome text back; opening any
  // screen gives 1 or more, which shows the tabs.
  connect(documents_, &DocumentArea::ScreenCountChanged, work,
          [work](int count) { work->setCurrentIndex(count > 0 ? 1 : 0); });

  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ribbon_);
  layout->addWidget(work, 1);
  setCentralWidget(centre);
  BuildStatusBar();
  // `invokeMethod` with a functor posts the update to this window's thread when the listener fires
  // from another thread, and runs it directly otherwise; panel 4 is the lock date panel.
  new LockDateWatch(this, [this] {
    QMetaObject::invokeMethod(this, [this] { panels_[4]->setText(ToQString(session_.LockDateStatus())); });
  });
  resize(1180, 720);
  // Until the first showing only the Application menu is usable; no right is asked yet.
  AppState logged_out = main_.State();
  // With the user id cleared, the map treats nobody as logged in, and the default `RightCheck` is
  // never consulted for rights.
  logged_out.user_id.clear();
  ShowCommands(tolvek::ApplyCommandMap(CommandMap::Standard(), logged_out, RightCheck{}));
}

// Clears the callback so the session cannot call into the document area after the window is gone.
TfMain::~TfMain() { session_.SetOpenScreens({}); }

QAction* TfMain::MakeAction(const CommandEntry& command) {
  auto* action = new QAction(ActionText(command.caption), this);
  action->setObjectName(QString::fromStdString(command.name));
  const std::string name = command.name;
  // The name is copied into the lambda so the action does not hold a reference to the command
  // entry.
  connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
  actions_[command.name] = action;
  return action;
}

// Recursive: container entries become submenus and the rest become actions; every menu is recorded
// so `ShowCommands` can hide it by name.
QMenu* TfMain::BuildMenu(const CommandEntry& entry, QWidget* parent) {
  auto* menu = new QMenu(ActionText(entry.caption), parent);
  menu->setObjectName(QString::fromStdString(entry.name));
  menus_[entry.name] = menu;
  for (const CommandEntry& child : entry.children) {
    if (child.IsContainer()) {
      menu->addMenu(BuildMenu(child, menu));
      continue;
    }
    // A separator goes above each of these four entries, splitting the menu into groups.
    if (child.name == "ChangePeriod1" || child.name == "KeluarDariAplikasi1" ||
        child.name == "UserMaintainance1" || child.name == "dxBarButton11")
      menu->addSeparator();
    menu->addAction(MakeAction(child));
  }
  return menu;
}

void TfMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  bar->setAccessibleName("Main Menu");
  for (const CommandEntry& menu : CommandMap::Standard().Menus())
    bar->addMenu(BuildMenu(menu, bar));
  // Runs only after every menu exists, so the letters are chosen across the whole bar.
  AssignMenuMnemonics(bar);
  actions_["Login1"]->setShortcut(QKeySequence("Ctrl+L"));
  actions_["dxBarButton9"]->setShortcut(QKeySequence::HelpContents);
}

QWidget* TfMain::BuildGroup(const CommandEntry& group, const QColor& color, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromStdString(group.name));
  frame->setProperty("ribbonGroup", true);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  for (const CommandEntry& command : group.children) {
    QAction* action = MakeAction(command);
    // New-entry commands get the New badge and edit commands the Edit badge; all other command
    // kinds are drawn without one.
    const GlyphBadge badge = command.action == CommandAction::NewEntry    ? GlyphBadge::New
                             : command.action == CommandAction::EditEntry ? GlyphBadge::Edit
                                                                          : GlyphBadge::None;
    action->setIcon(PaintedGlyph(GlyphLabel(ToQString(command.caption)), color, badge));
    auto* button = new QToolButton(frame);
    button->setObjectName(QString::fromStdString(command.name));
    button->setProperty("ribbonButton", true);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setMinimumWidth(72);
    buttons->addWidget(button);
  }
  auto* caption = new QLabel(GroupText(group.caption), frame);
  caption->setProperty("ribbonCaption", true);
  caption->setAlignment(Qt::AlignHCenter);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(6, 2, 8, 2);
  layout->setSpacing(0);
  layout->addLayout(buttons);
  layout->addWidget(caption);
  // Recorded so the map can hide a whole group by its name.
  groups_[group.name] = frame;
  return frame;
}

QWidget* TfMain::BuildTabPage(const CommandEntry& tab) {
  auto* page = new QWidget(ribbon_);
  page->setObjectName(QString::fromStdString(tab.name));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 2);
  layout->setSpacing(4);
  for (const CommandEntry& group : tab.children)
    layout->addWidget(BuildGroup(group, TabColor(tab.name), page));
  layout->addStretch();
  tab_pages_[tab.name] = page;
  return page;
}

void TfMain::BuildRibbon() {
  ribbon_ = new QTabWidget(this);
  ribbon_->setObjectName("dxRibbon1");
  ribbon_->setProperty("tag", kTagLeaveAlone);
  ribbon_->setDocumentMode(false);
  ribbon_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  for (const CommandEntry& tab : CommandMap::Standard().Tabs())
    ribbon_->addTab(BuildTabPage(tab), ActionText(tab.caption));
}

void TfMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  // Weights out of 16: the user and folder panels each take 4/16 of the width and the lock date
  // panel 2/16, in the order `RefreshStatus` fills them.
  const int stretch[5] = {3, 4, 4, 3, 2};
  for (int i = 0; i < 5; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    bar->addWidget(panels_[i], stretch[i]);
  }
}

void TfMain::RegisterScreen(int id, DocumentArea::Factory factory) {
  documents_->RegisterScreen(id, std::move(factory));
  // Re-applying the last map enables the commands that open this screen without waiting for the
  // next login.
  ShowCommands(shown_);
}

void TfMain::RegisterReport(const std::string& command,
                            std::function<void(const ReportPreset&)> open) {
  reports_[command] = std::move(open);
  ShowCommands(shown_);
}

void TfMain::SetCommandHandler(const std::string& command, std::function<void()> handler) {
  handlers_[command] = std::move(handler);
  ShowCommands(shown_);
}

// Availability comes only from what has been attached. For example, an edit command is usable only
// when its screen id has a factory and the command map knows its lookup.
bool TfMain::IsAvailable(const std::string& command) const {
  const CommandEntry* entry = CommandMap::Standard().Find(command);
  if (!entry || entry->IsContainer()) return false;
  switch (entry->action) {
    case CommandAction::Window:
      return handlers_.count(command) != 0;
    case CommandAction::Screen:
    case CommandAction::NewEntry:
      return documents_->HasScreen(entry->screen_id);
    case CommandAction::EditEntry:
      return documents_->HasScreen(entry->screen_id) && CommandMap::EditLookup(command).has_value();
    case CommandAction::Report:
      return reports_.count(command) != 0;
  }
  // Reached for any action kind the switch does not list.
  return false;
}

QAction* TfMain::CommandAction(const std::string& command) const {
  auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

QString TfMain::StatusText(int panel) const {
  // A panel outside 0 to 4 gives an empty text instead of indexing past the array.
  return panel >= 0 && panel < 5 ? panels_[panel]->text() : QString();
}

void TfMain::ApplyCommandMap() { ShowCommands(session_.Commands()); }

void TfMain::ShowCommands(const CommandVisibility& map) {
  // Kept so that later registrations can re-apply the same map.
  shown_ = map;
  for (auto& [name, action] : actions_) {
    const EntryState state = map.State(name);
    const bool available = IsAvailable(name);
    action->setVisible(state.visible);
    // Enabled only when the map allows it and the command has something attached.
    action->setEnabled(state.enabled && available);
    action->setToolTip(available ? PlainCaption(action->text()) : QString(kUnavailableTip));
    action->setStatusTip(available ? QString() : QString(kUnavailableTip));
  }
  for (QToolButton* button : ribbon_->findChildren<QToolButton*>())
    if (QAction* action = button->defaultAction()) button->setVisible(action->isVisible());
  for (auto& [name, menu] : menus_) menu->menuAction()->setVisible(map.Visible(name));
  for (auto& [name, group] : groups_) group->setVisible(map.Visible(name));
  // Example: tab 0 hidden and tab 1 shown gives `first_tab` 1; if tab 0 was current, tab 1 becomes
  // current. When no tab is shown, `first_tab` stays -1 and the ribbon is hidden.
  int first_tab = -1;
  for (int i = 0; i < ribbon_->count(); ++i) {
    const bool shown = map.Visible(ribbon_->widget(i)->objectName().toStdString());
    ribbon_->setTabVisible(i, shown);
    if (shown && first_tab < 0) first_tab = i;
  }
  // A hidden tab cannot stay the current one (after logout no tab is current at all).
  const int current = ribbon_->currentIndex();
  if (first_tab >= 0 && (current < 0 || !ribbon_->isTabVisible(current)))
    ribbon_->setCurrentIndex(first_tab);
  ribbon_->setVisible(first_tab >= 0);
}

void TfMain::RefreshStatus() {
  const StatusPanels status = session_.Status();
  panels_[0]->setText(ToQString(status.company));
  panels_[1]->setText(ToQString(status.user));
  panels_[2]->setText(ToQString(status.folder));
  panels_[3]->setText(ToQString(status.period));
  panels_[4]->setText(ToQString(status.lock_date));
}

void TfMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Only after the first showing and while no modal dialog is open, so returning from a dialog
  // refreshes the lock date but opening one does not.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && first_shown_ &&
      !QApplication::activeModalWidget())
    panels_[4]->setText(ToQString(session_.LockDateStatus()));
}

void TfMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!first_shown_) FirstShow();
}

void TfMain::FirstShow() {
  // Guards against a second call, whether from the slot or from a later show event.
  if (first_shown_) return;
  first_shown_ = true;
  AppState& s = main_.State();
  if (!s.LoggedIn()) {
    // Nobody logged in at the first showing means the program ends without the exit sequence.
    EndProgram();
    return;
  }
  s.main_window_ready = true;
  try {
    // Caption overrides of the window's commands; the window keeps its own look.
    FormCustomization store(main_.Db(), s, session_.Formats(),
                            [this] { return session_.Users().IsServiceLogin(); });
    ApplyFormDefaults(this, store);
  } catch (const std::exception&) {
    // A window without its customized captions is still fully usable.
  }
  // Re-run because the customized captions replaced those the constructor had lettered.
  AssignMenuMnemonics(menuBar());  // customized captions come without their letters
  // Drops any screen docked before the first showing.
  documents_->Reset();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A failure is shown and the window stays usable: the user can still log out or exit.
  for (const auto& step : {std::function<void()>([this] { RefreshStatus(); }),
                           std::function<void()>([this] { session_.ConnectAtFirstShow(); }),
                           std::function<void()>([this] { ApplyCommandMap(); })}) {
    try {
      step();
    } catch (const DbError& e) {
      // Database errors add the server's error number to the message.
      prompter_.Error(std::string(e.what()) + "\r\n(server error " + std::to_string(e.Number()) +
                      ")");
    } catch (const std::exception& e) {
      prompter_.Error(e.what());
    }
  }
  QApplication::restoreOverrideCursor();
}

void TfMain::EndProgram() {
  // Set before closing so that `closeEvent` accepts at once, without asking the session.
  ending_ = true;
  documents_->Reset();
  try {
    ApplyCommandMap();
  } catch (const std::exception&) {
    // Nobody is logged in any more; the map asks no right then.
  }
  // Closed from the event loop, so a command's own slot is never left under a closed window.
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfMain::closeEvent(QCloseEvent* event) {
  // An ending program or a finished exit closes directly, without running the exit sequence a
  // second time.
  if (ending_ || exited_) {
    event->accept();
    return;
  }
  try {
    if (!session_.Exit()) {
      // `Exit` answers false when a screen refused to close.
      event->ignore();  // a screen stayed open: the program goes on
      return;
    }
  } catch (const std::exception& e) {
    // When the exit sequence throws, the error is shown, the user is logged out and the window
    // still closes.
    prompter_.Error(e.what());
    main_.UserLogout();
  }
  documents_->Reset();
  // Set before the map is applied, so that any later close event is accepted directly.
  exited_ = true;
  try {
    ApplyCommandMap();
  } catch (const std::exception&) {
    // Logged out: nothing to ask the server.
  }
  event->accept();
}

}  // namespace tolvek
