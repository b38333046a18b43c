/*
 * TfDocumentList puts one kind's DocumentList model on the shared list frame. It adds a "History"
 * toolbar action and answers the frame's lock and unlock requests. Its rights come from the
 * session's users, the kind's module and the main state's read-only flag. TfDocumentHistory shows
 * a PaymentHistory already read for one record: the figures first, then the settling payments in a
 * grid. Commands run under RunGuarded, so a failure goes to the prompter instead of out of the
 * slot.
 */
#include "ui/documents/DocumentListWindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/report/CellTable.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/ledger/PeriodLockDialog.h"

namespace tolvek {

TfDocumentList::TfDocumentList(const DocumentKind& kind, Session& session, Prompter& prompter,
                                                   QWidget* parent)
    : TfDocumentList(std::make_unique<DocumentList>(kind, session.Documents()), session, prompter,
                               parent) {}

// The base frame gets a reference to the model before the pointer moves into model_. Moving a
// unique_ptr keeps the object at the same address, so that reference stays valid.
TfDocumentList::TfDocumentList(std::unique_ptr<DocumentList> model, Session& session,
                                                   Prompter& prompter, QWidget* parent)
    : TfListFrame(*model, prompter,
                  ListRights::For(session.Users(), model->Kind().module, session.Main().State().ReadOnly()),
                  session.Formats(), parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter) {
  setObjectName(QString::fromLatin1(model_->Kind().list_form));
  setWindowTitle(QString::fromLatin1(model_->Kind().list_caption));
  QAction* history = ToolBar()->addAction(QStringLiteral("History"));
  history->setObjectName(QStringLiteral("btnHistory"));
  connect(history, &QAction::triggered, this, &TfDocumentList::HistoryClick);
  connect(this, &TfListFrame::lockRequested, this, [this](int row) { RunLock(row, true); });
  connect(this, &TfListFrame::unlockRequested, this, [this](int row) { RunLock(row, false); });
  ApplySessionFormDefaults(this, session);
  Start();
  resize(1100, 560);
}

// A negative row (nothing selected) does nothing, and so does a row with no lock target. The list
// reloads even when the guarded lock fails, so the grid shows the records' state as it now stands.
void TfDocumentList::RunLock(int row, bool lock) {
  if (row < 0) return;
  const std::optional<LockTarget> target = model_->LockTargetOf(static_cast<size_t>(row));
  if (!target) return;
  QtLockDialogRunner runner(session_.Documents().Db(), prompter_, session_.Formats(), this);
  RunGuarded(prompter_, [&] {
    if (lock) {
      DocumentData::LockRecords(runner, *target);
    } else {
      DocumentData::UnlockRecords(runner, *target);
    }
  });
  Reload();
}

// Needs a current row with a number key. The history is read for that record number and shown
// modally; a failed read is reported and no dialog opens.
void TfDocumentList::HistoryClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  const std::optional<RecordKey> key = model_->RowKey(*row);
  if (!key || !key->IsNumber()) return;
  RunGuarded(prompter_, [&] {
    const PaymentHistory history = ReadPaymentHistory(model_->Kind(), session_.Documents(), key->Number());
    TfDocumentHistory dialog(model_->Kind(), history, session_.Formats(), this);
    dialog.exec();
  });
}

// The dialog is built from a history already read. The figures go in a form layout above a
// DataGrid of payment lines, and "Close" rejects the dialog.
TfDocumentHistory::TfDocumentHistory(const DocumentKind& kind, const PaymentHistory& history,
                                     const NumberFormats& formats, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(kind.history_form));
  setWindowTitle(ToQString(history.caption));
  auto* figures = new QFormLayout;
  auto add = [&](const char* caption, const char* name, const std::string& text) {
    auto* value = new QLabel(ToQString(text), this);
    value->setObjectName(QString::fromLatin1(name));
    figures->addRow(QString::fromLatin1(caption), value);
  };
  add("Invoice#", "lblNoFaktur", history.nofaktur);
  add("Invoice Date", "lblTglFaktur", formats.FormatDate(history.tglfaktur));
  // The party caption is "Vendor" on the payable side and "Customer" on every other side.
  add(KindInfo(kind.kind).side == DocSide::Payable ? "Vendor" : "Customer", "lblCustomer", history.party);
  add("Amount", "lblAmount", formats.FormatAmount(history.amount));
  add("Paid", "lblPaid", formats.FormatAmount(history.paid));
  add("Balance", "lblBalance", formats.FormatAmount(history.Balance()));
  CellTable table;
  // Each history line adds one row, with its cells in the same order as these four columns: date,
  // reference, currency and amount paid.
  table.columns = {TableColumn::DateColumn("tanggal", "Date", 90), TableColumn::Text("paidno", "Reff No.", 130),
                   TableColumn::Text("currency", "Curr", 50), TableColumn::Number("amtpaid", "Payment", 130)};
  for (const PaymentHistoryLine& line : history.lines) {
    table.AddRow({CellValue(line.tanggal), CellValue(line.paidno), CellValue(line.currency), CellValue(line.amtpaid)});
  }
  auto* grid = new DataGrid(this);
  grid->setObjectName(QStringLiteral("grdHistory"));
  grid->SetFormats(formats);
  grid->SetTable(std::move(table));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(figures);
  // The stretch factor 1 gives the grid all the extra height when the dialog grows.
  layout->addWidget(grid, 1);
  layout->addWidget(buttons);
  resize(520, 420);
}

}  // namespace tolvek
