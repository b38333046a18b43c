#pragma once
// The line grid of the journal entry screen: the journal's lines as an editable table over
// the JournalEntry model, entered with the keys of every EntryGrid (Tab or Enter to the next
// cell, a new line after the last one, F2 for the account or cost-centre picker, Escape to
// drop a cell's edit). Typing into a cell puts its line in edit; leaving the line saves it
// (the model's line checks); Insert or Down on the last line appends a line pre-filled to
// balance the journal; Ctrl+Delete deletes the current line and Escape outside a cell drops
// the edits of the line in edit. Every refusal is shown through the Prompter and the grid
// stays put.
#include <QAbstractTableModel>
#include <QTableView>

#include "ui/forms/EntryGrid.h"

#include "core/base/Prompter.h"
#include "core/formats/NumberFormats.h"
#include "core/ledger/JournalEntry.h"

namespace tolvek {

class JournalLinesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Columns: "#", "Account No.", "Cost. Center", "Account Name", "Debit", "Credit",
  // "Description".
  enum Column {
    kNumber,
    kAccount,
    kCostCentre,
    kAccountName,
    kDebit,
    kCredit,
    kDescription,
    kColumnCount
  };

  JournalLinesModel(JournalEntry& journal, Prompter& prompter, const NumberFormats& formats,
                    QObject* parent = nullptr);

  // Shows the journal's lines again (after a structural change).
  void Reload();
  // Paints every row again (a line saved or put in edit; same rows).
  void RefreshRows();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Puts the line in edit and hands the value to the model; a refusal is shown and answers
  // false.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // The journal changed through the grid (a cell, a line saved, added or deleted).
  void journalEdited();

 private:
  JournalEntry& journal_;
  Prompter& prompter_;
  NumberFormats formats_;
};

class JournalLineGrid : public EntryGrid {
  Q_OBJECT
 public:
  // `db` answers the account picker of the "Account No." cells.
  JournalLineGrid(JournalEntry& journal, Connection& db, Prompter& prompter,
                  const NumberFormats& formats, QWidget* parent = nullptr);

  JournalLinesModel* Lines() const { return lines_; }
  // Shows the journal's lines again, the cost-centre column by the model, and the edit
  // triggers by whether the journal can be edited.
  void ShowJournal();

  // The grid's commands (also behind its keys and the screen's buttons); each answers
  // whether it was done.
  bool AppendLine();
  bool AppendRow() override { return AppendLine(); }
  bool DeleteCurrentLine();
  void CancelLine();
  // Saves the line in edit, if any; false (the error shown) when the line is refused.
  bool PostLine();

 signals:
  // The journal changed through the grid: totals and commands may have to be shown again.
  void journalEdited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
  void FocusCell(int row, int column);

  void Changed();

  JournalEntry& journal_;
  Connection& db_;
  Prompter& prompter_;
  JournalLinesModel* lines_;
};

}  // namespace tolvek
