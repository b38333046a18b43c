#pragma once
// The record lookup of entry screens and pickers: the rows of a lookup query (`becreff`,
// `data1` ... `data3`) in a grid and a search box that positions the grid as the user types,
// on the first row whose searched column starts with the text (clicking a column heading
// searches that column). "OK", Enter or a double click chooses the current row.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/program/CommandMap.h"
#include "ui/program/DocumentArea.h"

class QLineEdit;
class QTableWidget;

namespace tolvek {

class LookupDialog : public QDialog {
  Q_OBJECT
 public:
  LookupDialog(const LookupQuery& lookup, std::vector<LookupChoice> rows, QWidget* parent = nullptr);

  // The lookup's rows from its query.
  static std::vector<LookupChoice> LoadRows(Connection& db, const LookupQuery& lookup);
  // Runs the query and the dialog positioned on `position` (partial match); answers the
  // chosen row, or nullopt on Cancel. Query failures are raised to the caller.
  static std::optional<LookupChoice> Choose(Connection& db, const LookupQuery& lookup, QWidget* parent = nullptr,
                                            const std::string& position = {});

  // Positions on the first row whose searched column starts with the text (case ignored);
  // answers whether one was found (the position stays otherwise).
  bool PositionOn(const QString& text);
  void SetSearchColumn(int column);
  int SearchColumn() const { return search_column_; }
  int CurrentRow() const;
  // The current row (after OK: the chosen one).
  std::optional<LookupChoice> Chosen() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<LookupChoice> rows_;
  QLineEdit* search_;
  QTableWidget* grid_;
  int search_column_ = 0;
};

}  // namespace tolvek
