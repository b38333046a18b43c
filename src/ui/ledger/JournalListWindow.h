#pragma once
// The journal list `TfGLJRL` ("Journal Transactions") over the JournalList model: "Show For"
// with its date range, the source tabs, the grid of journals, the keys Enter (edit), Insert
// (new) and Delete (delete), and the pop-up "Lock Record", "UnLock Record", "New Journal",
// "Edit Journal Record", "Delete Journal Record", "Export To Excel", "Refresh". Opening a
// journal goes to the journal entry screen through the callback the screen is given.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/state/AppState.h"
#include "core/formats/NumberFormats.h"
#include "core/ledger/JournalList.h"

class QAction;
class QMenu;
class QRadioButton;
class QTabBar;
class QToolBar;

namespace tolvek {

class DataGrid;
class DateEditor;

class TfGLJRL : public QWidget {
  Q_OBJECT
 public:
  // `open_entry` shows the journal entry screen: on a journal's record number, or a new
  // journal for nullopt.
  using OpenEntry = std::function<void(std::optional<int64_t> becreff)>;

  TfGLJRL(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights,
          const NumberFormats& formats, OpenEntry open_entry, QWidget* parent = nullptr);

  JournalList& Model() { return model_; }
  DataGrid* Grid() const { return grid_; }
  QMenu* PopupMenu() const { return popup_; }

 public slots:
  void Reload();
  void NewClick();
  void EditClick();
  void DeleteClick();
  void LockClick();
  void UnlockClick();
  void ExportClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildToolBar(QToolBar* bar);
  void BuildPopup();
  void FilterChosen();
  void ShowRows();
  void UpdateCommands();
  std::optional<size_t> CurrentRow() const;
  void Run(const std::function<void()>& command);

  JournalList model_;
  LedgerData& gl_;
  Prompter& prompter_;
  NumberFormats formats_;
  OpenEntry open_entry_;
  DataGrid* grid_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QMenu* popup_ = nullptr;
  std::map<JournalDateFilter, QRadioButton*> filters_;
  DateEditor* from_ = nullptr;
  DateEditor* to_ = nullptr;
  std::map<JournalMenu, QAction*> menu_;
  QAction* new_ = nullptr;
  QAction* edit_ = nullptr;
  QAction* delete_ = nullptr;
  bool shown_ = false;
};

}  // namespace tolvek
