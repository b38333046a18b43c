// The document screens of a side over a sample document and note: the document with its
// information panel, the note, and the list showing every document; the receivable side's.
#include <QComboBox>

#include "ui/program/DocumentArea.h"
#include "ui/tools/ModalScript.h"
#include "ui/receivables/ReceivableDocumentScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;

// Opens the entry screen, loads the record by becreff alone with the other key parts empty, saves
// the shot and resets the document area.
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

// A throw while adding samples ends this side with a failure. Otherwise the document, the note and
// then the list are shot, in that order.
void ShootDocumentSide(Program& p, Shooter& shots, const DocumentSideShots& side) {
  std::pair<long long, long long> documents;
  try {
    documents = side.add_samples(p.session);
  } catch (const std::exception& e) {
    shots.Fail(std::string("sample documents: ") + e.what());
    return;
  }
  ShootDocument(p, shots, side.entry_screen, documents.first, side.entry_name);
  ShootDocument(p, shots, side.note_screen, documents.second, side.note_name);
  p.Run(side.list_command);
  Settle();
  QWidget* list = p.window->Documents().DockedInstance(side.list_screen);
  if (list == nullptr) {
    shots.Fail(std::string(side.list_command) + " docked no screen");
    return;
  }
  // If the combo has no "<All>" item, findText gives -1, and setCurrentIndex(-1) leaves the combo
  // with no current item.
  if (auto* filter = Child<QComboBox>(list, "cbFilterBy")) filter->setCurrentIndex(filter->findText("<All>"));
  Settle();
  shots.Save(p.window.get(), side.list_name);
  p.window->Documents().Reset();
}

void ShootReceivableDocumentScreens(Program& p, Shooter& shots) {
  ShootDocumentSide(p, shots,
                    {tools::AddSampleReceivables, kInvoiceEntryScreen, "receivable-invoice", kCreditNoteEntryScreen,
                     "receivable-credit-note", "Receivable1", kInvoiceListScreen, "receivable-invoice-list"});
}

}  // namespace tolvek::screens
