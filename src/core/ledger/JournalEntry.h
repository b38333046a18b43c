#pragma once
// The journal entry screen `TfGLJRL_In` ("Journal"): one manual journal with its lines, the
// checks of its accounts, lines and header, and its saving through the posting service.
// Only journals of source "general" are edited here; others are shown read-only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/forms/EntryModel.h"
#include "core/state/AppState.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

// Messages of the journal screens.
namespace journal_message {
inline constexpr const char* kInvalidAccount = "you must specify a valid account code !";
inline constexpr const char* kGeneralAccount = "could not use general account for transaction !";
inline constexpr const char* kNetEarningsAccount =
    "could not use net earnings account for transaction\n\ruse retained earnings account !";
inline constexpr const char* kNoAccount = "please enter account no. !";
inline constexpr const char* kReceivableAccount =
    "Unable to create adjustment with receiveable/down payment account !";
inline constexpr const char* kPayableAccount =
    "Unable to create adjustment with payable/down payment account !";
inline constexpr const char* kNoNumber = "please enter journal transaction no. !";
inline constexpr const char* kNoDescription = "please enter journal description !";
inline constexpr const char* kNotBalanced = "journal is not balance yet !";
inline constexpr const char* kOtherModule = "could not delete journal from other module !";
inline constexpr const char* kConfirmDelete = "are you sure deleting current record ?";
inline constexpr const char* kConfirmSave = "save current editing record ?";
// Our own: a journal needs a date and a number no other general journal has; a line's cost
// centre is one the cost-centre lookup offers; a locked journal says why it stays.
inline constexpr const char* kNoDate = "please enter journal date !";
inline constexpr const char* kInvalidCostCentre = "you must specify a valid cost center !";
inline constexpr const char* kLockedJournal = "could not delete locked journal !";
}  // namespace journal_message

// The journal rights module and its rights.
inline constexpr const char* kJournalModule = "gljrl";

struct JournalHeader {
  int64_t becreff = 0;  // given at New; 0 while the user may not add journals
  std::string nojurnal;
  Date tgljurnal;
  std::string uraian;
  std::string sourceid;
  Decimal totaldb, totalcr;
  std::string userid;
  bool islocked = false;
  std::string dbowner;
};

struct JournalLine {
  int nourut = 0;
  std::string acccode, accname, costctr, uraian;
  Decimal amtdb, amtcr;
  Decimal dbrealvalue, crrealvalue;  // as stored; rewritten on save
};

// One row of the journal lookup ("lookup journal").
struct JournalLookupRow {
  int64_t becreff = 0;
  std::string nojurnal;  // "no. journal"
  std::string date;      // "date", in the company's date format
  std::string uraian;    // "description"
};

// True when the source id is "general" in any case.
bool IsGeneralSource(const std::string& source_id);

class JournalEntry {
 public:
  JournalEntry(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights);

  static constexpr const char* kCaption = "Journal";
  static constexpr const char* kLookupTitle = "lookup journal";

  // -- opening and navigation (each asks to save unsaved edits first; a UserError from that
  //    save stops the move). A user without "viewall" reaches only the journals he owns. --
  // "New": an empty journal of today, source "GENERAL", owned by the current user, with its
  // record number taken now (it keeps it through every save).
  bool NewJournal();
  // Shows the journal of that record number; false when it does not exist or the user may
  // not see it (nothing changes).
  bool Open(int64_t becreff);
  // The journal a move leads to from `from` (nullopt: from a new journal, where Prior and
  // Next give the last journal), in record-number order; nullopt when none is visible.
  std::optional<int64_t> FindJournal(EntryMove move, std::optional<int64_t> from);
  // The journal shown after `deleted` went: the next by record number, else the last.
  std::optional<int64_t> FindAfterDelete(int64_t deleted);
  bool First();
  bool Prior();
  bool Next();
  bool Last();
  std::vector<JournalLookupRow> LookupRows();
  // "Close": true when the screen may close.
  bool Close();

