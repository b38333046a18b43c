/*
 * Wires the three print commands of a receipt or payment screen to the core printing calls. Each
 * handler first calls `current` under RunGuarded, so a failed save stops the command with a
 * message. The Print menu is filled once here and again each time it is about to show. Each title
 * in it prints the current voucher through a security-code dialog and a user-right check. The
 * lambdas hold references to the session, prompter, kind and connection, so these must outlive the
 * actions.
 */
#include "ui/receipts/ReceiptPrinting.h"

#include <QAction>

#include "core/database/Properties.h"
#include "core/program/Session.h"
#include "core/receipts/ReceiptPrint.h"
#include "ui/forms/CommandGuard.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/printing/PrintBatchWindow.h"
#include "ui/users/UserWindows.h"

namespace tolvek {

void ConnectReceiptPrinting(QAction* print_template, QMenu* print_menu, QAction* print_batch, QWidget* owner,
                            Session& session, Prompter& prompter, const ReceiptKind& kind, CashData& cash,
                            std::function<std::optional<int64_t>()> current) {
  Connection& db = cash.Db();
  QObject::connect(print_template, &QAction::triggered, owner, [&session, &prompter, &kind, &db, owner, current] {
    std::optional<int64_t> r;
    if (!RunGuarded(prompter, [&] { r = current(); })) return;
    // The data is built only when the template dialog asks for it; with no current voucher,
    // voucher 0 is passed.
    auto data_of = [&session, &kind, &db, r] {
      return ReceiptPrintData(db, session.Main().State(), kind, r.value_or(0),
                              [&session](const Decimal& d) { return session.Formats().FormatAmount(d); });
    };
    RunGuarded(prompter, [&] {
      ShowTemplateSetup(db, session.Main().State().app_folder, kind.print_id, data_of, prompter, owner);
    });
  });
  auto print = [&session, &prompter, &kind, &db, owner, current](const std::string& title) {
    std::optional<int64_t> r;
    // Printing stops when the save fails or when there is no voucher.
    if (!RunGuarded(prompter, [&] { r = current(); }) || !r) return;
    QtSecurityCodeDialog codes(owner);
    UserService& users = session.Users();
    QtDocumentOutput output(session.Main().State().app_folder, prompter);
    RunGuarded(prompter, [&] {
      PrintReceiptVoucher(db, session.Main().State(), kind, title, *r, codes,
                          [&users](const std::string& u, const std::string& m, const std::string& right) {
                            return users.UserHasRight(u, m, right);
                          },
                          output);
    });
    // Finish runs even when printing failed, so any output already produced is still handed on.
    output.Finish();
  };
  QObject::connect(print_menu, &QMenu::aboutToShow, print_menu,
                   [print_menu, &db, &kind, print] { FillPrintMenu(print_menu, db, kind.print_id, print); });
  FillPrintMenu(print_menu, db, kind.print_id, print);
  QObject::connect(print_batch, &QAction::triggered, owner, [&session, &prompter, &kind, owner] {
    RunGuarded(prompter, [&] {
      ShowPrintBatch(session, kind.print_batch, property::kPrintCashVoucher, kind.module, "print", prompter, owner);
    });
  });
}

}  // namespace tolvek
