/*
 * ChooseReceivables builds the receivable picker on the stack and returns whatever ChooseDocuments
 * gives for the chosen filter and text.
 */
#include "ui/receivables/ReceivablePickerDialog.h"

namespace tolvek {

std::optional<std::vector<PickerRow>> ChooseReceivables(Connection& db, const NumberFormats& formats,
                                                        Prompter& prompter, QWidget* parent, PickerFilter kind,
                                                        const std::string& text) {
  TfListAR picker(db, formats, prompter, parent);
  return ChooseDocuments(picker, kind, text);
}

}  // namespace tolvek
