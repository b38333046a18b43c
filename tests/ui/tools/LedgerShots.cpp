// The ledger screens over the sample journals: the chart of accounts, an account with its
// history, a journal being entered, the journal list, the opening balances, the trial balance
// preview and the closing window.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include "core/ledger/AccountEntry.h"
#include "ui/ledger/AccountScreens.h"
#include "ui/ledger/JournalEntryWindow.h"
#include "ui/ledger/JournalLineGrid.h"
#include "ui/ledger/JournalWidgets.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;
using test::ModalScript;
using Col = JournalLinesModel::Column;

// These are the ids the document area docks these screens under, as passed to DockedInstance
// below.
constexpr int kJournalEntryScreen = 22;
constexpr int kOpeningBalanceScreen = 201;
constexpr int kJournalListScreen = 500;

// Opens a screen by its command and saves the main window with it docked.
QWidget* ShootScreen(Program& p, Shooter& shots, const char* command, int id, const QString& name) {
  p.Run(command);
  Settle();
  QWidget* screen = p.window->Documents().DockedInstance(id);
  if (screen == nullptr) {
    shots.Fail(std::string(command) + " docked no screen");
    return nullptr;
  }
  // Only the first tree view found is expanded, so that its nested rows appear in the screenshot.
  if (auto* tree = screen->findChild<QTreeView*>()) tree->expandAll();
  shots.Save(p.window.get(), name);
  return screen;
}

// sendEvent delivers the press and release to the widget at once, whichever widget has focus; text
// is the character the widget inserts.
void KeyInto(QWidget* widget, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

void TypeInto(QWidget* widget, const QString& text) {
  // The key code is the code of the character in upper case, while the text keeps the original
  // case. For example, 'a' is sent as Qt::Key_A with the text "a".
  for (QChar c : text) KeyInto(widget, c.toUpper().unicode(), QString(c));
}

// A value typed into a cell through its editor, then Enter.
void TypeIntoCell(QAbstractItemView* grid, int row, int column, const QString& text) {
  const QModelIndex index = grid->model()->index(row, column);
  grid->setCurrentIndex(index);
  // An editor is opened only when the cell does not already have one.
  if (grid->indexWidget(index) == nullptr) grid->edit(index);
  QWidget* editor = grid->indexWidget(index);
  auto* line = qobject_cast<QLineEdit*>(editor);
  // The editor can be a composite widget, so a line edit nested inside it is also accepted.
  if (line == nullptr && editor != nullptr) line = editor->findChild<QLineEdit*>();
  // When the cell has no line edit, nothing is typed and the function returns quietly.
  if (line == nullptr) return;
  // Selecting all first means the typed text replaces what is in the cell rather than being added
  // to it.
  line->selectAll();
  TypeInto(line, text);
  KeyInto(line, Qt::Key_Return);
  Settle();
}

void ShootAccountHistory(Program& p, Shooter& shots, const std::string& account) {
  auto* entry = dynamic_cast<DockedScreen*>(p.window->Documents().OpenScreen(kAccountEntryScreen));
  if (entry == nullptr) {
    shots.Fail("the account entry screen did not open");
    return;
  }
  entry->OpenRecord({0, account, {}, {}});
  Settle();
  // Every tab widget in the current document is searched for the tab titled
  // AccountEntry::kHistoryTab, and that tab is selected.
  for (auto* pages : p.window->Documents().currentWidget()->findChildren<QTabWidget*>())
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == AccountEntry::kHistoryTab) pages->setCurrentIndex(i);
  if (auto* view = Child<QAbstractButton>(p.window->Documents().currentWidget(), "btnView"))
    view->click();
  shots.Save(p.window.get(), "ledger-account-history");
}

// A journal of two lines typed in, not saved.
void ShootJournalEntry(Program& p, Shooter& shots, const tools::SampleAccounts& a) {
  p.Run("scNewJournal");
  Settle();
  auto* entry =
      qobject_cast<TfGLJRL_In*>(p.window->Documents().DockedInstance(kJournalEntryScreen));
  if (entry == nullptr) {
    shots.Fail("New Journal docked no journal entry");
    return;
  }
  if (auto* number = Child<QLineEdit>(entry, "mNoJurnal")) TypeInto(number, "JV-0107");
  if (auto* text = Child<QLineEdit>(entry, "mUraian")) TypeInto(text, "Radio advertisement");
  JournalLineGrid* grid = entry->Grid();
  // The expense line gets a debit of 1250000. The cash line gets only its account, because a
  // nullptr debit skips typing into the debit cell.
  const struct {
    std::string account;
    const char* debit;
  } lines[] = {{a.expense, "1250000"}, {a.cash, nullptr}};
  for (const auto& line : lines) {
    if (auto* add = Child<QPushButton>(entry, "btnAddLine")) add->click();
    Settle();
    // btnAddLine is expected to append a row, so the new line is taken to be the last row.
    const int row = grid->model()->rowCount() - 1;
    TypeIntoCell(grid, row, Col::kAccount, QString::fromStdString(line.account));
    if (line.debit) TypeIntoCell(grid, row, Col::kDebit, line.debit);
  }
  shots.Save(p.window.get(), "ledger-journal-entry");
}

