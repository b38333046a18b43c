#pragma once
// The main window `TfMain`: the ribbon, the quick-access "Main Menu", the tabbed document
// area and the status bar, driven by the command map and the session.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "core/database/CompanyProfile.h"
#include "core/program/CommandMap.h"
#include "core/program/Session.h"
#include "core/state/StartupHooks.h"
#include "ui/program/DocumentArea.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

namespace tolvek {

// The viewed period's dates handed to a report dialog with the command's preset rule.
struct ReportPreset {
  ReportDates dates = ReportDates::None;
  Date period_start, period_end;
};

class TfMain : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Tolvek Accounting System - Basic Edition";
  static constexpr const char* kUnavailableTip = "not available in this version";

  TfMain(Session& session, StartupHooks& hooks, CompanyProfileDialogs& profile_dialogs,
         Prompter& prompter, QWidget* parent = nullptr);
  ~TfMain() override;

  DocumentArea& Documents() { return *documents_; }
  // Where later subsystems attach what the commands start: docked screens by id, report
  // dialogs and the remaining window commands (backup, restore, closing ...) by control name.
  // A command without its action shows but cannot be used; attaching one makes it usable.
  void RegisterScreen(int id, DocumentArea::Factory factory);
  void RegisterReport(const std::string& command, std::function<void(const ReportPreset&)> open);
  void SetCommandHandler(const std::string& command, std::function<void()> handler);
  bool IsAvailable(const std::string& command) const;

  // The first showing (runs once, from the first show event): ends the program when nobody
  // is logged in, otherwise status bar, data modules and the command map.
  void FirstShow();
  // Runs a command by its control name as the menu or button does; errors are shown.
  void RunCommand(const std::string& command);
  // Shows and enables every entry by the command map for the current user.
  void ApplyCommandMap();
  void RefreshStatus();
  // True once the program has to end (nobody logged in at the first showing, Empty All Datas,
  // Delete All Users); the window then closes without the exit sequence.
  bool Ending() const { return ending_; }

  QAction* CommandAction(const std::string& command) const;
  QString StatusText(int panel) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Coming back to the main window (a dialog closed, another program left) shows the lock
  // date again: it may have moved meanwhile.
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  QMenu* BuildMenu(const CommandEntry& entry, QWidget* parent);
  void BuildRibbon();
  QWidget* BuildTabPage(const CommandEntry& tab);
  QWidget* BuildGroup(const CommandEntry& group, const QColor& color, QWidget* parent);
  void BuildStatusBar();
  QAction* MakeAction(const CommandEntry& command);
  void InstallWindowCommands();
  void Dispatch(const CommandEntry& command);
  void OpenScreenCommand(const CommandEntry& command);
  void ShowCommands(const CommandVisibility& map);
  void EndProgram();
  // The window's own commands.
  void Login();
  void Logout();
  void ChangePeriod();
  void ChangeCompanyName();
  void ResetAccountingPeriod();
  void SetupConnection();
  void DefaultAccounts();
  void NumericSetup();
  void UserMaintenance();
  void ChangePassword();
  void DeleteAllUsers();
  void OptimizeAll();
  void EmptyAll();
  void OpenHelp();
  void CheckNewVersion();
  void About();

  Session& session_;
  MainModule& main_;
  StartupHooks& hooks_;
  CompanyProfileDialogs& profile_dialogs_;
  Prompter& prompter_;
  DocumentArea* documents_ = nullptr;
  QTabWidget* ribbon_ = nullptr;
  QLabel* panels_[5] = {};
  CommandVisibility shown_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QWidget*> groups_;
  std::map<std::string, QWidget*> tab_pages_;
  std::map<std::string, std::function<void()>> handlers_;
  std::map<std::string, std::function<void(const ReportPreset&)>> reports_;
  bool first_shown_ = false;
  bool ending_ = false;
  bool exited_ = false;
};

}  // namespace tolvek
