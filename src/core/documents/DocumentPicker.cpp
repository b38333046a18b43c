/*
 * Reads the not-yet-settled documents of one side for the payment screens to tick. SetFilter and
 * SetFilterText hold the filter kind and text and decide when Refresh runs. Refresh replaces rows_
 * entirely, so any earlier ticks are lost. Tick and Selected then work on those rows by index. A
 * new picker starts on Party with no text, so it shows nothing until a text is given or "<All>" is
 * chosen.
 */
#include "core/documents/DocumentPicker.h"

namespace tolvek {

namespace {

const char* FilterColumn(PickerFilter kind) {
  switch (kind) {
    case PickerFilter::Party: return "c.name";
    case PickerFilter::SalesPerson: return "s.name";
    case PickerFilter::Terms: return "m.termsid";
    case PickerFilter::Area: return "a.areaname";
    case PickerFilter::Currency: return "m.currency";
    case PickerFilter::All: break;
  }
  // "<All>" maps to no column; every caller handles All before asking.
  return "";
}

}  // namespace

std::string DocumentPicker::Joins() const {
  // The trailing space lets a following "where" be appended directly.
  std::string joins = std::string(" left join ") + side_.party_table + " c on c.id=m." + side_.party_column + " ";
  if (side_.shows_area) joins += "left join sales s on s.id=m.salesid left join area a on a.areacode=c.areacode ";
  return joins;
}

std::vector<std::string> DocumentPicker::FilterValues(PickerFilter kind) {
  std::vector<std::string> out;
  if (kind == PickerFilter::All) return out;
  const std::string column = FilterColumn(kind);
  // Only documents of tipe 1 or 2 that are not cash, and only non-empty values, are offered.
  Result r = db_.Query("select distinct " + column + " as v from " + side_.table + " m" + Joins() +
                       "where m.tipe in ('1','2') and m.iscash=0 and " + column + " is not null and " + column +
                       "<>'' order by v");
  for (Row row : r) out.push_back(row.Text("v"));
  return out;
}

void DocumentPicker::SetFilter(PickerFilter kind) {
  filter_ = kind;
  text_.clear();
  if (kind == PickerFilter::All) Refresh();
}

void DocumentPicker::SetFilterText(const std::string& text) {
  text_ = text;
  if (!text_.empty()) Refresh();
}

std::string DocumentPicker::FilterCondition() {
  if (filter_ == PickerFilter::All) return "";
  return db_.Render(std::string(" and ") + FilterColumn(filter_) + "=?", {text_});
}

void DocumentPicker::Refresh() {
  // A kind other than "<All>" with no text returns early and leaves the previous rows in place.
  if (filter_ != PickerFilter::All && text_.empty()) return;
  const std::string condition = FilterCondition();
  // The paid sums of the matching documents only, then the documents not wholly paid.
  const std::string paid =
      std::string("select i.nofaktur, sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end)) as curpaid "
                  "from invoice i join kasbank kb on kb.becreff=i.becreff join ") +
      side_.table + " m on m.nofaktur=i.nofaktur" + Joins() + "where kb.transtype in " + VoucherKindsSql(side_.side) + " and m.iscash=0" + condition +
      " group by i.nofaktur";
  // Only documents whose paid total is still below jlhtotal are listed. They are grouped by party
  // name, then date and number.
  Result r = db_.Query(
      std::string("select m.nofaktur, m.tipe, m.becreff, m.tglfaktur, m.") + side_.party_column +
      " as partyid, m.currency, m.rate, m.terms, m.jlhtotal, coalesce(m.lastpaid,0) + coalesce(p.curpaid,0) as amtpaid, "
      "c.name as partyname, " + (side_.shows_area ? "a.areaname" : "''") + " as areaname from " + side_.table +
      " m left join (" + paid + ") p on p.nofaktur=m.nofaktur" + Joins() +
      "where m.iscash=0 and coalesce(m.lastpaid,0) + coalesce(p.curpaid,0) < m.jlhtotal" + condition +
      " order by c.name, partyid, m.tglfaktur, m.nofaktur");
  std::vector<PickerRow> rows;
  rows.reserve(r.RowCount());
  for (Row row : r) {
    PickerRow p;
    p.nofaktur = row.Text("nofaktur");
    p.tipe = row.Text("tipe");
    p.becreff = row.Int("becreff");
    p.tglfaktur = row.DateValue("tglfaktur");
    p.partyid = row.Text("partyid");
    p.partyname = row.Text("partyname");
    p.areaname = row.Text("areaname");
    p.currency = row.Text("currency");
    p.rate = row.Dec("rate");
    p.terms = row.Dec("terms");
    const Decimal open = row.Dec("jlhtotal") - row.Dec("amtpaid");
    // Example: jlhtotal 500 with 200 paid leaves 300. Tipe "1" keeps +300; any other tipe gives
    // -300.
    p.jlhtotal = p.tipe == "1" ? open : -open;
    rows.push_back(std::move(p));
  }
  rows_ = std::move(rows);
}

void DocumentPicker::Tick(size_t index, bool selected) {
  // at() throws on an index past the rows instead of writing outside them.
  PickerRow& row = rows_.at(index);
  row.isselect = selected;
  row.amtpaid = selected ? row.jlhtotal : Decimal();
}

std::vector<PickerRow> DocumentPicker::Selected() const {
  std::vector<PickerRow> out;
  for (const PickerRow& row : rows_)
    if (row.isselect) out.push_back(row);
  return out;
}

}  // namespace tolvek
