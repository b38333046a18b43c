#pragma once
// The customer side of the party screens: the rights module, the control names and messages,
// the customer's table of differences (`CustomerParty`) and the entry screen `TfCust_In`
// with what only customers have (credit limit under the right "plafon", grace days, the
// business type, salesman and area lists).
#include <optional>
#include <string>
#include <vector>

#include "core/documents/PartyEntry.h"
#include "core/documents/PartySide.h"

namespace tolvek {

// The rights module of the customer screens and its rights beyond ins/edit/del.
namespace customer_module {
inline constexpr const char* kModule = "customer";
inline constexpr const char* kCreditLimit = "plafon";
inline constexpr const char* kExport = "export";
}  // namespace customer_module

// Control names of the entry screen ("Customer#" and the four tabs).
namespace customer_field {
using namespace party_field;
inline constexpr const char* kBusiness = "mBusiness";
inline constexpr const char* kPager = "mPager";      // "Telex"
inline constexpr const char* kPlafon = "mPlafon";    // "Cr. Limit"
inline constexpr const char* kOverdue = "mOverdue";  // "Over Due" ... "Days"
inline constexpr const char* kNpwp = "mNpwp";        // "Tax No."
inline constexpr const char* kMbshipNo = "mMbshipNo";
inline constexpr const char* kMbshipDate = "mMbshipDate";
inline constexpr const char* kMbshipExp = "mMbshipExp";
inline constexpr const char* kSalesId = "mSalesId";  // "Sales Person"
inline constexpr const char* kAreaCode = "mAreaCode";
inline constexpr const char* kAreaName = "mAreaName";  // shown beside the area
inline constexpr const char* kNote = "mCustNote";      // "Note"
}  // namespace customer_field

namespace customer_message {
inline constexpr const char* kNoId = "please enter customer id !";
inline constexpr const char* kNoName = "please enter customer name !";
inline constexpr const char* kNoCurrency = "please enter customer currency to use !";
inline constexpr const char* kNoAccount = "please enter customer account !";
inline constexpr const char* kNotAssetAccount = "please use asset account as receivable account !";
inline constexpr const char* kIdWithoutLetters = "customer id must contain a letter or a digit !";
inline constexpr const char* kIdExists = "customer id already exists !";
inline constexpr const char* kNegativeLimit = "credit limit can not be less than zero !";
inline constexpr const char* kOverdueRange = "over due days must be between 0 and 9999 !";
inline constexpr const char* kUnableToDelete = "unable to delete current customer !";
inline constexpr const char* kHasOpening = "The customer has an opening balance.";
inline constexpr const char* kHasTransactions =
    "The customer has invoices, credit notes or payments.";
inline constexpr const char* kHasBalance = "The customer's balance is not zero.";
}  // namespace customer_message

inline constexpr const char* kNewCustomerTerms = kCodTerms;

// The customer's table of differences.
const PartyInfo& CustomerParty();

class CustomerEntry : public PartyEntry {
 public:
  // `credit_limit_right`: the user's right "plafon" of module "customer".
  CustomerEntry(DocumentData& docs, const AppState& state, bool credit_limit_right);

  static constexpr const char* kCaption = "Edit Customer Record";
  static constexpr const char* kNewCaption = "New Customer Record";

  // The customer's own code lists: business types, salesmen, areas.
  std::vector<PartyChoice> BusinessTypes();
  std::vector<PartyChoice> Salesmen();
  std::vector<PartyChoice> Areas();

  // The credit limit changes only with the right "plafon".
  bool CreditLimitEditable() const { return credit_limit_right_; }

 protected:
  void NewSideFields() override;
  void ShowSideFields(const Row& row) override;
  void CheckSideFields() override;
  void OnSideChanged(const std::string& field) override;
  SqlArg WriteValue(const PartyColumn& column) const override;

 private:
  void ShowAreaName();

  bool credit_limit_right_;
  Decimal stored_plafon_;
};

// The lookup of the entry screen and of "Edit Cust. Record": every customer by id.
const LookupQuery& CustomerLookup();

}  // namespace tolvek
