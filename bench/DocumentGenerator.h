/*
 * Generate writes the tables in a fixed order: parties, then documents, then settlement vouchers
 * and rows, then down payments. Each document's party and credit flag are kept in party_of_ and
 * credit_, and the settlement step reads them. Every table goes through InsertRows, which batches
 * rendered row literals into multi-row inserts. One mt19937_64 seeded from the options feeds every
 * draw, so a seed repeats its data only while the order of draws stays the same.
 */
#pragma once
// A generated set of parties with their documents, settling vouchers and down payments, for
// the balance benchmarks of either side: customers with `icslm` documents and receipts, or
// vendors with `icbym` documents and payments. Written with multi-row inserts (index rebuild
// deferred until the rows are in); the same seed gives the same data.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek::bench {

struct DocumentGeneratorOptions {
  bool receivable = true;        // customers / icslm / receipts, else vendors / icbym / payments
  int parties = 10000;
  int64_t documents = 500000;    // one in ten a credit (debit) note
  int64_t settlements = 300000;  // `invoice` rows, three per voucher, each on another document
  int64_t down_payments = 20000;
  unsigned seed = 20260214;
  int rows_per_statement = 2000;
};

struct GeneratedDocuments {
  int parties = 0;
  int64_t documents = 0, settlements = 0, vouchers = 0;
  std::string first_party;
};

class DocumentGenerator {
 public:
  explicit DocumentGenerator(DocumentGeneratorOptions options = {}) : o_(options), random_(options.seed) {}

  // Fills an empty company database's party, document, voucher, settlement and down-payment
  // tables of the side.
  GeneratedDocuments Generate(Connection& db) {
    GeneratedDocuments out;
    WriteParties(db, out);
    WriteDocuments(db, out);
    WriteSettlements(db, out);
    WriteDownPayments(db);
    return out;
  }

  // Ids are zero-padded: party 42 becomes P000042 and document 42 becomes DOC00000042. Settlements
  // and vouchers are linked to their rows through these same ids.
  static std::string PartyId(int i) { return "P" + Padded(i, 6); }
  static std::string DocumentNumber(int64_t i) { return "DOC" + Padded(i, 8); }

 private:
  // Pads with zeros on the left up to width; a longer number such as 1234567 at width 6 comes back
  // unpadded.
  static std::string Padded(int64_t i, size_t width) {
    std::string s = std::to_string(i);
    return std::string(s.size() < width ? width - s.size() : 0, '0') + s;
  }
  const char* DocTable() const { return o_.receivable ? "icslm" : "icbym"; }
  const char* PartyColumn() const { return o_.receivable ? "custid" : "suppid"; }

  // Runs `insert_head` + rows in statements of rows_per_statement rows.
  template <typename RowFn>
  void InsertRows(Connection& db, const std::string& table, const std::string& insert_head, int64_t count,
                  RowFn row) {
    db.Execute("alter table ? disable keys", {Ident{table}});
    std::string values;
    int in_statement = 0;
    for (int64_t i = 0; i < count; ++i) {
      values += (in_statement == 0 ? "" : ",") + row(i);
      // A statement is sent every rows_per_statement rows and after the last row, so 4500 rows at
      // 2000 per statement go out as 2000, 2000 and 500. With a count of 0 no insert runs, but the
      // keys are still toggled.
      if (++in_statement == o_.rows_per_statement || i + 1 == count) {
        db.Execute(insert_head + values);
        values.clear();
        in_statement = 0;
      }
    }
    db.Execute("alter table ? enable keys", {Ident{table}});
  }

  // Draws whole cents from 10000 to 5000000 and divides by 100, giving 100.00 to 50000.00.
  Decimal Amount() { return Decimal::FromInt(std::uniform_int_distribution<int64_t>(10000, 5000000)(random_)) /
                            Decimal::FromInt(100); }

  void WriteParties(Connection& db, GeneratedDocuments& out) {
    const std::string table = o_.receivable ? "customer" : "vendor";
    const std::string head =
        db.Render("insert into ?(id,name,currency,acccode,dpacc,becreff,termsid) values ", {Ident{table}});
    InsertRows(db, table, head, o_.parties, [&](int64_t i) {
      // becreff is the row index plus one, so it starts at 1.
      return db.Render("(?,?,'IDR',?,?,?,'N30')", {PartyId(static_cast<int>(i)), "Party " + std::to_string(i),
                                                  o_.receivable ? "1301" : "2101", o_.receivable ? "2201" : "1401",
                                                  i + 1});
    });
    out.parties = o_.parties;
    out.first_party = PartyId(0);
  }

