#pragma once
// "Receivable Note" `TfListAR`: the shared picker dialog over the receivable side. The customer payment screen calls
// ChooseReceivables.
#include <optional>
#include <string>
#include <vector>

#include "core/receivables/ReceivablePicker.h"
#include "ui/documents/DocumentPickerDialog.h"

namespace tolvek {

class TfListAR : public TfDocumentPicker {
  Q_OBJECT
 public:
  TfListAR(Connection& db, const NumberFormats& formats, Prompter& prompter, QWidget* parent = nullptr)
      : TfDocumentPicker(ReceivablePickerSide(), db, formats, prompter, parent) {}
};

// Shows the picker modally over `parent`; answers the ticked documents on "Ok", nullopt on
// "Cancel". Failures other than refusals are raised to the caller.
std::optional<std::vector<PickerRow>> ChooseReceivables(Connection& db, const NumberFormats& formats,
                                                        Prompter& prompter, QWidget* parent = nullptr,
                                                        PickerFilter kind = PickerFilter::Customer,
                                                        const std::string& text = {});

}  // namespace tolvek
