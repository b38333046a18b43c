#pragma once
// The start-up's windows for the desktop program: connection wizard, splash, default printer,
// company chooser and the seam where the new company wizard attaches.
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "core/state/MainModule.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

class QtStartupHooks : public StartupHooks {
 public:
  QtStartupHooks(MainModule& main, Prompter& prompter) : main_(main), prompter_(prompter) {}

  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  // The new company wizard (run for the state's company database; true when it ends with
  // OK). Until one is attached no company can be created and the start-up says so.
  void SetNewCompanyWizard(std::function<bool()> wizard) { new_company_wizard_ = std::move(wizard); }
  // Where the connection wizard sets up the private server; default "server" under the
  // application folder.
  void SetLocalServerFolder(std::filesystem::path folder) { server_folder_ = std::move(folder); }

  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string& host) override;
  void ShowSplash(const std::string& version_label, const std::string& product_label,
                  int milliseconds) override;
  std::optional<int> DefaultPrinterIndex() override;
  std::string ChooseCompany() override;
  bool RunNewCompanyWizard() override;

 private:
  MainModule& main_;
  Prompter& prompter_;
  QPointer<QWidget> parent_;
  std::function<bool()> new_company_wizard_;
  std::filesystem::path server_folder_;
};

}  // namespace tolvek
