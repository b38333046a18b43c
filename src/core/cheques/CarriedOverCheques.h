#pragma once
// "Edit Last Period Cheque Record": cheques received (`TfGiroInLama`) or issued
// (`TfGiroOutLama`) before the company's first period and still outstanding. They carry no
// journal; together they make up the opening balance of the cheque account (property 7513 /
// 7514). Offered only in the first period while it is the current one.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/cash/CashData.h"
#include "core/forms/LookupQuery.h"

namespace tolvek {

struct CarriedOverIncoming {
  std::string nogiro;       // "Cheque No."
  Date tglgiro;             // "Receive Date"
  Date jatuhtmp;            // "DueDate"
  Decimal nilaigiro;        // "Amount"
  std::string custid;       // "Customer"
  std::string pemilik;      // "Cheque Owner"
  std::string keterangan;   // "Description"
  std::string giroacccode;  // "Cheque GL Account"
};

struct CarriedOverOutgoing {
  std::string nogiro;       // "Cheque No."
  Date tglgiro;             // "Payment Date"
  Date jatuhtmp;            // "DueDate"
  Decimal nilaigiro;        // "Amount"
  std::string kepada;       // "Pay To"
  std::string suppid;       // "Receiver"
  std::string keterangan;   // "Description"
  std::string bankgiro;     // "Drawee Bank"
  std::string giroacccode;  // "Cheque GL Account"
};

struct AccountChoice {
  std::string acccode, accname;
};

inline constexpr const char* kCarriedOverCaption = "Edit Last Period Cheque Record";
inline constexpr const char* kNoPriorCheque = "please enter cheque of prior period !";
inline constexpr const char* kCannotEditCheque = "unable to edit this cheque record !";
inline constexpr const char* kAskDeleteCheque = "are you sure deleting this cheque ?";
inline constexpr const char* kDuplicateCheque = "Duplicate cheque no. !";

// The cheque accounts ("Cheque GL Account").
std::vector<AccountChoice> ChequeAccounts(Connection& db);
// The lookups of the dialogs' "Customer" and "Receiver" fields: id, name and address by id.
const LookupQuery& CarriedOverCustomerLookup();
const LookupQuery& CarriedOverVendorLookup();

// Incoming carried-over cheques.
class IncomingCarriedOver {
 public:
  IncomingCarriedOver(CashData& cash, Prompter& prompter) : cash_(cash), prompter_(prompter) {}

  static constexpr const char* kNoOwner = "please enter cheque owner !";

  bool Available() const;
  // A blank entry for the next cheque: dates today, amount 0.
  static CarriedOverIncoming Blank(const Date& today);
  // "Enter": checks (UserError), inserts the cheque and recomputes the opening balance.
  void Enter(const CarriedOverIncoming& entry);
  // Opens cheque `nogiro` for editing; a cheque that is not carried over shows the error box
  // and answers false.
  bool Open(const std::string& nogiro, CarriedOverIncoming& entry);
  // Saves the cheque opened as `original` with the entry, and recomputes the opening balance.
  void Save(const std::string& original, const CarriedOverIncoming& entry);
  // Asks, deletes, recomputes. Answers whether it deleted.
  bool Delete(const std::string& nogiro);

 private:
  void Check(const CarriedOverIncoming& entry, const std::string& original) const;
  CashData& cash_;
  Prompter& prompter_;
};

// Outgoing carried-over cheques.
class OutgoingCarriedOver {
 public:
  OutgoingCarriedOver(CashData& cash, Prompter& prompter) : cash_(cash), prompter_(prompter) {}

  static constexpr const char* kNoIssuedAccount = "please create outstanding cheque account !";
  static constexpr const char* kNoVendor = "please enter vendor !";

  bool Available() const;
  // The drawee banks.
  std::vector<AccountChoice> DraweeBanks();
  static CarriedOverOutgoing Blank(const Date& today);
  // "Enter Last Period Cheque" itself: refused while property 7514 is empty.
  void CheckCanEnter();
  void Enter(const CarriedOverOutgoing& entry);
  bool Open(const std::string& nogiro, CarriedOverOutgoing& entry);
  void Save(const std::string& original, const CarriedOverOutgoing& entry);
  bool Delete(const std::string& nogiro);

 private:
  void Check(const CarriedOverOutgoing& entry, const std::string& original) const;
  CashData& cash_;
  Prompter& prompter_;
};

}  // namespace tolvek
