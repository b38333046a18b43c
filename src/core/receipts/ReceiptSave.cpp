// Loading and saving a receipt or payment voucher: its held rows, the save steps in order,
// and the write of the voucher with its cheques as one unit of work.
#include <mysql.h>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"
#include "core/cash/VoucherChecks.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek {

namespace {

// The save's unit of work with its first round trip. A save that settles documents or
// carries cheques takes the company's named lock first, which serialises those saves across
// workstations, so that the open amounts and cheque numbers checked are still true when the
// rows are written. The lock, the transaction and the save's reads (`reads`: rows of k, name,
// a, b, c, d) go in one round trip; the commit and the lock's release go with the save's last
// statements (Close), or are undone together when the scope ends early.
class SaveScope {
 public:
  SaveScope(Connection& db, bool lock, const std::string& reads) : db_(db), lock_(lock) {
    owner_ = db_.Handle() == nullptr || (db_.Handle()->server_status & SERVER_STATUS_IN_TRANS) == 0;
    std::string batch = owner_ ? "start transaction;\n" : "";
    if (lock_) {
      batch = "set @tolvek_got := get_lock(concat(database(),'.receipts'),30);\n" + batch +
              "select 'lock' as k, '' as name, coalesce(@tolvek_got,0) as a, 0 as b, 0 as c, 0 as d union all ";
    }
    try {
      rows_ = db_.QueryBatch(batch + reads);
    } catch (...) {
      End();
      throw;
    }
    if (lock_ && (rows_.Empty() || rows_.First().Int("a") != 1)) {
      lock_ = false;
      End();
      throw UserError("another workstation is saving a payment, please try again !");
    }
  }
  ~SaveScope() { End(); }
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;
  const Result& Rows() const { return rows_; }
  // Adds the commit and the lock's release to the save's last batch.
  void Close(StatementBatch& batch) const {
    if (owner_) batch.Add("commit");
    if (lock_) batch.Add("do release_lock(concat(database(),'.receipts'))");
  }
  // The last batch has run: nothing is left to undo.
  void Closed() { owner_ = lock_ = false; }

 private:
  void End() {
    std::string batch = owner_ ? "rollback" : "";
    if (lock_) batch += std::string(batch.empty() ? "" : ";\n") + "do release_lock(concat(database(),'.receipts'))";
    owner_ = lock_ = false;
    if (batch.empty()) return;
    try {
      db_.ExecuteBatch(batch);
    } catch (...) {  // NOLINT(bugprone-empty-catch): the lock goes with the connection anyway
    }
  }

  Connection& db_;
  bool lock_ = false, owner_ = false;
  Result rows_;
};

bool NewCheque(const ReceiptCheque& c) { return ToUpper(Trim(c.status)) == "N"; }

}  // namespace

void ReceiptEntry::LoadDetails() {
  Connection& db = cash_.Db();
  for (Row r : db.Query("select i.nofaktur, i.amount, i.paid, i.type, i.cashdiscount, i.nettpaid, m.? as party, "
                        "c.name, m.tglfaktur, m.duedate, m.uraian from invoice i left join ? m on m.nofaktur=i.nofaktur "
                        "left join ? c on m.?=c.id where i.becreff=? order by i.nofaktur",
                        {Ident{kind_.cheque_party_column}, Ident{kind_.document_table}, Ident{kind_.party_table},
                         Ident{kind_.cheque_party_column}, becreff_})) {
    ReceiptDocumentRow d;
    d.nofaktur = r.Text("nofaktur");
    d.type = Trim(r.Text("type"));
    d.amount = r.Dec("amount");
    d.paid = r.Dec("paid");
    d.cashdiscount = r.Dec("cashdiscount");
    d.nettpaid = r.Dec("nettpaid");
    d.party = r.Text("party");
    d.party_name = r.Text("name");
    d.tglfaktur = r.DateValue("tglfaktur");
    d.jthtmp = r.DateValue("duedate");
    d.uraian = r.Text("uraian");
    documents_.push_back(d);
  }
  for (Row r : db.Query("select acccode, jumlah, keterangan, status, costctr, custid, suppid, nopanjar, isdp "
                        "from avncost where becreff=? order by dummyfld",
                        {becreff_})) {
    VoucherLine l{r.Text("acccode"), r.Dec("jumlah"), Trim(r.Text("status")), r.Text("keterangan"),
                  r.Text("costctr"), r.Int("isdp") == 1, r.Text("custid"), r.Text("suppid"), r.Text("nopanjar")};
    // The other vouchers list every line on their one grid.
    if (l.isdp && kind_.documents) {
      down_payments_.push_back(l);
    } else {
      lines_.push_back(l);
    }
  }
  const bool received = kind_.receiving;
  for (Row r : db.Query(received ? "select nogiro, bankgiro, pemilik as owner, custid as party, keterangan, status, "
                                   "jatuhtmp, nilaigiro from giroin where becreff=? order by nogiro"
                                 : "select nogiro, bankgiro, kepada as owner, suppid as party, keterangan, status, "
                                   "jatuhtmp, nilaigiro from giroout where becreff=? order by nogiro",
                        {becreff_})) {
    cheques_.push_back({r.Text("nogiro"), r.Text("bankgiro"), r.Text("owner"), r.Text("party"),
                        r.Text("keterangan"), Trim(r.Text("status")), r.DateValue("jatuhtmp"), r.Dec("nilaigiro")});
  }
}

