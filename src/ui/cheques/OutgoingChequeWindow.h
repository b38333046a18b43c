/*
 * Declares a window that owns a CashData and the OutgoingChequeList built over it. Its slots are
 * public, so each can be called directly and re-checks its own rights. Grid indexes grids_ by the
 * tab's numeric value.
 */
#pragma once
// "Issued Cheques" `TfGiroOut_List` over the core's OutgoingChequeList: the outstanding and
// drawn tabs with "Drawn" and "Cancel Drawn", and the pop-up of carried-over cheques.
#include <QWidget>
#include <memory>

#include "core/cash/CashData.h"
#include "core/cheques/OutgoingCheques.h"
#include "core/program/Session.h"

class QPushButton;
class QTabWidget;

namespace tolvek {

class DataGrid;

class TfGiroOut_List : public QWidget {
  Q_OBJECT
 public:
  TfGiroOut_List(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfGiroOut_List() override;

  OutgoingChequeList& Model() { return *model_; }
  OutgoingTab CurrentTab() const;
  void ShowTab(OutgoingTab tab);
  DataGrid* Grid(OutgoingTab tab) const { return grids_[static_cast<size_t>(tab)]; }

 public slots:
  void InfoClick();
  void DrawnClick();
  void CancelDrawnClick();
  void RefreshClick();
  void ExportClick();
  void EnterLastPeriodClick();
  void EditChequeClick();
  void DeleteChequeClick();

 private:
  void Reload();
  void SyncCurrent();
  void ShowCommands();
  void ShowPopup(const QPoint& at);

  Session& session_;
  Prompter& prompter_;
  // Declared before model_, so it is destroyed after the model built over it.
  std::unique_ptr<CashData> cash_;
  std::unique_ptr<OutgoingChequeList> model_;
  QTabWidget* tabs_ = nullptr;
  // One grid per tab, indexed by OutgoingTab value in the order the pages are added.
  DataGrid* grids_[2] = {nullptr, nullptr};
  QPushButton* drawn_ = nullptr;
  QPushButton* cancel_drawn_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace tolvek
