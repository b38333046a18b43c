// The master lists window over a few sample rows: salesmen, areas, a tax code and terms.
#include <QTabWidget>

#include "ui/documents/DocumentScreens.h"
#include "ui/documents/InventoryDefaultWindow.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

// Each group of sample rows is deleted by its keys before it is inserted. Reruns over the same
// database therefore replace these rows instead of failing on duplicate keys.
void AddSampleReferences(Program& p) {
  Connection& db = p.session.Documents().Db();
  db.Execute("delete from sales where id in ('BUDI','SITI')");
  db.Execute(
      "insert into sales(id,name,phone,iscashier,userid) values "
      "('BUDI','Budi Santoso','0812 555 0101',0,'ADMIN'),('SITI','Siti Rahma','0813 555 "
      "0202',0,'ADMIN')");
  db.Execute("delete from area where areacode in ('JKT','SBY','BDG')");
  db.Execute(
      "insert into area(areacode,areaname,stateid,userid) values ('JKT','Jakarta','DKI','ADMIN'),"
      "('SBY','Surabaya','JATIM','ADMIN'),('BDG','Bandung','JABAR','ADMIN')");
  db.Execute("delete from tax where id='PPN'");
  db.Execute(
      "insert into tax(id,uraian,pcttax,xtax1,xtax2,userid) values ('PPN','VAT 11 "
      "%',11,11,0,'ADMIN')");
  db.Execute("delete from deftop where termsid in ('C.O.D','30/2/10','60/0/0')");
  // For example, the terms '30/2/10' are stored as netdue 30, discday 10 and discpct 2. 'C.O.D' is
  // stored with all three set to zero.
  db.Execute(
      "insert into deftop(termsid,netdue,discday,discpct,userid) values ('C.O.D',0,0,0,'ADMIN'),"
      "('30/2/10',30,10,2,'ADMIN'),('60/0/0',60,0,0,'ADMIN')");
}

}  // namespace

// The master lists screen docks with tab 0 showing, and that tab is saved first. Tabs 1, 3 and 5
// are then selected in turn, with Settle() after each so the page is drawn before it is saved.
void ShootDocumentScreens(Program& p, Shooter& shots) {
  AddSampleReferences(p);
  p.Run("InventoryDefaults1");
  Settle();
  auto* screen =
      qobject_cast<TfInventoryDefault*>(p.window->Documents().DockedInstance(kMasterListsScreen));
  if (screen == nullptr) {
    shots.Fail("InventoryDefaults1 docked no screen");
    return;
  }
  shots.Save(p.window.get(), "documents-master-lists");
  screen->Tabs()->setCurrentIndex(1);
  Settle();
  shots.Save(p.window.get(), "documents-master-lists-area");
  screen->Tabs()->setCurrentIndex(3);
  Settle();
  shots.Save(p.window.get(), "documents-master-lists-tax");
  screen->Tabs()->setCurrentIndex(5);
  Settle();
  shots.Save(p.window.get(), "documents-master-lists-terms");
  // Reset leaves the document area empty for the next set of screenshots.
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
