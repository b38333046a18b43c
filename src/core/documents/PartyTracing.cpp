/*
 * Builds two tracing tables for one party: its documents with signed amounts and what has been
 * paid on each, and its down-payment movements for a month or for all time. PartyHistory::Build
 * makes a scratch table of paid amounts per document, left-joins it to the party's documents and
 * signs each row by its type. ScratchTable drops that table when Build returns or throws.
 * DownPaymentHistory reloads on construction and on each change of period or mode, and keeps the
 * beginning balance and the balance beside its rows.
 */
#include "core/documents/PartyTracing.h"

#include <stdexcept>

namespace tolvek {

namespace {

// Drops one scratch table when the scope ends, a failed read included.
class ScratchTable {
 public:
  ScratchTable(BalanceBuilder& builder, std::string name)
      : builder_(builder), name_(std::move(name)) {}
  // Errors are swallowed because the destructor can run while an exception unwinds, and a second
  // throw would end the program.
  ~ScratchTable() {
    try {
      builder_.DropScratch(name_);
    } catch (...) {
      // A table left behind goes with the workstation's scratch tables at logout.
    }
  }
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;
  const std::string& Name() const { return name_; }

 private:
  BalanceBuilder& builder_;
  std::string name_;
};

}  // namespace

PartyHistory::PartyHistory(const PartyInfo& info, Connection& db) : info_(info), db_(db) {
  table_.columns = info_.history.columns;
}

std::string PartyHistory::Caption(const std::string& id, const std::string& name,
                                  const std::string& currency) {
  return "history of " + name + " [" + id + "] - " + currency;
}

const CellTable& PartyHistory::Build(const std::string& id) {
  table_.rows.clear();
  const DocKindInfo& kind =
      KindInfo(info_.side == DocSide::Receivable ? DocKind::Invoice : DocKind::Bill);
  BalanceBuilder builder(db_);
  ScratchTable paid(builder, BuildPartyPaid(builder, info_.side, id));
  // amtpaid adds the stored lastpaid to the paid sum, with either one null counted as 0. The left
  // join keeps documents that have no payments.
  const Result rows = db_.Query(
      "select m.*, if(isnull(m.lastpaid),0,m.lastpaid) + if(isnull(p.curpaid),0,p.curpaid) as "
      "amtpaid "
      "from ? m left join ? p on m.nofaktur=p.nofaktur where m.?=? order by m.tglfaktur, "
      "m.nofaktur",
      {Ident{kind.table}, Ident{paid.Name()}, Ident{kind.party_column}, id});
  const size_t columns = table_.columns.size();
  for (Row row : rows) {
    const bool forward = row.Text("tipe") == "1";
    const Decimal total = row.IsNull("jlhtotal") ? Decimal() : row.Dec("jlhtotal");
    const Decimal amtpaid = row.Dec("amtpaid");
    std::vector<CellValue> cells;
    for (size_t i = 0; i < columns; ++i) {
      const TableColumn& c = table_.columns[i];
      // The last two columns always get the signed total and the paid amount, whatever their
      // names, so the side's columns need at least two; a tipe "2" total of 50 shows as -50.
      if (i + 2 == columns) {
        cells.emplace_back(forward ? total : -total);
      } else if (i + 1 == columns) {
        cells.emplace_back(forward ? amtpaid : -amtpaid);
      } else if (c.name == "description") {
        cells.emplace_back(std::string(forward ? info_.history.forward : info_.history.reverse));
      } else if (c.kind == CellKind::Date) {
        cells.push_back(row.IsNull(c.name) ? CellValue() : CellValue(row.DateValue(c.name)));
      } else {
        cells.emplace_back(row.Text(c.name));
      }
    }
    table_.AddRow(std::move(cells));
  }
  return table_;
}

DownPaymentHistory::DownPaymentHistory(const PartyInfo& info, Connection& db, std::string id,
                                       const Date& today)
    : info_(info), db_(db), id_(std::move(id)), month_(today.Month()), year_(today.Year()) {
  table_.columns = {TableColumn::DateColumn("tanggal", "Date", 80),
                    TableColumn::Text("reffid", "Reff No.", 120),
                    TableColumn::Text("noorder", "S/O No.", 100),
                    TableColumn::Number("debet", "Debit", 120).Summed(),
                    TableColumn::Number("credit", "credit", 120).Summed()};
  Reload();
}

void DownPaymentHistory::SetPeriod(int month, int year) {
  // Rejected before any state changes, so a bad month keeps the old period and rows.
  if (month < 1 || month > 12 || year < 1 || year > 9999)
    throw std::invalid_argument("no such month");
  month_ = month;
  year_ = year;
  Reload();
}

void DownPaymentHistory::SetAllTransactions(bool all) {
  all_ = all;
  Reload();
}

// The condition is appended as given, and the date is bound only when it is not null. A sum over
// no rows (NULL) gives 0.
Decimal DownPaymentHistory::Sum(const char* condition, const Date& date) {
  const Result r = db_.Query(
      std::string("select sum(debet-credit) as dpbal from dptrans where tipe=? and sourceid=?") +
          condition,
      date.IsNull() ? std::vector<SqlArg>{info_.dp_tipe, id_}
                    : std::vector<SqlArg>{info_.dp_tipe, id_, date});
  return r.Empty() || r.First().IsNull("dpbal") ? Decimal() : r.First().Dec("dpbal");
}

void DownPaymentHistory::Reload() {
  table_.rows.clear();
  beginning_ = Decimal();
  // In all mode the beginning stays 0 and the balance covers every movement.
  if (all_) {
    table_.AppendRows(db_.Query(
        "select tanggal, reffid, noorder, debet, credit from dptrans where tipe=? and sourceid=? "
        "order by tanggal, dpno",
        {info_.dp_tipe, id_}));
    balance_ = Sum("", Date());
    return;
  }
  const Date first(year_, month_, 1);
  const Date last(year_, month_, Date::DaysInMonth(year_, month_));
  table_.AppendRows(db_.Query(
      "select tanggal, reffid, noorder, debet, credit from dptrans where tipe=? and sourceid=? "
      "and tanggal between ? and ? order by tanggal, dpno",
      {info_.dp_tipe, id_, first, last}));
  // The beginning sums everything before the month's first day and the balance everything through
  // its last; for February of a leap year that last day is the 29th.
  beginning_ = Sum(" and tanggal<?", first);
  balance_ = Sum(" and tanggal<=?", last);
}

}  // namespace tolvek
