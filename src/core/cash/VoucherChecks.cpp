// The checks of a voucher save: every one runs before the first write.
#include <map>
#include <stdexcept>
#include <set>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/VoucherChecks.h"
#include "core/database/Properties.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "é", stored in two bytes,
// counts as one character; every limit here is in characters.
size_t Characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

void CheckLength(const std::string& what, const std::string& text, size_t limit) {
  if (Characters(text) > limit) {
    throw UserError(what + " is too long (at most " + std::to_string(limit) + " characters) !");
  }
}

// A value a decimal(20,4) column holds exactly, and that the ledger accepts.
void CheckColumnAmount(const Decimal& value) {
  // The ledger's own rule comes first; then a value like 1.23456 fails because rounding to 4
  // places changes it, while 1.2345 passes.
  CheckJournalAmount(value);
  if (value.Round(4) != value) throw UserError("amount " + value.ToString() + " has more than 4 decimals !");
}

void CheckTexts(const VoucherDocument& v) {
  CheckLength("Voucher No#", v.nobukti, 40);
  CheckLength("prefix", v.preid, 10);
  CheckLength("description", v.keterangan, 200);
  // The header codes share one 30-character limit; the pairs point at the fields, so no strings
  // are copied.
  for (const auto& [what, text] : {std::pair{"register", &v.jenis}, {"currency", &v.currency},
                                   {"cost centre", &v.costctr}, {"customer", &v.custid}, {"vendor", &v.suppid}}) {
    CheckLength(what, *text, 30);
  }
  for (const VoucherLine& line : v.lines) {
    CheckLength("account", line.acccode, 30);
    CheckLength("description", line.keterangan, 200);
    for (const std::string* code : {&line.costctr, &line.custid, &line.suppid, &line.nopanjar})
      CheckLength("code", *code, 30);
  }
  for (const VoucherSettlement& s : v.settlements) CheckLength("document number", s.nofaktur, 40);
}

void CheckKind(const VoucherDocument& v) {
  // Transtype "7" is the cash replacement of a rejected cheque: written once, never edited.
  const bool replacement = v.transtype == "7" && v.type == "4" && v.becreff == 0;
  // Besides the replacement, only transtype 1 or 2 with type 2 or 4 is accepted; e.g. 1/3 is
  // refused, and so is 7/4 on a stored voucher (becreff not 0).
  const bool known = replacement || ((v.transtype == "1" || v.transtype == "2") && (v.type == "2" || v.type == "4"));
  if (!known) throw UserError("unknown voucher kind " + v.transtype + "/" + v.type + " !");
  if (v.type == "4" && !v.settlements.empty()) throw UserError("this voucher kind settles no documents !");
  if (v.tglbukti.IsNull()) throw UserError("the date of voucher should not left blank !");
}

// The register, the currency (the register's) and the rate.
void CheckRegister(CashData& cash, VoucherDocument& v, const VoucherFacts& facts) {
  const std::string* is_register = facts.Find("register");
  // The "register" fact is an exists() result, so both a missing fact and "0" mean the code is not
  // in cb_jenis.
  if (is_register == nullptr || *is_register != "1") throw UserError(v.jenis + " is not a cash or bank account !");
  const std::string* found = facts.Find("currency");
  const std::string currency = found ? Trim(*found) : std::string();
  // A blank voucher currency is filled from the register before the comparison, so only a currency
  // that is given and differs fails.
  if (v.currency.empty()) v.currency = currency;
  if (!EqualsNoCase(v.currency, currency)) {
    throw UserError("the currency of the voucher (" + v.currency + ") differs from the currency of register " +
                    v.jenis + " (" + currency + ") !");
  }
  // A local-currency voucher gets rate 1 whatever was entered; the positive and 4-decimal checks
  // then apply to every rate.
  if (EqualsNoCase(v.currency, cash.LocalCurrency())) v.rate = Decimal::FromInt(1);
  if (v.rate.Sign() <= 0) throw UserError("rate should be greater than 0 !");
  CheckColumnAmount(v.rate);
}

