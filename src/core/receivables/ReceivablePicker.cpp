/*
 * Describes the receivable side for the shared document picker: icslm documents tied to customer
 * through custid, the filter kinds with their captions in matching order, and the grid headings.
 */
#include "core/receivables/ReceivablePicker.h"

namespace tolvek {

const PickerSide& ReceivablePickerSide() {
  static const PickerSide side{
      DocSide::Receivable, "TfListAR", "grdListAR", "Receivable Note", "icslm", "custid", "customer", true,
      {PickerFilter::Customer, PickerFilter::SalesPerson, PickerFilter::Terms, PickerFilter::Area,
       PickerFilter::Currency, PickerFilter::All},
      {"Customer", "Sales Person", "Terms of Payment", "Area", "Currency", "<All>"},
      {"", "Customer Name", "Area Name", "Invoice#", "Date", "Curr", "Amount"}};
  return side;
}

}  // namespace tolvek
