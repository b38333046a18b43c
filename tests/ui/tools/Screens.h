#pragma once
// tolvek-screens: the desktop program assembled as src/app/main.cpp assembles it, over a real
// company on a running server, with the start-up's own questions answered from a script,
// and a shooter that saves a PNG of each window it is shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/state/MainModule.h"
#include "core/program/Session.h"
#include "core/program/Startup.h"
#include "support/ScriptedPrompter.h"
#include "ui/database/CompanyProfileDialogs.h"
#include "ui/program/MainWindow.h"

class QImage;
class QMenu;
class QWidget;

namespace tolvek::screens {

// Saves what windows look like: DIR/name.png, grabbed from the widget as it is laid out.
class Shooter {
 public:
  explicit Shooter(const QString& folder);
  void Save(QWidget* widget, const QString& name);
  // An image drawn without a window (a printed page).
  void SaveImage(const QImage& image, const QString& name);
  // The main window with one of its menus dropped down over it.
  void SaveWithMenu(QWidget* window, QMenu* menu, const QString& name);
  // Something that did not go as planned; the run then ends with a failure status.
  void Fail(const std::string& what);
  const QStringList& Saved() const { return saved_; }
  const QStringList& Failures() const { return failures_; }

 private:
  QString folder_;
  QStringList saved_;
  QStringList failures_;
};

// Lets pending layout and paint work run.
void Settle();

// The start-up without windows: the company is chosen and the users log in by script.
class ScriptedStartup : public StartupHooks, public UserDialogs {
 public:
  std::string company;
  std::deque<LoginInput> logins;
  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string&) override {
    return std::nullopt;
  }
  void ShowSplash(const std::string&, const std::string&, int) override {}
  std::optional<int> DefaultPrinterIndex() override { return 0; }
  std::string ChooseCompany() override { return company; }
  bool RunNewCompanyWizard() override { return false; }
  std::optional<FirstUserInput> EnterFirstUser() override { return std::nullopt; }
  std::optional<LoginInput> EnterLogin(const std::string&) override {
    if (logins.empty()) return std::nullopt;
    LoginInput next = logins.front();
    logins.pop_front();
    return next;
  }
};

struct Credentials {
  std::string user, password;
};

// The running program: frame module, start-up, session and main window.
struct Program {
  explicit Program(const std::string& company);
  // Runs the command of the main window as its menu entry does.
  void Run(const char* command) { window->RunCommand(command); }
  // Logout, then Login as the given user; true when that user is logged in.
  bool Relogin(const Credentials& who);

  test::ScriptedPrompter prompter;
  MainModule main{prompter};
  ScriptedStartup scripted;
  QtCompanyProfileDialogs profile_dialogs{prompter};
  Startup startup{main, scripted, profile_dialogs};
  NullProgress progress;
  Session session{main, startup, scripted, progress};
  std::unique_ptr<TfMain> window;
  Credentials first, second;
};

// The main window for both users, its menus, the dialogs its commands open and the ledger
// screens; ends with a closed period viewed read-only.
void ShootMainWindow(Program& program, Shooter& shots);
// The ledger screens over the sample journals (the first period still open).
void ShootLedgerScreens(Program& program, Shooter& shots);
void ShootCashScreens(Program& program, Shooter& shots);
// A report dialog opened by its command, made ready by `prepare` (if any), then its preview.
void ShootReportPreview(Program& program, Shooter& shots, const char* command, const char* dialog_name,
                        const std::string& base, const std::function<void(QWidget*)>& prepare = {});
// The cash book statement and the received cheques, each dialog with its preview.
void ShootCashReportScreens(Program& program, Shooter& shots);
void ShootReceivableToolScreens(Program& program, Shooter& shots);
// Vendor activity and a vendor's opening balance with opening bills and a debit note.
void ShootPayableToolScreens(Program& program, Shooter& shots);
// The master lists window over a few sample reference rows.
void ShootDocumentScreens(Program& program, Shooter& shots);
// The customer list with balances, a customer and the tracing dialogs, over sample customers.
void ShootCustomerScreens(Program& program, Shooter& shots);
void ShootVendorScreens(Program& program, Shooter& shots);
// An invoice with its information panel, a credit note and the invoice list, over sample documents.
void ShootReceivableDocumentScreens(Program& program, Shooter& shots);
void ShootPayableDocumentScreens(Program& program, Shooter& shots);
// One side's document screens: the sample document and note entries and the list.
struct DocumentSideShots {
  std::pair<long long, long long> (*add_samples)(Session& session);
  int entry_screen;
  const char* entry_name;
  int note_screen;
  const char* note_name;
  const char* list_command;
  int list_screen;
  const char* list_name;
};
void ShootDocumentSide(Program& program, Shooter& shots, const DocumentSideShots& side);
// The received and issued cheque lists over a few sample cheques, with their dialogs.
void ShootChequeScreens(Program& program, Shooter& shots);
// A customer payment by cheque settling the sample documents, and a bill payment.
void ShootReceiptScreens(Program& program, Shooter& shots);
// The other receipts list and the account reconciliation, over a few sample vouchers.
void ShootVoucherListScreens(Program& program, Shooter& shots);
void ShootPartyReportScreens(Program& program, Shooter& shots);
// The data checking window before and after a run, and the lock-date history.
void ShootCheckingScreens(Program& program, Shooter& shots);
// The start-up's windows and the new company wizard, opened on their own.
void ShootStartupWindows(Program& program, Shooter& shots);
// The template designer with a shipped template open, its preview, and a page of every
// shipped template laid over sample data.
void ShootPrintScreens(Program& program, Shooter& shots, const std::string& app_folder);

}  // namespace tolvek::screens
