// The checks of a voucher save: every one runs before the first write.
#include <map>
#include <set>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/VoucherSave.h"
#include "core/database/Properties.h"

namespace tolvek {

namespace {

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
  CheckJournalAmount(value);
  if (value.Round(4) != value) throw UserError("amount " + value.ToString() + " has more than 4 decimals !");
}

void CheckTexts(const VoucherDocument& v) {
  CheckLength("Voucher No#", v.nobukti, 40);
  CheckLength("prefix", v.preid, 10);
  CheckLength("description", v.keterangan, 200);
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
  const bool known = replacement || ((v.transtype == "1" || v.transtype == "2") && (v.type == "2" || v.type == "4"));
  if (!known) throw UserError("unknown voucher kind " + v.transtype + "/" + v.type + " !");
  if (v.type == "4" && !v.settlements.empty()) throw UserError("this voucher kind settles no documents !");
  if (v.tglbukti.IsNull()) throw UserError("the date of voucher should not left blank !");
}

// The register, the currency (the register's) and the rate.
void CheckRegister(CashData& cash, VoucherDocument& v) {
  Connection& db = cash.Db();
  // Whether it is a register and its account's currency, in one query.
  const Result found = db.Query("select exists(select id from cb_jenis where id=?) as register, "
                                "(select currency from glacc where acccode=?) as currency",
                                {v.jenis, v.jenis});
  const Row reg = found.First();
  if (reg.Int("register") == 0) throw UserError(v.jenis + " is not a cash or bank account !");
  const std::string currency = Trim(reg.Text("currency"));
  if (v.currency.empty()) v.currency = currency;
  if (!EqualsNoCase(v.currency, currency)) {
    throw UserError("the currency of the voucher (" + v.currency + ") differs from the currency of register " +
                    v.jenis + " (" + currency + ") !");
  }
  if (EqualsNoCase(v.currency, cash.LocalCurrency())) v.rate = Decimal::FromInt(1);
  if (v.rate.Sign() <= 0) throw UserError("rate should be greater than 0 !");
  CheckColumnAmount(v.rate);
}

void CheckLines(CashData& cash, const VoucherDocument& v, bool receiving) {
  Connection& db = cash.Db();
  for (const VoucherLine& line : v.lines) {
    const std::string status = ToUpper(Trim(line.status));
    if (status != "CR" && status != "DB") throw UserError("the status of a line should be CR or DB !");
    CheckColumnAmount(line.jumlah);
    if (line.jumlah.Sign() < 0) throw UserError("the amount of a line should not be negative !");
    CheckJournalAmount(line.jumlah * v.rate);
    Result account = db.Query("select currency, subtipeacc from glacc where acccode=?", {line.acccode});
    if (account.Empty()) throw UserError("account " + line.acccode + " not found !");
    // A register of another currency would be posted with the voucher's rate as its own.
    const int64_t kind = account.First().Int("subtipeacc");
    const std::string currency = Trim(account.First().Text("currency"));
    if ((kind == 10 || kind == 20) && !EqualsNoCase(currency, v.currency)) {
      throw UserError("account " + line.acccode + " is in " + currency + ", the voucher in " + v.currency + " !");
    }
    const std::string& party = receiving ? (line.custid.empty() ? v.custid : line.custid)
                                         : (line.suppid.empty() ? v.suppid : line.suppid);
    if (line.isdp && party.empty()) {
      throw UserError(receiving ? "a down payment line needs a customer !" : "a down payment line needs a vendor !");
    }
  }
}

void CheckSettlements(CashData& cash, const VoucherDocument& v, bool receiving) {
  Connection& db = cash.Db();
  if (v.settlements.empty()) return;
  // The rates of every settled document in one query; the rows are then checked in order.
  std::string numbers;
  for (const VoucherSettlement& s : v.settlements) numbers += (numbers.empty() ? "" : ",") + db.Render("?", {s.nofaktur});
  std::map<std::string, Decimal> rates;
  for (Row row : db.Query("select nofaktur, rate from ? where nofaktur in (?)",
                          {Ident{receiving ? "icslm" : "icbym"}, SqlFragment{numbers}}))
    rates.emplace(ToUpper(Trim(row.Text("nofaktur"))), row.Dec("rate"));
  std::set<std::string> seen;
  for (const VoucherSettlement& s : v.settlements) {
    if (!seen.insert(ToUpper(Trim(s.nofaktur))).second) throw UserError("document " + s.nofaktur + " is listed twice !");
    for (const Decimal* value : {&s.amount, &s.paid, &s.cashdiscount}) CheckColumnAmount(*value);
    CheckColumnAmount(s.paid - s.cashdiscount);
    CheckJournalAmount(s.paid * v.rate);
    const auto rate = rates.find(ToUpper(Trim(s.nofaktur)));
    if (rate == rates.end()) throw UserError("document " + s.nofaktur + " not found !");
    CheckJournalAmount(s.paid * rate->second);
  }
}

void CheckStoredVoucher(CashData& cash, const VoucherDocument& v) {
  Connection& db = cash.Db();
  if (v.becreff != 0) {
    Result r = db.Query("select transtype, fromts, islocked from kasbank where becreff=?", {v.becreff});
    if (r.Empty()) throw UserError("this voucher no longer exists !");
    const Row row = r.First();
    if (row.Int("fromts") == 1 || row.Int("islocked") == 1 || Trim(row.Text("transtype")) == "7")
      throw UserError(kVoucherReadOnlyMessage);
  }
  if (v.nobukti.empty()) return;
  // Both places a voucher number may already be used, read at once and refused in order.
  const Result found = db.Query(
      "select exists(select nofaktur from icslm where nofaktur=?) or exists(select nofaktur from icbym where "
      "nofaktur=?) as document, exists(select becreff from kasbank where nobukti=? and becreff<>?) as voucher",
      {v.nobukti, v.nobukti, v.nobukti, v.becreff});
  const Row used = found.First();
  if (used.Int("document") != 0) throw UserError(kVoucherNumberUsedMessage);
  if (used.Int("voucher") != 0) throw UserError(kVoucherNumberExistsMessage);
}

}  // namespace

VoucherDocument CheckVoucher(CashData& cash, const VoucherDocument& voucher) {
  cash.CheckWritable();
  VoucherDocument v = voucher;
  v.nobukti = Trim(v.nobukti);
  CheckTexts(v);
  CheckKind(v);
  const bool receiving = SideOfTransType(v.transtype) == VoucherSide::Receiving;
  CheckRegister(cash, v);
  CheckColumnAmount(v.jumlah);
  CheckJournalAmount(v.jumlah * v.rate);
  CheckLines(cash, v, receiving);
  CheckSettlements(cash, v, receiving);
  CheckStoredVoucher(cash, v);
  return v;
}

}  // namespace tolvek
