/*
 * Builds the register list and fund transfer list screens on TfListFrame. TfJenis adds a search
 * box that filters its model and reloads on every change. TfFundTransfer adds template and print
 * commands for the current row and sends the frame's lock and unlock signals through
 * RunVoucherLock, then reloads.
 */
#include "ui/cash/CashListWindows.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/cash/CashRegisters.h"
#include "ui/base/QtText.h"
#include "ui/cash/TransferPrintHook.h"
#include "ui/forms/CommandGuard.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/ledger/PeriodLockDialog.h"

namespace tolvek {

TfJenis::TfJenis(Session& session, Prompter& prompter, QWidget* parent)
    : TfJenis(std::make_unique<RegisterList>(session.Ledger().Db()), session, prompter, parent) {}

// The model is made by the delegating constructor because the base class is initialised before
// members: the frame receives *model while the parameter still owns it, and model_ takes ownership
// afterwards.
TfJenis::TfJenis(std::unique_ptr<RegisterList> model, Session& session, Prompter& prompter, QWidget* parent)
    : TfListFrame(*model, prompter,
                  ListRights::For(session.Users(), cash_module::kRegisters, session.Main().State().ReadOnly()),
                  session.Formats(), parent),
      model_(std::move(model)) {
  setObjectName(QStringLiteral("TfJenis"));
  setWindowTitle(QString::fromLatin1(RegisterList::kCaption));
  // Registers are not locked: the pop-up has no lock commands.
  for (const char* name : {"mnuLock", "mnuUnlock"})
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setVisible(false);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("edSearch"));
  search_->setPlaceholderText(QStringLiteral("Search"));
  search_->setClearButtonEnabled(true);
  search_->setMaximumWidth(220);
  ToolBar()->addSeparator();
  ToolBar()->addWidget(search_);
  // Every edit sets the search and reloads the list, then gives focus back to the box so typing
  // carries on.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_->SetSearch(ToStdString(text));
    Reload();
    search_->setFocus();
  });
  ApplySessionFormDefaults(this, session);
  Start();
  resize(820, 520);
}

void TfJenis::showEvent(QShowEvent* event) {
  TfListFrame::showEvent(event);
  // The first show is skipped; it follows construction directly. Every later show reloads the
  // list.
  if (shown_once_) Reload();
  shown_once_ = true;
}

TfFundTransfer::TfFundTransfer(Session& session, Prompter& prompter, QWidget* parent)
    : TfFundTransfer(std::make_unique<FundTransferList>(session.Ledger(), session.Main().State()), session,
                     prompter, parent) {}

TfFundTransfer::TfFundTransfer(std::unique_ptr<FundTransferList> model, Session& session, Prompter& prompter,
                               QWidget* parent)
    : TfListFrame(*model, prompter,
                  ListRights::For(session.Users(), cash_module::kFundTransfer, session.Main().State().ReadOnly()),
                  session.Formats(), parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TfFundTransfer"));
  setWindowTitle(QString::fromLatin1(FundTransferList::kCaption));
  QMenu* popup = PopupMenu();
  popup->addSeparator();
  QAction* templates = popup->addAction(QStringLiteral("Print Template"));
  templates->setObjectName(QStringLiteral("mnuPrintTemplate"));
  print_menu_ = new QMenu(QStringLiteral("Print"), this);
  print_menu_->setObjectName(QStringLiteral("mnuPrint"));
  popup->addMenu(print_menu_);
  ConnectTransferPrintCommands(
      templates, print_menu_, this, session, prompter,
      [this]() -> std::optional<int64_t> {
        const std::optional<size_t> row = CurrentRow();
        if (!row) return std::nullopt;
        const std::optional<RecordKey> key = model_->RowKey(*row);
        if (!key || !key->IsNumber()) return std::nullopt;
        return key->Number();
      },
      true, [this] { Reload(); });
  // "Print Template" needs the right to design forms.
  templates->setEnabled(session.Users().HasRight(cash_module::kFundTransfer, "design"));
  connect(this, &TfListFrame::lockRequested, this, [this](int row) { RunLock(row, true); });
  connect(this, &TfListFrame::unlockRequested, this, [this](int row) { RunLock(row, false); });
  ApplySessionFormDefaults(this, session);
  Start();
  resize(980, 520);
}

void RunVoucherLock(Connection& db, Prompter& prompter, const NumberFormats& formats, QWidget* owner,
                    const std::optional<LockTarget>& target, bool lock) {
  // With no target, no dialog is shown.
  if (!target) return;
  QtLockDialogRunner runner(db, prompter, formats, owner);
  RunGuarded(prompter, [&] {
    if (lock) {
      LockRecords(runner, *target);
    } else {
      UnlockRecords(runner, *target);
    }
  });
}

void TfFundTransfer::RunLock(int row, bool lock) {
  // A negative row (no row chosen) is ignored before the cast to size_t.
  if (row < 0) return;
  RunVoucherLock(session_.Ledger().Db(), prompter_, session_.Formats(), this,
                 model_->LockTargetOf(static_cast<size_t>(row)), lock);
  // The list reloads whether the lock went through, was refused or was cancelled.
  Reload();
}

}  // namespace tolvek
