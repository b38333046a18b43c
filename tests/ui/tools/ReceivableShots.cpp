// The receivable tools over the sample company: customer activity, a customer's opening
// balance with two opening invoices and a credit note, and the receivable picker over them.
#include "ui/receivables/ReceivablePickerDialog.h"
#include "ui/receivables/ReceivableToolScreens.h"
#include "ui/tools/OpeningSamples.h"

namespace tolvek::screens {

namespace {

// A customer on the first receivable-looking detail account, a salesman and 30-day terms.
void AddSampleCustomer(Connection& db) {
  if (!db.Query("select id from customer where id='SMP-C1'").Empty()) return;
  Result account = db.Query("select acccode from glacc where isgeneral=0 and acccode like '1%' order by acccode "
                            "limit 1 offset 2");
  db.Execute("insert into customer(id,name,currency,acccode) values ('SMP-C1','Toko Sinar Abadi','IDR',?)",
             {account.Empty() ? std::string() : account.First().Text("acccode")});
  db.Execute("insert into sales(id,name) select 'S01','Budi' from dual where not exists (select 1 from sales "
             "where id='S01')");
  db.Execute("insert into deftop(termsid,netdue) select 'N30',30 from dual where not exists (select 1 from deftop "
             "where termsid='N30')");
}

void ShootCustomerOpening(Program& p, Shooter& shots) {
  AddSampleCustomer(p.session.Documents().Db());
  if (OpenWithSamples(p, shots, "SaldoAwalPiutang1", kCustomerOpeningScreen, "SMP-C1",
                      {{"OB-0001", "1", "12500000", 40}, {"OB-0002", "1", "3750000", 20}, {"OB-CN01", "2", "1250000", 10}},
                      "S01", "500000") == nullptr)
    return;
  shots.Save(p.window.get(), "receivables-customer-opening");

  TfListAR picker(p.session.Documents().Db(), p.session.Formats(), p.prompter, p.window.get());
  picker.StartWith(PickerFilter::All, {});
  picker.show();
  Settle();
  shots.Save(&picker, "receivables-picker");
  picker.close();
  p.window->Documents().Reset();
}

}  // namespace

void ShootReceivableToolScreens(Program& p, Shooter& shots) {
  p.Run("CustomerBalance2");
  Settle();
  if (p.window->Documents().DockedInstance(kCustomerActivityScreen) == nullptr) {
    shots.Fail("CustomerBalance2 docked no screen");
  } else {
    shots.Save(p.window.get(), "receivables-customer-activity");
  }
  p.window->Documents().Reset();
  ShootCustomerOpening(p, shots);
}

}  // namespace tolvek::screens
