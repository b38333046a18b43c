#pragma once
// The four grids of the receipt and payment entry screens over the core's ReceiptEntry: the
// documents settled, the income/expense lines, the down-payment lines and the cheques. The
// first three are filled from the keyboard (Tab, Enter, F2 for the account or party picker,
// a new row past the last cell); a row's checks run when the cursor leaves it, and a refused
// row keeps the cursor. The cheque grid is only shown: its buttons edit it through a dialog.
#include <QAbstractTableModel>
#include <functional>
#include <map>

#include "core/base/Prompter.h"
#include "core/receipts/ReceiptEntry.h"
#include "ui/forms/EntryGrid.h"

namespace tolvek {

enum class ReceiptGridKind { Documents, Lines, DownPayments, Cheques };

class ReceiptRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ReceiptRowsModel(ReceiptGridKind grid, ReceiptEntry& entry, Prompter& prompter, const NumberFormats& formats,
                   QObject* parent = nullptr);

  ReceiptGridKind Grid() const { return grid_; }
  void Reload();
  // The row checks of a row the cursor leaves; false (message shown) when refused. A row
  // with nothing typed into it is dropped instead.
  bool AcceptRow(int row);
  bool AppendRow();
  bool DeleteRow(int row);
  bool IsAmountColumn(int column) const;
  bool IsLookupColumn(int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  void rowsEdited();

 private:
  QString Text(int row, int column, bool edit) const;
  void Set(int row, int column, const QString& text);
  std::string NameOf(const std::string& party) const;

  ReceiptGridKind grid_;
  ReceiptEntry& entry_;
  Prompter& prompter_;
  NumberFormats formats_;
  mutable std::map<std::string, std::string> names_;
};

class ReceiptGrid : public EntryGrid {
  Q_OBJECT
 public:
  // `lookup` answers the picker of the lookup column (account or party) from the typed text.
  ReceiptGrid(ReceiptGridKind grid, ReceiptEntry& entry, Prompter& prompter, const NumberFormats& formats,
              std::function<std::optional<std::string>(const std::string&)> lookup, QWidget* parent = nullptr);

  ReceiptRowsModel* Rows() const { return rows_; }
  bool AppendRow() override;
  // Runs the checks of the current row (before a save or a command).
  bool AcceptCurrentRow();
  void SetEditable(bool editable);

 signals:
  void rowsEdited();
  void currentRowMoved(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);

  ReceiptRowsModel* rows_;
  Prompter& prompter_;
  bool editable_ = true;
  bool returning_ = false;
};

}  // namespace tolvek
