#pragma once
// Backup and restore of opening balances: the accounts (`glacc`) and the opening-balance
// bills and invoices (`islastnote` = 1) copied into a database "openbak_" + company database
// + "_" + yymmdd of the day, and copied back from a chosen one.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"

namespace tolvek {

inline constexpr const char* kOpeningBackupPrefix = "openbak_";
inline constexpr const char* kAskBackupOpening = "Backup opening balance now ?";
inline constexpr const char* kBackupOpeningCaption = "Backup Opening Balance";
inline constexpr const char* kBackupOpeningDone = "Backup opening balance done successfully !";
inline constexpr const char* kRestoreOpeningCaption = "Restore Opening Balance";
inline constexpr const char* kRestoreOpeningDone = "Opening balance already restore successfully !";

// "openbak_" + company database + "_" + the day as yymmdd.
std::string OpeningBalanceBackupName(const std::string& company_db, const Date& day);

// "Backup Opening Balance" on the company's connection: asks first; a backup of the same day
// is replaced. True when the backup was made.
bool BackupOpeningBalance(Connection& db, const std::string& company_db, Prompter& prompter);

struct OpeningBackupItem {
  std::string database;
  Date date;            // from the name's last six characters
  std::string display;  // "yyyy-mm-dd"
};

// The backups of this company in the server's order. Only names of exactly this company
// ("openbak_" + name + "_" + six digits) are listed.
std::vector<OpeningBackupItem> ListOpeningBalanceBackups(Connection& db,
                                                         const std::string& company_db);

// The restore dialog: the company's backups with the first one preselected.
class OpeningBalanceRestore {
 public:
  OpeningBalanceRestore(Connection& db, const AppState& state, Prompter& prompter);

  const std::vector<OpeningBackupItem>& Items() const { return items_; }
  int Selected() const { return selected_; }  // -1 when there is no backup
  void Select(int index);
  // OK is offered when a backup is selected and the open period is worked in.
  bool CanRestore() const;
  // OK: the opening bills and invoices are replaced by the backup's, every account's opening
  // balance is taken from the backup (0 for accounts it lacks); reports kRestoreOpeningDone.
  void Restore();

 private:
  Connection& db_;
  const AppState& state_;
  Prompter& prompter_;
  std::vector<OpeningBackupItem> items_;
  int selected_ = -1;
};

}  // namespace tolvek
