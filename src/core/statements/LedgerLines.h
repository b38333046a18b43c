#pragma once
// The journal lines of the general ledger read for its accounts and put in print order here:
// date, debits before credits on one day (credit - debit ascending), journal number (without
// regard to case or trailing blanks), record number, line number. One account's lines come
// from one query; the lines of many accounts from one pass over the journal lines, which costs
// far less than a query per account. Texts are kept in one buffer per account.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

struct LedgerRange;
struct LedgerAccount;

class AccountLines {
 public:
  size_t Size() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  Date DateAt(size_t i) const { return Date::FromDaysSinceEpoch(lines_[i].day); }
  std::string_view Journal(size_t i) const { return Slice(lines_[i].journal_at, lines_[i].journal_size); }
  std::string_view Description(size_t i) const { return Slice(lines_[i].text_at, lines_[i].text_size); }
  const Decimal& Debit(size_t i) const { return lines_[i].debit; }
  const Decimal& Credit(size_t i) const { return lines_[i].credit; }

  void Add(const Date& date, std::string_view journal, std::string_view description, const Decimal& debit,
           const Decimal& credit, int64_t record, int64_t line);
  // Puts the lines in print order.
  void Sort();

 private:
  struct Line {
    Decimal debit, credit;
    int64_t record;
    int32_t day;
    int32_t line;
    uint32_t journal_at, text_at;
    uint32_t journal_size, text_size;
  };
  std::string_view Slice(uint32_t at, uint32_t size) const { return std::string_view(texts_).substr(at, size); }
  uint32_t Keep(std::string_view text);

  std::vector<Line> lines_;
  std::string texts_;
};

// The lines of one account dated within the range, in print order.
AccountLines ReadAccountLines(Connection& db, const LedgerRange& range, const std::string& acccode);

// The lines of accounts[first..] dated within the range, in print order, one entry per account,
// from one pass over the journal lines.
std::vector<AccountLines> ReadLinesFrom(Connection& db, const LedgerRange& range,
                                        const std::vector<LedgerAccount>& accounts, size_t first);

}  // namespace tolvek
