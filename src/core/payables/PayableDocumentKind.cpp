/*
 * Describes the payable bill and debit note as DocumentKind values for the shared document
 * screens. Each kind is built once, on its first call, from a positional base record. That record
 * passes through PayableSide, which overwrites the fields where payable documents differ from
 * receivable ones, and then gets its own list columns. Callers receive a reference to a
 * function-local static.
 */
#include "core/payables/PayableDocumentKind.h"

#include "core/payables/VendorParty.h"

namespace tolvek {

namespace {

// Grid columns of the bill list in display order. The hidden columns keep the lock flag, vendor
// id, module and asset flags and becreff on each row without showing them.
std::vector<TableColumn> BillColumns() {
  return {TableColumn::Text("lockmark", "", 50),
          TableColumn::Number("islocked", "", 0, "0").Hidden(),
          TableColumn::DateColumn("tglfaktur", "Date", 80),
          TableColumn::Text("nofaktur", "Invoice#", 110),
          TableColumn::Text("name", "Vendor", 200),
          TableColumn::Number("terms", "Terms", 50, "0"),
          TableColumn::DateColumn("duedate", "DueDate", 80),
          TableColumn::Text("costctr", "Cost Center", 80),
          TableColumn::Text("currency", "Curr", 45),
          TableColumn::Number("jlhtotal", "Amount", 120).Summed(),
          TableColumn::Number("amtpaid", "Paid", 120).Summed(),
          TableColumn::Number("sisahutang", "Balance", 120).Summed(),
          TableColumn::Number("pctlunas", "% Paid", 60, "0.00"),
          TableColumn::DateColumn("lastdate", "Paid Date", 80),
          TableColumn::Text("userid", "User", 70),
          TableColumn::Text("suppid", "", 0).Hidden(),
          TableColumn::Number("isapmodul", "", 0, "0").Hidden(),
          TableColumn::Number("isfixedasset", "", 0, "0").Hidden(),
          TableColumn::Number("becreff", "", 0, "0").Hidden()};
}

// Differs from the bill list in these ways: the number comes before the date, and there are no
// terms, due date or percent paid. "Paid" reads "Debit Amount", and the balance column is kept but
// hidden.
std::vector<TableColumn> DebitNoteColumns() {
  return {TableColumn::Text("lockmark", "", 50),
          TableColumn::Number("islocked", "", 0, "0").Hidden(),
          TableColumn::Text("nofaktur", "Invoice#", 110),
          TableColumn::DateColumn("tglfaktur", "Date", 80),
          TableColumn::Text("name", "Vendor", 200),
          TableColumn::Text("costctr", "Cost Center", 80),
          TableColumn::Text("currency", "Curr", 45),
          TableColumn::Number("jlhtotal", "Amount", 120).Summed(),
          TableColumn::Number("amtpaid", "Debit Amount", 120).Summed(),
          TableColumn::DateColumn("lastdate", "Paid Date", 80),
          TableColumn::Text("userid", "User", 70),
          TableColumn::Text("suppid", "", 0).Hidden(),
          TableColumn::Number("sisahutang", "", 0).Hidden(),
          TableColumn::Number("isapmodul", "", 0, "0").Hidden(),
          TableColumn::Number("becreff", "", 0, "0").Hidden()};
}

// What both payable documents differ in from the receivable ones.
DocumentKind PayableSide(DocumentKind kind) {
  // Every field set here replaces whatever the caller's base record held, so neither payable kind
  // can keep a receivable value for any of them.
  kind.party_field = "suppid";
  kind.party_account_field = "apacc";
  kind.sale_account_field = "purchacc";
  kind.module_flag = "isapmodul";
  kind.tax_account_column = "purchacc";
  kind.party_caption = "vendor";
  kind.has_sales = false;
  kind.copies_tax_code = false;
  kind.no_party_message = document_message::kNoVendor;
  kind.bad_party_message = document_message::kBadVendor;
  kind.no_party_account_message = document_message::kNoPayableAccount;
  kind.balance_caption = "Debit Bal.";
  kind.balance_column = "sisahutang";
  kind.cost_centre_property = 8107;
  kind.history_form = "TfAPHist";
  // Points the kind at the vendor's table of differences, which is itself built once, on first
  // use.
  kind.party = VendorParty;
  return kind;
}

}  // namespace

const DocumentKind& BillKind() {
  // The lambda runs once, on the first call, even when first calls overlap; every later call
  // returns the same object.
  static const DocumentKind kind = [] {
    // The braced record is positional, so its values must stay in DocumentKind's member order. The
    // bill passes true, true, false where the debit note passes false, false, false.
    DocumentKind k = PayableSide({DocKind::Bill,
                                  "apbuy",
                                  "TfAPBUY_In",
                                  "TfAPBuy",
                                  "Bill",
                                  "Find Bills",
                                  0,
                                  true,
                                  true,
                                  false,
                                  document_message::kNoPurchaseAccount,
                                  "lookup a/p bill",
                                  "bill no.",
                                  "you should delete this record in purchasing modul !!",
                                  "Payment History",
                                  9002,
                                  9003,
                                  9251,
                                  {"Vendor", "Term of Payment", "Currency", "User", "<All>"},
                                  "Enter New Payable",
                                  "Edit Payable Record",
                                  "Delete Payable Record"});
    // Of these two kinds, only the bill sets fixed_asset_read_only.
    k.fixed_asset_read_only = true;
    // Stores the function rather than a list, so a fresh column vector is built whenever the list
    // calls it.
    k.list_columns = BillColumns;
    return k;
  }();
  return kind;
}

const DocumentKind& DebitNoteKind() {
  static const DocumentKind kind = [] {
    // Built like the bill. Its search choices leave out "Term of Payment", so it offers four
    // choices where the bill offers five.
    DocumentKind k = PayableSide({DocKind::DebitNote,
                                                "apdn",
                                                "TfAPDN_In",
                                                "TfAPDN",
                                                "Debit Note",
                                                "Find Debit Notes",
                                                0,
                                                false,
                                                false,
                                                false,
                                                document_message::kNoDebitAccount,
                                                "lookup debit note",
                                                "debit no.",
                                                "you should delete this debit note in purchase return module !",
                                                "debit note history",
                                                9004,
                                                9005,
                                                9252,
                                                {"Vendor", "Currency", "User", "<All>"},
                                                "Enter New Debit Note",
                                                "Edit Debit Note",
                                                "Delete Debit Note"});
    k.list_columns = DebitNoteColumns;
    return k;
  }();
  return kind;
}

}  // namespace tolvek
