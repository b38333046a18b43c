/*
 * Wires the fund transfer screens' print action and print menu to template printing. data_of
 * builds the print data of the current transfer, which the template setup dialog for the "TRFUND_"
 * prefix receives. The menu is refilled with template titles each time it is about to show.
 * Choosing a title prints the current transfer through RunDocumentPrint and calls `printed` only
 * when that reports success.
 */
#include "ui/printing/TransferPrinting.h"

#include <QAction>

#include "core/printing/DocumentPrintData.h"
#include "core/printing/PrintFlow.h"
#include "core/program/Session.h"
#include "ui/cash/TransferPrintHook.h"
#include "ui/forms/CommandGuard.h"
#include "ui/printing/DocumentPrinting.h"

namespace tolvek {

void ConnectTransferPrinting(QAction* print_template, QMenu* print_menu, QWidget* owner, Session& session,
                             Prompter& prompter, std::function<std::optional<int64_t>()> current, bool from_list,
                             std::function<void()> printed) {
  // Session and prompter are captured by reference in lambdas that outlive this call, so both must
  // live as long as the action and the menu.
  auto data_of = [&session, current] {
    PrintDataSource source;
    const std::optional<int64_t> r = current();
    // With no current transfer, the template dialog gets an empty data source.
    if (!r) return source;
    const AppState& state = session.Main().State();
    DocumentPrintData data(session.Ledger().Db(), state.user_id, state.report_english,
                           [&session](const Decimal& d) { return session.Formats().FormatAmount(d); });
    data.LoadFundTransferPrint(*r);
    data.LoadCompanyInfo();
    return data.Data();
  };
  print_template->setEnabled(true);
  QObject::connect(print_template, &QAction::triggered, owner, [&session, &prompter, owner, data_of] {
    ShowTemplateSetup(session.Ledger().Db(), session.Main().State().app_folder, "TRFUND_", data_of, prompter, owner);
  });
  auto print = [&session, &prompter, owner, current, from_list, printed](const std::string& title) {
    const std::optional<int64_t> r = current();
    if (!r) return;
    const bool done = RunDocumentPrint(session, prompter, owner, [&](SecurityCodeDialog& codes,
                                                                      const UserRightCheck& rights,
                                                                      DocumentOutput& output) {
      return PrintFundTransfer(session.Ledger(), session.Main().State(), title, *r, from_list, codes, rights, output);
    });
    // `printed` runs only when the print went through and a callback was given.
    if (done && printed) printed();
  };
  print_menu->setEnabled(true);
  QObject::connect(print_menu, &QMenu::aboutToShow, print_menu, [print_menu, &session, print] {
    FillPrintMenu(print_menu, session.Ledger().Db(), "TRFUND_", print);
  });
  // Filled once now so that the titles are there before the menu first opens (keyboard, tests).
  FillPrintMenu(print_menu, session.Ledger().Db(), "TRFUND_", print);
}

void InstallTransferPrinting() { SetTransferPrintingConnector(ConnectTransferPrinting); }

}  // namespace tolvek
