/*
 * Implements the journal list screen: fixed captions for its columns, filters, tabs and menu, a
 * query that reads journal headers from `gljrl`, and the commands on a chosen row. `WhereClause`
 * combines the date filter, the source tab and, without "viewall", the owner into one condition
 * that `Refresh` uses. `rows_` holds only what the last `Refresh` read and starts empty, so
 * `Delete`, `Lock` and `Unlock` return false for any index until `Refresh` has run. Each of these
 * commands refreshes the list again once it has acted.
 */
#include "core/ledger/JournalList.h"

#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/JournalEntry.h"

namespace tolvek {

JournalList::JournalList(LedgerData& gl, const AppState& state, Prompter& prompter,
                         RightCheck rights)
    : gl_(gl), state_(state), prompter_(prompter), rights_(std::move(rights)) {
  // The default range is the calendar month of today, e.g. 14 March gives 1 to 31 March. Only the
  // Range filter uses it.
  const Date today = Clock::Today();
  from_ = today.FirstDayOfMonth();
  to_ = today.LastDayOfMonth();
}

const std::vector<std::string>& JournalList::ColumnCaptions() {
  static const std::vector<std::string> captions{
      "",       "Voucher No.", "Date",        "Debit Amount", "Credit Amount",
      "Source", "Description", "Last Edited", "User"};
  return captions;
}

std::string JournalList::FilterCaption(JournalDateFilter filter) {
  switch (filter) {
    case JournalDateFilter::Today:
      return "Today";
    case JournalDateFilter::CurrentPeriod:
      return "Current Period";
    case JournalDateFilter::All:
      return "All";
    case JournalDateFilter::Range:
      return "From Date";
  }
  // Reached only for a value outside the enumerators; it gives an empty caption.
  return {};
}

std::string JournalList::TabCaption(JournalTab tab) {
  switch (tab) {
    case JournalTab::GeneralLedger:
      return "General Ledger";
    case JournalTab::Cash:
      return "Cash";
    case JournalTab::PurchasingPayable:
      return "Purchasing && Payable";
    case JournalTab::SalesReceivable:
      return "Sales && Receivable";
    case JournalTab::Inventory:
      return "Inventory";
    case JournalTab::FixedAsset:
      return "Fixed Asset";
  }
  return {};
}

std::vector<JournalTab> JournalList::Tabs() {
  return {JournalTab::GeneralLedger,   JournalTab::Cash,      JournalTab::PurchasingPayable,
          JournalTab::SalesReceivable, JournalTab::Inventory, JournalTab::FixedAsset};
}

std::string JournalList::MenuCaption(JournalMenu item) {
  switch (item) {
    case JournalMenu::Lock:
      return "Lock Record";
    case JournalMenu::Unlock:
      return "UnLock Record";
    case JournalMenu::NewJournal:
      return "New Journal";
    case JournalMenu::EditJournal:
      return "Edit Journal Record";
    case JournalMenu::DeleteJournal:
      return "Delete Journal Record";
    case JournalMenu::Export:
      return "Export To Excel";
    case JournalMenu::Refresh:
      return "Refresh";
  }
  return {};
}

std::vector<JournalDateFilter> JournalList::AvailableFilters() const {
  // Without "allactive" the list is held to Today, and `SetFilter` refuses every other filter
  // because it checks against this list.
  if (!rights_(kJournalModule, "allactive")) return {JournalDateFilter::Today};
  return {JournalDateFilter::Today, JournalDateFilter::CurrentPeriod, JournalDateFilter::All,
          JournalDateFilter::Range};
}

void JournalList::SetFilter(JournalDateFilter filter) {
  for (JournalDateFilter offered : AvailableFilters()) {
    if (offered == filter) {
      filter_ = filter;
      return;
    }
  }
  throw std::invalid_argument("date filter not offered");
}

void JournalList::SetRange(const Date& from, const Date& to) {
  from_ = from;
  to_ = to;
}

void JournalList::SetTab(JournalTab tab) { tab_ = tab; }

// Starting with "1=1" lets every later condition be appended with " and". Values are rendered into
// the text by `db.Render`, not bound later.
std::string JournalList::WhereClause() {
  Connection& db = gl_.Db();
  std::string where = " where 1=1";
  switch (filter_) {
    case JournalDateFilter::Today:
      where += db.Render(" and tgljurnal=?", {Clock::Today()});
      break;
    case JournalDateFilter::CurrentPeriod:
      where += db.Render(" and tgljurnal<=?", {state_.period_end});
      break;
    case JournalDateFilter::All:
      break;
    case JournalDateFilter::Range:
      where += db.Render(" and tgljurnal between ? and ?", {from_, to_});
      break;
  }
  // Sources are compared in lower case, so "General" and "GENERAL" both land on General Ledger.
  // Cash matches by prefix, e.g. "cash out" or "fund transfer". A source that matches no list
  // appears on no tab.
  switch (tab_) {
    case JournalTab::GeneralLedger:
      where += " and lower(sourceid)='general'";
      break;
    case JournalTab::Cash:
      where += " and (lower(sourceid) like 'cash%' or lower(sourceid) like 'fund%')";
      break;
    case JournalTab::PurchasingPayable:
      where += " and lower(sourceid) in ('purchase','purch return','payable','debit note')";
      break;
    case JournalTab::SalesReceivable:
      where += " and lower(sourceid) in ('sales','sales return','receivable','credit note')";
      break;
    case JournalTab::Inventory:
      where += " and lower(sourceid) in ('usage','adjustment','manufacturing')";
      break;
    case JournalTab::FixedAsset:
      where += " and lower(sourceid)='fixed asset'";
      break;
  }
  // Without "viewall" only journals whose `dbowner` is the current user are listed.
  if (!rights_(kJournalModule, "viewall")) where += db.Render(" and dbowner=?", {state_.user_id});
  return where;
}

// Rows are ordered by journal number, and every row index passed to the commands refers to this
// order.
void JournalList::Refresh() {
  Result r = gl_.Db().Query(
      "select nojurnal, tgljurnal, becreff, uraian, sourceid, totaldb, totalcr, userid, islocked, "
      "lastedit from gljrl" +
      WhereClause() + " order by nojurnal");
  // Rows are replaced as a whole, so a row that no longer matches the filter drops out.
  rows_.clear();
  for (Row row : r)
    rows_.push_back({row.Int("becreff"), row.Text("nojurnal"), row.DateValue("tgljurnal"),
                     row.Text("uraian"), row.Text("sourceid"), row.Dec("totaldb"),
                     row.Dec("totalcr"), row.Text("userid"), row.Int("islocked") != 0,
                     row.Text("lastedit")});
}

// Every right except Export is also denied while a past period is open.
bool JournalList::CanNew() const { return !IsPastPeriod(state_) && rights_(kJournalModule, "ins"); }
bool JournalList::CanEdit() const {
  // Edit is offered with either the "edit" or the "view" right.
  return !IsPastPeriod(state_) &&
         (rights_(kJournalModule, "edit") || rights_(kJournalModule, "view"));
}
bool JournalList::CanDelete() const {
  return !IsPastPeriod(state_) && rights_(kJournalModule, "del");
}
bool JournalList::CanLock() const {
  return !IsPastPeriod(state_) && rights_(kJournalModule, "lock");
}
bool JournalList::CanUnlock() const {
  return !IsPastPeriod(state_) && rights_(kJournalModule, "unlock");
}
bool JournalList::CanExport() const { return rights_(kJournalModule, "export"); }

bool JournalList::MenuEnabled(JournalMenu item) const {
  switch (item) {
    case JournalMenu::Lock:
      return CanLock();
    case JournalMenu::Unlock:
      return CanUnlock();
    case JournalMenu::NewJournal:
      return CanNew();
    case JournalMenu::EditJournal:
      return CanEdit();
    case JournalMenu::DeleteJournal:
      return CanDelete();
    case JournalMenu::Export:
      return CanExport();
    case JournalMenu::Refresh:
      return true;
  }
  return false;
}

ListCommand JournalList::CommandForKey(ListKey key, bool shift, bool ctrl) const {
  // A key pressed with Shift or Ctrl never maps to a command.
  if (shift || ctrl) return ListCommand::None;
  switch (key) {
    case ListKey::Enter:
      return CanEdit() ? ListCommand::Edit : ListCommand::None;
    case ListKey::Insert:
      return CanNew() ? ListCommand::New : ListCommand::None;
    case ListKey::Delete:
      return CanDelete() ? ListCommand::Delete : ListCommand::None;
  }
  return ListCommand::None;
}

bool JournalList::Delete(size_t index) {
  if (index >= rows_.size() || !CanDelete()) return false;
  // The row is copied because the `Refresh` below clears `rows_`, which would leave a reference
  // dangling.
  const JournalListRow row = rows_[index];
  // The first lock check uses the row as last read. Another workstation may have changed the lock
  // since then.
  if (row.islocked) throw UserError(journal_message::kLockedJournal);
  if (prompter_.Ask(journal_message::kConfirmDelete, "delete", Buttons::YesNo, Answer::No) !=
      Answer::Yes)
    return false;
  Connection& db = gl_.Db();
  {
    // The lock is read again inside the unit of work. If it is now set, the throw leaves before
    // the batch runs, so nothing is deleted. The list is refreshed first so that it shows the
    // lock.
    UnitOfWork work(db);
    // The lock may have been set meanwhile on another workstation.
    Result now = db.Query("select islocked from gljrl where becreff=?", {row.becreff});
    if (!now.Empty() && now.First().Int("islocked") != 0) {
      Refresh();
      throw UserError(journal_message::kLockedJournal);
    }
    StatementBatch batch;
    // Deletes the header and the lines by record number, whatever the journal's source is.
    batch.Add(db.Render("delete from gljrl where becreff=?", {row.becreff}));
    batch.Add(db.Render("delete from gltrn where becreff=?", {row.becreff}));
    batch.Run(db);
    work.Commit();
  }
  Refresh();
  return true;
}

bool JournalList::Lock(size_t index, LockDialogRunner& runner) {
  if (index >= rows_.size() || !CanLock()) return false;
  // The target is named by the journal number together with its source. The list is refreshed
  // whether or not the dialog locked anything.
  const bool done =
      LockRecords(runner, JournalLockTarget(rows_[index].nojurnal, rows_[index].sourceid), gl_.Db(),
                  rights_, state_.user_id);
  Refresh();
  return done;
}

bool JournalList::Unlock(size_t index, LockDialogRunner& runner) {
  if (index >= rows_.size() || !CanUnlock()) return false;
  // Unlocking mirrors `Lock`: the same target and rights are passed, and the list is refreshed
  // afterwards.
  const bool done =
      UnlockRecords(runner, JournalLockTarget(rows_[index].nojurnal, rows_[index].sourceid), gl_.Db(),
                  rights_, state_.user_id);
  Refresh();
  return done;
}

}  // namespace tolvek