  // -- header --
  const JournalHeader& Header() const { return header_; }
  bool IsNew() const { return !stored_; }
  bool Modified() const { return modified_; }
  bool HasJournal() const { return loaded_; }
  void SetNumber(const std::string& number);
  void SetDate(const Date& date);
  void SetDescription(const std::string& description);

  // -- lines --
  const std::vector<JournalLine>& Lines() const { return lines_; }
  // The line being edited, if any.
  std::optional<size_t> EditingLine() const { return editing_; }
  int HighestLine() const { return highest_line_; }
  // Appends a line pre-filled to balance the journal and puts it in edit (a line in edit is
  // saved first).
  size_t AppendLine();
  void EditLine(size_t index);
  // The account typed on the line in edit (upper-cased): empty is accepted for now, an
  // unknown, header or net earnings account is refused and the line keeps its account.
  void SetLineAccount(const std::string& code);
  // The cost centre typed on the line in edit (upper-cased): empty, or one the cost-centre
  // lookup offers; anything else is refused and the line keeps its cost centre.
  void SetLineCostCentre(const std::string& cost_centre);
  // One side per line (LineAmounts.h): an amount clears the other side, a negative one goes
  // there as a positive one.
  void SetLineDebit(const Decimal& amount);
  void SetLineCredit(const Decimal& amount);
  void SetLineDescription(const std::string& description);
  // Saves the line in edit (checks in order), then recomputes the totals.
  void PostLine();
  // Drops the edits of the line in edit; an appended line goes away.
  void CancelLine();
  void DeleteLine(size_t index);

  // -- commands --
  // "Apply": every check (the header's in order, then the amount limits of the ledger), then
  // as one unit of work the header row is written under the journal's record number and
  // its lines are rewritten, numbered afresh in grid order. A failed save writes nothing.
  // After a new journal an empty new journal follows.
  void Apply();
  // Every check of Apply in its order (the line in edit is kept first), writing nothing.
  void CheckApply();
  // "Cancel": back to the stored journal (or a fresh new one).
  void Cancel();
  // "Delete": refuses a locked journal, asks, refuses journals of other modules. True when
  // deleted.
  bool Delete();

  // -- what the screen offers --
  // Header fields and grid accept edits: working in the open period, source "general",
  // not locked, not dated on or before the lock date, and the right to add (new journal) or
  // edit (stored journal).
  bool Editable() const;
  // Why a stored journal dated on or before the lock date is shown read-only (LockedDateNote);
  // empty otherwise.
  const std::string& LockNote() const { return lock_note_; }
  bool CanNew() const;
  // A stored journal in the open period, after the lock date, with the "del" right (a locked
  // one is refused with its reason).
  bool CanDelete() const;
  bool CanView() const;
  // The "Cost. Center" column: property 8107 "use profit center" is "YES".
  bool ShowsCostCentre() const { return show_cost_centre_; }
  Result CostCentres() { return gl_.CostCentres(); }

 private:
  bool ConfirmLeave();
  void RequireEditable() const;
  JournalLine& LineInEdit();
  void CheckLockDates();
  void LoadJournal(int64_t becreff);
  // `record`: the record number to keep (a cancelled new journal), 0 for a fresh one.
  void StartNewJournal(int64_t record = 0);
  void RecomputeTotals();
  // The journals this user may see, as a condition on `gljrl`.
  std::string VisibleCondition();
  bool Move(EntryMove move);
  void CheckHeader();
  void CheckNumberFree();
  void CheckAmounts() const;
  void WriteJournal();
  void ShowAfterDelete(int64_t deleted);

  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  RightCheck rights_;
  bool show_cost_centre_ = false;

  JournalHeader header_;
  std::vector<JournalLine> lines_;
  int highest_line_ = 0;
  std::optional<size_t> editing_;
  std::optional<JournalLine> line_before_edit_;  // empty for an appended line
  bool loaded_ = false;
  bool stored_ = false;
  bool modified_ = false;
  // The source as stored: deleting on this screen is for general journals only.
  std::string stored_source_;
  std::string lock_note_;
};

}  // namespace tolvek
