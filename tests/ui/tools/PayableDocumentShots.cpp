// The payable document screens over a sample bill and debit note: the bill with its
// information panel, the debit note, and the bill list showing every bill.
#include "ui/payables/PayableDocumentScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

void ShootPayableDocumentScreens(Program& p, Shooter& shots) {
  ShootDocumentSide(p, shots,
                    {tools::AddSamplePayables, kBillEntryScreen, "payable-bill", kDebitNoteEntryScreen,
                     "payable-debit-note", "Payable1", kBillListScreen, "payable-bill-list"});
}

}  // namespace tolvek::screens
