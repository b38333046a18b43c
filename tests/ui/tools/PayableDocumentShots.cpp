// The payable document screens over a sample bill and debit note: the bill with its
// information panel, the debit note, and the bill list showing every bill.
#include <QComboBox>

#include "ui/program/DocumentArea.h"
#include "ui/tools/ModalScript.h"
#include "ui/payables/PayableDocumentScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;

void ShootPayable(Program& p, Shooter& shots, int screen, long long becreff, const char* name) {
  auto* entry = dynamic_cast<DockedScreen*>(p.window->Documents().OpenScreen(screen));
  if (entry == nullptr) {
    shots.Fail(std::string(name) + ": the entry screen did not open");
    return;
  }
  entry->OpenRecord({becreff, {}, {}, {}});
  Settle();
  shots.Save(p.window.get(), name);
  p.window->Documents().Reset();
}

}  // namespace

void ShootPayableDocumentScreens(Program& p, Shooter& shots) {
  std::pair<long long, long long> documents;
  try {
    documents = tools::AddSamplePayables(p.session);
  } catch (const std::exception& e) {
    shots.Fail(std::string("sample payables: ") + e.what());
    return;
  }
  ShootPayable(p, shots, kBillEntryScreen, documents.first, "payable-bill");
  ShootPayable(p, shots, kDebitNoteEntryScreen, documents.second, "payable-debit-note");
  p.Run("Payable1");
  Settle();
  QWidget* list = p.window->Documents().DockedInstance(kBillListScreen);
  if (list == nullptr) {
    shots.Fail("Payable1 docked no screen");
    return;
  }
  if (auto* filter = Child<QComboBox>(list, "cbFilterBy")) filter->setCurrentIndex(filter->findText("<All>"));
  Settle();
  shots.Save(p.window.get(), "payable-bill-list");
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
