#pragma once
// The journal entry screen `TfGLJRL_In` ("Journal"): the entry frame over the JournalEntry
// model with the header fields "Voucher No.", "Voucher Date", "Source", "Description", the
// line grid with its totals, and the cost-centre maintenance reached from it. A journal the
// model does not let the user change (another module's, locked, a past period, no right) is
// shown read-only.
#include <memory>

#include "core/state/AppState.h"
#include "core/ledger/JournalEntry.h"
#include "ui/forms/EntryFrame.h"

class QLabel;
class QPushButton;

namespace tolvek {

class GridTotals;
class JournalLineGrid;

class TfGLJRL_In : public TfEntryFrame {
  Q_OBJECT
 public:
  TfGLJRL_In(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights,
             const NumberFormats& formats, QWidget* parent = nullptr);
  ~TfGLJRL_In() override;

  JournalEntry& Journal();
  JournalLineGrid* Grid() const { return grid_; }

 public slots:
  // The toolbar's "Delete" and "Lookup" go to the journal's own question and lookup.
  void DeleteJournalClick();
  void LookupJournalClick();
  void AddLineClick();
  void DeleteLineClick();
  // Opens the cost-centre maintenance (shown while the cost-centre column is).
  void CostCentresClick();

 private:
  struct Models;
  TfGLJRL_In(std::unique_ptr<Models> models, Prompter& prompter, EntryRights rights,
             const NumberFormats& formats, QWidget* parent);
  void BuildBody();
  void RouteCommands();
  // After every command: the header's read-only state, the lines, totals and commands.
  void ShowJournal();
  // After an edit of the lines: totals and commands.
  void ShowState();

  std::unique_ptr<Models> models_;
  Prompter& prompter_;
  NumberFormats formats_;
  JournalLineGrid* grid_ = nullptr;
  GridTotals* totals_ = nullptr;
  QLabel* lock_note_ = nullptr;
  QLabel* total_db_ = nullptr;
  QLabel* total_cr_ = nullptr;
  QPushButton* add_line_ = nullptr;
  QPushButton* delete_line_ = nullptr;
  QPushButton* cost_centres_ = nullptr;
};

}  // namespace tolvek
