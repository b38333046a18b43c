#include "core/receivables/ReceivableDocumentKind.h"

namespace tolvek {

const DocumentKind& InvoiceKind() {
  static const DocumentKind kind{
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
  return kind;
}

const DocumentKind& CreditNoteKind() {
  static const DocumentKind kind{
      DocKind::CreditNote,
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
  return kind;
}

}  // namespace tolvek
