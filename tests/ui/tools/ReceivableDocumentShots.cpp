// The receivable document screens over a sample invoice and credit note: the invoice with its
// information panel, the credit note, and the invoice list showing every invoice.
#include <QComboBox>

#include "ui/program/DocumentArea.h"
#include "ui/tools/ModalScript.h"
#include "ui/receivables/ReceivableDocumentScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;

void ShootDocument(Program& p, Shooter& shots, int screen, long long becreff, const char* name) {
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

void ShootReceivableDocumentScreens(Program& p, Shooter& shots) {
  std::pair<long long, long long> documents;
  try {
    documents = tools::AddSampleReceivables(p.session);
  } catch (const std::exception& e) {
    shots.Fail(std::string("sample receivables: ") + e.what());
    return;
  }
  ShootDocument(p, shots, kInvoiceEntryScreen, documents.first, "receivable-invoice");
  ShootDocument(p, shots, kCreditNoteEntryScreen, documents.second, "receivable-credit-note");
  p.Run("Receivable1");
  Settle();
  QWidget* list = p.window->Documents().DockedInstance(kInvoiceListScreen);
  if (list == nullptr) {
    shots.Fail("Receivable1 docked no screen");
    return;
  }
  if (auto* filter = Child<QComboBox>(list, "cbFilterBy")) filter->setCurrentIndex(filter->findText("<All>"));
  Settle();
  shots.Save(p.window.get(), "receivable-invoice-list");
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
