/*
 * Builds the lists of invoices and notes grouped by customer, salesman or area, or by vendor. The
 * grouping is fixed at construction and decides the form and title, the name column and its joins,
 * the row order and the nesting of the groups. Status and filter decide which rows and columns
 * appear. BuildReport checks the fields, builds the frame, columns and groups, and appends the
 * rows of RowsSql. Each row's signed open-at-entry amount, paid amount and balance come from the
 * document and its payments up to the as-of date.
 */
#include "core/partyreports/PartyDocumentList.h"

#include <stdexcept>

#include "core/base/Errors.h"

namespace tolvek {

namespace {

// What the three lists select beside the document's own columns: the group's name and the
// customer's name, with the joins that give them.
struct GroupingSql {
  const char* name;
  // The joins are appended after the party-table join because they refer to its alias p2.
  const char* joins;
};

GroupingSql GroupingColumns(ListGrouping grouping) {
  switch (grouping) {
    case ListGrouping::Salesman: return {"s.name", " left join sales s on s.id=p2.salesid"};
    case ListGrouping::Area: return {"a.areaname", " left join area a on a.areacode=p2.areacode"};
    case ListGrouping::Party: break;
  }
  // The party grouping needs no join, since the group name is the party's own name.
  return {"p2.name", ""};
}

}  // namespace

PartyDocumentListDialog::PartyDocumentListDialog(Connection& db, const AppState& state, NumberFormats formats,
                                                 DocSide side, ListGrouping grouping)
    : PartyReportModel(db, state, std::move(formats), side), grouping_(grouping) {
  // Only the party grouping is accepted on the payable side; any other grouping throws before the
  // dialog can be used.
  if (side == DocSide::Payable && grouping != ListGrouping::Party)
    throw std::invalid_argument("the payable list is grouped by vendor only");
}

const char* PartyDocumentListDialog::Form() const {
  switch (grouping_) {
    case ListGrouping::Salesman: return "TfPrARInvSales";
    case ListGrouping::Area: return "TfPrARInvArea";
    case ListGrouping::Party: break;
  }
  return side_.list_form;
}

const char* PartyDocumentListDialog::Title() const {
  switch (grouping_) {
    case ListGrouping::Salesman: return "Receivable - Sales Person";
    case ListGrouping::Area: return "Receivable - Area";
    case ListGrouping::Party: break;
  }
  return side_.list_title;
}

std::string PartyDocumentListDialog::RowsSql() {
  const PartyReportSide& s = side_;
  const std::string party_sql = std::string("m.") + s.party_column;
  const GroupingSql g = GroupingColumns(grouping_);
  // In the fully paid area list, notes get empty terms, due date and paid date.
  const bool note_blanks = grouping_ == ListGrouping::Area && status == ListStatus::PaidFull;
  // The due date of notes is also blanked in outstanding lists when the side sets that flag.
  const bool due_blank = note_blanks || (s.due_blank_on_outstanding_notes && status == ListStatus::Outstanding);
  // A side without a salesman selects an empty salesid, so the column set stays the same.
  std::string sql = "select m.currency, " + party_sql + " as party, " + (s.salesman_range ? "m.salesid" : "''") + " as salesid, " + g.name +
                    " as name, p2.name as custname, m.nofaktur, m.tipe, m.tglfaktur, ";
  sql += note_blanks ? "case when m.tipe='1' then m.terms end as terms, " : "m.terms, ";
  sql += due_blank ? "case when m.tipe='1' then m.duedate end as duedate, " : "m.duedate, ";
  sql += std::string(kDocumentSignSql) + " * (m.jlhtotal - coalesce(m.lastpaid,0)) as jlhtotal, " +
         kDocumentSignSql + " * coalesce(p.paid,0) as amtpaid, " + kDocumentSignSql +
         " * (m.jlhtotal - coalesce(m.lastpaid,0) - coalesce(p.paid,0)) as balance, case when coalesce(p.paid,0)=0";
  sql += note_blanks ? " or m.tipe<>'1'" : "";
  // The paid date stays empty when nothing was paid on the document, and also for notes under
  // note_blanks.
  sql += " then null else p.tglbukti end as lastdate from ";
  // g.joins goes after the party join because it refers to p2.
  sql += db_.Render("? m left join ? p2 on p2.id=", {Ident{s.table}, Ident{s.party_table}}) + party_sql + g.joins;
  sql += " left join (" + PaidPerDocumentSql(db_, s.side, PaidSum::Signed, as_of) + ") p on p.nofaktur=m.nofaktur";
  sql += " where m.iscash=0";
  sql += filter == ListFilter::InvoicesOnly ? " and m.tipe='1'"
         : filter == ListFilter::NotesOnly  ? " and m.tipe='2'"
                                            : " and m.tipe in ('1','2')";
  sql += DateSpanSql(db_, "m.tglfaktur", invoice);
  sql += TextSpanSql(db_, party_sql, party);
  if (s.salesman_range && IsSet(salesman)) sql += TextSpanSql(db_, "m.salesid", salesman);
  if (grouping_ == ListGrouping::Area) sql += TextSpanSql(db_, "p2.areacode", area);
  // The due range filters invoices only; notes pass whatever their due date.
  sql += db_.Render(" and (m.tipe='2' or m.duedate between ? and ?)", {RangeFrom(due), RangeTo(due)});
  // Status compares the total paid (`lastpaid` plus payments here) with the total, both rounded to
  // the company's decimal digits. Example with 2 digits: a total of 100.004 and 100 paid both
  // round to 100.00, so the document counts as fully paid.
  const std::string paid_rounded = db_.Render("round(coalesce(m.lastpaid,0) + coalesce(p.paid,0), ?)",
                                              {static_cast<int64_t>(formats_.settings.dec_digit)});
  const std::string total_rounded =
      db_.Render("round(m.jlhtotal, ?)", {static_cast<int64_t>(formats_.settings.dec_digit)});
  // Outstanding keeps any inequality, overpaid documents included; All adds no condition.
  if (status == ListStatus::Outstanding) sql += " and " + paid_rounded + "<>" + total_rounded;
  if (status == ListStatus::PaidFull) sql += " and " + paid_rounded + "=" + total_rounded;
  switch (grouping_) {
    case ListGrouping::Party: return sql + " order by m.currency, " + party_sql + ", m.tglfaktur, m.nofaktur";
    case ListGrouping::Salesman: return sql + " order by m.currency, m.salesid, m.tglfaktur, m.nofaktur";
    case ListGrouping::Area: break;
  }
  // The area list orders by the selected name alias and then the customer name, the same as its
  // two nested groups.
  return sql + " order by m.currency, name, custname, m.tglfaktur, m.nofaktur";
}

std::vector<TableColumn> PartyDocumentListDialog::Columns() const {
  std::vector<TableColumn> c = {TableColumn::Text("currency", "Currency").Hidden(),
                                TableColumn::Text("party", "Party").Hidden(),
                                TableColumn::Text("salesid", "Sales Person").Hidden(),
                                TableColumn::Text("name", "Name").Hidden(),
                                TableColumn::DateColumn("tglfaktur", "Date", 52),
                                TableColumn::Text("nofaktur", "Invoice#", 80)};
  // Salesman and area lists show the customer per row, since their group headers show the group's
  // name.
  if (grouping_ != ListGrouping::Party) c.push_back(TableColumn::Text("custname", "Customer", 110));
  if (status == ListStatus::PaidFull) c.push_back(TableColumn::Number("terms", "Terms", 36, "#,##0"));
  c.push_back(TableColumn::DateColumn("duedate", "DueDate", 52));
  c.push_back(TableColumn::Number("jlhtotal", "Invoice Amt", 76, kSignedMask));
  c.push_back(TableColumn::Number("amtpaid", "Paid", 76, kSignedMask));
  // Fully paid lists get no balance column; outstanding lists take the side's caption for it.
  if (status == ListStatus::Outstanding)
    c.push_back(TableColumn::Number("balance", side_.outstanding_balance_caption, 76, kSignedMask));
  if (status == ListStatus::All) c.push_back(TableColumn::Number("balance", "Outstanding", 76, kSignedMask));
  c.push_back(TableColumn::DateColumn("lastdate", "Paid Date", 60).Aligned(CellAlign::Center));
  return c;
}

std::vector<ReportGroup> PartyDocumentListDialog::Groups(const std::vector<std::string>& totals) const {
  std::vector<ReportGroup> groups = {
      {.keys = {"currency"}, .header = "Currency : {currency}", .footer = "Grand Total :", .totals = totals}};
  switch (grouping_) {
    case ListGrouping::Party:
      groups.push_back({.keys = {"currency", "party"}, .header = "{name}", .footer = "Sub Total :", .totals = totals});
      break;
    case ListGrouping::Salesman:
      groups.push_back({.keys = {"currency", "salesid"}, .header = "{name}", .footer = "Sub Total :", .totals = totals});
      break;
    case ListGrouping::Area:
      groups.push_back(
          {.keys = {"currency", "name"}, .header = "{name}", .footer = "Sub Total of {name}", .totals = totals});
      // Inside each area there is one subtotal per customer, with no header.
      groups.push_back({.keys = {"currency", "name", "custname"}, .header = "", .footer = "Sub Total :", .totals = totals});
      break;
  }
  return groups;
}

Report PartyDocumentListDialog::BuildReport() {
  if (as_of.IsNull()) throw UserError("please enter period date !");
  CheckDateSpan(due);
  CheckDateSpan(invoice);
  CheckTextSpan(party, side_.party_word);
  if (side_.salesman_range) CheckTextSpan(salesman, "sales person");
  if (grouping_ == ListGrouping::Area) CheckTextSpan(area, "area");
  // The heading is chosen by the status's enum value, used as an index into the side's headings.
  Report report = PartyReportFrame(state_, formats_, Title(), side_.list_headings[static_cast<int>(status)],
                                   "As Of " + formats_.FormatDate(as_of));
  report.columns = Columns();
  std::vector<std::string> totals = {"jlhtotal", "amtpaid"};
  // Balance is totalled only when its column exists, so never in fully paid lists.
  if (status != ListStatus::PaidFull) totals.push_back("balance");
  report.groups = Groups(totals);
  report.AppendRows(db_.Query(RowsSql()));
  return report;
}

}  // namespace tolvek
