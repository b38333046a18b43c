#pragma once
// "Payable Note" `TfListAP`, the open-item picker of the bill payment screen: the shared DocumentPicker
// over this side's table of differences.
#include "core/documents/DocumentPicker.h"

namespace tolvek {

const PickerSide& PayablePickerSide();

class PayablePicker : public DocumentPicker {
 public:
  explicit PayablePicker(Connection& db) : DocumentPicker(db, PayablePickerSide()) {}
};

}  // namespace tolvek
