#pragma once
// "Customer Opening Balance" `TfInitCustomer` over the core's CustomerOpening: "Customer#"
// with its name and currency, "D/P Balance" (replaced at once on every change), the grid of
// opening documents with a blank row to add one, and "Update". A row is saved when the cursor
// leaves it, on "Update" and on "Save Row"; a refused row stays in edit with its message shown.
#include <QAbstractTableModel>
#include <QWidget>
#include <memory>

#include "core/program/Session.h"
#include "core/receivables/CustomerOpening.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvek {

class DecimalEdit;
class EntryGrid;
class LookupEdit;

// The customer's opening documents as a table plus the blank row of a new one while the
// screen is editable; edits stay here until the row is saved.
class CustomerOpeningRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kType, kInvoice, kDate, kTerms, kSales, kRate, kAmount, kColumnCount };
  CustomerOpeningRows(CustomerOpening& model, const NumberFormats& formats, Prompter& prompter,
                      QObject* parent = nullptr);
  void Reload();
  // The row edited and not yet saved, -1 for none.
  int PendingRow() const { return pending_; }
  // Saves the pending row (true when there is none); a refusal is shown and keeps it.
  bool SavePending();
  const OpeningDocument& Document(int row) const { return rows_[static_cast<size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  void edited();

 private:
  bool Apply(OpeningDocument& doc, int column, const QString& text);

  CustomerOpening& model_;
  const NumberFormats& formats_;
  Prompter& prompter_;
  std::vector<OpeningDocument> rows_;
  int pending_ = -1;
};

class TfInitCustomer : public QWidget {
  Q_OBJECT
 public:
  TfInitCustomer(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfInitCustomer() override;

  CustomerOpening& Model() { return *model_; }
  CustomerOpeningRows* Rows() const { return rows_; }
  EntryGrid* Grid() const { return grid_; }
  QPushButton* UpdateButton() const { return update_; }

 public slots:
  void ChooseCustomer(const QString& id);
  void UpdateClick();
  void SaveRowClick();
  void DeleteRowClick();

 private:
  QWidget* BuildHeader();
  void PickCustomer();
  void DownPaymentChanged();
  void CurrentRowChanged(int current, int previous);
  void Edited();
  void Rebuilt();

  Session& session_;
  Prompter& prompter_;
  std::unique_ptr<CustomerOpening> model_;
  CustomerOpeningRows* rows_ = nullptr;
  EntryGrid* grid_ = nullptr;
  LookupEdit* customer_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* currency_ = nullptr;
  DecimalEdit* down_payment_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* save_row_ = nullptr;
  QPushButton* delete_row_ = nullptr;
  std::string chosen_;  // the id last chosen in "Customer#"
  bool edited_ = false;
  bool returning_ = false;
};

}  // namespace tolvek
