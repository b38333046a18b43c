// The windows of the start-up and of the users part, opened on their own over the running
// program's state, and the new company wizard page by page with its account viewer.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/program/LocalServerInstall.h"
#include "ui/base/QtPrompter.h"
#include "ui/database/CompanyChooser.h"
#include "ui/program/NewCompanyWizard.h"
#include "ui/program/ConnectionWizard.h"
#include "ui/program/Splash.h"
#include "ui/users/UserLoginWindows.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;

// What the user would have typed: shown masked, never a real password.
constexpr const char* kMaskedSample = "SAMPLEPW";

// Sets the text of the named line edit. A missing field is skipped silently, and then it only
// shows as an empty field in the picture.
void Type(QWidget* form, const char* field, const QString& text) {
  if (auto* edit = Child<QLineEdit>(form, field)) edit->setText(text);
}

// Clicks the named button if it exists, emitting its signals as a real click would. A missing
// button is skipped silently.
void Click(QWidget* form, const char* button) {
  if (auto* found = Child<QAbstractButton>(form, button)) found->click();
}

// Uses two wizard instances, because the first has already left its choice page. The second starts
// fresh on that page to follow the local-server install path.
void ShootConnectionWizard(Program& p, Shooter& shots) {
  const AppState& s = p.main.State();
  const std::filesystem::path server_folder = LocalServerInstall::DefaultFolder(s.app_folder);
  {
    TfmySQLConnectDialog wizard(p.prompter, s.app_title);
    wizard.SetLocalServer(server_folder, {});
    wizard.SetHost(s.host);
    wizard.show();
    shots.Save(&wizard, "connection-wizard-1-choice");
    Click(&wizard, "chkManual");
    Click(&wizard, "btnNext");
    // std::stoi throws on a port that is not a number. The exception leaves the whole run through
    // the catch in main.
    if (auto* port = Child<QSpinBox>(&wizard, "mPort")) port->setValue(std::stoi(s.port));
    Type(&wizard, "mPassword", kMaskedSample);
    shots.Save(&wizard, "connection-wizard-2-connection");
  }
  // The first wizard's scope has ended, so only this one is on screen for the third shot.
  TfmySQLConnectDialog wizard(p.prompter, s.app_title);
  wizard.SetLocalServer(server_folder, {});
  wizard.show();
  Click(&wizard, "chkInstall");
  Click(&wizard, "btnNext");
  shots.Save(&wizard, "connection-wizard-3-local-server");
}

// The chooser lives in its own scope and is rejected, so it is gone before the create dialog
// opens. The create dialog gets typed values only and is never confirmed, so no company is
// created. The profile dialog is filled from the current company's state.
void ShootCompanyWindows(Program& p, Shooter& shots) {
  {
    TfmySQLSelectCompany chooser(p.main);
    chooser.show();
    shots.Save(&chooser, "company-chooser");
    chooser.reject();
  }
  CompanyChooser model(p.main);
  TfmySQLSelectCompany_In create(model, p.prompter);
  create.show();
  Type(&create, "mKode", "NEWCO");
  Type(&create, "mNama", "New Company Ltd");
  shots.Save(&create, "company-create");
  const AppState& s = p.main.State();
  TCompanyInfoSysPrd profile(
      p.prompter, {s.company_name, s.addr1, s.addr2, s.period_start, s.period_end}, true);
  profile.show();
  shots.Save(&profile, "company-profile");
}

// Each dialog lives in its own scope, so it is destroyed before the next one opens and each grab
// shows a single window.
void ShootUserDialogs(Program& p, Shooter& shots) {
  {
    TfSplash splash("Ver: " + p.main.State().version, p.main.State().product_name);
    splash.show();
    shots.Save(&splash, "splash");
  }
  {
    TfmyLogin login(p.main.State());
    // The login is prefilled with the first user's id. The password stays empty.
    login.SetUserId(p.first.user);
    login.show();
    shots.Save(&login, "login");
  }
  {
    TfFirstUsr first(p.prompter);
    first.show();
    Type(&first, "mUserId", "ADMIN");
    Type(&first, "mUserName", "Administrator");
    Type(&first, "mPwd", kMaskedSample);
    Type(&first, "mVerifyPwd", kMaskedSample);
    shots.Save(&first, "first-user");
  }
  {
    TfAskPermision ask;
    ask.show();
    shots.Save(&ask, "security-code");
  }
  TfLibProgress progress;
  progress.SetLines("backup", "backup data to archive file...");
  progress.SetDetail("table glacc");
  // Range 10 with position 4 draws a bar four tenths full.
  progress.SetRange(10);
  progress.SetPosition(4);
  progress.show();
  shots.Save(&progress, "progress");
}

