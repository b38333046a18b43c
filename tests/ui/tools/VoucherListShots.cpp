// The voucher lists and the account reconciliation over a few sample vouchers: the other
// receipts list on "All" dates and every register, and the reconciliation of the cash
// register over the open period with its first line ticked.
#include <QComboBox>
#include <QTableWidget>

#include "core/cash/VoucherSave.h"
#include "ui/receipts/ReconciliationWindow.h"
#include "ui/receipts/VoucherListScreens.h"
#include "ui/receipts/VoucherListWindows.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;

// Two other receipts and one other payment on the cash register, early in the open period.
void AddSampleVouchers(Program& p, const tools::SampleAccounts& a, Shooter& shots) {
  // The cash data module is connected first, since SaveVoucher writes through it.
  CashData cash(p.main.State());
  cash.ConnectCash();
  const Date start = p.main.State().period_start;
  struct Sample {
    const char* transtype;
    const char* number;
    const char* account;
    const char* amount;
    const char* text;
    int day;
  };
  const Sample samples[] = {{"1", "SMP-OR-001", a.sales.c_str(), "1250000", "Cash sale, counter 2", 4},
                            {"1", "SMP-OR-002", a.sales.c_str(), "875500", "Service fee", 6},
                            {"2", "SMP-OP-001", a.expense.c_str(), "320000", "Office supplies", 7}};
  for (const Sample& s : samples) {
    // Any voucher with the same number is deleted first, so a rerun replaces the samples instead
    // of clashing with them.
    cash.Db().Execute("delete from kasbank where nobukti=?", {std::string(s.number)});
    VoucherDocument v;
    v.transtype = s.transtype;
    v.type = "4";
    v.nobukti = s.number;
    v.jenis = a.cash;
    v.jumlah = Decimal::Parse(s.amount);
    v.tglbukti = start.AddDays(s.day);
    v.keterangan = s.text;
    VoucherLine line;
    line.acccode = s.account;
    // The single line carries the full amount, so the voucher balances. It is marked CR when
    // transtype is "1" and DB otherwise.
    line.jumlah = v.jumlah;
    line.status = std::string(s.transtype) == "1" ? "CR" : "DB";
    line.keterangan = s.text;
    v.lines.push_back(line);
    // A sample that fails to save is recorded, and the remaining samples are still tried.
    try {
      SaveVoucher(cash, v);
    } catch (const std::exception& e) {
      shots.Fail(std::string("sample voucher ") + s.number + ": " + e.what());
    }
  }
}

}  // namespace

void ShootVoucherListScreens(Program& p, Shooter& shots) {
  const tools::SampleAccounts accounts = tools::FindSampleAccounts(p.session);
  AddSampleVouchers(p, accounts, shots);
  // Documents are reset first, so the list is the only docked screen in the shot.
  p.window->Documents().Reset();
  p.Run("OtherReceipts1");
  Settle();
  auto* list = qobject_cast<TfVoucherList*>(p.window->Documents().DockedInstance(kOtherReceiptListScreen));
  if (list == nullptr) {
    shots.Fail("the other receipts list did not open");
  } else {
    // When the text is absent, findText returns -1, and setCurrentIndex(-1) leaves the combo box
    // with no current item.
    if (auto* show_for = Child<QComboBox>(list, "cbShowFor")) show_for->setCurrentIndex(show_for->findText("All"));
    if (auto* filter = Child<QComboBox>(list, "cbFilterBy")) filter->setCurrentIndex(filter->findText("<All>"));
    Settle();
    shots.Save(p.window.get(), "receipts-other-receipt-list");
  }
  p.window->Documents().Reset();
  p.Run("BankReconciliation1");
  Settle();
  auto* screen = qobject_cast<TfReconciliationBank*>(p.window->Documents().DockedInstance(kReconciliationScreen));
  if (screen == nullptr) {
    shots.Fail("the account reconciliation did not open");
    return;
  }
  screen->ChooseRegister(QString::fromStdString(accounts.cash));
  // The range runs from the period start to the last day of that month. It holds the samples,
  // dated start plus 4 to 7 days, only while those days stay in the same month.
  screen->ChooseRange(true, p.main.State().period_start, p.main.State().period_start.LastDayOfMonth());
  // Ticks the first line only when the grid has rows, so an empty reconciliation is still shot.
  if (screen->Grid()->rowCount() > 0) screen->Grid()->item(0, 0)->setCheckState(Qt::Checked);
  Settle();
  shots.Save(p.window.get(), "receipts-account-reconciliation");
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
