#pragma once
// The ledger screens' test fixture: a company made from the shipped "GENERAL" chart, logged in
// as ADMIN, with the main window and the journal screens registered; and the helpers that
// drive their grids and dialogs.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <deque>
#include <functional>
#include "UiTestSupport.h"
#include "core/base/Clock.h"
#include "core/database/CompanyProfile.h"
#include "core/program/NewCompany.h"
#include "core/database/Periods.h"
#include "core/db/SqlArg.h"
#include "core/program/ClosingSession.h"
#include "core/users/PasswordHash.h"
#include "core/ledger/OpeningBalanceBackup.h"
#include "core/database/Properties.h"
#include "support/ScriptedWindows.h"
#include "support/CompanyDatabase.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/base/QtText.h"
#include "ui/ledger/JournalEntryWindow.h"
#include "ui/ledger/JournalLineGrid.h"
#include "ui/ledger/JournalListWindow.h"
#include "ui/ledger/JournalScreens.h"
#include "ui/ledger/JournalWidgets.h"
#include "ui/ledger/OpeningBalanceWindow.h"
#include "ui/ledger/PeriodClosingWindow.h"
#include "ui/ledger/PeriodLockDialog.h"

namespace tolvek::test {

using Col = JournalLinesModel::Column;

inline Decimal D(const char* text) { return Decimal::Parse(text); }

// The company of the tests: the wizard's Finish with the "GENERAL" chart (local currency
// IDR, two decimals, first period 05/01/2026 to 12/31/2026, first user ADMIN).
inline void CreateCompanyFromTemplate(MainModule& main) {
  NewCompanyWizard wizard(main);
  wizard.SetCompanyName("Maju Jaya");
  wizard.SetAddress("Jl. Merdeka 1", "");
  wizard.SetUserId("admin");
  wizard.SetUserName("Site Admin");
  wizard.SetPassword("secret");
  wizard.SetVerifyPassword("SECRET");
  wizard.SetCurrency("idr", "Rupiah", "Rp");
  wizard.SetTemplate("GENERAL");
  wizard.Finish();
}

// Puts a value into a grid cell through the cell's editor: typing, then Enter.
inline void TypeIntoCell(QAbstractItemView* grid, int row, int column, const QString& text) {
  const QModelIndex index = grid->model()->index(row, column);
  grid->setCurrentIndex(index);
  if (grid->indexWidget(index) == nullptr) grid->edit(index);
  QWidget* editor = grid->indexWidget(index);
  ASSERT_NE(editor, nullptr) << "no editor at " << row << "," << column;
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) line = editor->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  line->selectAll();
  test::TypeText(line, text);
  test::PressKey(line, Qt::Key_Return);
  QApplication::processEvents();
}

inline QString CellText(QAbstractItemView* grid, int row, int column) {
  return grid->model()->index(row, column).data().toString();
}

// Runs `action` on the next modal dialog once it is shown (its exec() blocks the test); the
// dialog may open at once or from a posted event.
inline void OnNextDialog(std::function<void(QDialog*)> action, int tries = 200) {
  QTimer::singleShot(tries == 200 ? 0 : 5, [action = std::move(action), tries]() mutable {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr && tries > 0) {
      OnNextDialog(std::move(action), tries - 1);
      return;
    }
    ASSERT_NE(dialog, nullptr) << "no dialog shown";
    action(dialog);
  });
}

class LedgerScreensFixture : public ::testing::Test {
 protected:
  // `screen_prompter` answers the screens (default: the company's scripted prompter).
  explicit LedgerScreensFixture(Prompter* screen_prompter = nullptr)
      : company_("uijournal", false),
        clock_(std::make_shared<FixedClock>(Date(2026, 5, 20))),
        startup_(company_.Main(), windows_, windows_),
        session_(company_.Main(), startup_, windows_, progress_) {
    CreateCompanyFromTemplate(company_.Main());
    windows_.logins.push_back(LoginInput{"ADMIN", "secret", false});
    EXPECT_TRUE(startup_.OpenCompany());
    Prompter& screens = screen_prompter != nullptr ? *screen_prompter : company_.Prompts();
    window_ = std::make_unique<TfMain>(session_, windows_, windows_, screens);
    RegisterJournalScreens(*window_, session_, screens);
    window_->show();
    QApplication::processEvents();
  }
  ~LedgerScreensFixture() override {
    window_.reset();
    session_.DisconnectDataModules();
  }

  Connection& Db() { return company_.Db(); }
  std::string LastMessage(const char* kind) {
    const auto& log = company_.Prompts().Log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->kind == kind) return it->text;
    return {};
  }
  template <class Screen>
  Screen* Open(const char* command, int id) {
    window_->RunCommand(command);
    auto* screen = qobject_cast<Screen*>(window_->Documents().DockedInstance(id));
    EXPECT_NE(screen, nullptr) << command;
    return screen;
  }
  void Click(QWidget* form, const char* button) { Control<QPushButton>(form, button)->click(); }
  void Trigger(QWidget* form, const char* action) { Control<QAction>(form, action)->trigger(); }

  // Header and lines typed into the entry screen; each line is (account, debit, credit).
  void EnterJournal(TfGLJRL_In* entry, const QString& number, const QString& description,
                    const std::vector<std::tuple<QString, QString, QString>>& lines) {
    test::TypeText(Control<QLineEdit>(entry, "mNoJurnal"), number);
    test::TypeText(Control<QLineEdit>(entry, "mUraian"), description);
    JournalLineGrid* grid = entry->Grid();
    for (const auto& [account, debit, credit] : lines) {
      Click(entry, "btnAddLine");
      const int row = grid->model()->rowCount() - 1;
      TypeIntoCell(grid, row, Col::kAccount, account);
      if (!debit.isEmpty()) TypeIntoCell(grid, row, Col::kDebit, debit);
      if (!credit.isEmpty()) TypeIntoCell(grid, row, Col::kCredit, credit);
    }
  }

  test::CompanyDatabase company_;
  ScopedClock clock_;
  ScriptedWindows windows_;
  NullProgress progress_;
  Startup startup_;
  Session session_;
  std::unique_ptr<TfMain> window_;
};

}  // namespace tolvek::test
