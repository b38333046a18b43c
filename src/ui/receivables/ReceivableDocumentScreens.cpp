/*
 * Registers the list and entry screens of two document kinds, receivable invoices and credit
 * notes, each with its own pair of screen numbers.
 */
#include "ui/receivables/ReceivableDocumentScreens.h"

#include "core/receivables/ReceivableDocumentKind.h"
#include "ui/documents/DocumentKindScreens.h"

namespace tolvek {

void RegisterReceivableDocumentScreens(TfMain& window, Session& session, Prompter& prompter) {
  RegisterDocumentKindScreens(window, session, prompter, InvoiceKind(), kInvoiceListScreen, kInvoiceEntryScreen);
  RegisterDocumentKindScreens(window, session, prompter, CreditNoteKind(), kCreditNoteListScreen,
                              kCreditNoteEntryScreen);
}

}  // namespace tolvek
