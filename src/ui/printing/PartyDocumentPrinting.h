#pragma once
// The print commands of the credit note, bill and debit note screens: "Print Template" (the
// template dialog of the kind over the shown document), the "Print" menu of template titles
// printing the document at once, and "Print Batch" (credit notes only).
#include "ui/documents/DocumentPrintHook.h"

namespace tolvek {

void ConnectPartyDocumentPrinting(const std::string& template_id, const DocumentPrintCommands& commands,
                                  QWidget* owner, Session& session, Prompter& prompter, DocumentPrintScreen screen);

// Installs ConnectPartyDocumentPrinting as the document screens' print connector.
void InstallPartyDocumentPrinting();

}  // namespace tolvek
