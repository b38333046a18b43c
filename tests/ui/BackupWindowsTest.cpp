// The backup, restore and backup preferences windows: their controls, what they answer, and
// the preferences' checks keeping the window open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "UiTestSupport.h"
#include "support/CompanyDatabase.h"
#include "ui/backup/BackupWindows.h"

namespace tolvek {
namespace {

using test::Control;

TEST(BackupWindowsTest, TheBackupWindowOffersTheWebServerOnlyWhenOnlineBackupIsOn) {
  for (bool web : {false, true}) {
    TfmySQLBackup dialog({"/data/keep", web});
    EXPECT_EQ(dialog.objectName(), "TfmySQLBackup");
    EXPECT_EQ(Control<QLineEdit>(&dialog, "txtDir")->text(), "/data/keep");
    EXPECT_TRUE(Control<QRadioButton>(&dialog, "rad1")->isChecked());
    EXPECT_EQ(Control<QRadioButton>(&dialog, "rad3")->isEnabled(), web);
    Control<QRadioButton>(&dialog, "rad2")->setChecked(true);
    Control<QLineEdit>(&dialog, "txtDir")->setText("/elsewhere");
    BackupRequest r = dialog.Request();
    EXPECT_EQ(r.folder, "/elsewhere");
    EXPECT_EQ(r.type, BackupType::AllPeriods);
  }
}

TEST(BackupWindowsTest, TheRestoreWindowListsTheDailyCopiesFirstOneChosen) {
  TfmySQLRestore dialog({false, {"2026-03-19", "2026-03-18"}});
  auto* dates = Control<QComboBox>(&dialog, "mAutoBackup");
  EXPECT_EQ(dates->count(), 2);
  EXPECT_EQ(dates->currentText(), "2026-03-19");
  EXPECT_FALSE(Control<QRadioButton>(&dialog, "rad3")->isEnabled());
  EXPECT_FALSE(dates->isEnabled());
  Control<QRadioButton>(&dialog, "rad4")->setChecked(true);
  EXPECT_TRUE(dates->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(&dialog, "txtDir")->isEnabled());
  RestoreRequest r = dialog.Request();
  EXPECT_EQ(r.type, RestoreType::AutoBackup);
  EXPECT_EQ(r.auto_date, "2026-03-19");
}

TEST(BackupWindowsTest, PreferencesShowTheStoredValuesAndStayOpenOnAMissingServer) {
  test::CompanyDatabase company("bkprefs");
  company.OpenFirstYear("PT PREFS", Date(2026, 1, 1), Date(2026, 12, 31));
  company.Db().Execute("update setup set backupauto=0, backuplast=4, backupfolder='/srv/keep'");
  BackupPreferencesModel model(company.Db(), company.Folder().Path());
  model.Load();
  TfmysqlBackupSetup dialog(model, company.Prompts());
  EXPECT_FALSE(Control<QCheckBox>(&dialog, "mBackupAuto")->isChecked());
  EXPECT_FALSE(Control<QSpinBox>(&dialog, "mBackupLast")->isEnabled());
  EXPECT_EQ(Control<QSpinBox>(&dialog, "mBackupLast")->value(), 4);
  EXPECT_EQ(Control<QLineEdit>(&dialog, "mBackupFolder")->text(), "/srv/keep");
  EXPECT_FALSE(Control<QLineEdit>(&dialog, "ib_ftp")->isEnabled());
  Control<QCheckBox>(&dialog, "ib_Enable")->setChecked(true);
  Control<QRadioButton>(&dialog, "ib_myOwn")->setChecked(true);
  EXPECT_TRUE(Control<QLineEdit>(&dialog, "ib_password")->isEnabled());
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.SaveClick(); dialog.reject(); });
  dialog.ExecChecked();
  ASSERT_FALSE(company.Prompts().Log().empty());
  EXPECT_EQ(company.Prompts().Log().back().text, "please enter your ftp server !");
  EXPECT_EQ(company.Db().Query("select ib_internetbackup from setup").First().Int(size_t{0}), 0);

  Control<QCheckBox>(&dialog, "ib_Enable")->setChecked(false);
  Control<QSpinBox>(&dialog, "mBackupLast")->setValue(7);
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.SaveClick(); });
  EXPECT_EQ(dialog.ExecChecked(), QDialog::Accepted);
  EXPECT_EQ(company.Db().Query("select backuplast from setup").First().Int(size_t{0}), 7);
}

}  // namespace
}  // namespace tolvek
