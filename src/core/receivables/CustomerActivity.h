#pragma once
// "Customer Activity" `TfCustAct`: per customer the sales, credit notes and payments of the
// period, the outstanding cheques, the down-payment balance and the receivable balance, built
// into keyed scratch tables on open and on "Refresh" and dropped when the screen closes.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/report/CellTable.h"

namespace tolvek {

struct ActivityRow {
  std::string id, name, currency, areacode;  // areacode holds the area's name
  Decimal cheque, sale, credit, dpamt, payment, balance;
};

class CustomerActivity {
 public:
  // Builds at once.
  explicit CustomerActivity(Connection& db);
  ~CustomerActivity();  // drops the scratch tables
  CustomerActivity(const CustomerActivity&) = delete;
  CustomerActivity& operator=(const CustomerActivity&) = delete;

  static constexpr const char* kCaption = "Customer Activity";
  static constexpr const char* kColumns[] = {"Customer", "Customer's Name", "Area Code", "Currency", "Sales",
                                             "Credit Note", "Payment", "OutStd. Cheque", "Receivable Bal.",
                                             "DownPayment"};

  void Refresh();
  const std::vector<ActivityRow>& Rows() const { return rows_; }
  // The rows as the grid shows them, in the screen's column order.
  CellTable Grid() const;
  // The base scratch table (A); A_2 ... A_5 beside it.
  const std::string& Table() const { return table_; }
  // "Export To Excel": the right "export" of module "customer", never in a read-only session.
  static bool CanExport(bool has_export_right, bool read_only) { return has_export_right && !read_only; }

 private:
  void Drop();

  Connection& db_;
  std::string table_;
  std::vector<ActivityRow> rows_;
};

}  // namespace tolvek
