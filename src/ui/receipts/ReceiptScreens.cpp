/*
 * Registers a factory for each of the four receipt and payment kinds, and opens a kind's docked
 * entry screen on a given voucher or on a new one.
 */
#include "ui/receipts/ReceiptScreens.h"

#include "ui/program/MainWindow.h"
#include "ui/receipts/ReceiptEntryWindow.h"

namespace tolvek {

void OpenVoucherEntry(TfMain& window, ReceiptKindId kind, int64_t becreff) {
  // Nothing is opened unless the screen returned is a DockedScreen.
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(ReceiptKindOf(kind).screen));
  if (docked == nullptr) return;
  if (becreff == 0) {
    docked->StartNewRecord();
    return;
  }
  LookupChoice choice;
  choice.becreff = becreff;
  docked->OpenRecord(choice);
}

void RegisterReceiptScreens(TfMain& window, Session& session, Prompter& prompter) {
  for (const ReceiptKind* kind : {&CustomerReceiptKind(), &BillPaymentKind(), &OtherReceiptKind(), &OtherPaymentKind()}) {
    // Each call builds a fresh entry screen, which deletes itself when closed.
    window.RegisterScreen(kind->screen, [&session, &prompter, kind]() -> QWidget* {
      auto* entry = new TfReceiptEntry(*kind, session, prompter);
      entry->setAttribute(Qt::WA_DeleteOnClose);
      return entry;
    });
  }
}

}  // namespace tolvek
