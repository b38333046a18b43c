#include "core/receivables/ReceivableDocumentKind.h"

namespace tolvek {

const ReceivableKind& InvoiceKind() {
  static const ReceivableKind kind{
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
      receivable_message::kNoSalesAccount,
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

const ReceivableKind& CreditNoteKind() {
  static const ReceivableKind kind{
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
      receivable_message::kNoCreditAccount,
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

std::string AccountNotFoundMessage(const std::string& code) { return "account " + code + " not found !"; }

std::string ZeroRateMessage(const std::string& home_currency) {
  return std::string(receivable_message::kRateStart) + home_currency + " !";
}

std::string TooLongMessage(const std::string& caption, size_t limit) {
  return caption + " is too long (at most " + std::to_string(limit) + " characters) !";
}

}  // namespace tolvek