void CheckLines(const VoucherDocument& v, bool receiving, const VoucherFacts& facts) {
  for (const VoucherLine& line : v.lines) {
    const std::string status = ToUpper(Trim(line.status));
    if (status != "CR" && status != "DB") throw UserError("the status of a line should be CR or DB !");
    CheckColumnAmount(line.jumlah);
    if (line.jumlah.Sign() < 0) throw UserError("the amount of a line should not be negative !");
    // The amount converted at the voucher rate must also suit the ledger, e.g. 1000 at rate 15000
    // is checked as 15000000.
    CheckJournalAmount(line.jumlah * v.rate);
    // "kind|currency" of the line's account.
    const std::string* account = facts.Find("account", ToUpper(Trim(line.acccode)));
    if (account == nullptr) throw UserError("account " + line.acccode + " not found !");
    // A register of another currency would be posted with the voucher's rate as its own.
    const size_t bar = account->find('|');
    const std::string kind = account->substr(0, bar);
    const std::string currency = Trim(account->substr(bar + 1));
    if ((kind == "10" || kind == "20") && !EqualsNoCase(currency, v.currency)) {
      throw UserError("account " + line.acccode + " is in " + currency + ", the voucher in " + v.currency + " !");
    }
    // A line's own customer or vendor wins and a blank one falls back to the header's; only a down
    // payment line must end up with one.
    const std::string& party = receiving ? (line.custid.empty() ? v.custid : line.custid)
                                         : (line.suppid.empty() ? v.suppid : line.suppid);
    if (line.isdp && party.empty()) {
      throw UserError(receiving ? "a down payment line needs a customer !" : "a down payment line needs a vendor !");
    }
  }
}

void CheckSettlements(const VoucherDocument& v, const VoucherFacts& facts) {
  std::set<std::string> seen;
  for (const VoucherSettlement& s : v.settlements) {
    // Numbers are compared trimmed and upper-cased, so "inv1 " and "INV1" count as the same
    // document.
    if (!seen.insert(ToUpper(Trim(s.nofaktur))).second) throw UserError("document " + s.nofaktur + " is listed twice !");
    for (const Decimal* value : {&s.amount, &s.paid, &s.cashdiscount}) CheckColumnAmount(*value);
    // The amount net of cash discount must itself be a 4-decimal value the ledger accepts.
    CheckColumnAmount(s.paid - s.cashdiscount);
    CheckJournalAmount(s.paid * v.rate);
    const std::string* rate = facts.Find("rate", ToUpper(Trim(s.nofaktur)));
    if (rate == nullptr) throw UserError("document " + s.nofaktur + " not found !");
    // The paid amount is also checked at the document's own stored rate, which may differ from the
    // voucher's; a null rate was read as 0.
    CheckJournalAmount(s.paid * Decimal::Parse(*rate));
  }
}

void CheckStoredVoucher(const VoucherDocument& v, const VoucherFacts& facts) {
  if (v.becreff != 0) {
    // "transtype|fromts|islocked|tglbukti"
    const std::string* stored = facts.Find("stored");
    if (stored == nullptr) throw UserError("this voucher no longer exists !");
    const std::vector<std::string> parts = Split(*stored, '|');
    // The fields are transtype, fromts, islocked and tglbukti; a voucher with fromts or islocked
    // set, or of transtype 7, cannot be changed.
    if (parts.at(1) == "1" || parts.at(2) == "1" || Trim(parts.at(0)) == "7") throw UserError(kVoucherReadOnlyMessage);
  }
  // A blank number is not checked for reuse.
  if (v.nobukti.empty()) return;
  // The facts must have been read for this same trimmed number, or the "document" and "voucher"
  // answers would concern another number.
  if (v.nobukti != facts.Number()) throw std::logic_error("voucher facts read for another number");
  // Both places a voucher number may already be used, refused in order.
  if (*facts.Find("document") != "0") throw UserError(kVoucherNumberUsedMessage);
  if (*facts.Find("voucher") != "0") throw UserError(kVoucherNumberExistsMessage);
}

// The numbers of a list as one rendered "in (...)" list.
std::string InList(Connection& db, const std::vector<std::string>& values) {
  std::string list;
  for (const std::string& value : values) list += (list.empty() ? "" : ",") + db.Render("?", {value});
  return list;
}

}  // namespace

