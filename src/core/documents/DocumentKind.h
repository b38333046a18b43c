#pragma once
// What differs between the four documents the entry and list screens edit: the receivable
// invoice and credit note (`icslm`, modules "arsal", "arcn") and the bill and debit note
// (`icbym`, modules "apbuy", "apdn"). One set of screen models serves all four; the
// differences are this data, each side's table kept in its own folder.
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/report/CellTable.h"

namespace tolvek {

struct PartyInfo;

struct DocumentKind {
  DocKind kind;
  const char* module;              // access-rights module id
  const char* form;                // entry form name
  const char* list_form;           // list form name
  const char* caption;             // entry caption
  const char* list_caption;        // list caption
  unsigned sale_account_property;  // default "Credit Account": 7502 sales / 7503 sales return; 0 none
  bool has_terms;                  // invoices carry terms and a due date of their own
  bool carried_skips_checks;       // a carried document (`lastprd` 1) is saved without checks
  bool refuses_zero_rate;          // a zero rate is refused (credit notes accept it)
  const char* sale_account_message;  // the empty "Credit Account" / "Debit Account" refusal
  const char* lookup_caption;
  const char* lookup_number_caption;
  const char* other_module_message;  // the list's delete of a document of another module
  const char* history_caption;
  // Generated numbers: the "auto number" switch, the prefix property, the "fixed prefix" switch.
  unsigned auto_number, number_prefix, fixed_prefix;
  // "Filter By" choices of the list, "<All>" last.
  std::vector<std::string> filters;
  // Pop-up captions of the list: new, edit, delete.
  const char* new_caption;
  const char* edit_caption;
  const char* delete_caption;
  // The side's columns (and control names): the party, its account, the document's own
  // account, the "entered here" flag and the tax table's account for this side.
  const char* party_field = "custid";
  const char* party_account_field = "aracc";
  const char* sale_account_field = "saleacc";
  const char* module_flag = "isarmodul";
  const char* tax_account_column = "salesacc";
  const char* party_caption = "customer";  // lookup column caption
  bool has_sales = true;           // salesman, discount and discount account
  bool copies_tax_code = true;     // choosing the party copies its tax code
  bool fixed_asset_read_only = false;  // `isfixedasset` 1 documents are never edited here
  const char* no_party_message = "please enter customer id !";
  const char* bad_party_message = "you must enter a valid customer id !";
  const char* no_party_account_message = "please enter receivable account !";
  const char* balance_caption = "Credit Bal.";
  // The list's columns, its balance column and the property that shows its cost-centre
  // column (0: always shown); the payment history dialog's form name.
  std::vector<TableColumn> (*list_columns)() = nullptr;
  const char* balance_column = "sisapiutang";
  unsigned cost_centre_property = 0;
  const char* history_form = "TfARHist";
  // The side's party: the party button opens its picker (`TfCustLookUp` / `TfVendorLookUp`).
  const PartyInfo& (*party)() = nullptr;
};

// The messages of the entry screens, in the order the save checks them.
namespace document_message {
inline constexpr const char* kNoNumber = "please enter invoice no. !";
inline constexpr const char* kDateBelowYear = "do not enter date below accounting year period !";
inline constexpr const char* kRateStart = "transaction rate have to fill, entri 1 for ";
inline constexpr const char* kNoCustomer = "please enter customer id !";
inline constexpr const char* kNoVendor = "please enter vendor id !";
inline constexpr const char* kNoSales = "please enter sales id !";
inline constexpr const char* kNoSalesAccount = "please enter sales account !";
inline constexpr const char* kNoCreditAccount = "please enter credit account !";
inline constexpr const char* kNoReceivableAccount = "please enter receivable account !";
inline constexpr const char* kNoPurchaseAccount = "please enter purchase account !";
inline constexpr const char* kNoDebitAccount = "please enter debit account !";
inline constexpr const char* kNoPayableAccount = "please enter payable account !";
inline constexpr const char* kNoDiscountAccount = "please enter discount account !";
inline constexpr const char* kNoTaxAccount = "please enter tax account !";
// Field rules.
inline constexpr const char* kBadCustomer = "you must enter a valid customer id !";
inline constexpr const char* kBadVendor = "you must enter a valid vendor id !";
inline constexpr const char* kFixedAsset = "this is fixed asset purchase bill !";
inline constexpr const char* kBadSales = "you must enter a valid sales id !";
inline constexpr const char* kReceivableAsCredit = "Unable to create adjustment with receiveable/down payment account !";
inline constexpr const char* kPayableAsCredit = "Unable to create adjustment with payable/down payment account !";
// Bad input the screens refuse before anything is written.
inline constexpr const char* kBadTerms = "you must enter a valid terms of payment !";
inline constexpr const char* kBadCurrency = "you must enter a valid currency !";
inline constexpr const char* kBadTax = "tax code not found !";
inline constexpr const char* kDueBeforeDate = "due date can not be before invoice date !";
inline constexpr const char* kNumberExists = "invoice no. already exists !";
inline constexpr const char* kAmountTooLarge = "amount is too large !";
inline constexpr const char* kNoDate = "please enter invoice date !";
}  // namespace document_message

// "account " + code + " not found !"
std::string AccountNotFoundMessage(const std::string& code);
// "transaction rate have to fill, entri 1 for " + home currency + " !"
std::string ZeroRateMessage(const std::string& home_currency);
// "<caption> is too long (at most N characters) !" for text a column cannot hold.
std::string TooLongMessage(const std::string& caption, size_t limit);

}  // namespace tolvek
