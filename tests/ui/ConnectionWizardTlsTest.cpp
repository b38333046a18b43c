// The connection wizard's encryption choice: on by default for a server on another computer,
// off for this computer, the user's own choice kept, and a certificate to trust.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "UiTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "ui/program/ConnectionWizard.h"

namespace tolvek {
namespace {

using test::Control;
using test::ScriptedPrompter;

TEST(ConnectionWizardTls, ARemoteServerIsReachedEncryptedUnlessTheUserSaysOtherwise) {
  ScriptedPrompter prompter;
  TfmySQLConnectDialog wizard(prompter, "Tolvek");
  wizard.SetHost("localhost");
  wizard.show();
  Control<QRadioButton>(&wizard, "chkManual")->click();
  Control<QPushButton>(&wizard, "btnNext")->click();
  auto* host = Control<QLineEdit>(&wizard, "mHostName");
  auto* tls = Control<QCheckBox>(&wizard, "chkTls");
  auto* ca_file = Control<QLineEdit>(&wizard, "mCaFile");

  EXPECT_FALSE(tls->isChecked());
  EXPECT_EQ(wizard.Result().tls, "N");
  host->setText("dbserver.office");
  EXPECT_TRUE(tls->isChecked());
  EXPECT_TRUE(ca_file->isEnabled());
  ca_file->setText("/etc/tolvek/office-ca.pem");
  ConnectionWizardResult answer = wizard.Result();
  EXPECT_EQ(answer.tls, "Y");
  EXPECT_EQ(answer.tls_ca_file, "/etc/tolvek/office-ca.pem");

  tls->click();  // the user's choice outlives further typing in the host
  host->setText("192.168.1.20");
  EXPECT_FALSE(tls->isChecked());
  answer = wizard.Result();
  EXPECT_EQ(answer.tls, "N");
  EXPECT_EQ(answer.tls_ca_file, "");
}

}  // namespace
}  // namespace tolvek