  void WriteDocuments(Connection& db, GeneratedDocuments& out) {
    // These vectors are sized here and filled row by row below, so WriteSettlements must run after
    // this.
    party_of_.resize(static_cast<size_t>(o_.documents));
    credit_.resize(static_cast<size_t>(o_.documents));
    const std::string head = db.Render(
        "insert into ?(nofaktur,becreff,tipe,?,tglfaktur,duedate,termsid,terms,currency,rate,jlhfaktur,jlhtotal,"
        "lastpaid,islastnote,iscash,posted) values ",
        {Ident{DocTable()}, Ident{PartyColumn()}});
    std::uniform_int_distribution<int> party(0, o_.parties - 1), day(0, 364), pct(0, 99);
    InsertRows(db, DocTable(), head, o_.documents, [&](int64_t i) {
      const int p = party(random_);
      const int kind = pct(random_);
      // One draw from 0 to 99 per document decides its kind. Draws 0 to 9 give a credit or debit
      // note with tipe 2, and 96 gives a cash document. Draws 97 to 99 get a quarter of the total
      // as lastpaid and 1 in the column after it. All other draws give a plain document with tipe
      // 1.
      const bool credit = kind < 10, opening = kind >= 97, cash = kind == 96;
      party_of_[static_cast<size_t>(i)] = p;
      credit_[static_cast<size_t>(i)] = credit;
      const Date date = Date(2026, 1, 1).AddDays(day(random_));
      const Decimal total = Amount();
      return db.Render("(?,?,?,?,?,?,'N30',30,'IDR',1,?,?,?,?,?,1)",
                       {DocumentNumber(i), i + 1, credit ? "2" : "1", PartyId(p), date, date.AddDays(30), total, total,
                        opening ? total / Decimal::FromInt(4) : Decimal(), opening ? 1 : 0, cash ? 1 : 0});
    });
    out.documents = o_.documents;
  }

  void WriteSettlements(Connection& db, GeneratedDocuments& out) {
    // Every document index is shuffled and the first ones are kept, so each settled document is
    // distinct and the count is capped at documents.
    std::vector<int64_t> settled(static_cast<size_t>(o_.documents));
    std::iota(settled.begin(), settled.end(), 0);
    std::shuffle(settled.begin(), settled.end(), random_);
    settled.resize(static_cast<size_t>(std::min(o_.settlements, o_.documents)));
    // Three settlements share a voucher, rounding up: 300000 settlements give 100000 vouchers, and
    // 7 give 3 vouchers with a single settlement on the last.
    const int64_t vouchers = (static_cast<int64_t>(settled.size()) + 2) / 3;
    std::uniform_int_distribution<int> day(0, 364);
    const char* transtype = o_.receivable ? "1" : "2";
    InsertRows(db, "kasbank",
               "insert into kasbank(nobukti,becreff,transtype,type,tglbukti,custid,suppid,jenis,currency,rate,jumlah,"
               "posted) values ",
               vouchers, [&](int64_t v) {
                 // A voucher takes the party of the first of its three documents. The party goes
                 // into custid or suppid depending on the side, and the other column is left
                 // empty.
                 const std::string party = PartyId(party_of_[static_cast<size_t>(settled[static_cast<size_t>(v * 3)])]);
                 return db.Render("(?,?,?,'2',?,?,?,'1101','IDR',1,0,1)",
                                  {"KB" + Padded(v, 8), v + 1, transtype, Date(2026, 1, 1).AddDays(day(random_)),
                                   o_.receivable ? party : "", o_.receivable ? "" : party});
               });
    const char* note_type = o_.receivable ? "K" : "D";
    InsertRows(db, "invoice", "insert into invoice(becreff,nofaktur,amount,paid,type,nettpaid) values ",
               static_cast<int64_t>(settled.size()), [&](int64_t k) {
                 const int64_t doc = settled[static_cast<size_t>(k)];
                 const bool credit = credit_[static_cast<size_t>(doc)];
                 // Credit notes are settled with a negative tenth of a fresh amount, other
                 // documents with half of one. Because the amount is drawn anew, paid has no
                 // relation to the document's own total.
                 const Decimal paid = credit ? -Amount() / Decimal::FromInt(10) : Amount() / Decimal::FromInt(2);
                 // k / 3 + 1 equals the becreff v + 1 of voucher k / 3, so settlements 0 to 2
                 // belong to voucher 1.
                 return db.Render("(?,?,?,?,?,?)",
                                  {k / 3 + 1, DocumentNumber(doc), paid, paid, credit ? note_type : "F", paid});
               });
    out.settlements = static_cast<int64_t>(settled.size());
    out.vouchers = vouchers;
  }

  void WriteDownPayments(Connection& db) {
    std::uniform_int_distribution<int> party(0, o_.parties - 1), used(0, 2);
    InsertRows(db, "dptrans", "insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit) values ",
               o_.down_payments, [&](int64_t i) {
                 // One down payment in three (a draw of 0) is written as used, with a third of the
                 // amount on the credit side and nothing on the debit side. The others carry the
                 // full amount as a debit.
                 const bool use = used(random_) == 0;
                 const Decimal amount = Amount();
                 return db.Render("(?,?,?,'2026/03/01',?,?)",
                                  {PartyId(party(random_)), "DP" + Padded(i, 8), o_.receivable ? "2" : "1",
                                   use ? Decimal() : amount, use ? amount / Decimal::FromInt(3) : Decimal()});
               });
  }

  DocumentGeneratorOptions o_;
  std::mt19937_64 random_;
  std::vector<int> party_of_;
  std::vector<bool> credit_;
};

}  // namespace tolvek::bench
