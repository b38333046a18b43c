#pragma once
// The account opening balance screen `TfInitBal` ("Account Opening Balance") over the
// OpeningBalances model: the detail balance-sheet accounts with a debit and a credit cell
// each, the totals under them, and "Update", "Cancel", "Refresh". The model's work table is
// dropped when the screen goes. The totals and their difference follow the amount being
// typed.
#include <QAbstractTableModel>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/formats/NumberFormats.h"
#include "core/ledger/OpeningBalances.h"
#include "ui/forms/EntryGrid.h"

class QLabel;
class QPushButton;
class QTableView;

namespace tolvek {

// The rows of the opening balances as a table; the debit and credit cells are edited.
class OpeningBalanceRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kAccount, kName, kDebit, kCredit, kColumnCount };
  OpeningBalanceRows(OpeningBalances& model, Prompter& prompter, const NumberFormats& formats,
                     QObject* parent = nullptr);
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  OpeningBalances& model_;
  Prompter& prompter_;
  NumberFormats formats_;
};

class TfInitBal : public QWidget {
  Q_OBJECT
 public:
  TfInitBal(LedgerData& gl, const AppState& state, Prompter& prompter, const NumberFormats& formats,
            QWidget* parent = nullptr);
  ~TfInitBal() override;

  OpeningBalances& Model() { return *model_; }
  QTableView* Grid() const { return grid_; }

 public slots:
  void UpdateClick();
  void CancelClick();
  void RefreshClick();

 private:
  // An amount typed in a cell and not yet handed over.
  struct PendingAmount {
    size_t row;
    bool debit;
    Decimal amount;
  };
  void Rebuilt();
  void ShowTotals(std::optional<PendingAmount> pending = std::nullopt);

  std::unique_ptr<OpeningBalances> model_;
  Prompter& prompter_;
  NumberFormats formats_;
  OpeningBalanceRows* rows_ = nullptr;
  EntryGrid* grid_ = nullptr;
  QLabel* total_db_ = nullptr;
  QLabel* total_cr_ = nullptr;
  QLabel* difference_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tolvek
