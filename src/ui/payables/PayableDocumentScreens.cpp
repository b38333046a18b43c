/*
 * Registers the bill and the debit note list and entry screens on the main window through the
 * shared document kind registration, each kind with its own pair of screen numbers.
 */
#include "ui/payables/PayableDocumentScreens.h"

#include "core/payables/PayableDocumentKind.h"
#include "ui/documents/DocumentKindScreens.h"

namespace tolvek {

void RegisterPayableDocumentScreens(TfMain& window, Session& session, Prompter& prompter) {
  RegisterDocumentKindScreens(window, session, prompter, BillKind(), kBillListScreen, kBillEntryScreen);
  RegisterDocumentKindScreens(window, session, prompter, DebitNoteKind(), kDebitNoteListScreen,
                              kDebitNoteEntryScreen);
}

}  // namespace tolvek
