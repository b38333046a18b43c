#pragma once
// Small report definitions shared by the report tests.
#include <string>
#include <vector>

#include "core/report/Report.h"

namespace tolvek::test {

inline constexpr const char* kSignedMask = ",0.##;(,0.##)";

// A receivable list: grouped by currency ("Currency : ", "Grand Total :") and within it by
// customer (the customer's name as heading, "Sub Total :"), amounts signed.
inline Report ReceivableReport() {
  Report report;
  report.title = "Receivable";
  report.company = "PT Contoh";
  report.heading = "Receivable Report - Outstanding";
  report.period_line = "As Of 03/31/2026";
  report.footer_text = "printed at: 03/31/2026 10:00:00   by: ADMIN";
  report.formats = NumberFormats::Build({2, 2, 2, true, true}, "mm/dd/yyyy");
  report.columns = {TableColumn::Text("currency", "Curr").Hidden(),
                    TableColumn::Text("custid", "Customer").Hidden(),
                    TableColumn::Text("name", "Name").Hidden(),
                    TableColumn::DateColumn("tglfaktur", "Date", 60),
                    TableColumn::Text("nofaktur", "Invoice#", 80),
                    TableColumn::Number("jlhtotal", "Invoice Amt", 90, kSignedMask),
                    TableColumn::Number("amtpaid", "Paid", 90, kSignedMask)};
  report.groups = {{{"currency"}, "Currency : {currency}", "Grand Total :", {"jlhtotal", "amtpaid"}, false},
                   {{"custid"}, "{name}", "Sub Total :", {"jlhtotal", "amtpaid"}, false}};
  return report;
}

inline void AddInvoice(Report& report, const std::string& currency, const std::string& customer,
                       const std::string& number, const char* amount, const char* paid) {
  report.AddRow({currency, customer, "Customer " + customer, Date(2026, 3, 1), number, Decimal::Parse(amount),
                 Decimal::Parse(paid)});
}

// A plain list of `rows` numbered rows with an amount each and a grand total.
inline Report NumberedList(int rows, PageOrientation orientation = PageOrientation::Portrait) {
  Report report;
  report.title = "Numbers";
  report.company = "PT Contoh";
  report.heading = "Numbered List";
  report.orientation = orientation;
  report.columns = {TableColumn::Number("no", "No.", 40, "0"), TableColumn::Text("text", "Text"),
                    TableColumn::Number("amount", "Amount", 90)};
  report.summary = {"Total :", {"amount"}};
  for (int i = 1; i <= rows; ++i) {
    report.AddRow({CellValue::Int(i), "row " + std::to_string(i), Decimal::FromInt(i)});
  }
  return report;
}

}  // namespace tolvek::test
