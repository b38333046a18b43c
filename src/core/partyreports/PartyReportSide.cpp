/*
 * Keeps the receivable and payable tables of differences as fixed objects that PartyReports hands
 * out by reference. It also builds the subquery that sums each document's settlement rows from its
 * side's vouchers, in one of three ways chosen by PaidSum.
 */
#include "core/partyreports/PartyReportSide.h"

namespace tolvek {

namespace {

// Designated initializers must follow PartyReportSide's member order, so a new field goes in the
// same place in both tables.
const PartyReportSide kReceivable{
    .side = DocSide::Receivable,
    .table = "icslm",
    .party_column = "custid",
    .party_table = "customer",
    .party_word = "customer",
    .ageing_form = "TfPrARAge",
    .ageing_title = "Receivable Aging",
    .ageing_heading = "Receivable Aging - By Customer",
    .ageing_open_caption = "Invoice Amt",
    .ageing_currency_column = true,
    .salesman_range = true,
    .list_form = "TfPrARInv",
    .list_title = "Receivable",
    .list_headings = {"Receivable Report - Paid Full", "Receivable Report - Outstanding", "Receivable Report"},
    .filter_choices = {"AR Only", "CR Note Only", "AR + CR Note"},
    .outstanding_balance_caption = "Balance",
    .due_blank_on_outstanding_notes = false,
    .balance_form = "TfPrARCust",
    .balance_title = "Receivable Balance",
    .summary_heading = "Receivable Balance - Summary",
    .detail_heading = "Receivable Balance - Detail",
    .summary_footer = "Grand Total",
    .detail_footer = "Grand Total",
    .party_caption = "Customer",
    .party_name_caption = "Customer's Name",
    .forward_caption = "Sales",
    .note_caption = "Credit Note",
    .party_currency = true,
    .party_list_form = "TfPrCustList",
    .party_list_title = "Customers List",
    .party_list_heading = "Customer List Report",
    .address_caption = "Address",
    .id_caption = "Cust. Id",
    .area_column = true};

const PartyReportSide kPayable{
    .side = DocSide::Payable,
    .table = "icbym",
    .party_column = "suppid",
    .party_table = "vendor",
    .party_word = "vendor",
    .ageing_form = "TfPrAPAge",
    .ageing_title = "Payable Aging",
    .ageing_heading = "Payable Aging Report",
    .ageing_open_caption = "Amount",
    .ageing_currency_column = false,
    .salesman_range = false,
    .list_form = "TfPrAPInv",
    .list_title = "Payable",
    .list_headings = {"Payable Report - Paid Full", "Payable Report - Outstanding", "Payable Report"},
    .filter_choices = {"AP Only", "DB Note Only", "AP + DB Note"},
    .outstanding_balance_caption = "Outstanding",
    .due_blank_on_outstanding_notes = true,
    .balance_form = "TfPrAPVendor",
    .balance_title = "Payable Balance",
    .summary_heading = "Payable Balance Report - Summary",
    .detail_heading = "Payable Balance Report - Detail",
    .summary_footer = "Sub Total :",
    .detail_footer = "Sub Total",
    .party_caption = "Vendor",
    .party_name_caption = "Vendor's Name",
    .forward_caption = "Purchasing",
    .note_caption = "Debit Note",
    .party_currency = false,
    .party_list_form = "TfPrVdrList",
    .party_list_title = "Vendor List",
    .party_list_heading = "Vendor List Report",
    .address_caption = "Vendor Address",
    .id_caption = "Id",
    .area_column = false};

}  // namespace

std::string PaidPerDocumentSql(Connection& db, DocSide side, PaidSum sum, const Date& as_of) {
  // Take rows of type F paying 100, K paying 30 and another type paying 20. CurPaid negates only D
  // and K and gives 90, Signed keeps only F positive and gives 50, and Plain gives 150.
  const char* paid = sum == PaidSum::CurPaid ? "i.paid * (case when i.type in ('D','K') then -1 else 1 end)"
                     : sum == PaidSum::Signed ? "i.paid * (case when i.type='F' then 1 else -1 end)"
                                              : "i.paid";
  // Rows join their vouchers by becreff, and only the side's voucher kinds count. A document paid
  // over several vouchers folds into one row, dated by the latest of them.
  std::string sql = std::string("select i.nofaktur, sum(") + paid +
                    ") as paid, max(kb.tglbukti) as tglbukti from invoice i "
                    "join kasbank kb on kb.becreff=i.becreff where kb.transtype in " + VoucherKindsSql(side);
  // Vouchers dated after as_of drop out of both the sum and the latest date; a null as_of keeps
  // them all.
  if (!as_of.IsNull()) sql += db.Render(" and kb.tglbukti<=?", {as_of});
  return sql + " group by i.nofaktur";
}

// Any side other than Receivable gets the payable table; both objects live for the whole program,
// so the reference never dangles.
const PartyReportSide& PartyReports(DocSide side) { return side == DocSide::Receivable ? kReceivable : kPayable; }

}  // namespace tolvek
