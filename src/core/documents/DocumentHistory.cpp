/*
 * Gathers the payment history of one document: its header, its party's name, its paid total, and
 * the settling vouchers that name it. ArchiveDatabases finds the earlier-period databases of the
 * same company by name. ReadPaymentHistory reads those archives first and the working database
 * last. The vouchers from each database are appended in turn into one list.
 */
#include "core/documents/DocumentHistory.h"

#include "core/db/Identifier.h"

namespace tolvek {

namespace {

// Puts a backslash before each `_`, `%` and backslash, so that LIKE matches the base name's own
// characters literally.
std::string LikeEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '_' || c == '%' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void AppendLines(Connection& db, DocSide side, const std::string& database, const std::string& nofaktur,
                 std::vector<PaymentHistoryLine>& lines) {
  // An empty database name leaves the tables unqualified, so they are read from the connection's
  // current database.
  const std::string prefix = database.empty() ? std::string() : database + ".";
  const Result rows = db.Query(
      "select k.nobukti, k.tglbukti, k.currency, k.rate, i.nofaktur, i.paid from ? k left join ? i "
      "on i.becreff=k.becreff where i.nofaktur=? and k.transtype in " +
          std::string(VoucherKindsSql(side)) + " order by k.tglbukti desc",
      {Ident{prefix + "kasbank"}, Ident{prefix + "invoice"}, nofaktur});
  // Within one database the lines arrive newest first. Across databases they stay in blocks, in
  // the order the calls are made.
  for (Row row : rows) {
    lines.push_back({row.DateValue("tglbukti"), row.Text("nobukti"), row.Text("currency"), row.Dec("rate"),
                     row.Dec("paid")});
  }
}

}  // namespace

std::vector<std::string> ArchiveDatabases(Connection& db, const std::string& current) {
  // Example: the working database "acme_02" is cut to "acme". A name without "_0" is used whole as
  // the base.
  const size_t cut = current.find("_0");
  const std::string base = cut == std::string::npos ? current : current.substr(0, cut);
  std::vector<std::string> names;
  for (Row row : db.Query("show databases like ?", {LikeEscaped(base) + "_0%"})) {
    const std::string name = row.Text(size_t{0});
    // The working database is read last, once; a name the identifier rule refuses is no
    // company archive.
    if (name != current && IsValidIdentifier(name)) names.push_back(name);
  }
  return names;
}

PaymentHistory ReadPaymentHistory(const DocumentKind& kind, DocumentData& docs, int64_t becreff) {
  PaymentHistory history;
  history.caption = kind.history_caption;
  const Result rows = docs.OpenDocument(kind.kind, becreff);
  // A missing document returns a history with only its caption set: no number, party or lines.
  if (rows.Empty()) return history;
  const Row document = rows.First();
  history.nofaktur = document.Text("nofaktur");
  history.tglfaktur = document.DateValue("tglfaktur");
  history.amount = document.Dec("jlhtotal");
  const DocKindInfo& info = KindInfo(kind.kind);
  const std::string party_id = document.Text(info.party_column);
  // The party table is picked by the kind's side: vendors for payables, customers otherwise.
  const Result party = info.side == DocSide::Payable ? docs.OpenVendor(party_id) : docs.OpenCustomer(party_id);
  if (!party.Empty()) history.party = party.First().Text("name");
  history.paid = docs.PaidOf(kind.kind, history.nofaktur).amtpaid;
  Connection& db = docs.Db();
  const std::string current = db.CurrentDatabase();
  for (const std::string& archive : ArchiveDatabases(db, current)) {
    AppendLines(db, info.side, archive, history.nofaktur, history.lines);
  }
  // The working database is passed as an empty name and read after every archive.
  AppendLines(db, info.side, {}, history.nofaktur, history.lines);
  return history;
}

}  // namespace tolvek
