/*
 * Provides the voucher list window, a TfListFrame over a VoucherList whose cash data connection
 * the window owns. It adds print commands to the frame's toolbar and wires lock and unlock. The
 * Print menu is rebuilt from the template titles of the kind's print id each time it opens. Each
 * title prints the current voucher and reloads the list when the print reports success. Template
 * setup refills the menu afterwards, and batch print and lock reload the list.
 */
#include "ui/receipts/VoucherListWindows.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/database/Properties.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateSetup.h"
#include "core/receipts/VoucherListPrint.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/cash/CashListWindows.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/printing/PrintBatchWindow.h"
#include "ui/users/UserWindows.h"

namespace tolvek {

namespace {

std::unique_ptr<CashData> ConnectedCash(Session& session) {
  auto cash = std::make_unique<CashData>(session.Main().State());
  cash->ConnectCash();
  return cash;
}

}  // namespace

TfVoucherList::TfVoucherList(VoucherListKind kind, Session& session, Prompter& prompter, QWidget* parent)
    : TfVoucherList(ConnectedCash(session), kind, session, prompter, parent) {}

// The delegating constructor receives the connection already built, so *cash is valid when the
// base initializer builds the VoucherList. The "viewall" right decides what the list may show, and
// the list rights come from the user and from whether the connection is read-only.
TfVoucherList::TfVoucherList(std::unique_ptr<CashData> cash, VoucherListKind kind, Session& session,
                             Prompter& prompter, QWidget* parent)
    : TfListFrame(*new VoucherList(*cash, kind,
                                   session.Users().HasRight(VoucherListInfo(kind).Module(), "viewall")),
                  prompter, ListRights::For(session.Users(), VoucherListInfo(kind).Module(), cash->ReadOnly()),
                  session.Formats(), parent),
      cash_(std::move(cash)),
      model_(&static_cast<VoucherList&>(Model())),
      session_(session),
      prompter_(prompter) {
  const VoucherListKindInfo& info = model_->Info();
  setObjectName(QString::fromLatin1(info.form));
  setWindowTitle(QString::fromLatin1(info.caption));
  BuildPrintCommands();
  connect(this, &TfListFrame::lockRequested, this, [this](int row) { RunLock(row, true); });
  connect(this, &TfListFrame::unlockRequested, this, [this](int row) { RunLock(row, false); });
  ApplySessionFormDefaults(this, session);
  Start();
  resize(980, 520);
}

TfVoucherList::~TfVoucherList() = default;

void TfVoucherList::BuildPrintCommands() {
  const VoucherListKindInfo& info = model_->Info();
  QAction* before = nullptr;
  const QList<QAction*> actions = ToolBar()->actions();
  // The print button and Batch Print go right after Refresh. If Refresh is missing or last, before
  // stays null and Qt appends them at the end.
  for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
    if (actions[i]->objectName() == QStringLiteral("btnRefresh")) before = actions[i + 1];
  }
  print_menu_ = new QMenu(QStringLiteral("Print"), this);
  print_menu_->setObjectName(QStringLiteral("mnuPrint"));
  print_template_ = new QAction(QStringLiteral("Print Template"), this);
  print_template_->setObjectName(QStringLiteral("mnuPrintTemplate"));
  // Print Template is enabled only with the "design" right; PrintTemplateClick tests it again
  // because it can be called directly.
  print_template_->setEnabled(session_.Users().HasRight(info.Module(), "design"));
  connect(print_template_, &QAction::triggered, this, &TfVoucherList::PrintTemplateClick);
  auto* print = new QToolButton(ToolBar());
  print->setObjectName(QStringLiteral("btnPrint"));
  print->setText(QStringLiteral("Print"));
  print->setMenu(print_menu_);
  print->setPopupMode(QToolButton::InstantPopup);
  ToolBar()->insertWidget(before, print);
  batch_print_ = new QAction(QStringLiteral("Batch Print"), this);
  batch_print_->setObjectName(QStringLiteral("btnBatchPrint"));
  ToolBar()->insertAction(before, batch_print_);
  connect(batch_print_, &QAction::triggered, this, &TfVoucherList::BatchPrintClick);
  connect(print_menu_, &QMenu::aboutToShow, this, &TfVoucherList::FillPrintMenu);
  // Filled once now so that the titles are there before the menu first opens (keyboard, tests).
  FillPrintMenu();
}

