#pragma once
// "Receipt Cheques" `TfGiroIn_List` over the core's IncomingChequeList: three tabs
// (outstanding, deposited, canceled), each a grid with its own commands, and the pop-up of
// carried-over cheques on the outstanding tab.
#include <QWidget>
#include <memory>

#include "core/cash/CashData.h"
#include "core/cheques/IncomingCheques.h"
#include "core/program/Session.h"

class QPushButton;
class QTabWidget;

namespace tolvek {

class DataGrid;

class TfGiroIn_List : public QWidget {
  Q_OBJECT
 public:
  TfGiroIn_List(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfGiroIn_List() override;

  IncomingChequeList& Model() { return *model_; }
  IncomingTab CurrentTab() const;
  void ShowTab(IncomingTab tab);
  DataGrid* Grid(IncomingTab tab) const { return grids_[static_cast<size_t>(tab)]; }

 public slots:
  void InfoClick();
  void DepositClick();
  void CancelChequeClick();
  void BatchDepositClick();
  void CancelDepositClick();
  void ReplaceClick();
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
  std::unique_ptr<CashData> cash_;
  std::unique_ptr<IncomingChequeList> model_;
  QTabWidget* tabs_ = nullptr;
  DataGrid* grids_[3] = {nullptr, nullptr, nullptr};
  QPushButton* info_ = nullptr;
  QPushButton* deposit_ = nullptr;
  QPushButton* cancel_cheque_ = nullptr;
  QPushButton* batch_ = nullptr;
  QPushButton* cancel_deposit_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace tolvek
