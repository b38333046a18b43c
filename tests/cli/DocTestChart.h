#pragma once
// The company the document command's tests save into: a small chart with the accounts,
// references and company settings the document screens ask for, and two users.
#include "core/database/Properties.h"
#include "core/db/Connection.h"
#include "core/ledger/ViewScript.h"
#include "core/users/PasswordHash.h"

namespace tolvek::test {

// The chart, references and users every company of these tests has: no parties, no documents.
inline void PrepareDocChart(Connection& db) {
  RunViewScript(db);
  SeedProperties(db);
  SetPropertyValue(db, property::kLocalCurrency, "IDR");
  SetPropertyValue(db, property::kRateExchangeExpense, "7511");
  SetPropertyValue(db, property::kRateExchangeIncome, "7512");
  SetPropertyValue(db, 7502, "4101");
  SetPropertyValue(db, 7503, "4201");
  SetPropertyValue(db, 7504, "4301");
  db.Execute(
      "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
      "('1101','Cash IDR',10,'IDR',0,0),('1201','Bank IDR',20,'IDR',0,0),('1301','Receivable',0,'IDR',0,0),('2201','Customer DP',0,'IDR',0,0),"
      "('2101','Payable',0,'IDR',0,0),('1401','Vendor DP',0,'IDR',0,0),('2301','Tax out',0,'IDR',0,0),"
      "('3101','Capital',0,'IDR',0,0),('4101','Sales',0,'IDR',0,0),('4201','Sales return',0,'IDR',0,0),"
      "('4301','Sales discount',0,'IDR',0,0),('5101','Purchases',0,'IDR',0,0),('6101','Expense',0,'IDR',0,0),"
      "('7511','Exchange loss',0,'IDR',0,0),('7512','Exchange gain',0,'IDR',0,0)");
  // The classes the party screens ask of a receivable and a payable account.
  db.Execute("update glacc set tipeacc=1 where acccode='1301'");
  db.Execute("update glacc set tipeacc=4 where acccode='2101'");
  db.Execute("insert into currency(currency,description,currrate) values ('IDR','Rupiah',1)");
  db.Execute("insert into sales(id,name) values ('S1','Sally')");
  db.Execute("insert into deftop(termsid,netdue) values ('C.O.D',0),('N30',30)");
  db.Execute("insert into tax(id,salesacc,pcttax) values ('PPN','2301',10)");
  // CLERK holds every right, VIEWER none.
  db.Execute("insert into users(nouser,becreff,usrpwd,pwdcheck) values ('CLERK',7,?,?),('VIEWER',8,?,?)",
             {HashPassword("pw"), HashPassword("pw"), HashPassword("pw"), HashPassword("pw")});
  db.Execute("insert into userright(becreff,nourut,moduleid,rightid) select 7,nourut,moduleid,rightid from module");
}

}  // namespace tolvek::test
