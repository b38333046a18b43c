#pragma once
// "Entri Data Tolak Giro" `TfAlasanTlkGiro`: the reason a rejected incoming cheque was
// refused, and its replacement by other cheques and/or a cash receipt voucher (transtype "7").
// Nothing is written before "Ok"; "Ok" writes everything as one unit of work.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/cash/CashData.h"
#include "core/cheques/IncomingCheques.h"

namespace tolvek {

// A replacement cheque as "Entri/Ubah Data Giro Terima Pengganti" edits it; the rest of its
// row is copied from the rejected cheque.
struct ReplacementCheque {
  std::string nogiro;      // "Cheque No."
  Date jatuhtmp;           // "DueDate"
  Decimal nilaigiro;       // "Amount"
  std::string keterangan;  // "Description"
  Date tglgiro;            // "Tgl. Terima Giro"
  std::string bankgiro;    // "Bank Name"
};

// "Replace with Cash".
struct CashReplacement {
  std::string account;     // "Cash Account"
  std::string nobukti;     // "Cash Voucher No."
  Date date;               // "Payment Date"
  Decimal amount;          // "Amount"
  std::string keterangan;  // "Description"
};

class ChequeReplacement {
 public:
  // Opens the dialog for the rejected cheque; throws UserError(kAlreadyReplaced) for a cheque
  // already replaced and UserError for one that is not rejected.
  ChequeReplacement(CashData& cash, Prompter& prompter, const std::string& rejected, const Date& today);

  static constexpr const char* kCaption = "Entri Data Tolak Giro";
  static constexpr const char* kColumns[] = {"Cheque No.", "Cheque's Bank", "DueDate", "Amount", "Status"};
  static constexpr const char* kAlreadyReplaced = "this cheque is already replaced !";
  static constexpr const char* kNoNumber = "please enter replacement cheque no. !";
  static constexpr const char* kNoDueDate = "please enter due date of replacement cheque !";
  static constexpr const char* kNoAmount = "please enter amount of replacement cheque !";
  static constexpr const char* kNoNote = "please enter note of replacement cheque !";
  static constexpr const char* kDuplicate = "Duplicate cheque no. !";
  static constexpr const char* kAskDelete = "delete all this replacement cheque ?";
  static constexpr const char* kNoReason = "please enter the reason of rejection !";
  static constexpr const char* kNoCashAccount = "please enter cash id !";
  static constexpr const char* kCashCurrency = "currency of cash receipt is different from currency of\n\rrejected cheque !";
  static constexpr const char* kNoVoucherNumber = "please entry cash/cheque receipt reff. no !";
  static constexpr const char* kNoCashNote = "please entry note of cash receipt !";
  static constexpr const char* kAmountNotEqual = "replacement cheque amount not equal to rejected cheque amount ";
  static constexpr const char* kAskCommit =
      "you will not able to make future changes if you commit\n\rsaving this cheque information, are you sure "
      "commit all\n\rthis cheque information ?";

  const IncomingCheque& Rejected() const { return rejected_; }
  std::string reason;    // "Reason"
  CashReplacement cash_entry;  // "Replace with Cash"

  // The cash registers offered for "Cash Account".
  std::vector<std::string> CashAccounts();

  const std::vector<ReplacementCheque>& Replacements() const { return replacements_; }
  // A new replacement starts as a copy of the rejected cheque, received today.
  ReplacementCheque NewReplacement() const;
  // Checks and adds (or replaces row `index`); UserError on a refused entry.
  void AddReplacement(const ReplacementCheque& cheque);
  void EditReplacement(size_t index, const ReplacementCheque& cheque);
  // Asks, then removes row `index`. Answers whether it did.
  bool DeleteReplacement(size_t index);
  // The replacement cheques plus the cash amount.
  Decimal ReplacedTotal() const;

  // "Ok": every check (UserError for a refused field; the amount box and the question through
  // the prompter, answering false when the dialog stays), then writes the replacement cheques,
  // the cash voucher and its journal, and marks the rejected cheque replaced with its reason.
  bool Ok();
  // Every check of "Ok" without the question and without writing: UserError for a refused
  // field, false (the amount box shown through the prompter) when the amounts differ or the
  // cash data is read-only.
  bool Check();

 private:
  void CheckReplacement(const ReplacementCheque& cheque, const std::string& previous) const;
  void CheckCash();
  bool CheckEntries();
  void CheckBeforeWrite();
  void WriteReplacementCheques();

  CashData& cash_;
  Prompter& prompter_;
  Date today_;
  IncomingCheque rejected_;
  std::vector<ReplacementCheque> replacements_;
};

}  // namespace tolvek
