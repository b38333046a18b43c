/*
 * Defines the two receivable document kinds, invoice and credit note. Each is built once, on first
 * call, as a function-local static and returned by reference, so all callers share one
 * DocumentKind. Each fills DocumentKind positionally with captions, messages and numbers, then
 * attaches its list columns and CustomerParty. Invoice lists show area, terms, due date, balance
 * and percent paid, while credit-note lists show the paid amount as the credit amount and hide the
 * balance.
 */
#include "core/receivables/ReceivableDocumentKind.h"

#include "core/receivables/CustomerEntry.h"

namespace tolvek {

namespace {

std::vector<TableColumn> InvoiceColumns() {
  // The hidden columns carry per-row values the list keeps without showing them, such as the lock
  // state, ids, isarmodul and becreff.
  return {TableColumn::Text("lockmark", "", 50),
          TableColumn::Number("islocked", "", 0, "0").Hidden(),
          TableColumn::DateColumn("tglfaktur", "Date", 80),
          TableColumn::Text("nofaktur", "Invoice#", 110),
          TableColumn::Text("name", "Customer", 180),
          TableColumn::Text("salesname", "Sales Person", 120),
          TableColumn::Text("areaname", "Area", 90),
          TableColumn::Text("costctr", "Cost Center", 80),
          TableColumn::Number("terms", "Terms", 50, "0"),
          TableColumn::DateColumn("duedate", "DueDate", 80),
          TableColumn::Text("currency", "Curr", 45),
          TableColumn::Number("jlhtotal", "Amount", 120).Summed(),
          TableColumn::Number("amtpaid", "Paid", 120).Summed(),
          TableColumn::Number("sisapiutang", "Balance", 120).Summed(),
          TableColumn::Number("pctlunas", "% Paid", 60, "0.00"),
          TableColumn::DateColumn("lastdate", "Paid Date", 80),
          TableColumn::Text("userid", "User", 70),
          TableColumn::Text("custid", "", 0).Hidden(),
          TableColumn::Text("salesid", "", 0).Hidden(),
          TableColumn::Number("isarmodul", "", 0, "0").Hidden(),
          TableColumn::Number("becreff", "", 0, "0").Hidden()};
}

std::vector<TableColumn> CreditNoteColumns() {
  // Invoice# comes before Date here, the reverse of the invoice list.
  return {TableColumn::Text("lockmark", "", 50),
          TableColumn::Number("islocked", "", 0, "0").Hidden(),
          TableColumn::Text("nofaktur", "Invoice#", 110),
          TableColumn::DateColumn("tglfaktur", "Date", 80),
          TableColumn::Text("name", "Customer", 180),
          TableColumn::Text("salesname", "Sales Person", 120),
          TableColumn::Text("costctr", "Cost Center", 80),
          TableColumn::Text("currency", "Curr", 45),
          TableColumn::Number("jlhtotal", "Amount", 120).Summed(),
          TableColumn::Number("amtpaid", "Credit Amount", 120).Summed(),
          TableColumn::DateColumn("lastdate", "Date", 80),
          TableColumn::Text("userid", "User", 70),
          TableColumn::Text("custid", "", 0).Hidden(),
          TableColumn::Text("salesid", "", 0).Hidden(),
          TableColumn::Number("sisapiutang", "", 0).Hidden(),
          TableColumn::Number("isarmodul", "", 0, "0").Hidden(),
          TableColumn::Number("becreff", "", 0, "0").Hidden()};
}

}  // namespace

const DocumentKind& InvoiceKind() {
  // The side's columns and rules are DocumentKind's defaults.
  static const DocumentKind kind = [] {
    // The values are matched to DocumentKind's members by position only, so swapping two values of
    // the same type still compiles.
    DocumentKind k{
        DocKind::Invoice,
        "arsal",
        "TfARSAL_In",
        "TfARSAL",
        "Receivable",
        "Find Receivables",
        7502,
        true,
        true,
        true,
        document_message::kNoSalesAccount,
        "lookup a/r invoice",
        "invoice no.",
        "you should delete this record in sales module !!",
        "payment history",
        9008,
        9009,
        9254,
        {"Customer", "Sales Person", "Terms of Payment", "Area", "Currency", "User", "<All>"},
        "Enter New Receivable",
        "Edit Receivable Record",
        "Delete Receivable Record"};
    // The function itself is stored, so the columns are built anew each time list_columns is
    // called.
    k.list_columns = InvoiceColumns;
    k.party = CustomerParty;
    return k;
  }();
  return kind;
}

const DocumentKind& CreditNoteKind() {
  // The lambda runs once, and function-local static initialisation is thread-safe in C++11 and
  // later.
  static const DocumentKind kind = [] {
    DocumentKind k{DocKind::CreditNote,
                   "arcn",
                   "TfCN_In",
                   "TfCN",
                   "Credit Note",
                   "Find Credit Notes",
                   7503,
                   false,
                   false,
                   false,
                   document_message::kNoCreditAccount,
                   "lookup credit note",
                   "credit no.",
                   "you should delete this record in sales return modul !!",
                   "credit note history",
                   9012,
                   9013,
                   9256,
                   {"Customer", "Sales Person", "Currency", "User", "<All>"},
                   "Enter New Credit Note",
                   "Edit Credit Note",
                   "Delete Credit Note"};
    k.list_columns = CreditNoteColumns;
    // Both kinds share CustomerParty.
    k.party = CustomerParty;
    return k;
  }();
  return kind;
}

}  // namespace tolvek
