#include "core/cash/CashData.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/db/Script.h"

namespace tolvek {

bool EqualsStatus(const std::string& status, const char* wanted) { return EqualsNoCase(Trim(status), wanted); }

VoucherSide SideOfTransType(const std::string& transtype) {
  if (transtype == "1" || transtype == "3" || transtype == "5" || transtype == "7") return VoucherSide::Receiving;
  return VoucherSide::Paying;
}

CashData::~CashData() { DisconnectCash(); }

bool CashData::ConnectCash() {
  db_.Close();
  db_.Open(state_.ServerParams(state_.company_db));
  read_only_ = ComputeReadOnly();
  local_currency_ = ::tolvek::LocalCurrency(db_);
  decimals_ = CompanyDecimals(db_);
  posting_ = std::make_unique<JournalPosting>(db_, PostingSettings{decimals_, local_currency_, state_.user_id});
  OpenCashLookups(true);
  return true;
}

// An archive of a closed period stores its own number as `curgen`, so the database cannot
// tell; the session can: only the company's own database at its open period is current.
bool CashData::ComputeReadOnly() {
  if (state_.ReadOnly() || state_.company_db != state_.BaseCompanyDb()) return true;
  Result r = db_.Query("select curgen from setup limit 1");
  return !r.Empty() && r.First().Int("curgen") != state_.viewed_period;
}

void CashData::DisconnectCash() {
  OpenCashLookups(false);
  posting_.reset();
  db_.Close();
}

void CashData::CheckWritable() const {
  if (read_only_) throw UserError(kReadOnlyMessage);
}

void CashData::OpenCashLookups(bool active) {
  if (!active) {
    jenis_lookup_.clear();
    currency_ = Result();
    cash_lookup_ = Result();
    return;
  }
  RebuildRegisterLookup();
  currency_ = db_.Query("select currency, description, userid from currency");
  cash_lookup_ = db_.Query(
      "select acccode as id, accname as name, currency from glacc "
      "where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 order by id");
}

void CashData::RebuildRegisterLookup() {
  std::vector<RegisterLookupEntry> entries{{kPayLater, ""}, {kDownPayment, ""}};
  Result r = db_.Query(
      "select acccode,accname from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 and ischeque=0 "
      "order by acccode");
  for (Row row : r) entries.push_back({row.Text("acccode"), row.Text("accname")});
  jenis_lookup_ = std::move(entries);
}

Result CashData::OpenReceiptVoucher(int64_t becreff) {
  return db_.Query("select * from kasbank where becreff=?", {becreff});
}

Result CashData::OpenPaymentVoucher(int64_t becreff) {
  return db_.Query("select * from kasbank where becreff=?", {becreff});
}

void CashData::DeleteDownPayments(const std::string& voucher_number, const std::string& tipe) {
  db_.Execute("delete from dptrans where reffid=? and tipe=?", {voucher_number, tipe});
}

void CashData::AddDownPayment(const std::string& party_id, const std::string& voucher_number,
                              const std::string& tipe, const Date& date, const Decimal& debet,
                              const Decimal& credit, const std::string& order_ref) {
  db_.Execute("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit,noorder) values (?,?,?,?,?,?,?)",
              {party_id, voucher_number, tipe, date, debet, credit, order_ref});
}

void CashData::WriteDownPayments(int64_t becreff) {
  // The voucher with its down-payment lines (none: one row of NULL line columns) in one query.
  const Result rows = db_.Query(
      "select k.nobukti, k.transtype, k.tglbukti, a.becreff as line, a.custid, a.suppid, a.status, a.jumlah, "
      "a.nopanjar from kasbank k left join avncost a on a.becreff=k.becreff and a.isdp=1 where k.becreff=? "
      "order by a.dummyfld",
      {becreff});
  if (rows.Empty()) return;
  const Row voucher = rows.First();
  const std::string number = voucher.Text("nobukti");
  const bool receiving = SideOfTransType(voucher.Text("transtype")) == VoucherSide::Receiving;
  const std::string tipe = receiving ? dptipe::kCustomer : dptipe::kVendor;
  const Date date = voucher.DateValue("tglbukti");
  // Every movement is written in one statement: the voucher's rows appear together or not at all.
  std::string values;
  for (Row line : rows) {
    if (line.IsNull("line")) continue;
    // The side that adds to the party's balance: "CR" on a receipt, "DB" on a payment.
    const bool adds = EqualsStatus(line.Text("status"), receiving ? "CR" : "DB");
    const Decimal amount = line.Dec("jumlah");
    const std::string party = line.Text(receiving ? "custid" : "suppid");
    values += values.empty() ? "" : ",";
    values += db_.Render("(?,?,?,?,?,?,?)", {party, number, tipe, date, adds ? amount : Decimal(),
                                             adds ? Decimal() : amount, line.Text("nopanjar")});
  }
  StatementBatch batch;
  batch.Add(db_.Render("delete from dptrans where reffid=? and tipe=?", {number, tipe}));
  if (!values.empty())
    batch.Add("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit,noorder) values " + values);
  batch.Run(db_);
}

Decimal CashData::DownPaymentBalance(const std::string& tipe, const std::string& party_id) {
  Result r = db_.Query("select sum(debet-credit) as totdp from dptrans where tipe=? and sourceid=?", {tipe, party_id});
  return r.Empty() ? Decimal() : r.First().Dec("totdp");
}

bool CashData::IsCustomerAccount(const std::string& account) {
  return !db_.Query("select acccode from customer where acccode=? limit 1", {account}).Empty();
}

bool CashData::IsVendorAccount(const std::string& account) {
  return !db_.Query("select acccode from vendor where acccode=? limit 1", {account}).Empty();
}

bool CashData::IsCashBankAccount(const std::string& account) {
  return !db_.Query("select id from cb_jenis where id=? limit 1", {account}).Empty();
}

bool CashData::LockRecords(LockDialogRunner& runner, const LockTarget& target) {
  return ::tolvek::LockRecords(runner, target);
}

bool CashData::UnlockRecords(LockDialogRunner& runner, const LockTarget& target) {
  return ::tolvek::UnlockRecords(runner, target);
}

}  // namespace tolvek
