/*
 * Implements the cash module's own connection, its lookups and the simple reads and writes of
 * vouchers, the down-payment ledger and account kinds. ConnectCash closes any earlier connection
 * and opens the working database. It then fixes the read-only flag, reads the local currency and
 * decimals, and builds the JournalPosting from them and the user id before filling the lookups.
 * DisconnectCash undoes this in reverse order, and the destructor calls it.
 */
#include "core/cash/CashData.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"

namespace tolvek {

// The status is trimmed and compared ignoring ASCII case, so " cr" matches "CR".
bool EqualsStatus(const std::string& status, const char* wanted) { return EqualsNoCase(Trim(status), wanted); }

VoucherSide SideOfTransType(const std::string& transtype) {
  // The comparison is exact, so "01", " 1" or an empty type all count as the paying side.
  if (transtype == "1" || transtype == "3" || transtype == "5" || transtype == "7") return VoucherSide::Receiving;
  return VoucherSide::Paying;
}

CashData::~CashData() { DisconnectCash(); }

bool CashData::ConnectCash() {
  // Closing first lets a repeated ConnectCash reconnect to whatever company_db the session names
  // now.
  db_.Close();
  db_.Open(state_.ServerParams(state_.company_db));
  read_only_ = ComputeReadOnly();
  local_currency_ = ::tolvek::LocalCurrency(db_);
  decimals_ = CompanyDecimals(db_);
  // The posting object needs the decimals and local currency read above, so it is built only after
  // them.
  posting_ = std::make_unique<JournalPosting>(db_, PostingSettings{decimals_, local_currency_, state_.user_id});
  OpenCashLookups(true);
  return true;
}

// An archive of a closed period stores its own number as `curgen`, so the database cannot
// tell; the session can: only the company's own database at its open period is current.
bool CashData::ComputeReadOnly() {
  // A session-wide read-only state or a database other than the company's base one settles the
  // answer without asking the server.
  if (state_.ReadOnly() || state_.company_db != state_.BaseCompanyDb()) return true;
  Result r = db_.Query("select curgen from setup limit 1");
  // Otherwise the stored open period decides: curgen 5 while viewing period 4 gives read-only, and
  // an empty setup table counts as writable.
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
  // An inactive call only empties the three lookups and runs no query.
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
  // The two fixed entries always come first, ahead of the accounts in code order.
  std::vector<RegisterLookupEntry> entries{{kPayLater, ""}, {kDownPayment, ""}};
  Result r = db_.Query(
      "select acccode,accname from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 and ischeque=0 "
      "order by acccode");
  for (Row row : r) entries.push_back({row.Text("acccode"), row.Text("accname")});
  // The list is filled locally and moved in at the end, so a failing query leaves the previous
  // list in place.
  jenis_lookup_ = std::move(entries);
}

Result CashData::OpenReceiptVoucher(int64_t becreff) {
  // The receipt and payment reads use the same query on the same table and do not check the
  // voucher's side.
  return db_.Query("select * from kasbank where becreff=?", {becreff});
}

Result CashData::OpenPaymentVoucher(int64_t becreff) {
  return db_.Query("select * from kasbank where becreff=?", {becreff});
}

void CashData::DeleteDownPayments(const std::string& voucher_number, const std::string& tipe) {
  // Every row of that voucher number and kind goes, so a re-saved voucher can insert its rows
  // afresh.
  db_.Execute("delete from dptrans where reffid=? and tipe=?", {voucher_number, tipe});
}

void CashData::AddDownPayment(const std::string& party_id, const std::string& voucher_number,
                              const std::string& tipe, const Date& date, const Decimal& debet,
                              const Decimal& credit, const std::string& order_ref) {
  db_.Execute("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit,noorder) values (?,?,?,?,?,?,?)",
              {party_id, voucher_number, tipe, date, debet, credit, order_ref});
}

Decimal CashData::DownPaymentBalance(const std::string& tipe, const std::string& party_id) {
  Result r = db_.Query("select sum(debet-credit) as totdp from dptrans where tipe=? and sourceid=?", {tipe, party_id});
  // Debits raise and credits lower the balance; an empty result gives zero.
  return r.Empty() ? Decimal() : r.First().Dec("totdp");
}

bool CashData::IsCustomerAccount(const std::string& account) {
  // Each account-kind check is only an existence test that stops at the first matching row.
  return !db_.Query("select acccode from customer where acccode=? limit 1", {account}).Empty();
}

bool CashData::IsVendorAccount(const std::string& account) {
  return !db_.Query("select acccode from vendor where acccode=? limit 1", {account}).Empty();
}

bool CashData::IsCashBankAccount(const std::string& account) {
  return !db_.Query("select id from cb_jenis where id=? limit 1", {account}).Empty();
}

bool CashData::LockRecords(LockDialogRunner& runner, const LockTarget& target) {
  // This is a plain pass-through to the shared lock functions; the static member uses no module
  // state.
  return ::tolvek::LockRecords(runner, target);
}

bool CashData::UnlockRecords(LockDialogRunner& runner, const LockTarget& target) {
  return ::tolvek::UnlockRecords(runner, target);
}

}  // namespace tolvek
