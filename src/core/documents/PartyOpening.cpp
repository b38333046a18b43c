/*
 * Keeps the opening documents and opening down payment of one chosen party, and rebuilds the
 * opening balances of the side's accounts. ChooseParty clears all per-party state, then reads the
 * party row, its down payment and its documents. Every save or delete re-runs LoadDocuments, so
 * `documents_` and the signed `totals_` beside it always show what is stored. Writes check the
 * party, the closed period and the amounts first, and then run inside a UnitOfWork. The side's
 * OpeningSide picks the table, the party column, the module flag and the order of the checks.
 */
#include "core/documents/PartyOpening.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/UnitOfWork.h"
#include "core/db/WorkstationKey.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

namespace {
// The `reffid` that marks the opening down-payment row: ChooseParty reads only that row and
// SetDownPayment replaces only that row, so other `dptrans` rows of the party are never touched
// here.
constexpr const char* kInitbalReff = "initbal";
constexpr const char* kReadOnlyMessage = "you are working in a closed period !";
}  // namespace

const DocKindInfo& PartyOpening::Kind() const {
  // The receivable side works on the invoice kind and the other side on the bill kind; the table,
  // the party column and the record counter all come from this.
  return KindInfo(side_.side == DocSide::Receivable ? DocKind::Invoice : DocKind::Bill);
}

std::vector<OpeningColumn> PartyOpening::Columns() const {
  std::vector<OpeningColumn> columns{OpeningColumn::Type, OpeningColumn::Invoice, OpeningColumn::Date,
                                     OpeningColumn::Terms};
  // Sales goes between Terms and Rate only for a side with `has_sales`, so the grid has seven
  // columns or six.
  if (side_.has_sales) columns.push_back(OpeningColumn::Sales);
  columns.push_back(OpeningColumn::Rate);
  columns.push_back(OpeningColumn::Amount);
  return columns;
}

const char* PartyOpening::ColumnCaption(OpeningColumn column) {
  // Indexed by the enumerator's value, so this array must stay in OpeningColumn's order. Sales has
  // index 4 even when the grid leaves it out.
  static const char* const kCaptions[] = {"Type", "Invoice#", "Date", "Terms", "Sales", "Rate", "Amount"};
  return kCaptions[static_cast<int>(column)];
}

std::optional<std::string> PartyOpening::TipeOfText(const std::string& text) const {
  // The match is exact: the text must equal the side's caption as it stands.
  if (text == side_.document_type) return "1";
  if (text == side_.note_type) return "2";
  return std::nullopt;
}

void PartyOpening::CheckWritable() const {
  if (docs_.ReadOnly()) throw UserError(kReadOnlyMessage);
}

// State is cleared before the lookup, so an unknown id leaves no party, no down payment and an
// empty grid.
void PartyOpening::ChooseParty(const std::string& id) {
  party_.clear();
  name_.clear();
  currency_.clear();
  account_.clear();
  down_payment_ = Decimal();
  documents_.clear();
  totals_.clear();
  Result p = side_.side == DocSide::Receivable ? docs_.OpenCustomer(id) : docs_.OpenVendor(id);
  if (p.Empty()) return;
  party_ = p.First().Text("id");
  name_ = p.First().Text("name");
  currency_ = p.First().Text("currency");
  account_ = p.First().Text("acccode");
  Result dp = docs_.Db().Query("select debet from dptrans where tipe=? and reffid=? and sourceid=? limit 1",
                               {side_.dp_tipe, kInitbalReff, party_});
  // With no opening row the down payment is zero.
  down_payment_ = dp.Empty() ? Decimal() : dp.First().Dec("debet");
  LoadDocuments();
}

void PartyOpening::LoadDocuments() {
  const DocKindInfo& kind = Kind();
  // Without a Sales column the select gives '' as salesid, so every row still has the field. Only
  // the party's rows with islastnote=1 and the side's module flag set are read, in date order and
  // then by number.
  Result r = docs_.Db().Query(
      std::string("select becreff, tipe, nofaktur, tglfaktur, termsid, terms, duedate, ") +
          (side_.has_sales ? "salesid" : "''") +
          " as salesid, rate, jlhfaktur, jlhtotal from ? where ?=? and ?=1 and islastnote=1 "
          "order by tglfaktur, nofaktur",
      {Ident{kind.table}, Ident{kind.party_column}, party_, Ident{side_.module_flag}});
  documents_.clear();
  totals_.clear();
  for (Row row : r) {
    OpeningDocument d;
    d.becreff = row.Int("becreff");
    // Trimmed because tipe is later compared to "1" exactly.
    d.tipe = Trim(row.Text("tipe"));
    d.nofaktur = row.Text("nofaktur");
    d.tglfaktur = row.DateValue("tglfaktur");
    d.termsid = row.Text("termsid");
    d.terms = row.Dec("terms");
    d.duedate = row.DateValue("duedate");
    d.salesid = row.Text("salesid");
    d.rate = row.Dec("rate");
    d.jlhfaktur = row.Dec("jlhfaktur");
    documents_.push_back(std::move(d));
    // Signed by type: tipe "1" adds and any other subtracts. For example, an invoice totalling 100
    // and a note totalling 30 give Total() 70. Index i of `totals_` belongs to `documents_[i]`.
    totals_.push_back(documents_.back().tipe == "1" ? row.Dec("jlhtotal") : -row.Dec("jlhtotal"));
  }
}

