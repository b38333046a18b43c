#pragma once
// "Cash Opening Balance" `TfInitCash` over the core's CashOpeningBalance: every register with
// its opening balance in its own currency; only "Begining Bal." is edited; "Update",
// "Cancel", "Refresh". The model's scratch table is dropped when the screen goes.
#include <QAbstractTableModel>
#include <QWidget>
#include <memory>

#include "core/cash/CashOpeningBalance.h"
#include "core/program/Session.h"

class QPushButton;

namespace tolvek {

class EntryGrid;

// The registers as a table; the opening balance cells are edited.
class CashOpeningRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kAccount, kName, kCurrency, kOpening, kColumnCount };
  CashOpeningRows(CashOpeningBalance& model, Prompter& prompter, QObject* parent = nullptr);
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  CashOpeningBalance& model_;
  Prompter& prompter_;
};

class TfInitCash : public QWidget {
  Q_OBJECT
 public:
  TfInitCash(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfInitCash() override;

  CashOpeningBalance& Model() { return *model_; }
  EntryGrid* Grid() const { return grid_; }

 public slots:
  void UpdateClick();
  void CancelClick();
  void RefreshClick();

 private:
  void Rebuilt();

  std::unique_ptr<CashOpeningBalance> model_;
  Prompter& prompter_;
  CashOpeningRows* rows_ = nullptr;
  EntryGrid* grid_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tolvek
