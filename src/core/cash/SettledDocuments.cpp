/*
 * Reads both sides with one union statement; each `?=1` term switches its half off when that flag
 * is false. Rows whose document type is neither "1" nor "2" are dropped after reading.
 */
#include "core/cash/SettledDocuments.h"

#include "core/base/Text.h"

namespace tolvek {

std::vector<SettledDocument> ReadSettledDocuments(Connection& db, int64_t becreff, bool receiving, bool paying) {
  std::vector<SettledDocument> out;
  if (!receiving && !paying) return out;
  const Result rows = db.Query(
      "select i.nofaktur, i.paid, 1 as side, d.tipe, d.aracc as account, c.name "
      "from invoice i join icslm d on d.nofaktur=i.nofaktur left join customer c on c.id=d.custid "
      "where i.becreff=? and ?=1 "
      "union all "
      "select i.nofaktur, i.paid, 2 as side, d.tipe, d.apacc as account, v.name "
      "from invoice i join icbym d on d.nofaktur=i.nofaktur left join vendor v on v.id=d.suppid "
      "where i.becreff=? and ?=1 "
      "order by nofaktur, side",
      {becreff, receiving, becreff, paying});
  for (Row row : rows) {
    const std::string tipe = Trim(row.Text("tipe"));
    if (tipe != "1" && tipe != "2") continue;
    // The side is 1 for the receivable half, and paid is kept as its absolute value, so a negative
    // settlement row shows as positive.
    out.push_back({row.Text("nofaktur"), row.Int("side") == 1, tipe == "2", row.Text("account"), row.Text("name"),
                   row.Dec("paid").Abs()});
  }
  return out;
}

}  // namespace tolvek