Decimal PartyOpening::Total() const {
  Decimal sum;
  for (const Decimal& t : totals_) sum += t;
  return sum;
}

// The down payment held at the start: one row dated the day before the period, the amount in
// `debet` like every movement that adds to the balance, on either side.
void PartyOpening::SetDownPayment(const Decimal& amount) {
  if (!HasParty()) throw UserError(side_.no_party);
  CheckWritable();
  CheckJournalAmount(amount);
  Connection& db = docs_.Db();
  UnitOfWork work(db);
  // Delete and then insert in one unit of work, so afterwards exactly one opening row exists. It
  // is dated the day before the period starts, so a period that begins on the 1st gets the last
  // day of the month before.
  db.Execute("delete from dptrans where sourceid=? and tipe=? and reffid=?", {party_, side_.dp_tipe, kInitbalReff});
  db.Execute("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit) values (?,?,?,?,?,0)",
             {party_, kInitbalReff, side_.dp_tipe, state_.period_start.AddDays(-1), amount});
  work.Commit();
  // The cached value changes only after the commit; a throw leaves the old value shown.
  down_payment_ = amount;
}

void PartyOpening::ApplyTermsId(OpeningDocument& doc) {
  Result t = docs_.Db().Query("select netdue from deftop where termsid=?", {doc.termsid});
  // An unknown terms id gives 0 net days, so the due date becomes the document date.
  doc.terms = t.Empty() ? Decimal() : t.First().Dec("netdue");
  ApplyTerms(doc);
}

void PartyOpening::ApplyTerms(OpeningDocument& doc) {
  // The fraction is dropped: terms of 30.9 add 30 days. Without a document date the due date stays
  // as it was.
  if (!doc.tglfaktur.IsNull()) doc.duedate = doc.tglfaktur.AddDays(doc.terms.Truncate());
}

void PartyOpening::Check(const OpeningDocument& doc) const {
  if (!HasParty()) throw UserError(side_.no_party);
  // The side's rules run in its own order, and the first one that fails throws its message.
  for (const OpeningRule& rule : side_.checks) {
    bool refused = false;
    switch (rule.check) {
      case OpeningCheck::NoNumber: refused = Trim(doc.nofaktur).empty(); break;
      case OpeningCheck::NoDate: refused = doc.tglfaktur.IsNull(); break;
      case OpeningCheck::WithinPeriod:
        // Refuses a date on or after the period start, so only dates before the first period pass.
        // The check is skipped when either date is null.
        refused = !doc.tglfaktur.IsNull() && !state_.period_start.IsNull() && !(doc.tglfaktur < state_.period_start);
        break;
      case OpeningCheck::NoDueDate: refused = doc.duedate.IsNull(); break;
      case OpeningCheck::NoTerms: refused = Trim(doc.termsid).empty(); break;
      case OpeningCheck::NoAmount: refused = doc.jlhfaktur.IsZero(); break;
      case OpeningCheck::NoSales: refused = Trim(doc.salesid).empty(); break;
    }
    if (refused) throw UserError(rule.message);
  }
  // The closed-period check comes after the field checks, so in a closed period a row with a
  // missing field reports the field first.
  CheckWritable();
  CheckJournalAmount(doc.jlhfaktur);
  // Both the amount and its converted value (amount times rate) must pass the journal limit.
  CheckJournalAmount(doc.jlhfaktur * doc.rate);
  // The number is the document table's key: a number used by any other document is refused
  // here with a message instead of the server's duplicate-key error.
  Result used = docs_.Db().Query("select becreff from ? where nofaktur=? and becreff<>? limit 1",
                                 {Ident{Kind().table}, Trim(doc.nofaktur), doc.becreff});
  if (!used.Empty()) throw UserError("invoice no. " + Trim(doc.nofaktur) + " already exists !");
}

