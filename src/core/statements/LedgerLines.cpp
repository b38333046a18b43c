#include "core/statements/LedgerLines.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "core/base/Text.h"
#include "core/db/CollatedText.h"
#include "core/db/RowStream.h"
#include "core/statements/GeneralLedger.h"

namespace tolvek {

namespace {

// One account's lines. No order is asked of the server: sorting there takes a temporary table.
constexpr const char* kOneAccount =
    "select j.tgljurnal, j.nojurnal, cast(n.uraian as char(255)), ifnull(n.amtdb,0), ifnull(n.amtcr,0), "
    "n.becreff, n.nourut from gltrn n join gljrl j on j.becreff=n.becreff "
    "where n.acccode=? and j.tgljurnal between ? and ?";

}  // namespace

uint32_t AccountLines::Keep(std::string_view text) {
  if (texts_.size() + text.size() > UINT32_MAX) throw std::length_error("the lines of one account are too long");
  const auto at = static_cast<uint32_t>(texts_.size());
  texts_.append(text);
  return at;
}

void AccountLines::Add(const Date& date, std::string_view journal, std::string_view description,
                       const Decimal& debit, const Decimal& credit, int64_t record, int64_t line) {
  Line held{debit, credit, record, static_cast<int32_t>(date.DaysSinceEpoch()), static_cast<int32_t>(line), 0, 0,
            static_cast<uint32_t>(journal.size()), static_cast<uint32_t>(description.size())};
  held.journal_at = Keep(journal);
  held.text_at = Keep(description);
  lines_.push_back(held);
}

void AccountLines::Sort() {
  std::stable_sort(lines_.begin(), lines_.end(), [this](const Line& a, const Line& b) {
    if (a.day != b.day) return a.day < b.day;
    const Decimal net_a = a.credit - a.debit, net_b = b.credit - b.debit;
    if (net_a != net_b) return net_a < net_b;
    if (const int c = CompareCollated(Slice(a.journal_at, a.journal_size), Slice(b.journal_at, b.journal_size)))
      return c < 0;
    if (a.record != b.record) return a.record < b.record;
    return a.line < b.line;
  });
}

AccountLines ReadAccountLines(Connection& db, const LedgerRange& range, const std::string& acccode) {
  AccountLines lines;
  RowStream row(db, kOneAccount, {acccode, range.from, range.to});
  while (row.Next())
    lines.Add(row.DateValue(0), row.Text(1), row.Text(2), row.Dec(3), row.Dec(4), row.Int(5), row.Int(6));
  lines.Sort();
  return lines;
}

std::vector<AccountLines> ReadLinesFrom(Connection& db, const LedgerRange& range,
                                        const std::vector<LedgerAccount>& accounts, size_t first) {
  std::vector<AccountLines> lines(accounts.size() > first ? accounts.size() - first : 0);
  if (lines.empty()) return lines;
  std::unordered_map<std::string, size_t> index;
  for (size_t i = first; i < accounts.size(); ++i) index.emplace(CollatedKey(accounts[i].acccode), i - first);
  // The journals of the range first, then the lines in one scan joined to them here: the server
  // scans every line for such a range anyway, and a lookup of its journal per line costs it
  // more than the scan.
  struct Journal {
    Date date;
    std::string number;
  };
  std::unordered_map<int64_t, Journal> journals;
  {
    RowStream row(db, "select becreff, tgljurnal, nojurnal from gljrl where tgljurnal between ? and ?",
                  {range.from, range.to});
    while (row.Next()) journals.emplace(row.Int(0), Journal{row.DateValue(1), std::string(row.Text(2))});
  }
  const std::string to = Trim(range.to_account);
  RowStream row(db,
                "select n.acccode, cast(n.uraian as char(255)), ifnull(n.amtdb,0), ifnull(n.amtcr,0), n.becreff, "
                "n.nourut from gltrn n where n.acccode>=? and (?='' or n.acccode<=?)",
                {accounts[first].acccode, to, to});
  std::string last_code;
  size_t last = lines.size();
  while (row.Next()) {
    const auto journal = journals.find(row.Int(4));
    if (journal == journals.end()) continue;  // dated outside the range
    // Lines come journal by journal, so the account of the line before is often the same.
    const std::string_view code = row.Text(0);
    if (last == lines.size() || code != last_code) {
      const auto found = index.find(CollatedKey(code));
      if (found == index.end()) continue;  // a header account or one outside the range
      last_code.assign(code);
      last = found->second;
    }
    lines[last].Add(journal->second.date, journal->second.number, row.Text(1), row.Dec(2), row.Dec(3),
                    row.Int(4), row.Int(5));
  }
  for (AccountLines& account : lines) account.Sort();
  return lines;
}

}  // namespace tolvek
