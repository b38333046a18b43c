#pragma once
// What differs between the receivable and the payable reports, as data: the tables and
// columns they read, the captions, headings and footers they print. One code builds the
// reports of both sides from `PartyReports(side)`.
#include <string>

#include "core/documents/DocumentData.h"

namespace tolvek {

// The three choices of "Filter By" and "Status" of the document lists.
enum class ListFilter { InvoicesOnly, NotesOnly, Both };
enum class ListStatus { PaidFull, Outstanding, All };

struct PartyReportSide {
  DocSide side;
  const char* table;         // "icslm" / "icbym"
  const char* party_column;  // "custid" / "suppid"
  const char* party_table;   // "customer" / "vendor"
  const char* party_word;    // "customer" / "vendor", in the range messages

  // Ageing.
  const char* ageing_form;     // "TfPrARAge" / "TfPrAPAge"
  const char* ageing_title;    // "Receivable Aging" / "Payable Aging"
  const char* ageing_heading;  // "Receivable Aging - By Customer" / "Payable Aging Report"
  const char* ageing_open_caption;  // "Invoice Amt" / "Amount"
  bool ageing_currency_column;      // the receivable ageing shows "Curr"
  bool salesman_range;              // the receivable ageing and lists filter by salesman

  // Document lists.
  const char* list_form;   // "TfPrARInv" / "TfPrAPInv"
  const char* list_title;  // "Receivable" / "Payable"
  const char* list_headings[3];  // by ListStatus: paid full, outstanding, all
  const char* filter_choices[3];  // by ListFilter
  const char* outstanding_balance_caption;  // "Balance" / "Outstanding"
  bool due_blank_on_outstanding_notes;      // the payable list prints no due date on debit notes

  // Balances.
  const char* balance_form;   // "TfPrARCust" / "TfPrAPVendor"
  const char* balance_title;  // "Receivable Balance" / "Payable Balance"
  const char* summary_heading, *detail_heading;
  const char* summary_footer, *detail_footer;
  const char* party_caption, *party_name_caption;  // "Customer", "Customer's Name"
  const char* forward_caption, *note_caption;      // "Sales", "Credit Note"
  bool party_currency;  // the receivable balance groups by the customer's currency

  // Party lists.
  const char* party_list_form;   // "TfPrCustList" / "TfPrVdrList"
  const char* party_list_title;  // "Customers List" / "Vendor List"
  const char* party_list_heading;
  const char* address_caption;   // "Address" / "Vendor Address"
  const char* id_caption;        // "Cust. Id" / "Id"
  bool area_column;              // the customer list shows "Area Code"
};

const PartyReportSide& PartyReports(DocSide side);

// How the settlement rows of a document are summed: `curpaid` (notes' rows negated by their
// type "D"/"K"), `bayar` of the lists (rows of type "F" added, the others subtracted) or the
// plain sum of `paid` (the balances, which take its absolute value).
enum class PaidSum { CurPaid, Signed, Plain };

// A selection of nofaktur, paid (the sum) and tglbukti (the latest voucher date) per document
// over the settlement rows of the side's vouchers, dated up to `as_of` unless it is null.
std::string PaidPerDocumentSql(Connection& db, DocSide side, PaidSum sum, const Date& as_of = {});

// The sign of a document by its kind in SQL: +1 for `tipe` "1", -1 otherwise.
inline constexpr const char* kDocumentSignSql = "(case when m.tipe='1' then 1 else -1 end)";
// Signed amounts print negative values in parentheses.
inline constexpr const char* kSignedMask = ",0.##;(,0.##)";

}  // namespace tolvek