// Builds a single statement with one union all part per fact, so every check is answered by one
// query; the parts for properties, document rates, accounts, the stored voucher and the number are
// added only when there is something to ask.
std::string VoucherFacts::Query(Connection& db, const VoucherDocument& v, const std::string& number,
                                const std::vector<unsigned>& properties) {
  const bool receiving = SideOfTransType(v.transtype) == VoucherSide::Receiving;
  std::vector<std::string> parts;
  // Every part answers rows of (kind, name, value).
  parts.push_back(db.Render("select 'register' as k, '' as name, exists(select id from cb_jenis where id=?) as v",
                            {v.jenis}));
  parts.push_back(db.Render("select 'currency', '', (select currency from glacc where acccode=?)", {v.jenis}));
  if (!properties.empty()) {
    std::vector<std::string> ids;
    for (unsigned id : properties) ids.push_back(std::to_string(id));
    parts.push_back(db.Render("select 'property', id, strdesc from myproperties where id in (?)",
                              {SqlFragment{InList(db, ids)}}));
  }
  std::vector<std::string> documents, accounts;
  for (const VoucherSettlement& s : v.settlements) documents.push_back(s.nofaktur);
  for (const VoucherLine& l : v.lines) accounts.push_back(l.acccode);
  if (!documents.empty()) {
    // The rate comes from the side's own document table; a null rate becomes 0, so a missing
    // document gives no fact while a rateless one gives "0".
    parts.push_back(db.Render("select 'rate', nofaktur, coalesce(rate,0) from ? where nofaktur in (?)",
                              {Ident{receiving ? "icslm" : "icbym"}, SqlFragment{InList(db, documents)}}));
  }
  if (!accounts.empty()) {
    parts.push_back(db.Render("select 'account', acccode, concat(coalesce(subtipeacc,0),'|',coalesce(currency,'')) "
                              "from glacc where acccode in (?)",
                              {SqlFragment{InList(db, accounts)}}));
  }
  if (v.becreff != 0) {
    parts.push_back(db.Render("select 'stored', '', concat(transtype,'|',fromts,'|',islocked,'|',"
                              "coalesce(date_format(tglbukti,'%Y/%m/%d'),'')) from kasbank where becreff=?",
                              {v.becreff}));
  }
  if (!number.empty()) {
    parts.push_back(db.Render("select 'document', '', exists(select nofaktur from icslm where nofaktur=?) or "
                              "exists(select nofaktur from icbym where nofaktur=?)",
                              {number, number}));
    parts.push_back(db.Render("select 'voucher', '', exists(select becreff from kasbank where nobukti=? and "
                              "becreff<>?)",
                              {number, v.becreff}));
  }
  std::string query;
  for (const std::string& part : parts) query += (query.empty() ? "" : " union all ") + part;
  return "select k, name, v, 0 as b, 0 as c, 0 as d from (" + query + ") as facts";
}

VoucherFacts VoucherFacts::From(const std::string& number, const Result& rows) {
  VoucherFacts facts;
  facts.number_ = number;
  for (Row row : rows) {
    // A null value, such as the currency of a code with no glacc row, leaves no fact, so Find
    // returns null for it.
    if (row.IsNull(2)) continue;
    // Names are keyed trimmed and upper-cased, so lookups must pass names in the same form, as
    // CheckLines and CheckSettlements do.
    facts.values_.emplace(std::pair{row.Text(0), ToUpper(Trim(row.Text(1)))}, row.Text(2));
  }
  return facts;
}

VoucherFacts VoucherFacts::Read(Connection& db, const VoucherDocument& v, const std::string& number,
                                const std::vector<unsigned>& properties) {
  return From(number, db.Query(Query(db, v, number, properties)));
}

std::string VoucherFacts::Property(unsigned id) const {
  const std::string* value = Find("property", std::to_string(id));
  // A missing property reads as an empty string; a found one is upper-cased.
  return value ? ToUpper(*value) : std::string();
}

const std::string* VoucherFacts::Find(const std::string& kind, const std::string& name) const {
  const auto found = values_.find({kind, name});
  return found == values_.end() ? nullptr : &found->second;
}

VoucherDocument CheckVoucherWith(CashData& cash, const VoucherDocument& voucher, const VoucherFacts& facts) {
  cash.CheckWritable();
  // Works on a copy whose number is trimmed and whose currency and rate may be filled in; the
  // caller gets this adjusted copy.
  VoucherDocument v = voucher;
  v.nobukti = Trim(v.nobukti);
  CheckTexts(v);
  CheckKind(v);
  const bool receiving = SideOfTransType(v.transtype) == VoucherSide::Receiving;
  // Must run before the amount, line and settlement checks, since it fixes the currency and rate
  // they convert with.
  CheckRegister(cash, v, facts);
  CheckColumnAmount(v.jumlah);
  CheckJournalAmount(v.jumlah * v.rate);
  CheckLines(v, receiving, facts);
  CheckSettlements(v, facts);
  CheckStoredVoucher(v, facts);
  return v;
}

VoucherDocument CheckVoucher(CashData& cash, const VoucherDocument& voucher) {
  cash.CheckWritable();
  Connection& db = cash.Db();
  // Facts are read with no properties and for the trimmed number, matching what CheckStoredVoucher
  // compares against.
  VoucherDocument v = CheckVoucherWith(cash, voucher, VoucherFacts::Read(db, voucher, Trim(voucher.nobukti), {}));
  // The save's lock-date check: the new date, and the date a changed voucher is stored with.
  CheckLockDate(db, v.tglbukti);
  // For a changed voucher the stored date is checked as well, so moving a voucher out of a locked
  // period is refused too; if the row is gone, only the new date is checked.
  if (v.becreff != 0) {
    const Result stored = db.Query("select tglbukti from kasbank where becreff=?", {v.becreff});
    if (!stored.Empty()) CheckLockDate(db, stored.First().DateValue("tglbukti"));
  }
  return v;
}

}  // namespace tolvek
