#pragma once
// The account entry screen `TfGLACC_In` ("GL Account"): one account of the chart with its
// fields, the group to class rule, the save checks and the earnings accounts of `glsetup`,
// its balances, the delete rules, navigation in code order and the account history.
#include <functional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Prompter.h"
#include "core/state/AppState.h"
#include "core/ledger/AccountLookup.h"
#include "core/ledger/Balances.h"
#include "core/ledger/ChartOfAccounts.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

namespace account_message {
inline constexpr const char* kNoCode = "account code should not left blank !";
inline constexpr const char* kNoName = "account name should not left blank !";
inline constexpr const char* kWrongType = "please specify this account type !";
inline constexpr const char* kNetEarningsExists = "profit/loss account already exists !";
inline constexpr const char* kRetainedExists = "retained earnings account already exists !";
inline constexpr const char* kStillHasTransaction = "current account still have transaction !!";
inline constexpr const char* kVendorAccount =
    "current account still have transaction !!\r\nplease check your vendor account !";
inline constexpr const char* kCustomerAccount =
    "current account still have transaction !!\r\nplease check your customer account !";
inline constexpr const char* kHasSubAccount = "this account still have sub account !";
inline constexpr const char* kCodeExists = "account code already exists !";
}  // namespace account_message

// The fields of one `glacc` row as the entry screen edits them.
struct AccountRecord {
  std::string acccode, accname;
  bool debit_normal = true;             // accdb: "Debit" 1 / "Credit" 0
  std::string acctype = kBalanceSheet;  // "Balance Sheet" / "Income Statement"
  bool is_header = false;               // isgeneral
  int subtipeacc = 10;                  // group
  int tipeacc = 1;                      // report class, set by the group
  int poslevel = 1;
  Decimal initbal, initrealvalue;
  std::string currency;
  bool ischeque = false;
  std::string userid;
};

// True when any journal line names the account.
bool AccountHasLines(Connection& db, const std::string& acccode);
// True when an account stands under the header account: one whose parent by the chart's
// levels is this header (the nearest header before it in code order with a lower level), or
// one that names it as `uplevel`.
bool HeaderHasSubAccounts(Connection& db, const std::string& acccode);
// The delete rules of an account, in order; throws UserError with the first that applies.
void CheckAccountDeletable(Connection& db, const std::string& acccode);
// The delete rules, then the row is deleted.
void DeleteAccount(Connection& db, const std::string& acccode);

// What the screen does after a successful "Apply".
enum class AfterSave {
  Stay,        // a stored account stays shown
  NewAccount,  // a new account was saved: an empty new one follows
  Close,       // the screen was opened for one account: it closes
};

class AccountEntry {
 public:
  AccountEntry(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights);

  static constexpr const char* kCaption = "GL Account";
  // Field captions, in screen order.
  static constexpr const char* kFieldCaptions[] = {
      "Account No.", "Account Name", "Normal Balance", "Is Header Account", "Account Type",
      "Begining Bal.", "Debit Bal.", "Credit Bal.", "Ending Bal."};
  // The "Account History" tab: its date fields, button and columns.
  static constexpr const char* kHistoryTab = "Account History";
  static constexpr const char* kHistoryFrom = "View History From";
  static constexpr const char* kHistoryTo = "To";
  static constexpr const char* kHistoryButton = "View";
  static constexpr const char* kHistoryColumns[] = {"Date",    "Description", "Debit", "Credit",
                                                    "Balance", "Voucher No.", "Source"};
  static constexpr const char* kNormalBalances[2] = {"Debit", "Credit"};
  static constexpr const char* kTypes[2] = {kBalanceSheet, kIncomeStatement};

  // After an account of group 10 or 20 is saved (the cash and bank register list reloads).
  void OnRegistersChanged(std::function<void()> callback) { registers_changed_ = std::move(callback); }

  // -- opening and navigation (each asks to save unsaved edits first; a UserError from that
  //    save stops the move) --
  bool NewAccount();
  // Shows the account; false when it does not exist (nothing changes).
  bool Open(const std::string& acccode);
  // Opened for one account (the edit shortcut): the screen closes after the next save.
  bool OpenFor(const std::string& acccode);
  bool First();
  bool Prior();  // stays on the first account at the start
  bool Next();   // stays on the last account at the end
  bool Last();
  std::vector<AccountLookupRow> LookupRows() { return AccountLookupRows(gl_.Db()); }
  // Closing the screen: true when it may close.
  bool Close();

  // -- fields --
  const AccountRecord& Record() const { return record_; }
  bool IsNew() const { return !stored_; }
  bool Modified() const { return modified_; }
  bool HasAccount() const { return loaded_; }
  // The code can be typed only for a new account; it is forced to upper case.
  bool CodeEditable() const { return IsNew(); }
  void SetCode(const std::string& code);
  void SetName(const std::string& name);
  void SetDebitNormal(bool debit);
  void SetHeader(bool header);
  void SetType(const std::string& acctype);
  // Choosing a group sets its report class.
  void SetGroup(int group);
  std::vector<AccountGroup> Groups() const { return GroupsForType(record_.acctype); }
  std::string GroupCaption() const { return GroupListCaption(record_.acctype); }

  // -- balances --
  // Debit-positive figures ("Debit Bal.", "Credit Bal." are shown as they are).
  const AccountFigures& Figures() const { return figures_; }
  // "Begining Bal." and "Ending Bal." with the display sign.
  Decimal ShownOpening() const { return ShownBalance(figures_.opening, record_.debit_normal); }
  Decimal ShownEnding() const { return ShownBalance(figures_.ending, record_.debit_normal); }

  // -- account history ("View") --
  Date HistoryFrom() const { return history_from_; }
  Date HistoryTo() const { return history_to_; }
  const AccountHistory& ViewHistory(const Date& from, const Date& to);
  const AccountHistory& History() const { return history_; }

  // -- commands --
  // "Apply": the save checks in order, then the account and the earnings accounts of
  // glsetup are written.
  AfterSave Apply();
  // Apply's checks without the write (a script's dry run); nothing when not editable.
  void CheckApply() {
    if (Editable()) CheckRecord();
  }
  // "Cancel": back to the stored account (or a fresh new one).
  void Cancel();
  // "Delete": refused for an account with journal lines; asks; then the delete rules. True
  // when deleted: the next account in code order is shown, else the last, else a new one.
  bool Delete();

  // -- what the screen offers --
  bool Editable() const;
  bool CanNew() const { return permissions_.CanNew(); }
  bool CanDelete() const { return permissions_.CanDelete() && stored_; }
  bool CanNavigate() const { return permissions_.view; }

 private:
  bool ConfirmLeave();
  void StartNewAccount();
  void LoadAccount(const std::string& acccode);
  bool MoveTo(const char* statement, bool with_current);
  void CheckRecord();
  void CheckEarningsClass(int report_class, const char* message);
  void WriteAccount();
  void SetEarningsAccount(const char* column);
  void Touch() { modified_ = true; }

  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  ChartPermissions permissions_;
  std::function<void()> registers_changed_;

  AccountRecord record_;
  AccountFigures figures_;
  AccountHistory history_;
  Date history_from_, history_to_;
  bool loaded_ = false;
  bool stored_ = false;
  bool modified_ = false;
  bool opened_for_one_ = false;
};

}  // namespace tolvek
