/*
 * Stores and loads the lines of a financial statement in gltmplayout under an owner string made
 * from the workstation key and user id. WriteStatementLines replaces an owner's whole set inside
 * one unit of work. It deletes the old set first, then inserts the new one in batches.
 * ReadStatementLines loads the set back in line-number order, grouped by side first when asked.
 * Both functions map the same columns, so a field added to StatementLine belongs in the insert
 * column list and in the read loop alike.
 */
#include "core/statements/StatementLayout.h"

#include "core/db/UnitOfWork.h"

namespace tolvek {

namespace {

constexpr size_t kOwnerLength = 30;
// Rows per insert statement: 1200 lines go out as three statements of 500, 500 and 200 rows.
constexpr size_t kLinesPerInsert = 500;

constexpr const char* kColumns =
    "insert into gltmplayout(userid,uraian,type,glside,nourut,accdb,descmar,valmarg,desc_bold,desc_underline,"
    "val_bold,desc_name,desc_size,glvalue,glvalue2,glpct1,glpct2) values ";

}  // namespace

std::string StatementOwner(const std::string& workstation_key, const std::string& user_id) {
  std::string owner = workstation_key + user_id;
  // Cutting keeps the workstation key and drops the tail of the user id: a 25-character key and an
  // 8-character id make 33 characters, and the id's last 3 are lost.
  if (owner.size() > kOwnerLength) owner.resize(kOwnerLength);
  return owner;
}

void WriteStatementLines(Connection& db, const std::string& owner, const std::vector<StatementLine>& lines) {
  UnitOfWork unit(db);
  // With an empty vector only this delete runs, which leaves the owner with no lines.
  db.Execute("delete from gltmplayout where userid=?", {owner});
  for (size_t first = 0; first < lines.size(); first += kLinesPerInsert) {
    std::string sql = kColumns;
    for (size_t i = first; i < lines.size() && i < first + kLinesPerInsert; ++i) {
      const StatementLine& l = lines[i];
      if (i > first) sql += ',';
      // The values are rendered into the statement text because the assembled batch is executed
      // with no parameter list; booleans go in as 0 or 1.
      sql += db.Render("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       {owner, l.uraian, l.type, l.glside, int64_t{l.nourut}, int64_t{l.accdb}, int64_t{l.descmar},
                        int64_t{l.valmarg}, int64_t{l.desc_bold}, int64_t{l.desc_underline}, int64_t{l.val_bold},
                        l.desc_name, int64_t{l.desc_size}, l.glvalue, l.glvalue2, l.glpct1, l.glpct2});
    }
    db.Execute(sql);
  }
  // Commit is reached only after the delete and every batch have succeeded.
  unit.Commit();
}

std::vector<StatementLine> ReadStatementLines(Connection& db, const std::string& owner, bool by_side) {
  Result r = db.Query(by_side ? "select * from gltmplayout where userid=? order by glside,nourut,noindex"
                              : "select * from gltmplayout where userid=? order by nourut,noindex",
                      {owner});
  std::vector<StatementLine> lines;
  lines.reserve(r.RowCount());
  for (Row row : r) {
    StatementLine l;
    l.uraian = row.Text("uraian");
    l.type = row.Text("type");
    l.glside = row.Text("glside");
    l.nourut = static_cast<int>(row.Int("nourut"));
    l.accdb = static_cast<int>(row.Int("accdb"));
    l.descmar = static_cast<int>(row.Int("descmar"));
    l.valmarg = static_cast<int>(row.Int("valmarg"));
    l.desc_bold = row.Int("desc_bold") != 0;
    l.desc_underline = row.Int("desc_underline") != 0;
    l.val_bold = row.Int("val_bold") != 0;
    l.desc_name = row.Text("desc_name");
    l.desc_size = static_cast<int>(row.Int("desc_size"));
    l.glvalue = row.Dec("glvalue");
    l.glvalue2 = row.Dec("glvalue2");
    l.glpct1 = row.Dec("glpct1");
    l.glpct2 = row.Dec("glpct2");
    lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace tolvek
