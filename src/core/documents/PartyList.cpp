/*
 * Backs the customer or vendor list. Load builds the balance scratch tables for every party, reads
 * the side's list columns from them and drops them again. DeleteRow rebuilds the balances for one
 * party and refuses while any checked balance is non-zero; otherwise it deletes through
 * DocumentData. Import is offered only to an empty table and is finished by copying each row's
 * dummyfld into becreff.
 */
#include "core/documents/PartyList.h"

#include "core/base/Errors.h"

namespace tolvek {

namespace {

// Drops the balance tables when the scope ends, a failed read included.
class BalanceTables {
 public:
  BalanceTables(Connection& db, DocSide side, const std::string& id)
      : builder_(db), base_(BuildPartyBalances(builder_, side, id)) {}
  ~BalanceTables() {
    try {
      // Catching everything keeps the destructor from throwing, including during stack unwinding.
      builder_.DropBalanceTables(base_);
    } catch (...) {
      // A table left behind goes with the workstation's scratch tables at logout.
    }
  }
  BalanceTables(const BalanceTables&) = delete;
  BalanceTables& operator=(const BalanceTables&) = delete;
  const std::string& Base() const { return base_; }

 private:
  BalanceBuilder builder_;
  std::string base_;
};

// Why a party with these balances may not go: the first non-zero balance's reason, else none.
const char* RefusalReason(const PartyInfo& info, const Row& row) {
  const char* reasons[] = {info.messages.has_opening, info.messages.has_transactions,
                           info.messages.has_balance};
  // Checks run in delete_checks order, and the first non-zero balance decides the reason. The
  // first column gives has_opening, the last gives has_balance and any in between gives
  // has_transactions. With three checks and only the second non-zero, the reason is
  // has_transactions. A null counts as zero.
  for (size_t i = 0; i < info.delete_checks.size(); ++i) {
    const char* column = info.delete_checks[i];
    if (row.IsNull(column) || row.Dec(column).IsZero()) continue;
    if (i == 0) return reasons[0];
    return i + 1 == info.delete_checks.size() ? reasons[2] : reasons[1];
  }
  return nullptr;
}

}  // namespace

PartyList::PartyList(const PartyInfo& info, DocumentData& docs) : info_(info), docs_(docs) {
  table_.columns = info_.list_columns;
}

void PartyList::Load() {
  Connection& db = docs_.Db();
  // An empty id builds the balances of every party.
  BalanceTables balances(db, info_.side, {});
  const Result rows = db.Query(std::string("select ") + info_.list_select + " from ? order by id",
                               {Ident{balances.Base()}});
  // The old rows go only after the query has succeeded.
  table_.rows.clear();
  table_.AppendRows(rows);
}

std::optional<RecordKey> PartyList::RowKey(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& cell = table_.rows[row][table_.RequireColumn("id")];
  // A row past the end or an id cell that is not text gives no key.
  if (!cell.IsText()) return std::nullopt;
  return RecordKey(cell.Text());
}

void PartyList::DeleteRow(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  if (!key) return;
  const std::string id = key->Code();
  {
    // Read again: another workstation may have entered a document since the list was read.
    Connection& db = docs_.Db();
    // The inner scope drops the balance tables before the delete runs.
    BalanceTables balances(db, info_.side, id);
    const Result r = db.Query("select * from ? where id=?", {Ident{balances.Base()}, id});
    // A party absent from the balance table goes through with no refusal check.
    if (!r.Empty()) {
      if (const char* reason = RefusalReason(info_, r.First()))
        throw UserError(std::string(info_.messages.unable_to_delete) + "\n" + reason);
    }
  }
  const bool customer = info_.side == DocSide::Receivable;
  // A party that is already gone is left alone without an error.
  if ((customer ? docs_.OpenCustomer(id) : docs_.OpenVendor(id)).Empty()) return;
  if (customer) {
    docs_.DeleteCustomer(id);
  } else {
    docs_.DeleteVendor(id);
  }
}

bool PartyList::OffersImport() {
  // Import is offered only while the side's table holds no row at all.
  return docs_.Db().Query("select id from ? limit 1", {Ident{info_.table}}).Empty();
}

std::vector<ImportColumn> PartyList::ImportColumns(const std::string& user_id) {
  return info_.import_columns(docs_, user_id);
}

void PartyList::FinishImport() {
  Connection& db = docs_.Db();
  // Every imported row takes its dummyfld as its record number.
  db.Execute("update ? set becreff=dummyfld", {Ident{info_.table}});
  db.Execute(info_.import_upper);
}

}  // namespace tolvek