void TfVoucherList::FillPrintMenu() {
  // clear deletes the title actions the menu owns, but print_template_ belongs to the window, so
  // it survives and is added back.
  print_menu_->clear();
  print_menu_->addAction(print_template_);
  print_menu_->addSeparator();
  std::vector<std::string> titles;
  // When reading the titles fails, the menu holds only Print Template.
  RunGuarded(prompter_, [&] { titles = TemplateTitles(cash_->Db(), model_->Info().Entry().print_id); });
  for (const std::string& title : titles) {
    QAction* action = print_menu_->addAction(ToQString(title));
    // title is captured by value, because the loop's string is gone by the time the action fires.
    connect(action, &QAction::triggered, this, [this, title] { PrintWith(title); });
  }
}

std::optional<int64_t> TfVoucherList::CurrentVoucher() const {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return std::nullopt;
  return model_->VoucherOf(*row);
}

void TfVoucherList::PrintWith(const std::string& title) {
  const std::optional<int64_t> r = CurrentVoucher();
  if (!r) return;
  QtSecurityCodeDialog codes(this);
  UserService& users = session_.Users();
  QtDocumentOutput output(session_.Main().State().app_folder, prompter_);
  bool done = false;
  // done is true only when PrintListVoucher reports success; a thrown error leaves it false and
  // the list is not reloaded.
  RunGuarded(prompter_, [&] {
    done = PrintListVoucher(
        *cash_, model_->Info(), session_.Main().State().app_folder, title, *r, codes,
        [&users](const std::string& u, const std::string& m, const std::string& right) {
          return users.UserHasRight(u, m, right);
        },
        output);
  });
  output.Finish();
  if (done) Reload();
}

void TfVoucherList::PrintTemplateClick() {
  if (!print_template_->isEnabled()) return;
  const std::optional<int64_t> r = CurrentVoucher();
  const VoucherListKindInfo& info = model_->Info();
  // r is captured by value. The data is built only when the dialog asks for it; with no current
  // voucher, or no record for it, only the company data is loaded.
  auto data_of = [this, r, &info] {
    const AppState& state = session_.Main().State();
    DocumentPrintData print_data(cash_->Db(), state.user_id, state.report_english,
                           [this](const Decimal& d) { return session_.Formats().FormatAmount(d); });
    if (r) {
      const Result v = cash_->OpenReceiptVoucher(*r);
      if (!v.Empty()) {
        const Row row = v.First();
        // The receiving and paying flags come from the kind's side.
        print_data.LoadCashVoucherPrint(*r, row.Text("type"), info.Side() == VoucherSide::Receiving,
                                  info.Side() == VoucherSide::Paying, row.Dec("jumlah"), row.Text("keterangan"));
      }
    }
    print_data.LoadCompanyInfo();
    return print_data.Data();
  };
  RunGuarded(prompter_, [&] {
    ShowTemplateSetup(cash_->Db(), session_.Main().State().app_folder, info.Entry().print_id, data_of, prompter_, this);
  });
  // The menu is refilled because the dialog may have changed the template titles.
  FillPrintMenu();
}

void TfVoucherList::BatchPrintClick() {
  const VoucherListKindInfo& info = model_->Info();
  RunGuarded(prompter_, [&] {
    ShowPrintBatch(session_, info.Entry().print_batch, property::kPrintCashVoucher, info.Module(), "print", prompter_, this);
  });
  // The list is reloaded after the batch window whether or not it succeeded.
  Reload();
}

void TfVoucherList::RunLock(int row, bool lock) {
  // A negative row from the frame is ignored before it is turned into a size_t.
  if (row < 0) return;
  RunVoucherLock(cash_->Db(), prompter_, session_.Formats(), this, model_->LockTargetOf(static_cast<size_t>(row)),
                 lock);
  Reload();
}

}  // namespace tolvek
