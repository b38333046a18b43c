/*
 * Defines the four fixed voucher kinds as file-local constants, built in the field order of
 * ReceiptKind, and hands them out by reference through four accessors and a lookup by id. Receipts
 * carry transtype "1" and payments "2"; kinds of type "2" settle documents and have documents set,
 * while kinds of type "4" do not. The constants have static storage, so the references returned
 * stay valid for the whole program.
 */
#include "core/receipts/ReceiptKind.h"

#include "core/cash/CashData.h"

namespace tolvek {

namespace {

// Shared by both kinds that settle no documents (other receipt and other payment) as their
// from_sales_message.
constexpr const char* kDeleteSalesInvoice = "you should delete sales invoice !";

// Receiving with documents: "CR" lines add to the amount, rows settle icslm documents of
// customers, cheques go to giroin, and the lookup lists transtype "1" only.
const ReceiptKind kCustomerReceipt{
    ReceiptKindId::CustomerReceipt, "TfKasMsk_In", "Customer Payment", "kasmsk", "1", "2", true, true,
    "Receive Amount", "Customer Invoices / Credit Notes", "Customer", "Customer Name", "Description", "icslm",
    "customer", "K", "this a/r invoice not found !", 7504,
    "before enter payment discount, please define your sales discount account first !", dptipe::kCustomer,
    "Debit Now", "A/R Balance", "giroin", "custid", "lookup receive payment", "transtype=\"1\"", "cashin_", 50,
    false, CashData::kSalesVoucherMessage, 25};

// Receiving without documents, so AppendLine refuses down payments, and reprint_every_print makes
// every print pass the reprint guard; its lookup lists transtypes "1" and "7".
const ReceiptKind kOtherReceipt{
    ReceiptKindId::OtherReceipt, "TfOtherReceipt_In", "Other Receipt", "otherreceipt", "1", "4", true, false,
    "Receive Amount", "", "Customer", "Customer Name", "Description", "icslm", "customer", "K", "", 7504, "",
    dptipe::kCustomer, "", "", "giroin", "custid", "lookup other receipt", "(transtype=\"1\" or transtype=\"7\")",
    "OTHERIN_", 52, true, kDeleteSalesInvoice, 27};

// Paying with documents: "DB" lines add to the amount, rows settle icbym bills of vendors, and
// cheques go to giroout keyed by suppid.
const ReceiptKind kBillPayment{
    ReceiptKindId::BillPayment, "TfKasKlr_In", "Bill Payment", "kasklr", "2", "2", false, true, "Total Payment",
    "Invoices / Debit Notes", "Vendor", "Vendor Name", "Keterangan", "icbym", "vendor", "D",
    "this a/p bill not found !", 7516,
    "before enter payment discount, please define your purchase discount account first !", dptipe::kVendor,
    "Credit Now", "A/P Balance", "giroout", "suppid", "lookup pay bill", "transtype=\"2\"", "cashout_", 51, false,
    CashData::kPurchaseVoucherMessage, 26};

// Paying without documents; like the other receipt it guards every print and uses the shared
// delete message.
const ReceiptKind kOtherPayment{
    ReceiptKindId::OtherPayment, "TfOtherPayment_In", "Other Payment", "otherpayment", "2", "4", false, false,
    "Total Payment", "", "Vendor", "Vendor Name", "Keterangan", "icbym", "vendor", "D", "", 7516, "",
    dptipe::kVendor, "", "", "giroout", "suppid", "lookup other payment", "transtype=\"2\"", "OTHEROUT_", 53, true,
    kDeleteSalesInvoice, 28};

}  // namespace

const ReceiptKind& CustomerReceiptKind() { return kCustomerReceipt; }
const ReceiptKind& OtherReceiptKind() { return kOtherReceipt; }
const ReceiptKind& BillPaymentKind() { return kBillPayment; }
const ReceiptKind& OtherPaymentKind() { return kOtherPayment; }

// CustomerReceipt breaks out of the switch, as does any value outside the four cases, so both
// reach the customer receipt kind at the end.
const ReceiptKind& ReceiptKindOf(ReceiptKindId id) {
  switch (id) {
    case ReceiptKindId::OtherReceipt: return kOtherReceipt;
    case ReceiptKindId::BillPayment: return kBillPayment;
    case ReceiptKindId::OtherPayment: return kOtherPayment;
    case ReceiptKindId::CustomerReceipt: break;
  }
  return kCustomerReceipt;
}

}  // namespace tolvek
