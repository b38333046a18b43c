#pragma once
// The frame of every list screen: toolbar "New", "Edit", "Delete", "Refresh", "Show For"
// ("Today", "Current Period", "All", "From Date" with the date boxes from ... "To"), "Filter
// By" with its value; the grid (DataGrid) of the model's rows; the keys Enter (edit), "-"
// (new) and "." (delete) on the grid, not with Shift or Alt held; a double click edits; the
// pop-up "Lock Record", "UnLock Record", the list's new/edit/delete entries, "Export To
// Excel" and "Refresh". Commands run through ListScreen (rights, read-only, the delete
// question); opening the entry screen and the record-lock dialog are the screen's own, asked
// for by the signals.
#include <QWidget>
#include <optional>

#include "core/base/Prompter.h"
#include "core/forms/ListModel.h"
#include "core/formats/NumberFormats.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace tolvek {

class DataGrid;
class DateEditor;

class TfListFrame : public QWidget {
  Q_OBJECT
 public:
  TfListFrame(ListModel& model, Prompter& prompter, ListRights rights, const NumberFormats& formats,
              QWidget* parent = nullptr);

  DataGrid* Grid() const { return grid_; }
  ListScreen& Screen() { return screen_; }
  ListModel& Model() { return model_; }
  QToolBar* ToolBar() const { return tool_bar_; }
  QMenu* PopupMenu() const { return popup_; }

  // Opens the list: "Today", the date boxes on the current month, the first filter; loads
  // unless a filter waits for its value. The choices act from here on.
  void Start();
  // Reloads with the current choices (hourglass meanwhile) and focuses the grid.
  void Reload();
  std::optional<size_t> CurrentRow() const;
  // Writes the grid as shown to an .xlsx file.
  void ExportTo(const QString& path);

 public slots:
  void NewClick();
  void EditClick();
  void DeleteClick();
  void RefreshClick() { Reload(); }
  void LockClick();
  void UnlockClick();
  // The save dialog ("Excel files (*.xlsx)"), then the export.
  void ExportClick();

 signals:
  void newRequested();
  void editRequested(int row);
  void lockRequested(int row);
  void unlockRequested(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildPopup();
  void ShowRows();
  void UpdateCommands();
  void ShowForChanged();
  void FilterByChanged(int index);
  void FilterValueChosen(const QString& value);

  ListModel& model_;
  Prompter& prompter_;
  ListScreen screen_;
  NumberFormats formats_;
  bool started_ = false;

  QToolBar* tool_bar_;
  DataGrid* grid_;
  QMenu* popup_;
  QAction* new_;
  QAction* edit_;
  QAction* delete_;
  QAction* pop_lock_;
  QAction* pop_unlock_;
  QAction* pop_new_;
  QAction* pop_edit_;
  QAction* pop_delete_;
  QAction* pop_export_;
  QComboBox* show_for_ = nullptr;
  DateEditor* from_ = nullptr;
  DateEditor* to_ = nullptr;
  QComboBox* filter_by_ = nullptr;
  QComboBox* filter_value_ = nullptr;
  QLineEdit* filter_text_ = nullptr;
};

}  // namespace tolvek