int64_t PartyOpening::SaveDocument(OpeningDocument doc) {
  Check(doc);
  // Any tipe other than "2" is stored as "1".
  const std::string tipe = doc.tipe == "2" ? "2" : "1";
  Connection& db = docs_.Db();
  UnitOfWork work(db);
  StoreDocument(doc, tipe);
  work.Commit();
  // Reloaded after the commit so the grid and Total match what is stored. StoreDocument has
  // already set `doc.becreff` for a new row.
  LoadDocuments();
  return doc.becreff;
}

void PartyOpening::StoreDocument(OpeningDocument& doc, const std::string& tipe) {
  Connection& db = docs_.Db();
  const DocKindInfo& kind = Kind();
  const Ident table{kind.table}, party{kind.party_column};
  // A new row takes the next number from the side's counter. Tax and discount are written as 0,
  // `islastnote` and the module flag as 1, and `jlhtotal` and `jlhdpp` both as the amount, so
  // LoadDocuments finds the row again.
  if (doc.becreff == 0) {
    doc.becreff = NextRecordNumber(db, kind.table, "", kind.counter);
    db.Execute(
        "insert into ?(nofaktur,becreff,tipe,?,tglfaktur,termsid,terms,duedate,currency,rate,jlhfaktur,"
        "jlhtotal,jlhdpp,jlhppn,pctppn,jlhdisc,pctdisc,lastpaid,islastnote,lastprd,?,posted,iscash,?,userid) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,1,0,1,1,0,?,?)",
        {table, party, Ident{side_.module_flag}, Ident{side_.account_column}, doc.nofaktur, doc.becreff, tipe,
         party_, doc.tglfaktur, doc.termsid, doc.terms, doc.duedate, currency_, doc.rate, doc.jlhfaktur,
         doc.jlhfaktur, doc.jlhfaktur, account_, state_.user_id});
  } else {
    // Limited to this party's row with this becreff and islastnote=1. The party, currency and
    // account columns stay as they were inserted.
    db.Execute(
        "update ? set nofaktur=?, tipe=?, tglfaktur=?, termsid=?, terms=?, duedate=?, rate=?, jlhfaktur=?, "
        "jlhtotal=?, jlhdpp=?, userid=? where becreff=? and ?=? and islastnote=1",
        {table, doc.nofaktur, tipe, doc.tglfaktur, doc.termsid, doc.terms, doc.duedate, doc.rate, doc.jlhfaktur,
         doc.jlhfaktur, doc.jlhfaktur, state_.user_id, doc.becreff, party, party_});
  }
  // salesid is written by its own statement, after both the insert and the update.
  if (side_.has_sales)
    db.Execute("update ? set salesid=? where becreff=? and ?=?", {table, doc.salesid, doc.becreff, party, party_});
}

void PartyOpening::DeleteDocument(int64_t becreff) {
  CheckWritable();
  // Only a becreff among the loaded documents is deleted, with the kind taken from its tipe. Any
  // other number just reloads the grid.
  for (const OpeningDocument& d : documents_) {
    if (d.becreff != becreff) continue;
    docs_.DeleteDocument(KindOf(side_.side, d.tipe), becreff);
    break;
  }
  LoadDocuments();
}

void PartyOpening::Update() {
  CheckWritable();
  Connection& db = docs_.Db();
  const DocKindInfo& kind = Kind();
  const Ident t{NewScratchTableName()}, parties{kind.party_table}, table{kind.table};
  // Zeroes initbal of every account used by any party of the side, then sums rate times total per
  // account (tipe "1" plus, "2" minus) into a scratch table keyed by acccode. initbal is set to
  // account_sign times that sum, so accounts without documents stay 0. For example, 100 and a note
  // of 30 on one account with sign -1 give -70. Null lastpaid values in the whole table become 0.
  db.ExecuteBatch(
      db.Render("update glacc set initbal=0 where acccode in (select acccode from ?);\n", {parties}) +
      db.Render("drop table if exists ?;\n", {t}) +
      db.Render("create table ? (primary key (acccode)) select p.acccode, "
                "sum(m.rate * (case when m.tipe='1' then 1 else -1 end) * m.jlhtotal) as tot "
                "from ? m join ? p on p.id=m.? "
                "where m.tipe in ('1','2') and m.islastnote=1 and p.acccode is not null group by p.acccode;\n",
                {t, table, parties, Ident{kind.party_column}}) +
      db.Render("update glacc g, ? t set g.initbal=? * t.tot where g.acccode=t.acccode;\n",
                {t, static_cast<int64_t>(side_.account_sign)}) +
      db.Render("update ? set lastpaid=0 where lastpaid is null;\n", {table}) + db.Render("drop table if exists ?", {t}));
  LoadDocuments();
  prompter_.Inform("initial balance of " + name_ + " already updated !");
}

}  // namespace tolvek
