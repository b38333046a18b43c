/*
 * Lists cash and bank registers with their balance, optionally filtered by a search text, and
 * guards deletion. A row is keyed by its code, and a register with any journal line is refused
 * both in the check before the question and again in the delete itself.
 */
#include "core/cash/RegisterList.h"

#include "core/base/Errors.h"

namespace tolvek {

RegisterList::RegisterList(Connection& db) : db_(db) {
  table_.columns = {TableColumn::Text("id", "Account", 90),     TableColumn::Text("name", "Description", 260),
                    TableColumn::Text("cbtype", "Type", 60),    TableColumn::Text("currency", "Curr", 50),
                    TableColumn::Number("cbbalance", "Balance", 130), TableColumn::Text("userid", "User", 80)};
}

void RegisterList::Load() {
  // Balance is debit minus credit from cb_balance plus initbal, with no cb_balance row counting as
  // zero; e.g. initbal 500 with debet 200 and kredit 50 gives 650.
  std::string statement =
      "select j.id,j.name,j.currency,j.userid,"
      "       j.initbal, j.cbtype,"
      "       (if(isnull(c.debet),0,c.debet) - if(isnull(c.kredit),0,c.kredit) + j.initbal) as cbbalance "
      "from cb_jenis j left join cb_balance c on j.id=c.jenis";
  std::vector<SqlArg> args;
  if (!search_.empty()) {
    // The same text is bound twice, once for the code and once for the name.
    statement += " where (instr(j.id, ?) > 0 or instr(j.name, ?) > 0)";
    args = {search_, search_};
  }
  statement += " order by j.id";
  table_.rows.clear();
  table_.AppendRows(db_.Query(statement, args));
}

std::optional<RecordKey> RegisterList::RowKey(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& cell = table_.rows[row][table_.RequireColumn("id")];
  // A null or non-text id cell gives no key, so the check and the delete then do nothing.
  if (!cell.IsText()) return std::nullopt;
  return RecordKey(cell.Text());
}

void RegisterList::CheckDeletable(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  if (!key) return;
  if (!db_.Query("select acccode from gltrn where acccode=? limit 1", {key->Code()}).Empty())
    throw UserError(register_message::kHasTransactions);
}

void RegisterList::DeleteRow(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  if (!key) return;
  // Another workstation may have posted to it since the question.
  CheckDeletable(row);
  db_.Execute("delete from glacc where acccode=? and (subtipeacc=10 or subtipeacc=20) and isgeneral=0",
              {key->Code()});
}

}  // namespace tolvek
