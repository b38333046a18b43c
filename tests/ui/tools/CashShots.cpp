// The cash and bank screens over the sample journals: the register list, a register with its
// history, the cash opening balance and a fund transfer being entered.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "ui/cash/CashScreens.h"
#include "ui/cash/FundTransferWindow.h"
#include "ui/forms/FieldEditors.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;

// Runs the command and returns the screen it docked, or null after recording a failure; callers
// skip the shot on null.
QWidget* Docked(Program& p, Shooter& shots, const char* command, int id) {
  p.Run(command);
  Settle();
  QWidget* screen = p.window->Documents().DockedInstance(id);
  if (screen == nullptr) shots.Fail(std::string(command) + " docked no screen");
  return screen;
}

void ShootRegisterHistory(Program& p, Shooter& shots, const std::string& register_code) {
  // Opens the register entry screen directly rather than by command, loads the register by its
  // code, then clicks btnView on the current document to show the history.
  auto* entry = dynamic_cast<DockedScreen*>(p.window->Documents().OpenScreen(kRegisterEntryScreen));
  if (entry == nullptr) {
    shots.Fail("the register entry screen did not open");
    return;
  }
  entry->OpenRecord({0, register_code, {}, {}});
  Settle();
  if (auto* view = Child<QAbstractButton>(p.window->Documents().currentWidget(), "btnView")) view->click();
  Settle();
  shots.Save(p.window.get(), "cash-register-history");
}

// A transfer from the bank to the cash register, typed in, shot, then saved.
void ShootFundTransfer(Program& p, Shooter& shots, const tools::SampleAccounts& a) {
  // A missing screen is already reported by Docked; the cast also gives null for a screen of
  // another type, and then nothing is entered.
  auto* entry = qobject_cast<TfShortCutCB*>(Docked(p, shots, "scTransFundTransfer", kFundTransferScreen));
  if (entry == nullptr) return;
  if (auto* number = Child<QLineEdit>(entry, "mNoBukti")) {
    number->setText("FT-0001");
    // setText does not emit textEdited, so it is emitted by hand for the screen to react as to
    // typing; the amount and description do the same.
    emit number->textEdited("FT-0001");
  }
  for (const auto& [name, code] : {std::pair{"mDari", a.bank}, std::pair{"mJenis", a.cash}}) {
    if (auto* combo = Child<QComboBox>(entry, name)) {
      combo->showPopup();
      combo->hidePopup();
      // findText gives -1 when the code is absent, which leaves the combo without a selection.
      combo->setCurrentIndex(combo->findText(QString::fromStdString(code)));
    }
  }
  if (auto* amount = Child<DecimalEdit>(entry, "mJumlah")) {
    amount->setText("2500000");
    emit amount->textEdited("2500000");
  }
  if (auto* text = Child<QLineEdit>(entry, "mDescription")) {
    text->setText("Petty cash top-up");
    emit text->textEdited("Petty cash top-up");
  }
  Settle();
  shots.Save(p.window.get(), "cash-fund-transfer-entry");
  // Saved, so that the list has a transfer to show.
  if (auto* apply = Child<QAbstractButton>(entry, "btnSave")) apply->click();
  Settle();
}

}  // namespace

void ShootCashScreens(Program& p, Shooter& shots) {
  // The sample accounts are found once: the bank feeds the register history and the transfer's
  // source, the cash its target.
  const tools::SampleAccounts accounts = tools::FindSampleAccounts(p.session);
  if (Docked(p, shots, "JenisKasBank1", kRegisterListScreen)) shots.Save(p.window.get(), "cash-register-list");
  ShootRegisterHistory(p, shots, accounts.bank);
  p.window->Documents().Reset();
  if (Docked(p, shots, "SetupSaldoAwalKas", kCashOpeningScreen)) shots.Save(p.window.get(), "cash-opening-balance");
  p.window->Documents().Reset();
  ShootFundTransfer(p, shots, accounts);
  p.window->Documents().Reset();
  if (Docked(p, shots, "FundTransfer1", kFundTransferListScreen)) shots.Save(p.window.get(), "cash-fund-transfer-list");
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
