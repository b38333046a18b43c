#include "ui/receipts/ReceiptScreens.h"

#include "ui/program/MainWindow.h"

namespace tolvek {

void OpenVoucherEntry(TfMain& window, ReceiptKindId kind, int64_t becreff) {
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

void RegisterReceiptScreens(TfMain& /*window*/, Session& /*session*/, Prompter& /*prompter*/) {}

}  // namespace tolvek
