/*
 * Maps each voucher list kind to its list and entry screens, registers factories for the four
 * lists and the reconciliation screen, and sends their new, edit and new-voucher requests to the
 * entry screens. OpenListVoucherEntry notes whether the entry screen existed before opening it.
 * Only a newly created screen gets the list's entry caption on its window and tab. Each request
 * runs under RunGuarded, so a failure shows a message through the prompter.
 */
#include "ui/receipts/VoucherListScreens.h"

#include "ui/forms/CommandGuard.h"
#include "ui/program/MainWindow.h"
#include "ui/receipts/ReceiptScreens.h"
#include "ui/receipts/ReconciliationWindow.h"
#include "ui/receipts/VoucherListWindows.h"

namespace tolvek {

int VoucherListScreen(VoucherListKind kind) {
  switch (kind) {
    case VoucherListKind::CustomerPayments: return kCustomerPaymentListScreen;
    case VoucherListKind::PayBills: return kPayBillListScreen;
    case VoucherListKind::OtherReceipts: return kOtherReceiptListScreen;
    case VoucherListKind::OtherPayments: return kOtherPaymentListScreen;
  }
  // Reached only for a value outside the enum's four kinds.
  return kCustomerPaymentListScreen;
}

int VoucherEntryScreenOf(VoucherListKind kind) { return VoucherListInfo(kind).Entry().screen; }

void OpenListVoucherEntry(TfMain& window, VoucherListKind kind, std::optional<int64_t> becreff) {
  DocumentArea& area = window.Documents();
  const int screen = VoucherEntryScreenOf(kind);
  // Checked before OpenVoucherEntry, which creates the screen when it is absent.
  const bool created = area.DockedInstance(screen) == nullptr;
  // nullopt becomes 0, which OpenVoucherEntry takes as a new voucher.
  OpenVoucherEntry(window, VoucherListInfo(kind).entry, becreff.value_or(0));
  QWidget* widget = area.DockedInstance(screen);
  if (!created || widget == nullptr) return;
  const QString caption = QString::fromLatin1(VoucherListInfo(kind).entry_caption);
  widget->setWindowTitle(caption);
  // indexOf answers -1 when the widget is not one of the area's tabs; then only the window title
  // changes.
  const int tab = area.indexOf(widget);
  if (tab >= 0) area.setTabText(tab, caption);
}

void RegisterVoucherListScreens(TfMain& window, Session& session, Prompter& prompter) {
  for (VoucherListKind kind : AllVoucherListKinds()) {
    window.RegisterScreen(VoucherListScreen(kind), [&window, &session, &prompter, kind]() -> QWidget* {
      auto* list = new TfVoucherList(kind, session, prompter);
      list->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(list, &TfListFrame::newRequested, &window, [&window, &prompter, kind] {
        RunGuarded(prompter, [&] { OpenListVoucherEntry(window, kind, std::nullopt); });
      });
      QObject::connect(list, &TfListFrame::editRequested, &window, [&window, &prompter, list, kind](int row) {
        // VoucherOf may answer nullopt for the row, and then nothing opens.
        const std::optional<int64_t> r = list->Vouchers().VoucherOf(static_cast<size_t>(row));
        if (r) RunGuarded(prompter, [&] { OpenListVoucherEntry(window, kind, r); });
      });
      return list;
    });
  }
  window.RegisterScreen(kReconciliationScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* screen = new TfReconciliationBank(session, prompter);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(screen, &TfReconciliationBank::newVoucherRequested, &window,
                     [&window, &prompter](bool income, const QString&) {
                       RunGuarded(prompter, [&] {
                         OpenListVoucherEntry(window,
                                              income ? VoucherListKind::OtherReceipts : VoucherListKind::OtherPayments,
                                              std::nullopt);
                       });
                     });
    return screen;
  });
}

}  // namespace tolvek
