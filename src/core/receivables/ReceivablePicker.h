#pragma once
// "Receivable Note" `TfListAR`: the open receivable documents (invoices and credit notes not
// wholly settled) with their signed open amounts, filtered by customer, salesman, terms,
// area or currency; the customer payment screen ticks the ones it settles.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

enum class PickerFilter { Customer, SalesPerson, Terms, Area, Currency, All };

// One row of `qListAR`.
struct PickerRow {
  std::string nofaktur, tipe;
  int64_t becreff = 0;
  Date tglfaktur;
  std::string custid, custname, areaname, currency;
  Decimal rate, terms;
  Decimal jlhtotal;  // the open amount, negative for a credit note
  Decimal amtpaid;   // the amount to settle: the open amount once ticked, else 0
  bool isselect = false;
};

class ReceivablePicker {
 public:
  explicit ReceivablePicker(Connection& db) : db_(db) {}

  static constexpr const char* kCaption = "Receivable Note";
  static constexpr const char* kFilterKinds[] = {"Customer", "Sales Person", "Terms of Payment",
                                                 "Area", "Currency", "<All>"};
  static constexpr const char* kColumns[] = {"", "Customer Name", "Area Name", "Invoice#", "Date", "Curr", "Amount"};

  // The filter texts offered for a kind: distinct values over the receivable documents.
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
  // The filter's condition over m (icslm), c (customer), s (sales), a (area); empty for "<All>".
  std::string FilterCondition();

  Connection& db_;
  PickerFilter filter_ = PickerFilter::Customer;
  std::string text_;
  std::vector<PickerRow> rows_;
};

}  // namespace tolvek
