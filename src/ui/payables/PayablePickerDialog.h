#pragma once
// "Payable Note" `TfListAP`: the shared picker dialog over the payable side. The bill payment screen calls
// ChoosePayables.
#include <optional>
#include <string>
#include <vector>

#include "core/payables/PayablePicker.h"
#include "ui/documents/DocumentPickerDialog.h"

namespace tolvek {

class TfListAP : public TfDocumentPicker {
  Q_OBJECT
 public:
  TfListAP(Connection& db, const NumberFormats& formats, Prompter& prompter, QWidget* parent = nullptr)
      : TfDocumentPicker(PayablePickerSide(), db, formats, prompter, parent) {}
};

// Shows the picker modally over `parent`; answers the ticked documents on "Ok", nullopt on
// "Cancel". Failures other than refusals are raised to the caller.
std::optional<std::vector<PickerRow>> ChoosePayables(Connection& db, const NumberFormats& formats,
                                                        Prompter& prompter, QWidget* parent = nullptr,
                                                        PickerFilter kind = PickerFilter::Vendor,
                                                        const std::string& text = {});

}  // namespace tolvek