VoucherDocument ReceiptEntry::ToVoucher() const {
  using namespace receipt_field;
  VoucherDocument v;
  v.becreff = becreff_;
  v.nobukti = Trim(Get<std::string>(kNumber));
  v.preid = Trim(Get<std::string>(kPrefix));
  v.transtype = kind_.transtype;
  v.type = kind_.type;
  v.jenis = Trim(Get<std::string>(kRegister));
  v.currency = Get<std::string>(kCurrency);
  v.rate = Get<Decimal>(kRate);
  v.jumlah = Get<Decimal>(kAmount);
  v.tglbukti = Get<Date>(kDate);
  v.keterangan = Get<std::string>(kDescription);
  v.cashtype = static_cast<int>(choice_);
  v.lines = lines_;
  v.lines.insert(v.lines.end(), down_payments_.begin(), down_payments_.end());
  for (const ReceiptDocumentRow& d : documents_) v.settlements.push_back({d.nofaktur, d.amount, d.paid, d.type, d.cashdiscount});
  return v;
}

VoucherDocument ReceiptEntry::CheckSave() {
  CheckSaveNumber();
  const std::string number = Trim(Get<std::string>(receipt_field::kNumber));
  if (!auto_number_ || becreff_ != 0) {
    if (!cash_.Db().Query("select nofaktur from icbym where nofaktur=? union select nofaktur from icslm where "
                          "nofaktur=? limit 1", {number, number}).Empty())
      throw UserError(kVoucherNumberUsedMessage);
  }
  return CheckSaveRest();
}

void ReceiptEntry::CheckSaveNumber() {
  using namespace receipt_field;
  // Rows left without their key are dropped when empty; a kept one is checked below.
  std::erase_if(documents_, [](const ReceiptDocumentRow& d) { return Trim(d.nofaktur).empty() && d.paid.IsZero(); });
  std::erase_if(lines_, [](const VoucherLine& l) { return Trim(l.acccode).empty() && l.jumlah.IsZero(); });
  std::erase_if(down_payments_, [](const VoucherLine& l) {
    return l.custid.empty() && l.suppid.empty() && Trim(l.acccode).empty() && l.jumlah.IsZero();
  });
  if (!auto_number_ && Trim(Get<std::string>(kNumber)).empty()) throw UserError(receipt_message::kNoNumber);
}

VoucherDocument ReceiptEntry::CheckSaveRest() {
  using namespace receipt_field;
  if (Get<Date>(kDate).IsNull() || Get<Date>(kDate) < cash_.State().period_start)
    throw UserError(receipt_message::kBelowFiscal);
  if (Trim(Get<std::string>(kDescription)).empty()) throw UserError(receipt_message::kNoDescription);
  const std::string currency = Get<std::string>(kCurrency);
  if (EqualsNoCase(currency, cash_.LocalCurrency())) {
    Put(kRate, Decimal::FromInt(1));
  } else if (Get<Decimal>(kRate) == Decimal::FromInt(1)) {
    throw UserError(receipt_message::kNoRate);
  }
  for (size_t i = 0; i < documents_.size(); ++i) AcceptDocument(i);
  VoucherDocument v = ToVoucher();
  CheckSums(v);
  return v;
}

