#pragma once
// "Customer Activity" `TfCustAct` over the core's CustomerActivity: one row per customer with
// the period's sales, credit notes and payments, the outstanding cheques, the receivable
// balance and the down-payment balance; "Refresh", "History" (the customer's transaction
// tracing) and "Export To Excel".
#include <QWidget>
#include <memory>

#include "core/program/Session.h"
#include "core/receivables/CustomerActivity.h"

class QPushButton;

namespace tolvek {

class DataGrid;

class TfCustAct : public QWidget {
  Q_OBJECT
 public:
  TfCustAct(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfCustAct() override;

  CustomerActivity& Model() { return *model_; }
  DataGrid* Grid() const { return grid_; }
  QPushButton* ExportButton() const { return export_; }

 public slots:
  void RefreshClick();
  void HistoryClick();
  void ExportClick();

 private:
  void Shown();

  Session& session_;
  Prompter& prompter_;
  std::unique_ptr<CustomerActivity> model_;
  DataGrid* grid_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace tolvek
