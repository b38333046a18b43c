// The customer screens over a few sample customers: the customer list with its balances, a
// customer on the entry screen (first tab and contacts) and the two tracing dialogs.
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "core/base/Clock.h"
#include "core/program/Session.h"
#include "ui/forms/DataGrid.h"
#include "ui/program/DocumentArea.h"
#include "ui/receivables/CustomerEntryWindow.h"
#include "ui/documents/PartyListWindow.h"
#include "ui/receivables/CustomerScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

// Three customers: one with invoices, a credit note, a receipt and down payments, one with an
// opening balance, one without documents.
void AddSampleCustomers(Session& session) {
  // The sample rows go into the ledger's database, and any existing customer row ends the function
  // here, so a second run over the same database inserts no duplicate ids.
  Connection& db = session.Ledger().Db();
  if (!db.Query("select id from customer limit 1").Empty()) return;
  const tools::SampleAccounts a = tools::FindSampleAccounts(session);
  // The receivable is the lowest-coded account with tipeacc=1 that is not a general account; when
  // there is none, the cash account from the sample accounts is used instead.
  const Result receivable = db.Query("select acccode from glacc where tipeacc=1 and isgeneral=0 order by acccode limit 1");
  const std::string account = receivable.Empty() ? a.cash : receivable.First().Text("acccode");
  // The placeholders go in pairs, one pair per customer: acccode takes the receivable and dpacc
  // takes cash, so the list repeats {account, a.cash} three times. The doubled quote in 'TOKO
  // O''NEIL' is the SQL escape for one apostrophe.
  db.Execute(
      "insert into customer(id,name,address,city,phone,currency,acccode,dpacc,termsid,plafon,becreff,userid,"
      "areacode,salesid) values "
      "('CV-MAKMUR','CV MAKMUR JAYA','Jl. Sudirman 12','Jakarta','021-5551234','IDR',?,?,'C.O.D',25000000,1,"
      "'ADMIN','',''),"
      "('TOKO-ONEIL','TOKO O''NEIL','Jl. Braga 7','Bandung','022-4200','IDR',?,?,'C.O.D',0,2,'ADMIN','',''),"
      "('PT-SENTOSA','PT SENTOSA ABADI','Jl. Pemuda 3','Surabaya','031-777','IDR',?,?,'C.O.D',0,3,'ADMIN','','')",
      {account, a.cash, account, a.cash, account, a.cash});
  // Both contacts carry becreff 1, the value given to CV-MAKMUR above, so that customer has
  // contacts to show on the entry screen's second tab.
  db.Execute("insert into custctt(becreff,title,first,last,phone,mobile,position) values "
             "(1,'Mr.','Budi','Santoso','021-5551234','0812-1111','Purchasing'),"
             "(1,'Mrs.','Wati','Lestari','021-5551235','0813-2222','Finance')");
  // All dates are set relative to today, so the documents age the same way on every run.
  const Date today = Clock::Today();
  // The dates fill each row in turn as tglfaktur, then duedate. INV-0001 is dated 20 days ago and
  // due in 10 days, INV-0002 is dated 6 days ago and due in 24, CN-0001 is dated and due 3 days
  // ago, and OB-0001 is dated 40 days ago and due 10 days ago. Only OB-0001 sets islastnote.
  db.Execute(
      "insert into icslm(nofaktur,tipe,custid,tglfaktur,duedate,jlhfaktur,jlhtotal,iscash,islastnote,salesid) values "
      "('INV-0001','1','CV-MAKMUR',?,?,12500000,12500000,0,0,''),"
      "('INV-0002','1','CV-MAKMUR',?,?,4750000,4750000,0,0,''),"
      "('CN-0001','2','CV-MAKMUR',?,?,500000,500000,0,0,''),"
      "('OB-0001','1','TOKO-ONEIL',?,?,3200000,3200000,0,1,'')",
      {today.AddDays(-20), today.AddDays(10), today.AddDays(-6), today.AddDays(24), today.AddDays(-3),
       today.AddDays(-3), today.AddDays(-40), today.AddDays(-10)});
  // Receipt RCV-0001 uses becreff 9001, which the invoice row below uses too; this shared value
  // links the receipt to the invoice it pays.
  db.Execute("insert into kasbank(becreff,nobukti,transtype,custid,tglbukti) values (9001,'RCV-0001','1','CV-MAKMUR',?)",
             {today.AddDays(-2)});
  // This row records 7500000 paid against INV-0001, which was issued for 12500000.
  db.Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (9001,'INV-0001',7500000,7500000,'F')");
  // Both movements refer to order SO-0007: a debit of 2000000 five days ago and a credit of 750000
  // today.
  db.Execute("insert into dptrans(tanggal,tipe,reffid,debet,credit,sourceid,noorder) values "
             "(?,'2','RCV-0002',2000000,0,'CV-MAKMUR','SO-0007'),(?,'2','RCV-0003',0,750000,'CV-MAKMUR','SO-0007')",
             {today.AddDays(-5), today});
}

}  // namespace

void ShootCustomerScreens(Program& p, Shooter& shots) {
  AddSampleCustomers(p.session);
  p.Run("Customer1");
  Settle();
  // The cast gives nullptr both when no screen is docked under this id and when the docked widget
  // is of another type.
  auto* list = qobject_cast<TfPartyList*>(p.window->Documents().DockedInstance(kCustomerListScreen));
  if (list == nullptr) {
    shots.Fail("the customer list did not open");
    return;
  }
  shots.Save(p.window.get(), "customer-list");
  // A row must be current so the tracing actions and EditClick below have a customer to work on.
  list->Grid()->SetCurrentRow(0);
  for (const auto& [name, shot] : {std::pair{"mnuTransactionTracing", "customer-transaction-tracing"},
                                   std::pair{"mnuDownPaymentTracing", "customer-downpayment-tracing"}}) {
    // The timer is armed before the action is triggered, because the dialog's exec() blocks
    // trigger(). The callback runs inside the dialog's own event loop 300 ms later, saves the
    // dialog and closes it, and that lets trigger() return. The capture shot = shot copies the
    // structured binding into the lambda.
    QTimer::singleShot(300, [&shots, shot = shot] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        shots.Save(dialog, shot);
        dialog->close();
      } else {
        shots.Fail(std::string(shot) + " showed no dialog");
      }
    });
    // When the action is not found, nothing is triggered; the timer still fires, finds no modal
    // widget and reports the failure.
    if (auto* action = list->findChild<QAction*>(name)) action->trigger();
    Settle();
  }
  // EditClick is expected to dock the entry screen for the current row, which is checked below.
  list->EditClick();
  Settle();
  auto* entry = qobject_cast<TfCust_In*>(p.window->Documents().DockedInstance(kCustomerEntryScreen));
  if (entry == nullptr) {
    shots.Fail("the customer entry screen did not open");
    return;
  }
  shots.Save(p.window.get(), "customer-entry");
  // Tab 1 holds the contacts entered above for this customer.
  entry->Tabs()->setCurrentIndex(1);
  Settle();
  shots.Save(p.window.get(), "customer-entry-contacts");
  entry->Tabs()->setCurrentIndex(0);
  // Reset clears the docked screens, so the next set of screenshots starts from an empty document
  // area.
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
