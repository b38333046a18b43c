// Income/expense lines, down-payment lines and cheques of a receipt or payment voucher.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek {

// Signs the amount by status against the kind: on a receipt, a "CR" line of 100 gives +100 and a
// "DB" line gives -100; on a payment the signs swap; any other status counts as 0.
Decimal ReceiptEntry::RealAmount(const VoucherLine& line) const {
  if (EqualsStatus(line.status, kind_.AddingStatus())) return line.jumlah;
  if (EqualsStatus(line.status, kind_.SubtractingStatus())) return -line.jumlah;
  return Decimal();
}

// An empty id returns an empty name without a query; an id with no row in the kind's party table
// also gives an empty name.
std::string ReceiptEntry::PartyName(const std::string& party_id) {
  if (party_id.empty()) return {};
  Result r = cash_.Db().Query("select name from ? where id=?", {Ident{kind_.party_table}, party_id});
  return r.Empty() ? std::string() : r.First().Text("name");
}

// The new line starts with the adding status and copies the voucher's description; the returned
// index is its position in the list chosen by dp.
size_t ReceiptEntry::AppendLine(bool dp) {
  if (dp && !kind_.documents) throw UserError("this voucher kind takes no down payments !");
  VoucherLine line;
  line.status = kind_.AddingStatus();
  line.isdp = dp;
  line.keterangan = Get<std::string>(receipt_field::kDescription);
  LinesOf(dp).push_back(line);
  Touch();
  return LinesOf(dp).size() - 1;
}

// The old account is cleared and the entry touched before the checks, so a rejected account leaves
// the line with no account; the checks run in order: receivable, payable, cash/bank, then
// existence in glacc.
void ReceiptEntry::SetLineAccount(size_t row, const std::string& typed) {
  VoucherLine& line = lines_.at(row);
  const std::string account = Trim(typed);
  line.acccode.clear();
  Touch();
  if (account.empty()) return;
  if (cash_.IsCustomerAccount(account)) throw UserError("cannot use receivable account !");
  if (cash_.IsVendorAccount(account)) throw UserError("cannot use payable account !");
  if (cash_.IsCashBankAccount(account)) throw UserError("cannot use cash/bank account !");
  if (cash_.Db().Query("select acccode from glacc where acccode=?", {account}).Empty())
    throw UserError("account " + account + " not found !");
  line.acccode = account;
}

// The party's id goes to custid on receipts or suppid on payments, and the line's account becomes
// that party's dpacc; an unknown party throws before the line changes.
void ReceiptEntry::SetLineParty(size_t row, const std::string& typed) {
  VoucherLine& line = down_payments_.at(row);
  const std::string party = Trim(typed);
  Result r = cash_.Db().Query("select id, dpacc from ? where id=?", {Ident{kind_.party_table}, party});
  if (r.Empty()) throw UserError(kind_.receiving ? "customer not found !" : "vendor not found !");
  (kind_.receiving ? line.custid : line.suppid) = r.First().Text("id");
  line.acccode = Trim(r.First().Text("dpacc"));
  Touch();
}

// Zero passes here so a row can be cleared; AcceptLine and CheckSums refuse a zero amount later.
void ReceiptEntry::SetLineAmount(bool dp, size_t row, const Decimal& jumlah) {
  if (jumlah.Sign() < 0) throw UserError("please enter transaction amount !");
  LinesOf(dp).at(row).jumlah = jumlah;
  Touch();
}

// Input is trimmed and upper-cased first, so " cr" is stored as "CR".
void ReceiptEntry::SetLineStatus(bool dp, size_t row, const std::string& status) {
  const std::string s = ToUpper(Trim(status));
  if (s != "CR" && s != "DB") throw UserError("the status of a line should be CR or DB !");
  LinesOf(dp).at(row).status = s;
  Touch();
}

void ReceiptEntry::SetLineDescription(bool dp, size_t row, const std::string& keterangan) {
  LinesOf(dp).at(row).keterangan = keterangan;
  Touch();
}

void ReceiptEntry::SetLineCostCentre(size_t row, const std::string& costctr) {
  lines_.at(row).costctr = Trim(costctr);
  Touch();
}

// Only checks the row; it changes nothing and does not touch the entry.
void ReceiptEntry::AcceptLine(bool dp, size_t row) {
  const VoucherLine& line = LinesOf(dp).at(row);
  if (Trim(line.acccode).empty()) throw UserError("please enter account no. !");
  if (Trim(line.keterangan).empty()) throw UserError(receipt_message::kNoDescription);
  if (line.jumlah.Sign() <= 0) throw UserError("please enter transaction amount !");
}

void ReceiptEntry::DeleteLine(bool dp, size_t row) {
  auto& lines = LinesOf(dp);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
  Touch();
}

Decimal ReceiptEntry::ChequeTotal() const {
  Decimal total;
  for (const ReceiptCheque& c : cheques_) total += c.nilaigiro;
  return total;
}

