/*
 * Attaches every subsystem's screens, report dialogs and window commands to the main window by
 * calling each subsystem's registration function in a fixed order. Each registration receives the
 * same window, session and prompter. The two printing installers take no arguments and run between
 * the journal registration and the cash screens.
 */
#include "ui/program/ProgramScreens.h"

#include "ui/backup/BackupWindows.h"
#include "ui/cash/CashScreens.h"
#include "ui/checking/DataCheckingWindow.h"
#include "ui/cashreports/CashReportDialogs.h"
#include "ui/cheques/ChequeScreens.h"
#include "ui/documents/DocumentScreens.h"
#include "ui/ledger/AccountScreens.h"
#include "ui/ledger/JournalScreens.h"
#include "ui/partyreports/PartyReportDialogs.h"
#include "ui/payables/PayableToolScreens.h"
#include "ui/printing/PartyDocumentPrinting.h"
#include "ui/printing/TransferPrinting.h"
#include "ui/receipts/ReceiptScreens.h"
#include "ui/payables/VendorScreens.h"
#include "ui/receivables/CustomerScreens.h"
#include "ui/payables/PayableDocumentScreens.h"
#include "ui/receivables/ReceivableDocumentScreens.h"
#include "ui/receivables/ReceivableToolScreens.h"
#include "ui/receipts/VoucherListScreens.h"
#include "ui/statements/StatementDialogs.h"

namespace tolvek {

void RegisterProgramScreens(TfMain& window, Session& session, Prompter& prompter) {
  RegisterAccountScreens(window, session, prompter);
  RegisterJournalScreens(window, session, prompter);
  // These two calls take none of the window, session or prompter, unlike every other call here.
  InstallTransferPrinting();
  InstallPartyDocumentPrinting();
  RegisterCashScreens(window, session, prompter);
  RegisterDocumentScreens(window, session, prompter);
  RegisterChequeScreens(window, session, prompter);
  RegisterBackupScreens(window, session, prompter);
  RegisterStatementScreens(window, session, prompter);
  RegisterPartyReportScreens(window, session, prompter);
  RegisterCashReportScreens(window, session, prompter);
  RegisterReceivableToolScreens(window, session, prompter);
  RegisterPayableToolScreens(window, session, prompter);
  RegisterCustomerScreens(window, session, prompter);
  RegisterVendorScreens(window, session, prompter);
  RegisterReceivableDocumentScreens(window, session, prompter);
  RegisterPayableDocumentScreens(window, session, prompter);
  RegisterReceiptScreens(window, session, prompter);
  RegisterVoucherListScreens(window, session, prompter);
  // The data-checking screens are the last registration.
  RegisterCheckingScreens(window, session, prompter);
}

}  // namespace tolvek
