#pragma once
// What the start-up sequence needs from the windows and from the subsystems built on top of
// the frame. The desktop program implements the windows; tests script them.
#include <optional>
#include <string>

namespace tolvek {

// The answer of the connection wizard (host and user already forced to lower case).
struct ConnectionWizardResult {
  std::string host;
  std::string port;  // decimal text
  std::string user;
  std::string password;
  std::string tls;          // "Y" encrypted and verified, "N" not, "" as the host needs
  std::string tls_ca_file;  // certificate to trust for the server (self-signed); may be empty
};

class StartupHooks {
 public:
  virtual ~StartupHooks() = default;
  // The connection wizard with the host preset; nullopt when it does not end with OK.
  virtual std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string& host) = 0;
  // Shows the splash for the given time while keeping the window system alive.
  virtual void ShowSplash(const std::string& version_label, const std::string& product_label,
                          int milliseconds) = 0;
  // Index of the system's default printer; nullopt when there is no printer.
  virtual std::optional<int> DefaultPrinterIndex() = 0;
  // The company chooser; answers the chosen database or empty when cancelled.
  virtual std::string ChooseCompany() = 0;
  // The new company wizard for the state's company database; true when it ends with OK.
  virtual bool RunNewCompanyWizard() = 0;
};

// The users and rights services that the company open calls (rights catalogue, first user,
// login dialog). Login answers true when a user logged in; it runs StartSession itself.
class LoginService {
 public:
  virtual ~LoginService() = default;
  virtual void EnsureModulesAndFirstUser() = 0;
  virtual bool RunLogin() = 0;
};

// The session services started after a login: display formats and the daily backup.
class SessionServices {
 public:
  virtual ~SessionServices() = default;
  virtual void LoadNumberFormats() = 0;
  virtual void RunDailyBackup() = 0;
};

}  // namespace tolvek
