/*
 * Runs the shared document picker over the payable side, building a new TfListAP over the
 * connection for each call and passing it to ChooseDocuments with the filter and the starting
 * text.
 */
#include "ui/payables/PayablePickerDialog.h"

namespace tolvek {

std::optional<std::vector<PickerRow>> ChoosePayables(Connection& db, const NumberFormats& formats,
                                                        Prompter& prompter, QWidget* parent, PickerFilter kind,
                                                        const std::string& text) {
  TfListAP picker(db, formats, prompter, parent);
  return ChooseDocuments(picker, kind, text);
}

}  // namespace tolvek
