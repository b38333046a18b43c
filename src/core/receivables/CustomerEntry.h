#pragma once
// The customer entry screen `TfCust_In` ("Edit Customer Record"): one `customer` row with its
// contact persons, the defaults of a new customer, which fields may change, the save checks
// in their order, moves in id order, the lookup "lookup customer" and the delete.
#include <optional>
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/forms/EntryModel.h"
#include "core/receivables/CustomerContacts.h"
#include "core/state/AppState.h"

namespace tolvek {

// The rights module of the customer screens and its rights beyond ins/edit/del.
namespace customer_module {
inline constexpr const char* kModule = "customer";
inline constexpr const char* kCreditLimit = "plafon";
inline constexpr const char* kExport = "export";
}  // namespace customer_module

// Control names of the entry screen ("Customer#" and the four tabs).
namespace customer_field {
inline constexpr const char* kId = "mId";                   // "Customer#"
inline constexpr const char* kName = "mName";               // "Company"
inline constexpr const char* kAddress = "mAddress";
inline constexpr const char* kCity = "mCity";
inline constexpr const char* kState = "mState";
inline constexpr const char* kZipCode = "mZipCode";
inline constexpr const char* kCountry = "mCountry";
inline constexpr const char* kBusiness = "mBusiness";
inline constexpr const char* kPhone = "mPhone";
inline constexpr const char* kFax = "mFax";
inline constexpr const char* kPager = "mPager";             // "Telex"
inline constexpr const char* kEmail = "mEmail";
inline constexpr const char* kPlafon = "mPlafon";           // "Cr. Limit"
inline constexpr const char* kOverdue = "mOverdue";         // "Over Due" ... "Days"
inline constexpr const char* kNpwp = "mNpwp";               // "Tax No."
inline constexpr const char* kTaxCode = "mTaxCode";
inline constexpr const char* kImplicit = "chkImplicit";     // "Inclusive Tax"
inline constexpr const char* kCurrency = "mCurrency";
inline constexpr const char* kMbshipNo = "mMbshipNo";
inline constexpr const char* kMbshipDate = "mMbshipDate";
inline constexpr const char* kMbshipExp = "mMbshipExp";
inline constexpr const char* kBankAc = "mBankAc";
inline constexpr const char* kBankAcName = "mBankAcName";
inline constexpr const char* kBankName = "mBankName";
inline constexpr const char* kSalesId = "mSalesId";         // "Sales Person"
inline constexpr const char* kAreaCode = "mAreaCode";
inline constexpr const char* kAreaName = "mAreaName";       // shown beside the area
inline constexpr const char* kTermsId = "mTermsId";         // "Terms"
inline constexpr const char* kAccCode = "mAccCode";         // "Receivable Acc No."
inline constexpr const char* kDpAcc = "mDpAcc";             // "DownPayment Acc"
inline constexpr const char* kNote = "mCustNote";           // "Note"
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
}  // namespace customer_message

inline constexpr const char* kNewCustomerTerms = "C.O.D";

// What a code list of the screen offers: the code and its description.
struct CustomerChoice {
  std::string code, description;
};

class CustomerEntry : public EntryModelBase {
 public:
  // `credit_limit_right`: the user's right "plafon" of module "customer".
  CustomerEntry(DocumentData& docs, const AppState& state, bool credit_limit_right);

  static constexpr const char* kCaption = "Edit Customer Record";

  // The code lists: business types, tax codes, currencies, salesmen, areas, terms.
  std::vector<CustomerChoice> BusinessTypes();
  std::vector<CustomerChoice> TaxCodes();
  std::vector<CustomerChoice> Currencies();
  std::vector<CustomerChoice> Salesmen();
  std::vector<CustomerChoice> Areas();
  std::vector<CustomerChoice> Terms();

  // Editability beyond the frame's rights: id and currency only for a new customer; the
  // credit limit with the right "plafon"; "Inclusive Tax" while a tax code is set; the
  // down-payment account while the customer holds no down-payment rows.
  bool IdEditable() const { return !stored_id_.has_value(); }
  bool CurrencyEditable() const { return !stored_id_.has_value(); }
  bool CreditLimitEditable() const { return credit_limit_right_; }
  bool ImplicitEnabled() const { return !Get<std::string>(customer_field::kTaxCode).empty(); }
  bool DownPaymentAccountEditable() const { return !has_down_payments_; }
  // Whether the last "Apply" saved a new customer (the screen then shows its first tab).
  bool SavedNew() const { return saved_new_; }
  int64_t RecordNumber() const { return becreff_; }
  std::string Becreff() const { return std::to_string(becreff_); }

  // The contact persons and their pending changes; any change marks the record modified.
  const CustomerContacts& Contacts() const { return contacts_; }
  void AppendContact(CustomerContact contact);
  void UpdateContact(size_t row, CustomerContact contact);
  void RemoveContact(size_t row);

  EntryMode Mode() const override { return stored_id_ ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override;
  std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  void DeleteRecord() override;
  std::optional<LookupQuery> Lookup() const override;

 protected:
  void OnChanged(const std::string& field) override;

 private:
  void CheckBeforePost();
  void CheckTexts();
  void Write();
  void ShowAreaName();

  DocumentData& docs_;
  const AppState& state_;
  bool credit_limit_right_;
  std::optional<std::string> stored_id_;
  int64_t becreff_ = 0;
  Decimal terms_;
  Decimal stored_plafon_;
  std::string stored_dpacc_;
  bool has_down_payments_ = false;
  bool saved_new_ = false;
  CustomerContacts contacts_;
};

// The lookup of the entry screen and of "Edit Cust. Record": every customer by id.
const LookupQuery& CustomerLookup();

}  // namespace tolvek
