/*
 * Supplies the desktop program's start-up dialogs. Each hook builds its window on the stack, runs
 * it modally under the stored parent window and turns the outcome into a plain result. A cancel
 * becomes an empty optional or an empty string.
 */
#include "ui/program/QtStartupHooks.h"

#include <QPrinterInfo>

#include "core/program/LocalServerInstall.h"
#include "ui/database/CompanyChooser.h"
#include "ui/program/ConnectionWizard.h"
#include "ui/program/Splash.h"

namespace tolvek {

std::optional<ConnectionWizardResult> QtStartupHooks::RunConnectionWizard(const std::string& host) {
  const AppState& state = main_.State();
  TfmySQLConnectDialog wizard(prompter_, state.app_title, parent_);
  // An empty server folder means none was set, so the default folder under the application folder
  // is used.
  wizard.SetLocalServer(server_folder_.empty() ? LocalServerInstall::DefaultFolder(state.app_folder)
                                               : server_folder_,
                        state.db_password);
  wizard.SetHost(host);
  // Cancelling the wizard gives no result at all, rather than a partial one.
  if (wizard.ExecChecked() != QDialog::Accepted) return std::nullopt;
  return wizard.Result();
}

void QtStartupHooks::ShowSplash(const std::string& version_label, const std::string& product_label,
                                int milliseconds) {
  TfSplash splash(version_label, product_label);
  splash.ShowFor(milliseconds);
}

// The returned index counts positions in Qt's list of available printers, so it is only meaningful
// against that same list.
std::optional<int> QtStartupHooks::DefaultPrinterIndex() {
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  if (printers.isEmpty()) return std::nullopt;
  const QString default_name = QPrinterInfo::defaultPrinterName();
  for (qsizetype i = 0; i < printers.size(); ++i)
    if (printers[i].printerName() == default_name) return static_cast<int>(i);
  return 0;  // printers but no default chosen: the first one serves
}

std::string QtStartupHooks::ChooseCompany() {
  TfmySQLSelectCompany chooser(main_, parent_);
  // A cancelled chooser returns an empty name.
  if (chooser.ExecChecked() != QDialog::Accepted) return {};
  return chooser.Chosen();
}

bool QtStartupHooks::RunNewCompanyWizard() {
  // Until SetNewCompanyWizard is called this hook reports false, the same as a cancelled wizard.
  return new_company_wizard_ ? new_company_wizard_() : false;
}

}  // namespace tolvek
