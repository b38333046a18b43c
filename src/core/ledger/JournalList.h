#pragma once
// The journal list `TfGLJRL` ("Journal Transactions"): the journals of every module, filtered
// by date, source tab and owner, with delete, lock and unlock.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/state/AppState.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

// "Show For": "Today" (the default), "Current Period", "All", "From Date" ... "To".
enum class JournalDateFilter { Today, CurrentPeriod, All, Range };

enum class JournalTab {
  GeneralLedger,
  Cash,
  PurchasingPayable,
  SalesReceivable,
  Inventory,
  FixedAsset
};

// What a key of the grid asks for (without Shift or Ctrl).
enum class ListKey { Enter, Insert, Delete };
enum class ListCommand { None, Edit, New, Delete };

// The pop-up menu of the list.
enum class JournalMenu { Lock, Unlock, NewJournal, EditJournal, DeleteJournal, Export, Refresh };

struct JournalListRow {
  int64_t becreff = 0;
  std::string nojurnal;
  Date tgljurnal;
  std::string uraian;
  std::string sourceid;
  Decimal totaldb, totalcr;
  std::string userid;
  bool islocked = false;
  std::string lastedit;
};

class JournalList {
 public:
  JournalList(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights);

  static constexpr const char* kCaption = "Journal Transactions";
  // Lock state, "Voucher No.", "Date", "Debit Amount", "Credit Amount", "Source",
  // "Description", "Last Edited", "User".
  static const std::vector<std::string>& ColumnCaptions();
  static std::string FilterCaption(JournalDateFilter filter);
  static std::string TabCaption(JournalTab tab);
  static std::vector<JournalTab> Tabs();
  static std::string MenuCaption(JournalMenu item);

  // Without the "allactive" right only "Today" is offered.
  std::vector<JournalDateFilter> AvailableFilters() const;
  JournalDateFilter Filter() const { return filter_; }
  // A filter that is not offered is refused (std::invalid_argument).
  void SetFilter(JournalDateFilter filter);
  const Date& From() const { return from_; }
  const Date& To() const { return to_; }
  void SetRange(const Date& from, const Date& to);
  JournalTab Tab() const { return tab_; }
  void SetTab(JournalTab tab);

  // Reads the list again ("Refresh").
  void Refresh();
  const std::vector<JournalListRow>& Rows() const { return rows_; }

  // New, Edit, Delete, Lock and Unlock are off while a past period is open.
  bool CanNew() const;
  bool CanEdit() const;
  bool CanDelete() const;
  bool CanLock() const;
  bool CanUnlock() const;
  bool CanExport() const;
  bool MenuEnabled(JournalMenu item) const;
  ListCommand CommandForKey(ListKey key, bool shift, bool ctrl) const;

  // "Delete Journal Record": nothing in a past period; a locked journal is refused with its
  // reason; otherwise asks, then removes the journal (by its record number) whatever its
  // source and refreshes. True when deleted.
  bool Delete(size_t index);
  // "Lock Record" / "UnLock Record" on the selected journal (then the list is refreshed); the
  // dialog also offers the company lock date.
  bool Lock(size_t index, LockDialogRunner& runner);
  bool Unlock(size_t index, LockDialogRunner& runner);

 private:
  std::string WhereClause();

  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  RightCheck rights_;
  JournalDateFilter filter_ = JournalDateFilter::Today;
  JournalTab tab_ = JournalTab::GeneralLedger;
  Date from_, to_;
  std::vector<JournalListRow> rows_;
};

}  // namespace tolvek
