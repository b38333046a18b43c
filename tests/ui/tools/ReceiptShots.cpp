// The receipt and payment screens over the sample documents: a customer payment by cheque
// settling the sample invoice and credit note, shown on its documents tab and on its cheques
// tab, and a bill payment of a sample bill.
#include <QRadioButton>
#include <QTabWidget>

#include "core/base/Errors.h"
#include "ui/receipts/ReceiptEntryWindow.h"
#include "ui/receipts/ReceiptGrids.h"
#include "ui/receipts/ReceiptScreens.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using namespace receipt_field;
using test::Child;

// Runs the menu command, lets it settle, and looks up the docked screen by id. A missing screen is
// recorded and returned as nullptr, so callers stop.
TfReceiptEntry* Open(Program& p, Shooter& shots, const char* command, int id) {
  p.Run(command);
  Settle();
  auto* entry = qobject_cast<TfReceiptEntry*>(p.window->Documents().DockedInstance(id));
  if (entry == nullptr) shots.Fail(std::string(command) + " docked no screen");
  return entry;
}

// Starts from the entry's cheque defaults and keeps their due year and month. Day 28 exists in
// every month, so the changed due date is always a valid date.
void Cheque(ReceiptEntry& e, const char* number, const char* amount, const char* bank) {
  ReceiptCheque c = e.NewChequeDefaults();
  c.nogiro = number;
  c.nilaigiro = Decimal::Parse(amount);
  c.bankgiro = bank;
  c.owner = "PT Toko O'Neil";
  c.jatuhtmp = Date(c.jatuhtmp.Year(), c.jatuhtmp.Month(), 28);
  e.AcceptCheque(std::nullopt, c);
}

void ShootCustomerPayment(Program& p, Shooter& shots) {
  TfReceiptEntry* entry = Open(p, shots, "scCustPayment", kCustomerReceiptScreen);
  if (entry == nullptr) return;
  // The cheque option is clicked, when found, before the model is filled.
  if (auto* cheque = Child<QRadioButton>(entry, kCheque)) cheque->click();
  Settle();
  ReceiptEntry& e = entry->EntryModel();
  // A throw while filling is recorded, but the screen is still shot with whatever had been filled.
  try {
    e.SetValue(kNumber, std::string("KM-0001"));
    e.SetValue(kDescription, std::string("Payment PT Toko O'Neil"));
    // 11000000 equals the two cheques added below: 6000000 + 5000000.
    e.SetValue(kAmount, Decimal::Parse("11000000"));
    e.AddDocuments({"SMP-INV-001", "SMP-CN-001"});
    e.SetCurrentDocument(0);
    Cheque(e, "BCA-778120", "6000000", "Bank Central Asia");
    Cheque(e, "BCA-778121", "5000000", "Bank Central Asia");
  } catch (const std::exception& ex) {
    shots.Fail(std::string("customer payment: ") + ex.what());
  }
  entry->Refresh();
  // The grids of tabs 0 to 3 are reloaded so they show rows set on the model; index 3 is the tab
  // shot as the cheques view.
  for (int tab = 0; tab < 4; ++tab) {
    if (ReceiptGrid* grid = entry->Grid(tab)) grid->Rows()->Reload();
  }
  Settle();
  shots.Save(p.window.get(), "receipt-customer-payment");
  entry->Tabs()->setCurrentIndex(3);
  Settle();
  shots.Save(p.window.get(), "receipt-customer-payment-cheques");
  p.window->Documents().Reset();
}

void ShootBillPayment(Program& p, Shooter& shots) {
  Connection& db = p.session.Documents().Db();
  const tools::SampleAccounts a = tools::FindSampleAccounts(p.session);
  // "insert ignore" keeps a rerun from failing on vendor and bill rows that already exist.
  db.Execute("insert ignore into vendor(id,name,currency,acccode) values ('SMP-VEND','CV Sumber Makmur',?,?)",
             {p.session.Documents().HomeCurrency(), a.capital});
  db.Execute("insert ignore into icbym(nofaktur,becreff,tipe,suppid,rate,currency,apacc,tglfaktur,jlhtotal,lastpaid,"
             "uraian) values ('SMP-BILL-001',990001,'1','SMP-VEND',1,?,?,?,4750000,0,'Office supplies')",
             {p.session.Documents().HomeCurrency(), a.capital, p.main.State().period_start});
  TfReceiptEntry* entry = Open(p, shots, "scPayBill", kBillPaymentScreen);
  if (entry == nullptr) return;
  ReceiptEntry& e = entry->EntryModel();
  try {
    e.SetValue(kNumber, std::string("KK-0001"));
    e.SetValue(kDescription, std::string("Office supplies, May"));
    e.SetValue(kAmount, Decimal::Parse("4750000"));
    e.AddDocuments({"SMP-BILL-001"});
    e.SetCurrentDocument(0);
  } catch (const std::exception& ex) {
    shots.Fail(std::string("bill payment: ") + ex.what());
  }
  entry->Refresh();
  if (ReceiptGrid* grid = entry->Grid(0)) grid->Rows()->Reload();
  Settle();
  shots.Save(p.window.get(), "receipt-bill-payment");
  p.window->Documents().Reset();
}

}  // namespace

void ShootReceiptScreens(Program& p, Shooter& shots) {
  ShootCustomerPayment(p, shots);
  ShootBillPayment(p, shots);
}

}  // namespace tolvek::screens
