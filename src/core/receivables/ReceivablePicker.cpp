#include "core/receivables/ReceivablePicker.h"

#include "core/documents/DocumentData.h"

namespace tolvek {

namespace {

// The joins every picker statement filters through.
constexpr const char* kJoins =
    " left join customer c on c.id=m.custid left join sales s on s.id=m.salesid"
    " left join area a on a.areacode=c.areacode ";

const char* FilterColumn(PickerFilter kind) {
  switch (kind) {
    case PickerFilter::Customer: return "c.name";
    case PickerFilter::SalesPerson: return "s.name";
    case PickerFilter::Terms: return "m.termsid";
    case PickerFilter::Area: return "a.areaname";
    case PickerFilter::Currency: return "m.currency";
    case PickerFilter::All: break;
  }
  return "";
}

}  // namespace

std::vector<std::string> ReceivablePicker::FilterValues(PickerFilter kind) {
  std::vector<std::string> out;
  if (kind == PickerFilter::All) return out;
  const std::string column = FilterColumn(kind);
  Result r = db_.Query("select distinct " + column + " as v from icslm m" + kJoins +
                       "where m.tipe in ('1','2') and m.iscash=0 and " + column + " is not null and " + column +
                       "<>'' order by v");
  for (Row row : r) out.push_back(row.Text("v"));
  return out;
}

void ReceivablePicker::SetFilter(PickerFilter kind) {
  filter_ = kind;
  text_.clear();
  if (kind == PickerFilter::All) Refresh();
}

void ReceivablePicker::SetFilterText(const std::string& text) {
  text_ = text;
  if (!text_.empty()) Refresh();
}

std::string ReceivablePicker::FilterCondition() {
  if (filter_ == PickerFilter::All) return "";
  return db_.Render(std::string(" and ") + FilterColumn(filter_) + "=?", {text_});
}

void ReceivablePicker::Refresh() {
  if (filter_ != PickerFilter::All && text_.empty()) return;
  const std::string condition = FilterCondition();
  // The paid sums of the matching documents only, then the documents not wholly paid.
  const std::string paid =
      std::string("select i.nofaktur, sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end)) as curpaid "
                  "from invoice i join kasbank kb on kb.becreff=i.becreff join icslm m on m.nofaktur=i.nofaktur") +
      kJoins + "where kb.transtype in " + VoucherKindsSql(DocSide::Receivable) + " and m.iscash=0" + condition +
      " group by i.nofaktur";
  Result r = db_.Query(
      "select m.nofaktur, m.tipe, m.becreff, m.tglfaktur, m.custid, m.currency, m.rate, m.terms, m.jlhtotal, "
      "coalesce(m.lastpaid,0) + coalesce(p.curpaid,0) as amtpaid, c.name as custname, a.areaname from icslm m "
      "left join (" + paid + ") p on p.nofaktur=m.nofaktur" + kJoins +
      "where m.iscash=0 and coalesce(m.lastpaid,0) + coalesce(p.curpaid,0) < m.jlhtotal" + condition +
      " order by c.name, m.custid, m.tglfaktur, m.nofaktur");
  std::vector<PickerRow> rows;
  rows.reserve(r.RowCount());
  for (Row row : r) {
    PickerRow p;
    p.nofaktur = row.Text("nofaktur");
    p.tipe = row.Text("tipe");
    p.becreff = row.Int("becreff");
    p.tglfaktur = row.DateValue("tglfaktur");
    p.custid = row.Text("custid");
    p.custname = row.Text("custname");
    p.areaname = row.Text("areaname");
    p.currency = row.Text("currency");
    p.rate = row.Dec("rate");
    p.terms = row.Dec("terms");
    const Decimal open = row.Dec("jlhtotal") - row.Dec("amtpaid");
    p.jlhtotal = p.tipe == "1" ? open : -open;
    rows.push_back(std::move(p));
  }
  rows_ = std::move(rows);
}

void ReceivablePicker::Tick(size_t index, bool selected) {
  PickerRow& row = rows_.at(index);
  row.isselect = selected;
  row.amtpaid = selected ? row.jlhtotal : Decimal();
}

std::vector<PickerRow> ReceivablePicker::Selected() const {
  std::vector<PickerRow> out;
  for (const PickerRow& row : rows_)
    if (row.isselect) out.push_back(row);
  return out;
}

}  // namespace tolvek