// Each page of the wizard with sample entries, and the account viewer of a template.
void ShootNewCompanyWizard(Program& p, Shooter& shots) {
  // A separate MainModule holds a copy of the running state, so switching company_db below leaves
  // the main program's connection and state untouched.
  MainModule wizard_main(p.prompter);
  wizard_main.State() = p.main.State();
  wizard_main.State().company_db = "screensnewco";  // never created: the wizard is cancelled
  TfInstallWiz wizard(wizard_main, p.prompter);
  wizard.show();
  auto* pages = Child<QStackedWidget>(&wizard, "PageControl1");
  // Each Next must advance exactly one page. If the shown page differs from the loop counter, for
  // example because a page refused to go on, the failure is recorded and the loop stops. A missing
  // page control skips the loop without any failure or shot.
  for (int page = 0; pages && page <= NewCompanyWizard::kFinish; ++page) {
    if (pages->currentIndex() != page) {
      shots.Fail("the new company wizard stopped on page " + std::to_string(pages->currentIndex()));
      break;
    }
    switch (page) {
      case NewCompanyWizard::kProfile:
        Type(&wizard, "CompName", "PT SINAR JAYA");
        Type(&wizard, "CompAddr1", "Jl. Sudirman 5");
        Type(&wizard, "CompAddr2", "Jakarta 10220");
        Type(&wizard, "CompEmailName", "Accounting");
        Type(&wizard, "CompEmailAddr", "accounting@sinarjaya.example");
        break;
      case NewCompanyWizard::kFirstUser:
        Type(&wizard, "mUserId", "ADMIN");
        Type(&wizard, "mUserName", "Administrator");
        Type(&wizard, "mPwd", kMaskedSample);
        Type(&wizard, "mVerifyPwd", kMaskedSample);
        break;
      case NewCompanyWizard::kCurrency:
        Type(&wizard, "mCurrency", "IDR");
        Type(&wizard, "mCurrencyName", "Indonesian Rupiah");
        Type(&wizard, "mCurrencySymbol", "Rp");
        break;
      case NewCompanyWizard::kAccountList: {
        auto* list = Child<QListWidget>(&wizard, "mCOAList");
        // A missing list, or a missing item with that exact text, leaves the current selection
        // unchanged.
        const auto found =
            list ? list->findItems("TRADING COMPANY", Qt::MatchExactly) : QList<QListWidgetItem*>{};
        if (!found.isEmpty()) list->setCurrentItem(found.first());
        break;
      }
      default:
        break;
    }
    // The name joins the page number plus one, zero-padded to two digits, and the page widget's
    // object name without its first two characters, in lower case. For example, page 0 with a
    // widget named "tsWelcome" gives "new-company-wizard-01-welcome".
    shots.Save(&wizard, QString("new-company-wizard-%1-%2")
                            .arg(page + 1, 2, 10, QChar('0'))
                            .arg(pages->currentWidget()->objectName().mid(2).toLower()));
    if (page == NewCompanyWizard::kAccountList) {
      // The script's step runs when the viewer form opens from the button. It saves and rejects
      // the viewer, and Finished then shows whether that step ran.
      test::ModalScript script;
      script.On(view_account_text::kFormName, [&](QWidget* viewer) {
        shots.Save(viewer, "account-viewer");
        qobject_cast<QDialog*>(viewer)->reject();
      });
      Click(&wizard, "btnViewAccount");
      if (!script.Finished()) shots.Fail("View Account List: " + script.Problems());
    }
    // The last page gets no Next. The wizard is then rejected, so the database name above is never
    // used.
    if (page < NewCompanyWizard::kFinish) Click(&wizard, "btnNext");
  }
  wizard.reject();
}

}  // namespace

void ShootStartupWindows(Program& p, Shooter& shots) {
  ShootConnectionWizard(p, shots);
  ShootUserDialogs(p, shots);
  ShootCompanyWindows(p, shots);
  ShootNewCompanyWizard(p, shots);
}

}  // namespace tolvek::screens
