#pragma once
// "Receivable Note" `TfListAR`, the open-item picker of the customer payment screen: the shared DocumentPicker
// over this side's table of differences.
#include "core/documents/DocumentPicker.h"

namespace tolvek {

const PickerSide& ReceivablePickerSide();

class ReceivablePicker : public DocumentPicker {
 public:
  explicit ReceivablePicker(Connection& db) : DocumentPicker(db, ReceivablePickerSide()) {}
};

}  // namespace tolvek
