// The vendor list with balances and a vendor on its entry screen, over a few sample vendors.
#include <QTabWidget>

#include "core/base/Clock.h"
#include "core/program/Session.h"
#include "ui/documents/PartyListWindow.h"
#include "ui/forms/DataGrid.h"
#include "ui/payables/VendorEntryWindow.h"
#include "ui/payables/VendorScreens.h"
#include "ui/program/DocumentArea.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

// Three vendors: one with bills, a debit note, a payment and a down payment, one with an
// opening bill, one without documents.
void AddSampleVendors(Session& session) {
  // Returns early as soon as any vendor exists, so a company that already has vendors, or a second
  // run, keeps the table as it is.
  Connection& db = session.Ledger().Db();
  if (!db.Query("select id from vendor limit 1").Empty()) return;
  const tools::SampleAccounts a = tools::FindSampleAccounts(session);
  // Takes the lowest non-general account of that type as the vendors' account. If there is none,
  // it falls back to the sample cash account.
  const Result payable = db.Query(
      "select acccode from glacc where tipeacc=4 and isgeneral=0 order by acccode limit 1");
  const std::string account = payable.Empty() ? a.cash : payable.First().Text("acccode");
  // Parameters bind in order, two per vendor: acccode first, then dpacc.
  db.Execute(
      "insert into "
      "vendor(id,name,address,city,phone,currency,acccode,dpacc,termsid,taxcode,becreff,userid) "
      "values "
      "('PT-BAJA','PT BAJA PERKASA','Jl. Gatot Subroto "
      "8','Jakarta','021-5209','IDR',?,?,'C.O.D','',1,'ADMIN'),"
      "('CV-KERTAS','CV KERTAS NUSANTARA','Jl. Asia Afrika "
      "21','Bandung','022-7311','IDR',?,?,'C.O.D','',2,'ADMIN'),"
      "('UD-TANI','UD TANI MAKMUR','Jl. Diponegoro "
      "5','Malang','0341-550','IDR',?,?,'C.O.D','',3,'ADMIN')",
      {account, a.cash, account, a.cash, account, a.cash});
  // The contact is tied to becreff 1, the first vendor inserted above.
  db.Execute(
      "insert into vdrctt(becreff,title,first,last,phone,mobile,position) values "
      "(1,'Mr.','Agus','Wibowo','021-5209','0811-3333','Sales')");
  // Dates are set relative to today, so document ages look the same on every run. For example,
  // BILL-0001 is dated 25 days ago and falls due in 5 days.
  const Date today = Clock::Today();
  db.Execute(
      "insert into "
      "icbym(nofaktur,tipe,suppid,tglfaktur,duedate,jlhfaktur,jlhtotal,iscash,islastnote) values "
      "('BILL-0001','1','PT-BAJA',?,?,18000000,18000000,0,0),"
      "('BILL-0002','1','PT-BAJA',?,?,2400000,2400000,0,0),"
      "('DN-0001','2','PT-BAJA',?,?,600000,600000,0,0),"
      "('OB-0101','1','CV-KERTAS',?,?,5100000,5100000,0,1)",
      {today.AddDays(-25), today.AddDays(5), today.AddDays(-8), today.AddDays(22),
       today.AddDays(-4), today.AddDays(-4), today.AddDays(-45), today.AddDays(-15)});
  // The payment and its invoice row share becreff 9101. It settles 10,000,000 of BILL-0001's
  // 18,000,000, leaving 8,000,000 open.
  db.Execute(
      "insert into kasbank(becreff,nobukti,transtype,custid,tglbukti) values "
      "(9101,'PAY-0001','2','PT-BAJA',?)",
      {today.AddDays(-3)});
  db.Execute(
      "insert into invoice(becreff,nofaktur,amount,paid,type) values "
      "(9101,'BILL-0001',10000000,10000000,'F')");
  // A down payment of 3,000,000 for PT-BAJA, dated six days ago.
  db.Execute(
      "insert into dptrans(tanggal,tipe,reffid,debet,credit,sourceid,noorder) values "
      "(?,'1','PAY-0002',3000000,0,'PT-BAJA','PO-0003')",
      {today.AddDays(-6)});
}

}  // namespace

// Adds the samples, opens the list through the Vendor1 command, and checks that it is docked. It
// then edits row 0, whichever vendor the grid shows first, and checks that the entry screen is
// docked. Both shots grab the whole main window, because the screens are docked in it.
void ShootVendorScreens(Program& p, Shooter& shots) {
  AddSampleVendors(p.session);
  p.Run("Vendor1");
  Settle();
  auto* list = qobject_cast<TfPartyList*>(p.window->Documents().DockedInstance(kVendorListScreen));
  if (list == nullptr) {
    shots.Fail("the vendor list did not open");
    return;
  }
  shots.Save(p.window.get(), "vendor-list");
  list->Grid()->SetCurrentRow(0);
  list->EditClick();
  Settle();
  auto* entry =
      qobject_cast<TfVendor_In*>(p.window->Documents().DockedInstance(kVendorEntryScreen));
  if (entry == nullptr) {
    shots.Fail("the vendor entry screen did not open");
    return;
  }
  shots.Save(p.window.get(), "vendor-entry");
  // Closes the docked documents so the next group starts from an empty document area.
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
