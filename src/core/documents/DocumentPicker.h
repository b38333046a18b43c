#pragma once
// The open-item pickers: "Receivable Note" `TfListAR` (invoices and credit notes) and "Payable
// Note" `TfListAP` (bills and debit notes), the documents not wholly settled with their signed
// open amounts, filtered by party, salesman, terms, area or currency; the payment screens tick
// the ones they settle. One model serves both sides; their differences are PickerSide data.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/documents/DocumentData.h"

namespace tolvek {

// Filter kinds. `Party` is the customer on the receivable side, the vendor on the payable side.
enum class PickerFilter { Party, SalesPerson, Terms, Area, Currency, All, Customer = Party, Vendor = Party };

// One row of `qListAR` / `qListAP`.
struct PickerRow {
  std::string nofaktur, tipe;
  int64_t becreff = 0;
  Date tglfaktur;
  std::string partyid;    // custid / suppid
  std::string partyname;  // custname / vendorname
  std::string areaname;   // receivable side only
  std::string currency;
  Decimal rate, terms;
  Decimal jlhtotal;  // the open amount, negative for a credit or debit note
  Decimal amtpaid;   // the amount to settle: the open amount once ticked, else 0
  bool isselect = false;
};

// What differs between the two pickers.
struct PickerSide {
  DocSide side;
  const char* form;     // "TfListAR" / "TfListAP"
  const char* grid;     // grid control name
  const char* caption;  // "Receivable Note" / "Payable Note"
  const char* table;    // "icslm" / "icbym"
  const char* party_column;
  const char* party_table;
  bool shows_area;  // the "Area Name" column
  // The filter kinds offered, in the order of the drop-down, with their captions.
  std::vector<PickerFilter> filters;
  std::vector<const char*> filter_captions;
  std::vector<const char*> columns;  // grid captions, the tick box first
};

class DocumentPicker {
 public:
  DocumentPicker(Connection& db, const PickerSide& side) : db_(db), side_(side) {}

  const PickerSide& Side() const { return side_; }
  // The filter texts offered for a kind: distinct values over the side's documents.
  std::vector<std::string> FilterValues(PickerFilter kind);
  PickerFilter Filter() const { return filter_; }
  const std::string& FilterText() const { return text_; }
  // Changing the kind clears the text; "<All>" refreshes at once.
  void SetFilter(PickerFilter kind);
  // A non-empty text refreshes.
  void SetFilterText(const std::string& text);
  // Reads the open documents (nothing while a kind other than "<All>" has no text).
  void Refresh();

  const std::vector<PickerRow>& Rows() const { return rows_; }
  // Ticking takes the open amount as the amount to settle; unticking clears it.
  void Tick(size_t index, bool selected);
  // The ticked rows, for "Ok".
  std::vector<PickerRow> Selected() const;

 private:
  // The joins every statement filters through: m (documents), c (party), s (sales), a (area).
  std::string Joins() const;
  // The filter's condition; empty for "<All>".
  std::string FilterCondition();

  Connection& db_;
  const PickerSide& side_;
  PickerFilter filter_ = PickerFilter::Party;
  std::string text_;
  std::vector<PickerRow> rows_;
};

}  // namespace tolvek