void ReceiptEntry::CheckSums(const VoucherDocument& v) {
  Decimal total;
  for (const ReceiptDocumentRow& d : documents_) {
    if (!d.tglfaktur.IsNull() && d.tglfaktur > v.tglbukti) throw UserError(receipt_message::kBeforeInvoice);
    total += d.paid;
  }
  for (const VoucherLine& l : lines_) {
    if (l.jumlah.IsZero()) throw UserError(receipt_message::kNoIncome);
    if (Trim(l.keterangan).empty()) throw UserError(receipt_message::kNoLineDescription);
    total += EqualsStatus(l.status, kind_.AddingStatus()) ? l.jumlah : -l.jumlah;
  }
  for (const VoucherLine& l : down_payments_) {
    if (l.jumlah.IsZero()) throw UserError(receipt_message::kNoDownPayment);
    if (Trim(l.keterangan).empty()) throw UserError(receipt_message::kNoLineDescription);
    total += EqualsStatus(l.status, kind_.AddingStatus()) ? l.jumlah : -l.jumlah;
  }
  const int places = cash_.Decimals();
  const Decimal t = RoundAmount(total, places);
  if (RoundAmount(v.jumlah, places) != t) throw UserError(receipt_message::kPaymentAmount);
  if (choice_ == RegisterChoice::Cheque && RoundAmount(ChequeTotal(), places) != t)
    throw UserError(receipt_message::kPaymentAmount);
}

// What another cashier settled since the rows were chosen counts too: a row may not pay more
// than is still open (its own earlier version aside).
void ReceiptEntry::CheckOpenAmounts(const Result& reread) {
  std::map<std::string, Decimal> still_open;
  for (Row row : reread) {
    if (row.Text("k") == "open") still_open[ToUpper(Trim(row.Text("name")))] = row.Dec("a");
  }
  for (ReceiptDocumentRow& d : documents_) {
    const auto found = still_open.find(ToUpper(Trim(d.nofaktur)));
    if (found == still_open.end()) throw UserError(kind_.not_found);
    const Decimal open = found->second;
    const bool note = d.type != "F";
    if (!note && d.paid > open) {
      d.amount = open;
      d.paid = open;
      d.nettpaid = d.paid - d.cashdiscount;
      throw UserError("total paid should not greater than total amount !");
    }
    if (note && d.paid < -open) {
      d.amount = -open;
      d.paid = -open;
      d.nettpaid = d.paid - d.cashdiscount;
      throw UserError("total paid should not smaller than total amount !");
    }
  }
}

// The new cheques' rows, in order; the re-read answered one row per new cheque, in order.
void ReceiptEntry::CheckNewCheques(const Result& reread) const {
  std::vector<Row> used;
  for (Row row : reread) {
    if (row.Text("k") == "cheque") used.push_back(row);
  }
  size_t next = 0;
  for (const ReceiptCheque& c : cheques_) {
    if (!NewCheque(c)) continue;
    CheckChequeFields(c);
    CheckChequeUse(used.at(next++));
  }
}

