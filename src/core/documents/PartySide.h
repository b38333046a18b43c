#pragma once
// What differs between customers and vendors, as data: one table per side that the shared
// party models (entry, contacts, list, picker, tracing) read. The receivable side's table is
// `CustomerParty()` in receivables, the payable side's `VendorParty()` in payables.
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/forms/EntryModel.h"
#include "core/forms/ListModel.h"
#include "core/forms/LookupQuery.h"
#include "core/import/SpreadsheetImport.h"
#include "core/report/CellTable.h"

namespace tolvek {

// Control names the entry screens of both sides give the same column.
namespace party_field {
inline constexpr const char* kId = "mId";
inline constexpr const char* kName = "mName";  // "Company"
inline constexpr const char* kAddress = "mAddress";
inline constexpr const char* kCity = "mCity";
inline constexpr const char* kState = "mState";
inline constexpr const char* kZipCode = "mZipCode";
inline constexpr const char* kCountry = "mCountry";
inline constexpr const char* kPhone = "mPhone";
inline constexpr const char* kFax = "mFax";
inline constexpr const char* kEmail = "mEmail";
inline constexpr const char* kTaxCode = "mTaxCode";
inline constexpr const char* kImplicit = "chkImplicit";  // "Inclusive Tax"
inline constexpr const char* kCurrency = "mCurrency";
inline constexpr const char* kBankAc = "mBankAc";
inline constexpr const char* kBankAcName = "mBankAcName";
inline constexpr const char* kBankName = "mBankName";
inline constexpr const char* kTermsId = "mTermsId";  // "Terms"
inline constexpr const char* kAccCode = "mAccCode";  // receivable / payable account
inline constexpr const char* kDpAcc = "mDpAcc";      // "DownPayment Acc"
}  // namespace party_field

// One column of the party table that the entry screen edits: control, column, caption, kind,
// length and whether typing is forced to upper case.
struct PartyColumn {
  const char* control;
  const char* column;
  const char* caption;  // the caption the screen shows it under
  FieldKind kind;
  int tag = 0;        // numbers: the format tag
  size_t length = 0;  // text: the column's characters; 0 = a text column without a limit
  bool upper = false;
};

// The messages of a side's screens.
struct PartyMessages {
  const char* no_id;
  const char* no_name;
  const char* no_currency;
  const char* no_account;
  const char* wrong_account;  // the account's type is not one the side accepts
  const char* id_without_letters;
  const char* id_exists;
  const char* unable_to_delete;  // the list's refusal; the reason follows on its own line
  const char* has_opening;       // reasons, in the order they are looked at
  const char* has_transactions;
  const char* has_balance;
};

// The transaction tracing dialog of a side.
struct PartyHistoryInfo {
  const char* form;                  // "TfCustHist" / "TfVendorHist"
  const char *forward, *reverse;     // descriptions of tipe "1" and of the others
  std::vector<TableColumn> columns;  // "description", "amount" and "paid" are filled per row
};

// The down-payment tracing dialog of a side.
struct PartyDownPaymentInfo {
  const char* form;  // "TfCustDPHist" / "TfVdrDPHist"
  const char* caption;
  const char *party_caption, *name_caption, *beginning_caption;
};

struct PartyInfo {
  DocSide side;
  const char* table;          // "customer" / "vendor"
  const char* contact_table;  // "custctt" / "vdrctt"
  const char* counter;        // record-number counter: "newcust" / "newvendor"
  const char* module;         // rights module: "customer" / "vendor"
  const char* dp_tipe;        // `dptrans`.`tipe` of the side's down payments: "2" / "1"

  // Entry screen.
  const char* entry_form;     // "TfCust_In" / "TfVendor_In"
  const char* entry_caption;  // an existing record
  const char* new_caption;    // a new record
  const char* id_caption;     // "Customer#" / "Vendor Id"
  const char* contact_form;   // the contact dialog: "TfCustCtt_In" / "TfVdrContactPrsn"
  std::vector<PartyColumn> columns;
  unsigned account_property, dp_property;  // defaults of acccode and dpacc
  std::vector<int> account_types;          // `tipeacc` values the account may have
  const char* new_row_columns;  // program-written columns of a new row beyond the edited ones
  const char* new_row_values;
  PartyMessages messages;
  LookupQuery lookup;  // the entry screen's "Lookup" and the "Edit ... Record" command

  // List screen.
  const char* list_form;
  const char* list_caption;
  ListCaptions list_captions;
  std::vector<TableColumn> list_columns;
  const char* list_select;                 // program-written select list over the balance table
  std::vector<const char*> delete_checks;  // opening, transactions..., current balance
  std::vector<ImportColumn> (*import_columns)(DocumentData& docs, const std::string& user_id);
  const char* import_upper;  // program-written statement run after an import

  // Picker.
  const char* picker_form;
  const char* picker_caption;
  std::vector<TableColumn> picker_columns;
  const char* picker_statement;

  PartyHistoryInfo history;
  PartyDownPaymentInfo down_payment;
};

// "X is too long !" for a text that does not fit its column.
std::string TooLongMessage(const std::string& caption);
// Characters as the server counts them in a utf8mb4 column.
size_t CharacterCount(const std::string& text);

// The balance table of a side's list: every party, or one when `id` is given; the caller
// drops it with DropBalanceTables.
std::string BuildPartyBalances(BalanceBuilder& builder, DocSide side, const std::string& id);
// What has been paid per document of one party.
std::string BuildPartyPaid(BalanceBuilder& builder, DocSide side, const std::string& id);

}  // namespace tolvek
