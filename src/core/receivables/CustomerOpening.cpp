#include "core/receivables/CustomerOpening.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/db/UnitOfWork.h"
#include "core/db/WorkstationKey.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

namespace {
constexpr const char* kInitbalReff = "initbal";
constexpr const char* kReadOnlyMessage = "you are working in a closed period !";
}  // namespace

void CustomerOpening::CheckWritable() const {
  if (docs_.ReadOnly()) throw UserError(kReadOnlyMessage);
}

void CustomerOpening::ChooseCustomer(const std::string& id) {
  customer_.clear();
  name_.clear();
  currency_.clear();
  aracc_.clear();
  down_payment_ = Decimal();
  documents_.clear();
  totals_.clear();
  Result c = docs_.OpenCustomer(id);
  if (c.Empty()) return;
  customer_ = c.First().Text("id");
  name_ = c.First().Text("name");
  currency_ = c.First().Text("currency");
  aracc_ = c.First().Text("acccode");
  Result dp = docs_.Db().Query("select debet from dptrans where tipe=? and reffid=? and sourceid=? limit 1",
                               {dptipe::kCustomer, kInitbalReff, customer_});
  down_payment_ = dp.Empty() ? Decimal() : dp.First().Dec("debet");
  LoadDocuments();
}

void CustomerOpening::LoadDocuments() {
  Result r = docs_.Db().Query(
      "select becreff, tipe, nofaktur, tglfaktur, termsid, terms, duedate, salesid, rate, jlhfaktur, jlhtotal "
      "from icslm where custid=? and isarmodul=1 and islastnote=1 order by tglfaktur, nofaktur",
      {customer_});
  documents_.clear();
  totals_.clear();
  for (Row row : r) {
    OpeningDocument d;
    d.becreff = row.Int("becreff");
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
    totals_.push_back(documents_.back().tipe == "1" ? row.Dec("jlhtotal") : -row.Dec("jlhtotal"));
  }
}

Decimal CustomerOpening::Total() const {
  Decimal sum;
  for (const Decimal& t : totals_) sum += t;
  return sum;
}

// The down payment held for the customer at the start: one row dated the day before the
// period, the amount in `debet` like every movement that adds to the balance.
void CustomerOpening::SetDownPayment(const Decimal& amount) {
  if (!HasCustomer()) throw UserError(kNoCustomer);
  CheckWritable();
  CheckJournalAmount(amount);
  Connection& db = docs_.Db();
  UnitOfWork work(db);
  db.Execute("delete from dptrans where sourceid=? and tipe=? and reffid=?", {customer_, dptipe::kCustomer,
                                                                               kInitbalReff});
  db.Execute("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit) values (?,?,?,?,?,0)",
             {customer_, kInitbalReff, dptipe::kCustomer, state_.period_start.AddDays(-1), amount});
  work.Commit();
  down_payment_ = amount;
}

void CustomerOpening::ApplyTermsId(OpeningDocument& doc) {
  Result t = docs_.Db().Query("select netdue from deftop where termsid=?", {doc.termsid});
  doc.terms = t.Empty() ? Decimal() : t.First().Dec("netdue");
  ApplyTerms(doc);
}

void CustomerOpening::ApplyTerms(OpeningDocument& doc) {
  if (!doc.tglfaktur.IsNull()) doc.duedate = doc.tglfaktur.AddDays(doc.terms.Truncate());
}

int64_t CustomerOpening::SaveDocument(OpeningDocument doc) {
  if (!HasCustomer()) throw UserError(kNoCustomer);
  if (!doc.tglfaktur.IsNull() && !state_.period_start.IsNull() && !(doc.tglfaktur < state_.period_start))
    throw UserError(kWithinPeriod);
  if (doc.tglfaktur.IsNull()) throw UserError(kNoDate);
  if (doc.duedate.IsNull()) throw UserError(kNoDueDate);
  if (doc.jlhfaktur.IsZero()) throw UserError(kNoAmount);
  if (Trim(doc.salesid).empty()) throw UserError(kNoSales);
  CheckWritable();
  CheckJournalAmount(doc.jlhfaktur);
  CheckJournalAmount(doc.jlhfaktur * doc.rate);
  const std::string tipe = doc.tipe == "2" ? "2" : "1";
  Connection& db = docs_.Db();
  UnitOfWork work(db);
  if (doc.becreff == 0) {
    doc.becreff = NextRecordNumber(db, "icslm", "", KindInfo(DocKind::Invoice).counter);
    db.Execute(
        "insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,termsid,terms,duedate,currency,rate,jlhfaktur,"
        "jlhtotal,jlhdpp,jlhppn,pctppn,jlhdisc,pctdisc,lastpaid,islastnote,lastprd,isarmodul,posted,iscash,aracc,"
        "salesid,userid) values (?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,1,0,1,1,0,?,?,?)",
        {doc.nofaktur, doc.becreff, tipe, customer_, doc.tglfaktur, doc.termsid, doc.terms, doc.duedate, currency_,
         doc.rate, doc.jlhfaktur, doc.jlhfaktur, doc.jlhfaktur, aracc_, doc.salesid, state_.user_id});
  } else {
    db.Execute(
        "update icslm set nofaktur=?, tipe=?, tglfaktur=?, termsid=?, terms=?, duedate=?, rate=?, jlhfaktur=?, "
        "jlhtotal=?, jlhdpp=?, salesid=?, userid=? where becreff=? and custid=? and islastnote=1",
        {doc.nofaktur, tipe, doc.tglfaktur, doc.termsid, doc.terms, doc.duedate, doc.rate, doc.jlhfaktur,
         doc.jlhfaktur, doc.jlhfaktur, doc.salesid, state_.user_id, doc.becreff, customer_});
  }
  work.Commit();
  LoadDocuments();
  return doc.becreff;
}

void CustomerOpening::DeleteDocument(int64_t becreff) {
  CheckWritable();
  for (const OpeningDocument& d : documents_) {
    if (d.becreff != becreff) continue;
    docs_.DeleteDocument(KindOf(DocSide::Receivable, d.tipe), becreff);
    break;
  }
  LoadDocuments();
}

void CustomerOpening::Update() {
  CheckWritable();
  Connection& db = docs_.Db();
  const std::string t = NewScratchTableName();
  db.ExecuteBatch(
      "update glacc set initbal=0 where acccode in (select acccode from customer);\n" +
      db.Render("drop table if exists ?;\n", {Ident{t}}) +
      db.Render("create table ? (primary key (acccode)) select c.acccode, "
                "sum(m.rate * (case when m.tipe='1' then 1 else -1 end) * m.jlhtotal) as tot "
                "from icslm m join customer c on c.id=m.custid "
                "where m.tipe in ('1','2') and m.islastnote=1 and c.acccode is not null group by c.acccode;\n",
                {Ident{t}}) +
      db.Render("update glacc g, ? t set g.initbal=t.tot where g.acccode=t.acccode;\n", {Ident{t}}) +
      "update icslm set lastpaid=0 where lastpaid is null;\n" + db.Render("drop table if exists ?", {Ident{t}}));
  LoadDocuments();
  prompter_.Inform("initial balance of " + name_ + " already updated !");
}

}  // namespace tolvek
