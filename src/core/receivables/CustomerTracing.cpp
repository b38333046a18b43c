/*
 * Builds two read-only history tables for one customer. CustomerHistory lists each icslm sales
 * document with its total and paid amount. The paid amount adds the document's stored lastpaid to
 * current payments that BalanceBuilder gathers into a scratch table, which is dropped when Build
 * returns. DownPaymentHistory lists dptrans rows of tipe '2' for the customer, either for one
 * month or for all time, with opening and closing balances. Each of its setters reloads at once.
 */
#include "core/receivables/CustomerTracing.h"

#include <stdexcept>

namespace tolvek {

namespace {

// Drops one scratch table when the scope ends, a failed read included.
class ScratchTable {
 public:
  ScratchTable(BalanceBuilder& builder, std::string name) : builder_(builder), name_(std::move(name)) {}
  // Failures during the drop are swallowed, because an exception escaping a destructor during
  // unwinding would terminate the program.
  ~ScratchTable() {
    try {
      builder_.DropScratch(name_);
    } catch (...) {
      // A table left behind goes with the workstation's scratch tables at logout.
    }
  }
  // Copying is deleted, since two copies would each try to drop the same table.
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;
  const std::string& Name() const { return name_; }

 private:
  BalanceBuilder& builder_;
  std::string name_;
};

}  // namespace

CustomerHistory::CustomerHistory(Connection& db) : db_(db) {
  table_.columns = {TableColumn::DateColumn("tglfaktur", "Date", 80),
                    TableColumn::Text("nofaktur", "Invoice#", 110),
                    TableColumn::Text("description", "Description", 90),
                    TableColumn::Text("salesid", "Sales Person", 90),
                    TableColumn::DateColumn("duedate", "DueDate", 80),
                    TableColumn::Number("sales", "Sales", 120).Summed(),
                    TableColumn::Number("paid", "Paid", 120).Summed()};
}

std::string CustomerHistory::Caption(const std::string& id, const std::string& name, const std::string& currency) {
  return "history of " + name + " [" + id + "] - " + currency;
}

const CellTable& CustomerHistory::Build(const std::string& custid) {
  table_.rows.clear();
  BalanceBuilder builder(db_);
  // The scratch table is declared before the query, so it exists while the query runs and is
  // dropped only when Build returns.
  ScratchTable paid(builder, builder.BuildReceivablePaid(custid, {}));
  // A missing lastpaid or curpaid counts as 0; for example, a null lastpaid with a curpaid of 250
  // gives 250. The scratch table's name is bound as an identifier.
  const Result rows = db_.Query(
      "select m.nofaktur, m.tglfaktur, m.salesid, m.terms, m.duedate, m.jlhfaktur, m.jlhdisc, m.pctppn, m.tipe, "
      "m.custid, m.jlhtotal, if(isnull(m.lastpaid),0,m.lastpaid) + if(isnull(p.curpaid),0,p.curpaid) as amtpaid "
      "from icslm m left join ? p on m.nofaktur=p.nofaktur where m.custid=? order by m.tglfaktur, m.nofaktur",
      {Ident{paid.Name()}, custid});
  for (Row row : rows) {
    // Any tipe other than "1" shows as a sales return with its amounts negated, so the summed
    // columns net returns against sales. For example, a return of 100 adds -100.
    const bool sale = row.Text("tipe") == "1";
    const Decimal total = row.IsNull("jlhtotal") ? Decimal() : row.Dec("jlhtotal");
    const Decimal amtpaid = row.Dec("amtpaid");
    table_.AddRow({row.IsNull("tglfaktur") ? CellValue() : CellValue(row.DateValue("tglfaktur")),
                   CellValue(row.Text("nofaktur")), CellValue(std::string(sale ? "sales" : "sales return")),
                   CellValue(row.Text("salesid")),
                   row.IsNull("duedate") ? CellValue() : CellValue(row.DateValue("duedate")),
                   CellValue(sale ? total : -total), CellValue(sale ? amtpaid : -amtpaid)});
  }
  return table_;
}

// The period starts at today's month and year, and Reload runs in the constructor, so the table is
// filled as soon as the object exists.
DownPaymentHistory::DownPaymentHistory(Connection& db, std::string custid, const Date& today)
    : db_(db), custid_(std::move(custid)), month_(today.Month()), year_(today.Year()) {
  table_.columns = {TableColumn::DateColumn("tanggal", "Date", 80), TableColumn::Text("reffid", "Reff No.", 120),
                    TableColumn::Text("noorder", "S/O No.", 100),
                    TableColumn::Number("debet", "Debit", 120).Summed(),
                    TableColumn::Number("credit", "credit", 120).Summed()};
  Reload();
}

void DownPaymentHistory::SetPeriod(int month, int year) {
  // Input is validated before anything is assigned, so a rejected period leaves the current one
  // and its rows unchanged.
  if (month < 1 || month > 12 || year < 1 || year > 9999) throw std::invalid_argument("no such month");
  month_ = month;
  year_ = year;
  Reload();
}

void DownPaymentHistory::SetAllTransactions(bool all) {
  all_ = all;
  Reload();
}

// The condition is appended to the query as raw text. The date is bound only when it is not null,
// and a null sum reads as zero.
Decimal DownPaymentHistory::Sum(const char* condition, const Date& date) {
  const Result r = db_.Query(
      std::string("select sum(debet-credit) as dpbal from dptrans where tipe='2' and sourceid=?") + condition,
      date.IsNull() ? std::vector<SqlArg>{custid_} : std::vector<SqlArg>{custid_, date});
  return r.Empty() || r.First().IsNull("dpbal") ? Decimal() : r.First().Dec("dpbal");
}

void DownPaymentHistory::Reload() {
  table_.rows.clear();
  beginning_ = Decimal();
  // With all transactions there is no opening balance; the balance is the sum over every row.
  if (all_) {
    table_.AppendRows(db_.Query(
        "select tanggal, reffid, noorder, debet, credit from dptrans where tipe='2' and sourceid=? "
        "order by tanggal, dpno",
        {custid_}));
    balance_ = Sum("", Date());
    return;
  }
  // The period runs from the first day to the last; for example, February 2024 covers the 1st to
  // the 29th.
  const Date first(year_, month_, 1);
  const Date last(year_, month_, Date::DaysInMonth(year_, month_));
  table_.AppendRows(db_.Query(
      "select tanggal, reffid, noorder, debet, credit from dptrans where tipe='2' and sourceid=? "
      "and tanggal between ? and ? order by tanggal, dpno",
      {custid_, first, last}));
  // The opening balance sums everything before the first day and the balance runs through the last
  // day, so balance equals opening plus the listed debits minus credits.
  beginning_ = Sum(" and tanggal<?", first);
  balance_ = Sum(" and tanggal<=?", last);
}

}  // namespace tolvek
