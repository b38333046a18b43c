#pragma once
// The connection wizard `TfmySQLConnectDialog`: how this workstation reaches its MySQL server.
// Three pages without tabs: the choice, the connection fields, and the private local server.
#include <filesystem>
#include <optional>
#include <string>

#include "core/base/Prompter.h"
#include "core/state/StartupHooks.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace tolvek {

class TfmySQLConnectDialog : public GuardedDialog {
  Q_OBJECT
 public:
  TfmySQLConnectDialog(Prompter& prompter, const std::string& app_title,
                       QWidget* parent = nullptr);

  // The folder of the private server and the password this workstation stored for it.
  void SetLocalServer(std::filesystem::path folder, std::string known_password);
  void SetHost(const std::string& host);
  // The fields as the start-up takes them (host and user already in lower case).
  ConnectionWizardResult Result() const;

 public slots:
  void btnNextClick();
  // The local server page's link: sets up (or finds) the private server and, when it can
  // be reached, fills the fields and closes with OK.
  void Label6Click();

 private:
  QWidget* BuildFirstPage();
  QWidget* BuildConnectionPage();
  QWidget* BuildInstallPage();
  QWidget* BuildTlsRow(QWidget* page);
  void ShowPage(QWidget* page);
  void SetBusy(bool busy);

  std::filesystem::path server_folder_;
  std::string known_password_;

  QStackedWidget* pages_ = nullptr;
  QWidget* first_page_ = nullptr;
  QWidget* connection_page_ = nullptr;
  QWidget* install_page_ = nullptr;
  QRadioButton* chk_install_ = nullptr;
  QRadioButton* chk_manual_ = nullptr;
  QRadioButton* chk_quit_ = nullptr;
  QPushButton* btn_next_ = nullptr;
  QLineEdit* host_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QSpinBox* port_ = nullptr;
  QCheckBox* tls_ = nullptr;
  QLineEdit* ca_file_ = nullptr;
  bool tls_chosen_ = false;  // the user set the TLS box; the host no longer decides it
  QPushButton* btn_login_ = nullptr;
  QPushButton* btn_cancel_ = nullptr;
  QLabel* folder_label_ = nullptr;
  QLabel* label6_ = nullptr;
  QLabel* lbl_download_ = nullptr;
  QProgressBar* bar_download_ = nullptr;
};

}  // namespace tolvek
