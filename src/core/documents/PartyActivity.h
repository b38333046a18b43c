#pragma once
// The party activity overview shared by "Customer Activity" `TfCustAct` and "Vendor Activity"
// `TfVdrAct`: per party the open amount carried from before the period, the period's
// documents and notes, the payments on them, the outstanding cheques, the down-payment balance
// and the party's balance, built into keyed scratch tables on open and on "Refresh" and dropped
// when the screen closes. Each side gives its table of differences (ActivitySide).
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/documents/DocumentData.h"
#include "core/report/CellTable.h"

namespace tolvek {

// What differs between the customer and the vendor activity: data only.
struct ActivitySide {
  DocSide side;
  const char* caption;        // "Customer Activity" / "Vendor Activity"
  const char* paying_kinds;   // voucher kinds whose payments count, as an SQL list: "('1','7')"
  const char* cheque_table;   // outstanding cheques: "giroin" / "giroout"
  const char* dp_tipe;        // the party's `dptrans` kind
  const char* document_name;  // column of the period's invoices or bills: "sale" / "purchase"
  const char* note_name;      // column of the period's notes: "credit" / "debit"
  bool has_area;              // the customer activity shows the area's name
  // Column captions: party, party's name, area (when shown), currency, opening, documents,
  // notes, payment, cheques, balance, down payment.
  const char* captions[11];
  const char* export_module;  // module of the "export" right: "customer" / "vendor"
  const char* export_file;    // suggested name of the exported workbook
};

// One party's row. The columns add up: opening + documents − notes − payment = balance.
struct ActivityRow {
  std::string id, name, currency, areacode;  // areacode holds the area's name (customers only)
  Decimal opening;  // what is still open of the documents carried from before the period (signed)
  Decimal documents, notes;  // the period's invoices or bills, credit or debit notes
  Decimal cheque, dpamt, payment, balance;
};

class PartyActivity {
 public:
  // Builds at once.
  PartyActivity(Connection& db, const ActivitySide& side);
  virtual ~PartyActivity();  // drops the scratch tables
  PartyActivity(const PartyActivity&) = delete;
  PartyActivity& operator=(const PartyActivity&) = delete;

  const ActivitySide& Side() const { return side_; }
  void Refresh();
  const std::vector<ActivityRow>& Rows() const { return rows_; }
  // The rows as the grid shows them, in the screen's column order (keys: id, name, areacode,
  // currency, initbal, the side's document and note names, payment, cheque, balance, dpamt).
  CellTable Grid() const;
  // The base scratch table (A); A_2 ... A_5 beside it.
  const std::string& Table() const { return table_; }
  // "Export To Excel": the side's "export" right, never in a read-only session.
  static bool CanExport(bool has_export_right, bool read_only) { return has_export_right && !read_only; }

 private:
  void Drop();
  std::string BuildScript() const;

  Connection& db_;
  const ActivitySide& side_;
  std::string table_;
  std::vector<ActivityRow> rows_;
};

}  // namespace tolvek
