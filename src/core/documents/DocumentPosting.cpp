// Posting a document to the general ledger and taking it off again, deleting documents and
// parties, and the period closing's mark.
#include <optional>
#include <vector>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/UnitOfWork.h"
#include "core/documents/DocumentData.h"

namespace tolvek {

namespace {

// A document as its journal needs it; amounts already in the home currency and rounded.
struct PostingDocument {
  std::string nofaktur, uraian, party_name, party_account, amount_account, discacc, taxacc, costctr;
  Date tglfaktur;
  Decimal gross, disc, tax, total;
  bool opening = false;
};

// Returns nothing when no document has this becreff. Every amount is converted with the document's
// rate and rounded to `decimals`: jlhtotal 100 at rate 15000 with 0 decimals becomes 1500000.
std::optional<PostingDocument> ReadForPosting(Connection& db, const DocKindInfo& info, int64_t becreff,
                                              int decimals) {
  const bool receivable = info.side == DocSide::Receivable;
  Result r = db.Query(
      receivable ? "select m.jlhfaktur, m.jlhdisc, m.jlhppn, m.jlhtotal, m.rate, m.islastnote, m.nofaktur, m.uraian, "
                   "m.tglfaktur, m.custid, m.discacc, m.saleacc, m.taxacc, m.costctr, c.acccode as aracc, "
                   "c.name as customername from icslm m left join customer c on m.custid=c.id where m.becreff=?"
                 : "select m.jlhfaktur, m.jlhdisc, m.jlhppn, m.jlhtotal, m.rate, m.islastnote, m.nofaktur, m.uraian, "
                   "m.tglfaktur, m.suppid, m.purchacc, m.taxacc, m.costctr, v.acccode as apacc, "
                   "v.name as vendorname from icbym m left join vendor v on m.suppid=v.id where m.becreff=?",
      {becreff});
  if (r.Empty()) return std::nullopt;
  const Row row = r.First();
  const Decimal rate = row.Dec("rate");
  auto home = [&](const char* column) { return RoundAmount(row.Dec(column) * rate, decimals); };
  PostingDocument d;
  d.nofaktur = row.Text("nofaktur");
  d.uraian = row.Text("uraian");
  d.tglfaktur = row.DateValue("tglfaktur");
  d.costctr = row.Text("costctr");
  d.taxacc = row.Text("taxacc");
  // An islastnote of 1 marks an opening document; Post flags it without a journal.
  d.opening = row.Int("islastnote") == 1;
  d.tax = home("jlhppn");
  d.total = home("jlhtotal");
  if (receivable) {
    d.party_name = row.Text("customername");
    d.party_account = row.Text("aracc");
    d.amount_account = row.Text("saleacc");
    d.discacc = row.Text("discacc");
    // Only receivables carry a separate discount and discount account. On payables disc stays
    // zero, so LinesOf adds no discount line.
    d.gross = home("jlhfaktur");
    d.disc = home("jlhdisc");
  } else {
    d.party_name = row.Text("vendorname");
    d.party_account = row.Text("apacc");
    d.amount_account = row.Text("purchacc");
    // Purchases are booked net of the discount.
    d.gross = RoundAmount((row.Dec("jlhfaktur") - row.Dec("jlhdisc")) * rate, decimals);
  }
  return d;
}

struct JournalLine {
  std::string account;
  Decimal debit, credit;
};

// The lines of a document's journal, in their order.
std::vector<JournalLine> LinesOf(DocKind kind, const PostingDocument& d) {
  const Decimal zero;
  std::vector<JournalLine> lines;
  auto add = [&](const std::string& account, const Decimal& debit, const Decimal& credit) {
    lines.push_back({account, debit, credit});
  };
  switch (kind) {
    case DocKind::Invoice:
      add(d.party_account, d.total, zero);
      // Zero discount and tax lines are left out. Party and amount lines are always written.
      if (d.disc != zero) add(d.discacc, d.disc, zero);
      add(d.amount_account, zero, d.gross);
      if (d.tax != zero) add(d.taxacc, zero, d.tax);
      break;
    case DocKind::CreditNote:
      add(d.amount_account, d.gross, zero);
      if (d.tax != zero) add(d.taxacc, d.tax, zero);
      add(d.party_account, zero, d.total);
      if (d.disc != zero) add(d.discacc, zero, d.disc);
      break;
    case DocKind::Bill:
      // Bills post gross already net of discount, so there is no discount line.
      add(d.amount_account, d.gross, zero);
      if (d.tax != zero) add(d.taxacc, d.tax, zero);
      add(d.party_account, zero, d.total);
      break;
    case DocKind::DebitNote:
      add(d.party_account, d.total, zero);
      add(d.amount_account, zero, d.gross);
      if (d.tax != zero) add(d.taxacc, zero, d.tax);
      break;
  }
  return lines;
}

}  // namespace

void DocumentData::Post(DocKind kind, int64_t becreff) {
  const DocKindInfo& info = KindInfo(kind);
  UnitOfWork work(db_);
  const std::optional<PostingDocument> doc = ReadForPosting(db_, info, becreff, decimals_);
  // A missing document returns before Commit, leaving the unit of work uncommitted.
  if (!doc) return;
  std::vector<JournalLine> lines;
  if (!doc->opening) {
    lines = LinesOf(kind, *doc);
    // Each line's amount is checked before anything is written. A refused amount therefore throws
    // before the posted flag changes.
    for (const JournalLine& l : lines) CheckJournalAmount(l.debit + l.credit);
  }
  db_.Execute("update ? set posted=1 where becreff=?", {Ident{info.table}, becreff});
  if (!doc->opening) {
    JournalPosting& gl = *posting_;
    // Any journal already under this number and source is deleted first, so posting again replaces
    // it instead of doubling it.
    gl.DeleteJournal(doc->nofaktur, info.source_id);
    const std::string narrative =
        Trim(doc->uraian).empty() ? std::string(info.source_id) + "; " + doc->party_name : doc->uraian;
    const int64_t j = gl.CreateJournal(doc->nofaktur, info.source_id, narrative, doc->tglfaktur);
    const Decimal zero;
    for (const JournalLine& l : lines)
      gl.AddJournalLine(j, l.account, narrative, l.debit, l.credit, doc->costctr, zero, zero);
    gl.PostJournal(j);
  }
  work.Commit();
}

void DocumentData::Unpost(DocKind kind, int64_t becreff) {
  const DocKindInfo& info = KindInfo(kind);
  UnitOfWork work(db_);
  Result r = db_.Query("select nofaktur from ? where becreff=?", {Ident{info.table}, becreff});
  // A missing document returns with nothing changed.
  if (r.Empty()) return;
  db_.Execute("update ? set posted=0 where becreff=?", {Ident{info.table}, becreff});
  posting_->DeleteJournal(r.First().Text("nofaktur"), info.source_id);
  work.Commit();
}

void DocumentData::SetAllPosted() {
  // All three tables are flagged posted without journals being created or deleted.
  db_.ExecuteBatch(
      "update icbym set posted=1 where posted<>1;\n"
      "update icslm set posted=1 where posted<>1;\n"
      "update kasbank set posted=1 where posted<>1");
}

void DocumentData::DeleteDocument(DocKind kind, int64_t becreff) {
  const DocKindInfo& info = KindInfo(kind);
  Result r = db_.Query("select nofaktur from ? where becreff=?", {Ident{info.table}, becreff});
  if (r.Empty()) return;
  // A document with anything paid on it is refused before the unit of work begins.
  if (PaidOf(kind, r.First().Text("nofaktur")).amtpaid > Decimal()) throw UserError(info.paid_message);
  UnitOfWork work(db_);
  // Taking the journal off runs inside this unit, before the row is deleted.
  Unpost(kind, becreff);
  db_.Execute("delete from ? where becreff=?", {Ident{info.table}, becreff});
  work.Commit();
}

void DocumentData::DeleteCustomer(const std::string& id) {
  Result r = db_.Query("select becreff from customer where id=?", {id});
  if (r.Empty()) return;
  UnitOfWork work(db_);
  // Prices are keyed by the customer id, contacts by the customer's becreff. Both are deleted
  // before the customer row.
  db_.Execute("delete from custprice where id=?", {id});
  db_.Execute("delete from custctt where becreff=?", {r.First().Int("becreff")});
  db_.Execute("delete from customer where id=?", {id});
  work.Commit();
}

void DocumentData::DeleteVendor(const std::string& id) {
  Result r = db_.Query("select becreff from vendor where id=?", {id});
  if (r.Empty()) return;
  UnitOfWork work(db_);
  db_.Execute("delete from vdrctt where becreff=?", {r.First().Int("becreff")});
  db_.Execute("delete from vendor where id=?", {id});
  work.Commit();
}

bool DocumentData::LockRecords(LockDialogRunner& runner, const LockTarget& target) {
  // The qualified name calls the namespace-level function rather than this member again.
  return ::tolvek::LockRecords(runner, target);
}

bool DocumentData::UnlockRecords(LockDialogRunner& runner, const LockTarget& target) {
  return ::tolvek::UnlockRecords(runner, target);
}

}  // namespace tolvek
