/*
 * Supplies the payable settings of the shared open-item picker, built once on first call. Its four
 * filters and four filter captions line up by position.
 */
#include "core/payables/PayablePicker.h"

namespace tolvek {

const PickerSide& PayablePickerSide() {
  static const PickerSide side{
      DocSide::Payable, "TfListAP", "grdListAP", "Payable Note", "icbym", "suppid", "vendor", false,
      {PickerFilter::Vendor, PickerFilter::Terms, PickerFilter::Currency, PickerFilter::All},
      {"Vendor", "Term of Payment", "Currency", "<All>"},
      {"", "Vendor Name", "Invoice#", "Date", "Curr", "Amount"}};
  return side;
}

}  // namespace tolvek
