#pragma once
// "Receipt Cheques" `TfGiroIn_List`: the incoming cheques on three tabs (outstanding,
// deposited, canceled) with deposit, cancel deposit and cancel cheque. Replacement, batch
// deposit and carried-over cheques have models of their own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/cash/CashData.h"

namespace tolvek {

// One row of `giroin` as the lists and dialogs show it.
struct IncomingCheque {
  std::string nogiro, bankgiro, bankid, nobukti, currency, custid, custname, pemilik, keterangan, kettolak,
      giroacccode, status, userid, lastedit;
  Date tglgiro, jatuhtmp, tglsetor, tglcair;
  Decimal nilaigiro, rate;
  int64_t becreff = 0;
  bool islastprd = false;
  bool isreplaced = false;
};

// Reads one incoming cheque; false when there is none of that number.
bool ReadIncomingCheque(Connection& db, const std::string& nogiro, IncomingCheque& out);

// The rights of module "giro" the cheque screens use.
struct ChequeRights {
  bool ins = false, edit = false, del = false, export_ = false;
  bool incair = false, tolak = false, outcair = false;
};

// What "Pencairan Giro Terima" asks for a single deposit.
struct DepositEntry {
  Date tglsetor;       // "Deposit Date"
  std::string bankid;  // "Deposit To Bank"
  Date tglcair;        // "Bank Processing Date"
};

enum class IncomingTab { Outstanding = 0, Deposited = 1, Canceled = 2 };

class IncomingChequeList {
 public:
  IncomingChequeList(CashData& cash, Prompter& prompter, ChequeRights rights);

  static constexpr const char* kCaption = "Receipt Cheques";
  static constexpr const char* kTabCaptions[] = {"Outstanding Cheque", "Deposit Cheque", "Canceled Cheque"};
  // Columns of the outstanding tab; the deposited tab adds kDepositColumns, the canceled tab
  // kCanceledColumns.
  static constexpr const char* kColumns[] = {"Cheque No.", "Cheque's Bank", "Receive Date", "DueDate", "Currency",
                                             "Amount", "Owner", "Customer", "Description", "Last Update", "User"};
  static constexpr const char* kDepositColumns[] = {"Deposit Date", "Deposit To"};
  static constexpr const char* kCanceledColumns[] = {"Replaced"};

  // Reads the three lists again; the current rows stay on the same cheques where they still are.
  void Refresh();
  const std::vector<IncomingCheque>& Rows(IncomingTab tab) const { return rows_[Index(tab)]; }
  void SetCurrent(IncomingTab tab, int row);
  // Makes cheque `nogiro` the current row of a tab; false when the tab does not list it.
  bool Select(IncomingTab tab, const std::string& nogiro);
  // The current cheque of a tab, or nullptr on an empty list.
  const IncomingCheque* Current(IncomingTab tab) const;
  // The current cheque of a tab for a command that needs one ("Information", "Deposit
  // Cheque"); throws kNoChequeInList on an empty list.
  const IncomingCheque& Listed(IncomingTab tab) const;

  const ChequeRights& Rights() const { return rights_; }
  bool ReadOnly() const { return cash_.ReadOnly(); }
  // The pop-up menu of the outstanding tab (carried-over cheques) is offered only in the first
  // period while it is current.
  bool PopupAvailable() const;
  // "edit cheque X" / "delete cheque X" for the current outstanding cheque.
  std::string EditCaption() const;
  std::string DeleteCaption() const;

  // Banks a cheque can be deposited to.
  std::vector<std::string> DepositBanks();

  // "Deposit Cheque": whether it can run now (a current outstanding cheque, the right, not read-only).
  bool CanDeposit() const;
  // Before the deposit dialog opens: throws kNoChequeInList on an empty list, and the message
  // of NoBankRegisterIn when no bank register holds the cheque's currency (the dialog could
  // only be refused).
  void CheckDepositPossible() const;
  // Checks the entry (UserError, nothing written), stores the dates and bank on the cheque and
  // clears it, as one unit of work; refreshes the lists.
  void Deposit(const DepositEntry& entry);
  // The checks of Deposit alone, writing nothing: UserError for a refused entry; false when
  // there is nothing to deposit (no right, read-only, or the cheque moved meanwhile).
  bool CheckDeposit(const DepositEntry& entry);
  // "Cancel Deposit" on the current deposited cheque: asks, removes its journal and makes it
  // outstanding again. Answers whether it did.
  bool CancelDeposit();
  // The check of CancelDeposit alone: a deposit whose journal was reconciled (locked) stays.
  void CheckCancelDeposit() const;
  // "Cancel Cheque" on the current outstanding cheque (the bank rejected it): asks, marks it
  // rejected. Answers whether it did.
  bool CancelCheque();

  static constexpr const char* kNoDepositDate = "please enter cheque deposit date !";
  static constexpr const char* kNoProcessingDate = "please enter recorded date in bank statement !";
  static constexpr const char* kNoDepositBank = "please enter bank of deposit cheque !";
  static constexpr const char* kDateBeforeReceipt = "deposit date should not less than receipt date !";
  static constexpr const char* kNoChequeNumber = "please enter cheque no. !";
  static constexpr const char* kNoChequeAmount = "please enter cheque amount !";
  static constexpr const char* kCurrencyMismatch = "error in currency of cheque !";
  static constexpr const char* kAskCancelDeposit = "this will set cheque become outstanding cheque ?";
  static constexpr const char* kAskCancelCheque = "cancel this cheque ?";

 private:
  static size_t Index(IncomingTab tab) { return static_cast<size_t>(tab); }
  void Load(IncomingTab tab);

  CashData& cash_;
  Prompter& prompter_;
  ChequeRights rights_;
  std::array<std::vector<IncomingCheque>, 3> rows_;
  std::array<int, 3> current_{0, 0, 0};
};

// Throws UserError(journal_message::kLockedJournal) when the clearing journal of cheque X
// (`source`: "cash receipts" / "cash payments") is locked by the bank reconciliation.
void CheckClearingUnlocked(Connection& db, const std::string& nogiro, const char* source);

// A command that needs a cheque was given an empty list.
inline constexpr const char* kNoChequeInList = "there is no cheque in this list !";

// The bank registers (not cheque accounts) kept in a currency, by account code.
std::vector<std::string> BankRegistersIn(Connection& db, const std::string& currency);
// "there is no bank register in currency X !"
std::string NoBankRegisterIn(const std::string& currency);
// Throws UserError(NoBankRegisterIn(currency)) when no bank register holds the currency.
void RequireBankRegisterIn(Connection& db, const std::string& currency);

// The bank's currency must be the cheque's: a deposit into a register of another currency
// would post the cheque amount as the bank's own. Throws kCurrencyMismatch.
void CheckDepositCurrency(Connection& db, const std::string& bank, const std::string& cheque_currency);

}  // namespace tolvek
