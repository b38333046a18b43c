#pragma once
// "Batch Cheque Deposit" `TfDepoBatch`: the outstanding cheques due by a date, ticked and
// deposited together into one bank with one processing date.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/cash/CashData.h"

namespace tolvek {

struct BatchCheque {
  bool ticked = false;
  std::string nogiro, bankgiro, currency, pemilik, keterangan;
  Date jatuhtmp, tglgiro;
  Decimal nilaigiro;
};

class BatchDeposit {
 public:
  // "Cheques DueDate By" starts at `today`.
  BatchDeposit(CashData& cash, const Date& today);

  static constexpr const char* kCaption = "Batch Cheque Deposit";
  static constexpr const char* kColumns[] = {"",       "Cheque. No", "Cheque's Bank", "Due Date", "Curr",
                                             "Amount", "Owner",      "Receive",       "Description"};
  static constexpr const char* kNoBank = "please enter deposit bank !";
  static constexpr const char* kNoDate = "please enter book-keeping date !";

  Date due_by;         // "Cheques DueDate By"
  std::string bankid;  // "Deposit To Bank"
  Date tglcair;        // "Bank Processing Date"

  // "Display": the outstanding cheques due on or before `due_by`, by due date, none ticked.
  void Display();
  const std::vector<BatchCheque>& Rows() const { return rows_; }
  void Tick(size_t row, bool ticked);
  // The banks offered: the registers of the payment-method list.
  std::vector<RegisterLookupEntry> Banks() const;

  // "Process": checks (UserError, nothing written), then deposits every ticked cheque in list
  // order as one unit of work, and displays the list again. Answers how many were deposited.
  // Does nothing while the cash data is read-only.
  int Process();

 private:
  CashData& cash_;
  std::vector<BatchCheque> rows_;
};

}  // namespace tolvek
