#pragma once
// Customer payments entered through the receipt screen's model (two invoices settled, paid by
// one cheque), against one INSERT per row of exactly the rows those saves wrote.
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/database/Properties.h"
#include "core/documents/DocumentData.h"
#include "core/ledger/ViewScript.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek::bench {

inline Decimal ReceiptInvoiceAmount(int i) { return Decimal::FromInt(1000 + (i % 977)) / Decimal::FromInt(8); }

// A cheque register, a customer and 2n open invoices of it.
inline void PrepareReceiptCompany(Connection& db, int n) {
  RunViewScript(db);
  SeedProperties(db);
  SetPropertyValue(db, property::kLocalCurrency, "IDR");
  db.Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
             "('1290','Cheques',20,'IDR',0,1),('1301','Receivable',0,'IDR',0,0)");
  db.Execute("insert into currency(currency,description,currrate) values ('IDR','Rupiah',1)");
  db.Execute("insert into customer(id,name,currency,acccode) values ('C1','Customer','IDR','1301')");
  constexpr int kChunk = 1000;
  for (int start = 0; start < 2 * n; start += kChunk) {
    std::string rows;
    for (int i = start; i < std::min(2 * n, start + kChunk); ++i) {
      rows += (i == start ? "" : ",") + db.Render("(?,?,'1','C1',1,'IDR','1301','2026/01/01',?,0)",
                                                   {"INV" + std::to_string(i), 1000 + i, ReceiptInvoiceAmount(i)});
    }
    db.Execute("insert into icslm(nofaktur,becreff,tipe,custid,rate,currency,aracc,tglfaktur,jlhtotal,lastpaid) values " +
               rows);
  }
}

// Voucher i typed and applied as a cashier does: cheque register, number, date, description,
// amount, the two invoices, the cheque, "Apply".
inline int64_t EnterReceipt(ReceiptEntry& e, int i) {
  using namespace receipt_field;
  e.NewRecord();
  e.SetValue(kCheque, true);
  e.SetValue(kNumber, "KS" + std::to_string(i));
  e.SetValue(kDate, Date(2026, 1, 1 + i % 28));
  e.SetValue(kDescription, std::string("bench"));
  e.SetValue(kAmount, ReceiptInvoiceAmount(2 * i) + ReceiptInvoiceAmount(2 * i + 1));
  e.AddDocuments({"INV" + std::to_string(2 * i), "INV" + std::to_string(2 * i + 1)});
  ReceiptCheque c = e.NewChequeDefaults();
  c.nogiro = "G" + std::to_string(i);
  c.owner = "owner";
  e.AcceptCheque(std::nullopt, c);
  e.Apply();
  return e.Becreff();
}

// One INSERT statement per row the saves of the vouchers `saved` wrote: the voucher, its
// settlements and cheques, its journal header and lines.
inline std::vector<std::string> RowInserts(Connection& db, const std::vector<int64_t>& saved) {
  std::vector<std::string> out;
  std::string becreffs;
  for (int64_t r : saved) becreffs += (becreffs.empty() ? "" : ",") + std::to_string(r);
  if (becreffs.empty()) return out;
  auto copy = [&](const char* table, const std::string& condition) {
    Result rows = db.Query("select * from ? where ?", {Ident{table}, SqlFragment{condition}});
    for (Row row : rows) {
      std::string columns, values;
      for (size_t c = 0; c < rows.ColumnCount(); ++c) {
        columns += (c == 0 ? "" : ",") + rows.Columns()[c];
        values += (c == 0 ? "" : ",") + (row.IsNull(c) ? std::string("null") : db.Render("?", {row.Text(c)}));
      }
      out.push_back("insert into " + std::string(table) + "(" + columns + ") values (" + values + ")");
    }
  };
  const std::string vouchers = "becreff in (" + becreffs + ")";
  const std::string journals = "nojurnal in (select nobukti from kasbank where " + vouchers + ")";
  copy("kasbank", vouchers);
  copy("invoice", vouchers);
  copy("giroin", vouchers);
  copy("gljrl", journals);
  copy("gltrn", "becreff in (select becreff from gljrl where " + journals + ")");
  return out;
}

}  // namespace tolvek::bench