// Every journal of the period, not only today's.
void ShootJournalList(Program& p, Shooter& shots) {
  p.Run("JournalTransaction1");
  Settle();
  QWidget* list = p.window->Documents().DockedInstance(kJournalListScreen);
  // Child returns nullptr for a null parent, so no list docked under kJournalListScreen only skips
  // the click.
  if (auto* all = Child<QAbstractButton>(list, "rbAll")) all->click();
  Settle();
  shots.Save(p.window.get(), "ledger-journal-list");
}

// The trial balance dialog, then its preview.
void ShootTrialBalance(Program& p, Shooter& shots) {
  // The steps run in order, and TfPrNSaldo is expected twice. The first visit saves the dialog and
  // presses Preview through ClickLater, because the preview is a modal window of its own and the
  // script's timer does not poll while a step is still running. After the preview is rejected, the
  // dialog becomes active again and the third step rejects it, which lets p.Run return.
  ModalScript script;
  script
      .On("TfPrNSaldo",
          [&](QWidget* dialog) {
            shots.Save(dialog, "ledger-trial-balance-dialog");
            test::ClickLater(dialog, "btnPreview");
          })
      .On("TfReportPreview",
          [&](QWidget* preview) {
            preview->resize(1100, 800);
            shots.Save(preview, "ledger-trial-balance-preview");
            qobject_cast<QDialog*>(preview)->reject();
          })
      .On("TfPrNSaldo", [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  p.Run("NeracaSaldo1");
  Settle();
  // A step that was never reached, or any unexpected window, makes this a failure.
  if (!script.Finished() || !script.Problems().empty())
    shots.Fail("NeracaSaldo1: " + script.Problems());
}

}  // namespace

// This is the general form of ShootTrialBalance for any report command, its dialog's objectName
// and a base name for the two screenshots.
void ShootReportPreview(Program& p, Shooter& shots, const char* command, const char* dialog_name,
                        const std::string& base, const std::function<void(QWidget*)>& prepare) {
  ModalScript script;
  script
      .On(dialog_name,
          [&](QWidget* dialog) {
            // The prepare hook runs before the save, so whatever it changes shows in the dialog's
            // screenshot.
            if (prepare) prepare(dialog);
            shots.Save(dialog, QString::fromStdString(base + "-dialog"));
            test::ClickLater(dialog, "btnPreview");
          })
      .On("TfReportPreview",
          [&](QWidget* preview) {
            preview->resize(1100, 800);
            shots.Save(preview, QString::fromStdString(base + "-preview"));
            qobject_cast<QDialog*>(preview)->reject();
          })
      .On(dialog_name, [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  p.Run(command);
  Settle();
  if (!script.Finished() || !script.Problems().empty()) shots.Fail(std::string(command) + ": " + script.Problems());
}

namespace {

// The closing's period window, cancelled.
void ShootClosing(Program& p, Shooter& shots) {
  ModalScript script;
  script.On("TfTutupBuku", [&](QWidget* dialog) {
    shots.Save(dialog, "ledger-closing-period");
    qobject_cast<QDialog*>(dialog)->reject();
  });
  // Two Yes answers are queued for the questions the command asks through the prompter before its
  // window shows.
  p.prompter.Answers({Answer::Yes, Answer::Yes});
  p.Run("ClosePeriod1");
  Settle();
  if (!script.Finished() || !script.Problems().empty())
    shots.Fail("ClosePeriod1: " + script.Problems());
}

}  // namespace

// The chart of accounts is shot first, then the account history and the journal entry.
void ShootLedgerScreens(Program& p, Shooter& shots) {
  const tools::SampleAccounts accounts = tools::FindSampleAccounts(p.session);
  ShootScreen(p, shots, "DaftarPerkiraanGL1", kChartOfAccountsScreen, "ledger-chart-of-accounts");
  ShootAccountHistory(p, shots, accounts.bank);
  ShootJournalEntry(p, shots, accounts);
  // The journal typed in ShootJournalEntry was never saved; Reset drops it together with the other
  // docked screens.
  p.window->Documents().Reset();
  ShootJournalList(p, shots);
  ShootScreen(p, shots, "SetupSaldoAwalGL", kOpeningBalanceScreen, "ledger-opening-balances");
  // Reset clears the docked screens before the report dialogs run.
  p.window->Documents().Reset();
  ShootTrialBalance(p, shots);
  ShootReportPreview(p, shots, "LabaRugi1", "TfPrLR", "statements-profit-loss");
  ShootReportPreview(p, shots, "BentukStaffel1", "TfPrNeraca", "statements-balance-sheet");
  ShootReportPreview(p, shots, "BentukScontro1", "TfPrNeraca", "statements-balance-sheet-scontro");
  ShootReportPreview(p, shots, "BukuBesar1", "TfPrBKBSR", "statements-general-ledger");
  ShootClosing(p, shots);
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
