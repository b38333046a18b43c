#pragma once
// The vendor side of the party screens: the rights module, the control names and messages,
// and the vendor's table of differences (`VendorParty`) that the shared entry, list, picker
// and tracing models read. Vendors have no credit limit, grace days, area, salesman,
// membership or note; their account is a liabilities account.
#include "core/documents/PartySide.h"

namespace tolvek {

namespace vendor_module {
inline constexpr const char* kModule = "vendor";
inline constexpr const char* kExport = "export";
}  // namespace vendor_module

namespace vendor_field {
using namespace party_field;
}  // namespace vendor_field

namespace vendor_message {
inline constexpr const char* kNoId = "please enter vendor id !";
inline constexpr const char* kNoName = "please enter vendor name !";
inline constexpr const char* kNoCurrency = "please enter vendor currency to use !";
inline constexpr const char* kNoAccount = "please enter vendor account no. !";
inline constexpr const char* kNotLiabilityAccount =
    "please use liabilities account as payable account !";
inline constexpr const char* kIdWithoutLetters = "vendor id must contain a letter or a digit !";
inline constexpr const char* kIdExists = "vendor id already exists !";
inline constexpr const char* kUnableToDelete = "unable to delete this vendor !";
inline constexpr const char* kHasOpening = "The vendor has an opening balance.";
inline constexpr const char* kHasTransactions = "The vendor has bills, debit notes or payments.";
inline constexpr const char* kHasBalance = "The vendor's balance is not zero.";
}  // namespace vendor_message

inline constexpr const char* kVendorEntryCaption = "Edit Vendor Record";
inline constexpr const char* kVendorNewCaption = "New Vendor Record";

// The vendor's table of differences.
const PartyInfo& VendorParty();

}  // namespace tolvek