// The default amount is what the voucher amount still lacks in cheques, floored at zero: amount
// 1000 with 600 in cheques gives 400, and with 1200 it gives 0. On payments the bank defaults to
// the voucher's register.
ReceiptCheque ReceiptEntry::NewChequeDefaults() const {
  ReceiptCheque c;
  if (kind_.documents) c.party = CurrentParty();
  c.nilaigiro = Get<Decimal>(receipt_field::kAmount) - ChequeTotal();
  if (c.nilaigiro.Sign() < 0) c.nilaigiro = Decimal();
  c.jatuhtmp = Get<Date>(receipt_field::kDate);
  if (kind_.IsPayment()) c.bankgiro = Get<std::string>(receipt_field::kRegister);
  return c;
}

// A deposited cheque ("C") blocks change on both sides; a canceled one ("T") blocks only on
// receipts.
void ReceiptEntry::CheckChequeChange(size_t row) const {
  const std::string status = ToUpper(Trim(cheques_.at(row).status));
  if (status == "C") throw UserError("this cheque already deposit to bank !");
  if (status == "T" && kind_.receiving) throw UserError("this cheque was canceled !");
}

// Lists non-general glacc accounts of subtipeacc 10 or 20, ordered by id.
std::vector<RegisterLookupEntry> ReceiptEntry::ChequeRegisters() {
  std::vector<RegisterLookupEntry> out;
  for (Row row : cash_.Db().Query(
           "select acccode as id, accname as name from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 "
           "order by id")) out.push_back({row.Text("id"), row.Text("name")});
  return out;
}

// Field checks come first, so an empty number fails before any query runs.
void ReceiptEntry::CheckChequeRow(const ReceiptCheque& c) const {
  CheckChequeFields(c);
  CheckChequeUse(cash_.Db().Query(ChequeUseQuery(c)).First());
}

void ReceiptEntry::CheckChequeFields(const ReceiptCheque& c) const {
  if (Trim(c.nogiro).empty()) throw UserError("please enter cheque no. !");
  if (Trim(c.owner).empty())
    throw UserError(kind_.receiving ? "please enter cheque owner !" : "please enter cheque recipient !");
  if (c.jatuhtmp.IsNull()) throw UserError("please enter due date of cheque !");
  if (c.nilaigiro.Sign() <= 0)
    throw UserError(kind_.receiving ? "please enter amount of cheque !" : "please enter amount of cheque issue !");
}

// Column a finds the number in the kind's cheque table on another voucher (becreff differs), so
// this voucher's own saved cheques do not count; b, c and d look in icbym, icslm and kasbank. The
// rendered text has the k, name, a to d shape that RecheckQuery unions.
std::string ReceiptEntry::ChequeUseQuery(const ReceiptCheque& c) const {
  // The four places a cheque number may already be used, read at once.
  const std::string number = Trim(c.nogiro);
  return cash_.Db().Render("select 'cheque' as k, ? as name, exists(select nogiro from ? where nogiro=? and becreff<>?) as a, "
                           "exists(select nofaktur from icbym where nofaktur=?) as b, "
                           "exists(select nofaktur from icslm where nofaktur=?) as c, "
                           "exists(select nobukti from kasbank where nobukti=?) as d",
                           {number, Ident{kind_.cheque_table}, number, becreff_, number, number, number});
}

// The checks run in this order, so a number used in several places reports the cheque-table
// duplicate first.
void ReceiptEntry::CheckChequeUse(const Row& used) const {
  if (used.Int("a") != 0) throw UserError("Duplicate cheque no. !");
  if (used.Int("b") != 0) throw UserError("This cheque no. already used as invoice number in purchasing module !");
  if (used.Int("c") != 0) throw UserError("This cheque no. already used as invoice number in sales module !");
  if (used.Int("d") != 0) throw UserError("This cheque no. already used as voucher number in finance module !");
}

// With a row the cheque replaces it, otherwise it is appended. Number and party are trimmed before
// the checks; the held-duplicate test ignores case and skips the edited row. The status is reset
// to "N", so the cheque counts as new at save.
void ReceiptEntry::AcceptCheque(std::optional<size_t> row, ReceiptCheque cheque) {
  if (row) CheckChequeChange(*row);
  cheque.nogiro = Trim(cheque.nogiro);
  cheque.party = Trim(cheque.party);
  CheckChequeRow(cheque);
  for (size_t i = 0; i < cheques_.size(); ++i) {
    if ((!row || i != *row) && EqualsNoCase(cheques_[i].nogiro, cheque.nogiro)) throw UserError("Duplicate cheque no. !");
  }
  cheque.status = "N";
  if (row) {
    cheques_.at(*row) = cheque;
  } else {
    cheques_.push_back(cheque);
  }
  Touch();
}

// The same deposited/canceled guard as an edit applies before removal.
void ReceiptEntry::DeleteCheque(size_t row) {
  CheckChequeChange(row);
  cheques_.erase(cheques_.begin() + static_cast<std::ptrdiff_t>(row));
  Touch();
}

}  // namespace tolvek
