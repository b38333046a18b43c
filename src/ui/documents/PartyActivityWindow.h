#pragma once
// The activity overview over the core's PartyActivity, for either side: one row per party with
// the open amount carried in, the period's documents, notes and payments, the outstanding
// cheques, the balance and the down-payment balance; "Refresh", "History" (the party's
// transaction tracing) and "Export To Excel". `TfCustAct` and `TfVdrAct` differ only in their
// model's side, their names and the tracing "History" opens.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/documents/PartyActivity.h"
#include "core/program/Session.h"

class QPushButton;

namespace tolvek {

class DataGrid;

class PartyActivityWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens the transaction tracing of a party (id, name, currency) over `parent`.
  using History = std::function<void(QWidget* parent, const std::string& id, const std::string& name,
                                     const std::string& currency)>;
  PartyActivityWindow(Session& session, Prompter& prompter, std::unique_ptr<PartyActivity> model,
                      const char* form_name, const char* grid_name, History history, QWidget* parent = nullptr);
  ~PartyActivityWindow() override;

  PartyActivity& Model() { return *model_; }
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
  std::unique_ptr<PartyActivity> model_;
  History history_;
  DataGrid* grid_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace tolvek
