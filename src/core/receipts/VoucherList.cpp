/*
 * Drives the four cash voucher lists from one table of their differences (kKinds), picked by the
 * kind given to the constructor. Load assembles a select on `kasbank` from the kind's condition,
 * the optional filter, the Show For range and the owner rule, then replaces the table's rows.
 * Deletion re-reads the voucher through the cash data module first, and lock targets come from the
 * row's voucher number.
 */
#include "core/receipts/VoucherList.h"

#include "core/base/Clock.h"
#include "core/cash/FundTransferList.h"
#include "core/database/Properties.h"

namespace tolvek {

namespace {

// Indexed by the enum's integer value, so the entries must stay in VoucherListKind declaration
// order.
const VoucherListKindInfo kKinds[] = {
    {VoucherListKind::CustomerPayments, ReceiptKindId::CustomerReceipt, "TfCustPayment", "Customer Payments", true,
     "Customer Payments"},
    {VoucherListKind::PayBills, ReceiptKindId::BillPayment, "TfPayBill", "Pay Bills", true, "pay bill"},
    {VoucherListKind::OtherReceipts, ReceiptKindId::OtherReceipt, "TfOtherReceipt", "Find Other Receipt Transactions",
     false, "other receipt"},
    {VoucherListKind::OtherPayments, ReceiptKindId::OtherPayment, "TfOtherPayment", "Find Other Payment Transactions",
     false, "other payment"},
};

// The columns behind "Filter By": "Cash Account", "Currency", "User".
const char* FilterColumn(size_t choice) {
  // Choice 3 is the "all" entry of FilterChoices and, like any other value, maps to no column.
  switch (choice) {
    case 0: return "jenis";
    case 1: return "currency";
    case 2: return "userid";
    default: return nullptr;
  }
}

}  // namespace

std::string VoucherListKindInfo::KindCondition() const {
  // The kind's transaction-type condition is joined with its `type` value, so each list sees only
  // its own vouchers.
  return std::string(Entry().lookup_transtypes) + " and type=\"" + Entry().type + "\"";
}

const char* VoucherListKindInfo::DeleteQuestion() const {
  return Side() == VoucherSide::Receiving ? voucher_list_message::kConfirmReceiptDelete
                                          : voucher_list_message::kConfirmPaymentDelete;
}

const VoucherListKindInfo& VoucherListInfo(VoucherListKind kind) { return kKinds[static_cast<int>(kind)]; }

const std::vector<VoucherListKind>& AllVoucherListKinds() {
  static const std::vector<VoucherListKind> kAll = {VoucherListKind::CustomerPayments, VoucherListKind::PayBills,
                                                    VoucherListKind::OtherReceipts, VoucherListKind::OtherPayments};
  return kAll;
}

VoucherList::VoucherList(CashData& cash, VoucherListKind kind, bool view_all)
    : cash_(cash), info_(VoucherListInfo(kind)), view_all_(view_all) {
  // The shared voucher columns plus the status and account columns.
  table_.columns = CashVoucherListColumns(
      {TableColumn::Text("kastype", "Status", 60), TableColumn::Text("jenis", "Account", 90)});
}

void VoucherList::Load() {
  Connection& db = cash_.Db();
  // The print-count column is shown only when the property reads exactly "YES".
  shows_print_count_ = PropertyValue(db, property::kPrintCashVoucher) == "YES";
  table_.columns[kPrintCountColumn].visible = shows_print_count_;
  std::string statement =
      std::string("select islocked, nobukti, tglbukti, jenis, currency, jumlah,       keterangan, userid, becreff, "
                  "type, ") +
      info_.PartyColumn() +
      ", isprint, printed,       if(cashtype=0,\"cash\",if(cashtype=1,\"bank\",\"cheque\")) as kastype,       "
      "lastedit, if(islocked=1,'Locked','') as lockmark from kasbank where " +
      info_.KindCondition() + " ";
  if (!FilterIsAll()) {
    // The filter value is bound through Render; a choice without a column adds nothing.
    if (const char* column = FilterColumn(FilterChoice()))
      statement += db.Render(std::string(" and ") + column + "=? ", {FilterValue()});
  }
  statement += ShowForCondition(db, "tglbukti", ShowForChoice(), Clock::Today());
  // Without view_all, only vouchers whose `dbowner` is the current user are listed.
  if (!view_all_) statement += db.Render(" and dbowner=?", {cash_.State().user_id});
  statement += " order by tglbukti, nobukti";
  // The statement is kept before the query runs, so it is kept even if the query throws.
  last_statement_ = statement;
  table_.rows.clear();
  table_.AppendRows(db.Query(statement));
}

std::vector<std::string> VoucherList::FilterValues(size_t choice) {
  const char* column = FilterColumn(choice);
  // Choices without a column, such as the "all" entry, give an empty list.
  if (column == nullptr) return {};
  const std::string c = column;
  const std::string statement = "select distinct(" + c + ") as data1 from kasbank where " + info_.KindCondition() +
                                " and " + c + "<>\"\" order by " + c;
  std::vector<std::string> values;
  for (Row row : cash_.Db().Query(statement)) values.push_back(row.Text("data1"));
  return values;
}

ListCaptions VoucherList::Captions() const {
  if (info_.Side() == VoucherSide::Receiving)
    return {"Enter Cash Receipts", "Edit Cash Receipts Record", "Delete Cash Receipts Record"};
  return {"Enter Cash Payments", "Edit Cash Payments Record", "Delete Cash Payments Record"};
}

std::optional<int64_t> VoucherList::VoucherOf(size_t row) const {
  const std::optional<RecordKey> key = RowKey(row);
  // Rows whose key is missing or not numeric have no voucher number.
  if (!key || !key->IsNumber()) return std::nullopt;
  return key->Number();
}

void VoucherList::DeleteRow(size_t row) {
  const std::optional<int64_t> becreff = VoucherOf(row);
  if (!becreff || cash_.ReadOnly()) return;
  // The voucher as the data module opens it now: another workstation may have locked it.
  const Result now = info_.Side() == VoucherSide::Receiving ? cash_.OpenReceiptVoucher(*becreff)
                                                          : cash_.OpenPaymentVoucher(*becreff);
  // A voucher that has vanished or is now locked is left in place without notice.
  if (now.Empty() || now.First().Int("islocked") != 0) return;
  cash_.DeleteVoucher(info_.Side(), *becreff);
}

std::optional<LockTarget> VoucherList::LockTargetOf(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& cell = table_.rows[row][table_.RequireColumn("nobukti")];
  // A number cell that is not text yields an empty voucher number for the target.
  const std::string number = cell.IsText() ? cell.Text() : std::string();
  return info_.Side() == VoucherSide::Receiving ? ReceiptVoucherLockTarget(number) : PaymentVoucherLockTarget(number);
}

}  // namespace tolvek
