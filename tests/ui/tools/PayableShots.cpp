// The payable tools over the sample company: vendor activity and a vendor's opening balance
// with two opening bills and a debit note.
#include "ui/payables/PayableToolScreens.h"
#include "ui/tools/OpeningSamples.h"

namespace tolvek::screens {

namespace {

// A vendor on the first payable-looking detail account and 30-day terms.
void AddSampleVendor(Connection& db) {
  if (!db.Query("select id from vendor where id='SMP-V1'").Empty()) return;
  Result account = db.Query("select acccode from glacc where isgeneral=0 and acccode like '2%' order by acccode "
                            "limit 1");
  db.Execute("insert into vendor(id,name,currency,acccode) values ('SMP-V1','PT Maju Bersama','IDR',?)",
             {account.Empty() ? std::string() : account.First().Text("acccode")});
  db.Execute("insert into deftop(termsid,netdue) select 'N30',30 from dual where not exists (select 1 from deftop "
             "where termsid='N30')");
}

void ShootVendorOpening(Program& p, Shooter& shots) {
  if (OpenWithSamples(p, shots, "SaldoAwalHutang1", kVendorOpeningScreen, "SMP-V1",
                      {{"INV-7781", "1", "8400000", 45}, {"INV-7802", "1", "2150000", 25}, {"DN-0012", "2", "650000", 12}},
                      "", "1000000") == nullptr)
    return;
  shots.Save(p.window.get(), "payables-vendor-opening");
  p.window->Documents().Reset();
}

}  // namespace

void ShootPayableToolScreens(Program& p, Shooter& shots) {
  AddSampleVendor(p.session.Documents().Db());
  ShootVendorOpening(p, shots);
  p.Run("VendorBalance2");
  Settle();
  if (p.window->Documents().DockedInstance(kVendorActivityScreen) == nullptr) {
    shots.Fail("VendorBalance2 docked no screen");
  } else {
    shots.Save(p.window.get(), "payables-vendor-activity");
  }
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
