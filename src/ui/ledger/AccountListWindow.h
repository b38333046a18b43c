#pragma once
// The account list `TfGLACC` ("Chart of Account") over the core's ChartOfAccounts: every
// account in code order, names indented by level and header accounts in bold with the sums
// of the accounts below them; the "View" filter, "Down Level" (Ctrl+Right), "Up Level"
// (Ctrl+Left), delete, the default chart's import and export, "Export To Excel" and
// "Refresh". Enter edits, Insert starts a new account and Delete deletes; opening the entry
// screen is asked for by the signals.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/program/Session.h"
#include "core/ledger/ChartOfAccounts.h"

class QAction;
class QComboBox;
class QMenu;
class QToolBar;

namespace tolvek {

class DataGrid;

class TfGLACC : public QWidget {
  Q_OBJECT
 public:
  // Reads the chart with fresh header balances; a failure is raised to the caller.
  TfGLACC(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  ChartOfAccounts& Model() { return model_; }
  DataGrid* Grid() const { return grid_; }
  QMenu* PopupMenu() const { return popup_; }
  // The account of the grid's current row.
  std::optional<std::string> CurrentAccount() const;
  // Makes the account's row current; false when the view does not show it.
  bool SelectAccount(const std::string& acccode);

 public slots:
  void NewClick();
  void EditClick();
  void DeleteClick();
  void RefreshClick();
  void DownLevelClick();
  void UpLevelClick();
  void ImportDefaultClick();
  void ImportExcelClick();
  void ExportDefaultClick();
  void ExportExcelClick();

 signals:
  void newRequested();
  void editRequested(const QString& acccode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddAction(const QString& caption, const char* name, void (TfGLACC::*slot)());
  void BuildToolBar();
  void BuildPopup();
  // Runs a command of the model, then shows the rows again on the same account.
  void RunOnRows(const std::function<void()>& command);
  void ShowRows();
  void UpdateCommands();

  Session& session_;
  Prompter& prompter_;
  ChartOfAccounts model_;
  std::vector<const ChartRow*> shown_;

  QToolBar* tool_bar_;
  QComboBox* view_;
  DataGrid* grid_;
  QMenu* popup_;
  QAction* new_;
  QAction* edit_;
  QAction* delete_;
  QAction* down_;
  QAction* up_;
  QAction* refresh_;
  QAction* import_default_;
  QAction* export_default_;
  QAction* import_excel_;
  QAction* export_excel_;
};

}  // namespace tolvek
