/*
 * Builds the customer or vendor list on the shared list frame. The constructor gives the frame a
 * PartyList and the rights from ListRightsOf, hides the lock commands, adds a "Tracing" tool
 * button with two actions, and puts "Import From Excel" into the pop-up just before Refresh.
 * UpdateImportExport runs at construction and each time the pop-up is about to open, showing
 * import or export by the model's OffersImport answer. The tracing handlers read the current row's
 * cells and open a modal dialog, and a successful import reloads the list.
 */
#include "ui/documents/PartyListWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "ui/base/QtText.h"
#include "ui/documents/PartyTracingWindows.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/import/ImportExcelDialog.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// "Edit" opens the party in any writable session; without the "edit" right its fields stay
// disabled there.
ListRights ListRightsOf(const PartyInfo& info, Session& session) {
  // The rights come from the session's users for the party's module and from whether the documents
  // are read-only; only `edit` is then overridden.
  ListRights rights = ListRights::For(session.Users(), info.module, session.Documents().ReadOnly());
  rights.edit = true;
  return rights;
}

}  // namespace

TfPartyList::TfPartyList(const PartyInfo& info, Session& session, Prompter& prompter,
                         QWidget* parent)
    : TfPartyList(std::make_unique<PartyList>(info, session.Documents()), session, prompter,
                  parent) {}

// The base is constructed first, from `*model` and `model->Info()`, while `model` still holds the
// list; model_ takes ownership only after that.
TfPartyList::TfPartyList(std::unique_ptr<PartyList> model, Session& session, Prompter& prompter,
                         QWidget* parent)
    : TfListFrame(*model, prompter, ListRightsOf(model->Info(), session), session.Formats(),
                  parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter) {
  setObjectName(QString::fromLatin1(model_->Info().list_form));
  setWindowTitle(QString::fromLatin1(model_->Info().list_caption));
  // Parties are not locked: the pop-up has no lock commands.
  for (const char* name : {"mnuLock", "mnuUnlock"})
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setVisible(false);
  // The menu is a child of the window; with InstantPopup, a click on the button opens the menu at
  // once instead of triggering a default action.
  tracing_ = new QMenu(QStringLiteral("Tracing"), this);
  tracing_->setObjectName(QStringLiteral("mnuTracing"));
  QAction* history = tracing_->addAction(QStringLiteral("Transaction Tracing"));
  history->setObjectName(QStringLiteral("mnuTransactionTracing"));
  QAction* dp = tracing_->addAction(QStringLiteral("DownPayment Tracing"));
  dp->setObjectName(QStringLiteral("mnuDownPaymentTracing"));
  connect(history, &QAction::triggered, this, &TfPartyList::TransactionTracingClick);
  connect(dp, &QAction::triggered, this, &TfPartyList::DownPaymentTracingClick);
  auto* tracing_button = new QToolButton(this);
  tracing_button->setObjectName(QStringLiteral("btnTracing"));
  tracing_button->setText(QStringLiteral("Tracing"));
  tracing_button->setMenu(tracing_);
  tracing_button->setPopupMode(QToolButton::InstantPopup);
  ToolBar()->addSeparator();
  ToolBar()->addWidget(tracing_button);

  QMenu* popup = PopupMenu();
  // "mnuExport" is the frame's own action, found by name; UpdateImportExport shows either it or
  // import_, never both.
  export_ = findChild<QAction*>(QStringLiteral("mnuExport"));
  import_ = new QAction(QStringLiteral("Import From Excel"), popup);
  import_->setObjectName(QStringLiteral("mnuImport"));
  popup->insertAction(findChild<QAction*>(QStringLiteral("mnuRefresh")), import_);
  connect(import_, &QAction::triggered, this, &TfPartyList::ImportExcelClick);
  // Import and export are re-judged before each opening of the pop-up, so a change in the list's
  // content shows up there.
  connect(popup, &QMenu::aboutToShow, this, &TfPartyList::UpdateImportExport);
  ApplySessionFormDefaults(this, session);
  Start();
  // The first call puts the actions right before the pop-up has ever been opened.
  UpdateImportExport();
  resize(1000, 540);
}

// The first show skips Reload; each later show, for example after the window was hidden, reloads
// the list.
void TfPartyList::showEvent(QShowEvent* event) {
  TfListFrame::showEvent(event);
  if (shown_once_) Reload();
  shown_once_ = true;
}

void TfPartyList::UpdateImportExport() {
  bool offers_import = false;
  // If OffersImport fails, the guard reports it and offers_import stays false, so import is hidden
  // and export shown.
  RunGuarded(prompter_, [&] { offers_import = model_->OffersImport(); });
  import_->setVisible(offers_import);
  // Import stays visible but disabled when the screen refuses new records.
  import_->setEnabled(Screen().CanNew());
  export_->setVisible(!offers_import);
}

std::optional<std::string> TfPartyList::CurrentId() const {
  const std::optional<size_t> row = CurrentRow();
  // Answers nullopt when there is no current row or when that row has no record key.
  if (!row) return std::nullopt;
  const std::optional<RecordKey> key = model_->RowKey(*row);
  if (!key) return std::nullopt;
  return key->Code();
}

void TfPartyList::TransactionTracingClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  const CellTable& t = model_->Table();
  // The id is copied out before the guarded block; the dialog is modal and lives only inside the
  // guard.
  const std::string id = t.At(*row, "id").PlainText();
  RunGuarded(prompter_, [&] {
    TfPartyHist dialog(model_->Info(), session_, prompter_, id, t.At(*row, "name").PlainText(),
                       t.At(*row, "currency").PlainText(), this);
    dialog.ExecChecked();
  });
}

void TfPartyList::DownPaymentTracingClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  const CellTable& t = model_->Table();
  RunGuarded(prompter_, [&] {
    TfPartyDPHist dialog(model_->Info(), session_, prompter_, t.At(*row, "id").PlainText(),
                         t.At(*row, "name").PlainText(), this);
    dialog.ExecChecked();
  });
}

void TfPartyList::ImportExcelClick() {
  // CanNew is checked again here because the slot is public and can be reached without the
  // disabled action.
  if (!Screen().CanNew()) return;
  size_t imported = 0;
  RunGuarded(prompter_, [&] {
    // OffersImport is asked again inside the guard, so a list whose content changed since the menu
    // opened gets no import.
    if (!model_->OffersImport()) return;
    Connection& db = session_.Documents().Db();
    imported = RunExcelImport(this, db, prompter_, model_->Info().table, kPartyImportKey,
                              model_->ImportColumns(session_.Main().State().user_id));
    // FinishImport runs only when at least one row came in.
    if (imported > 0) model_->FinishImport();
  });
  // Import and export are re-judged whatever the outcome; the list reloads only when rows were
  // imported.
  UpdateImportExport();
  if (imported > 0) Reload();
}

}  // namespace tolvek
