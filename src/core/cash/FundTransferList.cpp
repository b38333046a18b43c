/*
 * Lists fund transfers and deletes them from the list. Load rebuilds the table from `kasbank` for
 * the chosen date range, and shows the print-count column only when property 1520 is "YES". Before
 * a row is deleted, DeleteRow re-reads its lock flag. DeletePaymentVoucher then removes the
 * voucher's journal and its dependent rows inside one unit of work. LockTargetOf maps a row to the
 * record-lock dialog's target by its voucher number.
 */
#include "core/cash/FundTransferList.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/database/Properties.h"
#include "core/db/Script.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

// Does nothing for an unknown record number. The lock date, the purchase origin (`fromts` 1) and
// any cheque whose status is not "N" are all checked before the unit of work begins.
void DeletePaymentVoucher(LedgerData& gl, int64_t becreff) {
  Connection& db = gl.Db();
  const Result rows = db.Query("select nobukti, type, fromts, tglbukti from kasbank where becreff=?", {becreff});
  if (rows.Empty()) return;
  const Row voucher = rows.First();
  CheckLockDate(db, voucher.DateValue("tglbukti"));
  if (voucher.Int("fromts") == 1) throw UserError(transfer_message::kFromPurchase);
  if (!db.Query("Select nogiro from giroout where status<>\"N\" and becreff=? limit 1", {becreff}).Empty())
    throw UserError(transfer_message::kChequesCleared);
  const std::string number = voucher.Text("nobukti");
  UnitOfWork work(db);
  // The voucher is marked unposted before its journal is removed. The journal's source is the fund
  // transfer one for type "1" and the cash payments one otherwise.
  db.Execute("update kasbank set posted=0 where becreff=?", {becreff});
  gl.Posting().DeleteJournal(number, voucher.Text("type") == "1" ? source::kFundTransfer : source::kCashPayments);
  StatementBatch batch;
  // Clears the down-payment rows under the voucher number with `tipe` "1", then each detail table
  // by record number, and the `kasbank` row last; all run as one batch before the commit.
  batch.Add(db.Render("delete from dptrans where reffid=? and tipe=?", {number, std::string("1")}));
  batch.Add(db.Render("delete from invoice where becreff=?", {becreff}));
  batch.Add(db.Render("delete from avncost where becreff=?", {becreff}));
  batch.Add(db.Render("delete from giroout where becreff=?", {becreff}));
  batch.Add(db.Render("delete from kasbank where becreff=?", {becreff}));
  batch.Run(db);
  work.Commit();
}

// The five leading columns are fixed, so the caller's account columns start at index 5. With the
// two account columns of the fund transfer list, "Curr" lands at index 7 and the hidden `becreff`
// is last. kPrintCountColumn (2) relies on "printed" staying third.
std::vector<TableColumn> CashVoucherListColumns(std::vector<TableColumn> account_columns) {
  std::vector<TableColumn> columns = {TableColumn::Text("lockmark", "", 50),
                                      TableColumn::Number("islocked", "", 0, "0").Hidden(),
                                      TableColumn::Number("printed", "", 30, "0"),
                                      TableColumn::Text("nobukti", "Reff No.", 110),
                                      TableColumn::DateColumn("tglbukti", "Date", 80)};
  for (TableColumn& column : account_columns) columns.push_back(std::move(column));
  for (TableColumn column : {TableColumn::Text("currency", "Curr", 45), TableColumn::Number("jumlah", "Amount", 120).Summed(),
                             TableColumn::Text("keterangan", "Description", 240),
                             TableColumn::Text("lastedit", "Last Update", 130), TableColumn::Text("userid", "User", 70),
                             TableColumn::Number("becreff", "", 0, "0").Hidden()})
    columns.push_back(std::move(column));
  return columns;
}

FundTransferList::FundTransferList(LedgerData& gl, const AppState& state) : gl_(gl), state_(state) {
  table_.columns = CashVoucherListColumns(
      {TableColumn::Text("jenis", "From Account", 90), TableColumn::Text("keluarke", "To Account", 90)});
}

void FundTransferList::Load() {
  Connection& db = gl_.Db();
  // The property is re-read on every load, so toggling it takes effect on the next refresh.
  shows_print_count_ = PropertyValue(db, 1520) == "YES";
  table_.columns[kPrintCountColumn].visible = shows_print_count_;
  std::string statement =
      "select k.islocked, k.nobukti, k.tglbukti, k.jenis, k.currency, k.jumlah,        "
      "k.keterangan, k.userid, k.becreff, k.type, k.suppid, k.isprint, k.printed,        "
      "k.jenis2 as keluarke, lastedit, if(k.islocked=1,'Locked','') as lockmark from kasbank k left join vendor v on k.suppid=v.id "
      "where transtype=\"2\" and type=\"1\"";
  const ShowForRange& range = ShowForChoice();
  switch (range.choice) {
    case ShowFor::Today: statement += db.Render(" and k.tglbukti=?", {Clock::Today()}); break;
    // The current period only caps the end date; it includes every earlier transfer as well.
    case ShowFor::CurrentPeriod: statement += db.Render(" and k.tglbukti<=?", {state_.period_end}); break;
    case ShowFor::All: break;
    // Both bounds of `between` are inclusive.
    case ShowFor::FromDate: statement += db.Render(" and k.tglbukti between ? and ?", {range.from, range.to}); break;
  }
  statement += " order by k.tglbukti, k.nobukti";
  table_.rows.clear();
  table_.AppendRows(db.Query(statement));
}

void FundTransferList::DeleteRow(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  // Rows without a numeric record key are ignored silently.
  if (!key || !key->IsNumber()) return;
  // Another workstation may have locked it since the list was read.
  const Result now = gl_.Db().Query("select islocked from kasbank where becreff=?", {key->Number()});
  // A row locked since the list was read is skipped without a message; a row that no longer exists
  // still goes on to DeletePaymentVoucher, which then does nothing.
  if (!now.Empty() && now.First().Int("islocked") != 0) return;
  DeletePaymentVoucher(gl_, key->Number());
}

std::optional<LockTarget> FundTransferList::LockTargetOf(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& number = table_.rows[row][table_.RequireColumn("nobukti")];
  // A voucher number cell that is not text yields a target for an empty number.
  LockTarget target = PaymentVoucherLockTarget(number.IsText() ? number.Text() : std::string());
  return target;
}

}  // namespace tolvek
