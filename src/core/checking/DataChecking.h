#pragma once
// The data checking window `TfDataChecking` ("Audit Trail"): writes the journals of a date
// range again from their vouchers, transfers, cheques and documents, and rebuilds the opening
// balances from the previous period's archive. Three stages, each one step of the overall bar.
//
// What it never does: remove a journal it does not write again (manual journals and every
// source other than cash, transfers, cheques and receivable and payable documents survive),
// touch anything dated on or before the company lock date (the range starts after it; the
// opening balances are left alone when the period starts inside the locked range), or clear
// the opening balances when the previous period's archive is missing. Each of these skips is
// reported as a note when it is found (the lock date's cut as the run starts) and again in the
// summary of the run.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/cash/CashData.h"
#include "core/documents/DocumentData.h"
#include "core/ledger/LedgerData.h"
#include "core/state/AppState.h"

namespace tolvek {

namespace data_checking {
inline constexpr const char* kFormName = "TfDataChecking";
inline constexpr const char* kCaption = "Audit Trail";
inline constexpr const char* kHeading = "AUDIT TRAIL";
inline constexpr const char* kIntro = "This task will auditing all recorded data....";
inline constexpr const char* kPeriodGroup = " Audit Period ";
inline constexpr const char* kPeriodPrompt = "Please enter date range for auditing";
inline constexpr const char* kTo = "To";
inline constexpr const char* kOverall = "Overall Progress";
inline constexpr const char* kCurrent = "Current Task Progress";
inline constexpr const char* kStart = "Start";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kDone = "done";
inline constexpr const char* kStep1 = "step 1: preparing";
inline constexpr const char* kStep2 = "step 2";
inline constexpr const char* kStep3 = "step 3";
inline constexpr const char* kNoRange = "Please select range of date !";
inline constexpr const char* kReversedRange = "the end date is before the start date !";
inline constexpr const char* kSummaryHeading = "journals removed / written again:";
inline constexpr int kStages = 3;
}  // namespace data_checking

// What the window shows while a run goes on.
class DataCheckingView {
 public:
  virtual ~DataCheckingView() = default;
  // The overall bar's position (0 to 3).
  virtual void Overall(int position) = 0;
  // A stage begins: its label and the current-task bar's maximum (position 0).
  virtual void Stage(const std::string& label, int maximum) = 0;
  // The current-task bar's position.
  virtual void Step(int position) = 0;
  // Lets the window process pending events, waiting about `milliseconds`.
  virtual void Pause(int milliseconds) = 0;
  // A note of what the run leaves alone, shown as soon as it is known.
  virtual void Note(const std::string& text) = 0;
};

// The journals of one source that a run removed in stage 1 and wrote again in stages 2 and 3
// (a cheque cleared before the range is written again without having been removed).
struct DataCheckingCount {
  std::string source;  // as RewrittenJournalSources names it
  int64_t removed = 0;
  int64_t written = 0;
};

// What a run did: one count per rewritten source, in RewrittenJournalSources order, and the
// notes of what it left alone.
struct DataCheckingSummary {
  std::vector<DataCheckingCount> journals;
  std::vector<std::string> notes;
};

// The summary as the window shows it: the heading, one line per source, then the notes.
std::string SummaryText(const DataCheckingSummary& summary);

// "please select a date range within the working period (<start> - <end>) !", the dates in
// the company's short date format.
std::string OutsidePeriodMessage(Connection& db, const Date& start, const Date& end);

class DataChecking {
 public:
  // Own statements run on the documents' connection, voucher and cheque postings on the cash
  // module's, transfer journals on the ledger's. The dates start as the first and the last
  // day of the current month.
  DataChecking(LedgerData& gl, DocumentData& documents, CashData& cash, const AppState& state);

  Date from, to;  // mTgl1, mTgl2

  // Ready: dates and "Start" enabled. Running: nothing but the bars. Done: "Start" hidden,
  // "Close" reads "done"; a finished run cannot be started again.
  // Failed: a run stopped with an error; everything stays disabled and the window is closed
  // from its title bar.
  bool Ready() const { return run_state_ == State::Ready; }
  bool Running() const { return run_state_ == State::Running; }
  bool Done() const { return run_state_ == State::Done; }
  bool Failed() const { return run_state_ == State::Failed; }
  bool CloseEnabled() const { return Ready() || Done(); }
  std::string CloseCaption() const { return Done() ? data_checking::kDone : data_checking::kClose; }

  // Runs the three stages. Throws UserError and does nothing for an empty date (kNoRange), a
  // reversed range (kReversedRange) or a range reaching outside the working period
  // (OutsidePeriodMessage).
  // A failing statement or posting stops the run with its error; what was done stays and the
  // buttons stay disabled (the window is closed from its title bar).
  void Start(DataCheckingView& view);

  // What the run left alone and why, in order (lock date, missing archive); empty when
  // nothing was skipped.
  const std::vector<std::string>& Notes() const { return summary_.notes; }
  // What the last run did, complete once it is done (the counts so far after a failure).
  const DataCheckingSummary& Summary() const { return summary_; }

 private:
  struct Range {
    Date from, to, lock;
  };
  Range EffectiveRange(DataCheckingView& view);
  void AddNote(DataCheckingView& view, const std::string& note);
  // Counts one journal written again under `source` (a RewrittenJournalSources name).
  void Written(const std::string& source);
  void CountRemoved(const Range& r);
  void Stage1(const Range& r, DataCheckingView& view);
  void RebuildOpeningBalances(const Range& r, DataCheckingView& view);
  void RefreshAccounts(const Range& r);
  void Stage2(const Range& r, DataCheckingView& view);
  void PostVouchers(const Range& r, DataCheckingView& view, int& position);
  void PostTransfers(const Range& r, DataCheckingView& view, int& position);
  void PostCheques(const Range& r, DataCheckingView& view, int& position);
  void PostDocuments(const Range& r, DataCheckingView& view, int& position);
  void Stage3(const Range& r, DataCheckingView& view);
  void Advance(DataCheckingView& view, int& position);
  void RunStages(DataCheckingView& view);

  LedgerData& gl_;
  DocumentData& documents_;
  CashData& cash_;
  const AppState& state_;
  enum class State { Ready, Running, Failed, Done };
  State run_state_ = State::Ready;
  DataCheckingSummary summary_;
};

// The sources whose journals data checking writes again (upper or lower case as posted);
// stage 1 removes the journals of the range of these sources only.
const std::vector<std::string>& RewrittenJournalSources();

}  // namespace tolvek