void ReceiptEntry::AddCheques(StatementBatch& batch, const VoucherDocument& v, const SavedVoucher& saved) {
  Connection& db = cash_.Db();
  const std::string user = cash_.Posting().Settings().user_id;
  batch.Add(db.Render("delete from ? where becreff=? and status=\"N\"", {Ident{kind_.cheque_table}, saved.becreff}));
  for (const ReceiptCheque& c : cheques_) {
    if (ToUpper(Trim(c.status)) != "N") continue;
    if (kind_.receiving) {
      batch.Add(db.Render("insert into giroin(nogiro,bankgiro,becreff,currency,custid,islastprd,jatuhtmp,keterangan,"
                          "nilaigiro,nobukti,pemilik,rate,status,tglgiro,userid,giroacccode) "
                          "values (?,?,?,?,?,0,?,?,?,?,?,?,\"N\",?,?,?)",
                          {c.nogiro, c.bankgiro, saved.becreff, v.currency, c.party, c.jatuhtmp, c.keterangan,
                           c.nilaigiro, saved.nobukti, c.owner, v.rate, v.tglbukti, user, v.jenis}));
    } else {
      batch.Add(db.Render("insert into giroout(nogiro,becreff,currency,jatuhtmp,kepada,keterangan,lastprd,nilaigiro,"
                          "nobukti,rate,status,suppid,tglgiro,userid,giroacccode,bankgiro) "
                          "values (?,?,?,?,?,?,0,?,?,?,\"N\",?,?,?,?,?)",
                          {c.nogiro, saved.becreff, v.currency, c.jatuhtmp, c.owner, c.keterangan, c.nilaigiro,
                           saved.nobukti, v.rate, c.party, v.tglbukti, user, v.jenis, c.bankgiro}));
    }
  }
  batch.Add(db.Render("update ? set giroacccode=?, currency=?, tglgiro=?, rate=?, nobukti=?, userid=? where becreff=?",
                      {Ident{kind_.cheque_table}, v.jenis, v.currency, v.tglbukti, v.rate, saved.nobukti, user,
                       saved.becreff}));
}

std::string ReceiptEntry::RecheckQuery() const {
  std::string reread;
  if (!documents_.empty()) reread = OpenAmountsQuery();
  for (const ReceiptCheque& c : cheques_) {
    if (NewCheque(c)) reread += (reread.empty() ? "" : " union all ") + ChequeUseQuery(c);
  }
  if (reread.empty()) reread = "select '', '', 0, 0, 0, 0 from dual where false";
  return reread;
}

namespace {

// The facts a voucher's save reads are keyed by its register, documents and accounts.
bool SameFactKeys(const VoucherDocument& a, const VoucherDocument& b) {
  if (a.jenis != b.jenis || a.nobukti != b.nobukti || a.settlements.size() != b.settlements.size() ||
      a.lines.size() != b.lines.size())
    return false;
  for (size_t i = 0; i < a.settlements.size(); ++i) {
    if (a.settlements[i].nofaktur != b.settlements[i].nofaktur) return false;
  }
  for (size_t i = 0; i < a.lines.size(); ++i) {
    if (a.lines[i].acccode != b.lines[i].acccode) return false;
  }
  return true;
}

}  // namespace

// The steps of CheckSave in their order, with the reads of the voucher's own checks, the
// lock, the re-read under it and the number check sent in one round trip before them.
void ReceiptEntry::Apply() {
  if (!Editable()) throw UserError(kVoucherReadOnlyMessage);
  cash_.CheckWritable();
  CheckSaveNumber();
  Connection& db = cash_.Db();
  const VoucherDocument asked = ToVoucher();
  const std::vector<unsigned> ids = VoucherSaveProperties(asked.transtype, asked.type);
  const bool lock = !documents_.empty() || !cheques_.empty();
  std::string reads = VoucherFacts::Query(db, asked, asked.nobukti, ids);
  if (lock) reads = RecheckQuery() + " union all " + reads;
  SaveScope scope(db, lock, reads);
  VoucherFacts facts = VoucherFacts::From(asked.nobukti, scope.Rows());
  if ((!auto_number_ || becreff_ != 0) && facts.Find("document") && *facts.Find("document") != "0")
    throw UserError(kVoucherNumberUsedMessage);
  VoucherDocument v = CheckSaveRest();
  if (!SameFactKeys(asked, v)) facts = VoucherFacts::Read(db, v, v.nobukti, ids);
  if (lock) {
    CheckOpenAmounts(scope.Rows());
    CheckNewCheques(scope.Rows());
  }
  const SavedVoucher saved = SaveVoucherWith(cash_, v, facts, [&](StatementBatch& batch, const SavedVoucher& s) {
    AddCheques(batch, v, s);
    scope.Close(batch);
  });
  scope.Closed();
  if (becreff_ != 0) {
    ShowRecord(RecordKey(saved.becreff));
    return;
  }
  // A new voucher: the screen starts the next one at once, so the saved one is not read back.
  becreff_ = saved.becreff;
  Put(receipt_field::kNumber, saved.nobukti);
  Put(receipt_field::kNumber2, saved.nobukti);
  Put(receipt_field::kRate, v.rate);
  SetModified(false);
  saved_new_ = true;
}

}  // namespace tolvek
