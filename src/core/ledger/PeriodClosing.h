#pragma once
// Year-end closing ("Closing Period"): the closed year is archived in a database of its own
// (company database + "_" + period number in four digits), the archive keeps only what is
// dated up to the period's end, and the live database starts the next period with opening
// balances, open bills and invoices and outstanding cheques carried forward.
//
// Safety: before anything is written the closing checks that the company is the open period,
// that the next period exists, that a retained earnings account is set up, that the archive
// name is free and that no other connection of the server works in the company database.
// Progress is recorded in property 7990 of the live database ("period closing in progress"):
// "archiving" while the archive is built (the live data is untouched, so a re-run builds the
// archive again) and "archived" once the archive is complete and checked (a re-run then keeps
// the archive and repeats the live steps, each of which is computed from the archive and so
// gives the same result when repeated). The marker goes with the step that opens the new period.
// A failure is reported with the name of the step that failed and what to do next.
//
// Progress: the archive is made (recreated, copied with the copy window's own progress, views
// created), then "pass 1 of 4" removes from it what is dated after the end, "pass 2 of 4"
// checks that it holds every journal, line, voucher and document of the closed period that
// the company is about to lose, "pass 3 of 4" closes the company data and "pass 4 of 4" opens
// the next period and moves the company lock date to the closed period's end (never back).
// The closing's own removals of what is dated up to the end are the closing itself and do not
// go through the lock date check.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/MainModule.h"

namespace tolvek {

inline constexpr unsigned kClosingMarkerProperty = 7990;
inline constexpr const char* kClosingMarkerLabel = "period closing in progress";

namespace closing_message {
inline constexpr const char* kAskClosing =
    "please backup the data before doing closing book !\n\rcontinue closing current fiscal book ?";
inline constexpr const char* kProgressCaption = "closing book";
inline constexpr const char* kProgressTitle = "closing book for current accounting year...";
// Our own checks before anything is written.
inline constexpr const char* kNotOpenPeriod =
    "closing book is only possible while the open period is worked in !";
inline constexpr const char* kNoNextPeriod = "the next accounting period is not defined !";
inline constexpr const char* kNoRetainedEarnings =
    "please set up the retained earnings account (account class 10) before closing book !";
inline constexpr const char* kNoProcessPrivilege =
    "closing book needs the PROCESS privilege on the database server to make sure that no other "
    "workstation is working in this company !";
}  // namespace closing_message

// The period dialog `TfTutupBuku`.
struct ClosingDialog {
  static constexpr const char* kCaption = "Tutup Periode";
  static constexpr const char* kClosedLabel = "Periode Data Yang Ditutup";
  static constexpr const char* kNextLabel = "Periode Data Selanjutnya";
  static constexpr const char* kOkCaption = "&Ok";
  static constexpr const char* kCancelCaption = "&Batal";
  std::string closed_period;  // the name of the open period
  std::string next_period;    // the name of the period after it
};

// What the main window does around the closing.
class ClosingHooks {
 public:
  virtual ~ClosingHooks() = default;
  // Closes every screen of the tabbed work area.
  virtual void CloseAllScreens() = 0;
  // Shows `TfTutupBuku`; false on "&Batal".
  virtual bool ConfirmPeriods(const ClosingDialog& dialog) = 0;
  // Reloads the customer, vendor and cash data modules and closes the ledger connection.
  virtual void ReloadDataModules() = 0;
  // Ends the application (after the final message).
  virtual void EndApplication() = 0;
};

// The archive of a closed period: company database + "_" + the period in four digits.
std::string ArchiveDatabaseName(const std::string& company_db, int period);

enum class ClosingStage { None, Archiving, Archived };
struct ClosingMarker {
  int period = 0;
  ClosingStage stage = ClosingStage::None;
  std::string archive;
};
ClosingMarker ReadClosingMarker(Connection& db);

class PeriodClosing {
 public:
  // `own_connections` are the other connections of this program to the company database that
  // stay open during the closing (the data modules); they do not count as other workstations.
  PeriodClosing(MainModule& main, ClosingHooks& hooks, Progress& progress,
                std::vector<Connection*> own_connections = {});

  // "Closing Period": questions, checks, the closing itself and the end of the application.
  // True when the period was closed. Refusals and failures are shown through the prompter.
  bool Run();

  // The text of the question's title: "close" in English reports, "tutup" otherwise.
  static std::string QuestionCaption(bool report_english);
  static std::string DoneMessage(const std::string& new_period_name);

 private:
  struct Step {
    std::string name;
    int pass;  // 0 = archive building (before the passes), 1..4
    void (PeriodClosing::*run)();
  };
  struct Plan {
    int period = 0;
    Date start, end;
    std::string closed_name, next_name;
    std::string live, archive;
    bool resume_live = false;  // the archive is complete: only the live steps run
    std::string net_earnings, current_earnings, retained_earnings;
  };

  bool ReadPlan();
  void CheckBeforeStart();
  void CheckNoOtherConnections();
  bool ArchiveExists();
  std::vector<Step> Steps() const;
  bool Execute(const std::vector<Step>& steps);
  std::string FailureMessage(const Step& step, const std::string& error) const;
  std::string EndText() const;

  // Steps.
  void MarkArchiving();
  void CreateArchive();
  void CopyIntoArchive();
  void CreateArchiveViews();
  void PruneArchiveJournals();
  void PruneArchiveCash();
  void PruneArchivePayables();
  void PruneArchiveReceivables();
  void CheckArchive();
  void MarkArchived();
  void ReadEarningsAccounts();
  void CarryLedgerBalances();
  void ClearCashVouchers();
  void CarryPayables();
  void CarryReceivables();
  void ClearStockHistory();
  void OpenNextPeriod();

  void RunOnArchive(const std::vector<std::string>& statements);
  void CarryDocuments(const char* table, const char* sthist_kinds, const char* payment_kinds,
                      const char* module_flag);

  MainModule& main_;
  ClosingHooks& hooks_;
  Progress& progress_;
  std::vector<Connection*> own_connections_;
  Plan plan_;
  Connection archive_db_;
};

}  // namespace tolvek
