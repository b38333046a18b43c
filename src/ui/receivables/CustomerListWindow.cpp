/*
 * Builds the customer list window on the shared list frame over a CustomerList it owns. The
 * constructor hides the frame's lock commands, adds a Tracing button whose menu opens the
 * transaction and down-payment tracing dialogs for the current row, and puts "Import From Excel"
 * in the pop-up. UpdateImportExport runs after Start, whenever the pop-up opens and after an
 * import, showing either import or export. Every show after the first reloads the list.
 */
#include "ui/receivables/CustomerListWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/receivables/CustomerEntry.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/import/ImportExcelDialog.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/receivables/CustomerTracingWindows.h"

namespace tolvek {

namespace {

// "Edit" opens the customer in any writable session; without the "edit" right its fields stay
// disabled there.
ListRights ListRightsOf(Session& session) {
  ListRights rights = ListRights::For(session.Users(), customer_module::kModule, session.Documents().ReadOnly());
  rights.edit = true;
  return rights;
}

}  // namespace

// Delegates so the model is created before the frame base is handed a reference to it.
TfCustomer::TfCustomer(Session& session, Prompter& prompter, QWidget* parent)
    : TfCustomer(std::make_unique<CustomerList>(session.Documents()), session, prompter, parent) {}

TfCustomer::TfCustomer(std::unique_ptr<CustomerList> model, Session& session, Prompter& prompter, QWidget* parent)
    : TfListFrame(*model, prompter, ListRightsOf(session), session.Formats(), parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TfCustomer"));
  setWindowTitle(QString::fromLatin1(CustomerList::kCaption));
  // Customers are not locked: the pop-up has no lock commands.
  for (const char* name : {"mnuLock", "mnuUnlock"})
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setVisible(false);
  tracing_ = new QMenu(QStringLiteral("Tracing"), this);
  tracing_->setObjectName(QStringLiteral("mnuTracing"));
  QAction* history = tracing_->addAction(QStringLiteral("Transaction Tracing"));
  history->setObjectName(QStringLiteral("mnuTransactionTracing"));
  QAction* dp = tracing_->addAction(QStringLiteral("DownPayment Tracing"));
  dp->setObjectName(QStringLiteral("mnuDownPaymentTracing"));
  connect(history, &QAction::triggered, this, &TfCustomer::TransactionTracingClick);
  connect(dp, &QAction::triggered, this, &TfCustomer::DownPaymentTracingClick);
  auto* tracing_button = new QToolButton(this);
  tracing_button->setObjectName(QStringLiteral("btnTracing"));
  tracing_button->setText(QStringLiteral("Tracing"));
  tracing_button->setMenu(tracing_);
  // The button opens its menu on click, with no default action of its own.
  tracing_button->setPopupMode(QToolButton::InstantPopup);
  ToolBar()->addSeparator();
  ToolBar()->addWidget(tracing_button);

  QMenu* popup = PopupMenu();
  // UpdateImportExport uses export_ without a null check, so the frame must provide an action
  // named mnuExport.
  export_ = findChild<QAction*>(QStringLiteral("mnuExport"));
  import_ = new QAction(QStringLiteral("Import From Excel"), popup);
  import_->setObjectName(QStringLiteral("mnuImport"));
  // Placed before Refresh; if mnuRefresh is not found, insertAction with a null action appends it
  // at the end.
  popup->insertAction(findChild<QAction*>(QStringLiteral("mnuRefresh")), import_);
  connect(import_, &QAction::triggered, this, &TfCustomer::ImportExcelClick);
  connect(popup, &QMenu::aboutToShow, this, &TfCustomer::UpdateImportExport);
  ApplySessionFormDefaults(this, session);
  Start();
  UpdateImportExport();
  resize(1000, 540);
}

void TfCustomer::showEvent(QShowEvent* event) {
  TfListFrame::showEvent(event);
  // The first show does not reload; each later show does.
  if (shown_once_) Reload();
  shown_once_ = true;
}

void TfCustomer::UpdateImportExport() {
  bool offers_import = false;
  // If OffersImport does not complete, offers_import stays false, so import is hidden and export
  // is shown.
  RunGuarded(prompter_, [&] { offers_import = model_->OffersImport(); });
  import_->setVisible(offers_import);
  // Import also needs the screen's New right, which ImportExcelClick checks again.
  import_->setEnabled(Screen().CanNew());
  export_->setVisible(!offers_import);
}

std::optional<std::string> TfCustomer::CurrentId() const {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return std::nullopt;
  // A row without a key yields nullopt, just as an empty list does.
  const std::optional<RecordKey> key = model_->RowKey(*row);
  if (!key) return std::nullopt;
  return key->Code();
}

void TfCustomer::TransactionTracingClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  const CellTable& t = model_->Table();
  const std::string id = t.At(*row, "id").PlainText();
  RunGuarded(prompter_, [&] {
    TfCustHist dialog(session_, prompter_, id, t.At(*row, "name").PlainText(), t.At(*row, "currency").PlainText(),
                      this);
    dialog.ExecChecked();
  });
}

void TfCustomer::DownPaymentTracingClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  const CellTable& t = model_->Table();
  RunGuarded(prompter_, [&] {
    TfCustDPHist dialog(session_, prompter_, t.At(*row, "id").PlainText(), t.At(*row, "name").PlainText(), this);
    dialog.ExecChecked();
  });
}

void TfCustomer::ImportExcelClick() {
  // Refuses without the New right even if the action was triggered while enabled earlier.
  if (!Screen().CanNew()) return;
  size_t imported = 0;
  RunGuarded(prompter_, [&] {
    // Checked again at click time; if the table no longer offers import, nothing runs and imported
    // stays 0.
    if (!model_->OffersImport()) return;
    Connection& db = session_.Documents().Db();
    imported = RunExcelImport(this, db, prompter_, kCustomerImportTable, kCustomerImportKey,
                              CustomerImportColumns(session_.Documents(), session_.Main().State().user_id));
    // The import is finished on the same connection, and only when at least one row came in.
    if (imported > 0) FinishCustomerImport(db);
  });
  // The menu choice is refreshed first; the list reloads only when rows were added.
  UpdateImportExport();
  if (imported > 0) Reload();
}

}  // namespace tolvek
