#pragma once
// The four voucher entry screens that meet documents with money share one model; what sets
// them apart is this table: the side, the party, the documents settled, the line statuses,
// the cheque table, the rights module, captions, messages and print ids.
#include <string>

namespace tolvek {

enum class ReceiptKindId { CustomerReceipt, OtherReceipt, BillPayment, OtherPayment };

struct ReceiptKind {
  ReceiptKindId id;
  const char* form;           // form name: TfKasMsk_In ...
  const char* caption;        // window caption and header
  const char* module;         // rights module: kasmsk, otherreceipt, kasklr, otherpayment
  const char* transtype;      // "1" receipts, "2" payments
  const char* type;           // "2" settles documents, "4" other
  bool receiving;             // receipts: lines "CR" add to the amount; payments: "DB"
  bool documents;             // document rows, down payments and the side panel
  const char* amount_caption;       // "Receive Amount" / "Total Payment"
  const char* document_tab;         // tab of the document rows
  const char* party_caption;        // "Customer" / "Vendor"
  const char* party_name_caption;   // "Customer Name" / "Vendor Name"
  const char* document_description; // "Description" / "Keterangan"
  const char* document_table;       // icslm / icbym
  const char* party_table;          // customer / vendor
  const char* note_type;            // "K" credit note / "D" debit note
  const char* not_found;            // document number not found
  int discount_property;            // 7504 / 7516
  const char* discount_account_missing;
  const char* dp_tipe;              // down-payment ledger kind
  const char* use_dp_caption;       // "Debit Now" / "Credit Now"
  const char* balance_caption;      // "A/R Balance" / "A/P Balance"
  const char* cheque_table;         // giroin / giroout
  const char* cheque_party_column;  // custid / suppid
  const char* lookup_caption;       // "lookup receive payment" ...
  const char* lookup_transtypes;    // statement text: the transtypes the lookup lists
  const char* print_id;             // print template id
  int print_batch;                  // print batch parameter
  bool reprint_every_print;         // the reprint guard runs on every print (other vouchers)
  const char* from_sales_message;   // delete of a voucher made by the documents module
  int screen;                       // main window screen id

  // The status a new income/expense line and a new down-payment line start with ("CR" on
  // receipts: money in; "DB" on payments), and the status of the automatic discount line
  // and of the "Debit Now"/"Credit Now" line (the other one).
  const char* AddingStatus() const { return receiving ? "CR" : "DB"; }
  const char* SubtractingStatus() const { return receiving ? "DB" : "CR"; }
  bool IsPayment() const { return !receiving; }
};

const ReceiptKind& CustomerReceiptKind();
const ReceiptKind& OtherReceiptKind();
const ReceiptKind& BillPaymentKind();
const ReceiptKind& OtherPaymentKind();
const ReceiptKind& ReceiptKindOf(ReceiptKindId id);

}  // namespace tolvek
