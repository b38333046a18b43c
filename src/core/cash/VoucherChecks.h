#pragma once
// What the checks of a voucher save read from the server, gathered in one query, and the
// checks run over it. SaveVoucher reads the numbering and lock-date properties with it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cash/VoucherSave.h"
#include "core/db/Script.h"

namespace tolvek {

class VoucherFacts {
 public:
  // Reads, for voucher `v`: the `properties` asked for, its register and the register's
  // currency, the rates of its settled documents, its line accounts, the stored voucher
  // (when saved before) and whether `number` (empty: not asked) is used elsewhere.
  static VoucherFacts Read(Connection& db, const VoucherDocument& v, const std::string& number,
                           const std::vector<unsigned>& properties);
  // The statement Read runs, answering rows of (k, name, v, b, c, d) with b..d zero, so that a
  // save can send it in one union with its other reads; From takes the facts from any rows
  // of that shape (rows of other kinds are kept but never asked for).
  static std::string Query(Connection& db, const VoucherDocument& v, const std::string& number,
                           const std::vector<unsigned>& properties);
  static VoucherFacts From(const std::string& number, const Result& rows);

  const std::string& Number() const { return number_; }
  // A property's value in upper case; absent reads as empty text.
  std::string Property(unsigned id) const;
  // One value by kind and name; nullptr when the server answered no row for it.
  const std::string* Find(const std::string& kind, const std::string& name = {}) const;

 private:
  std::string number_;
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

// The properties SaveVoucher reads with the facts: numbering, single company, sub-company id
// and the lock date.
std::vector<unsigned> VoucherSaveProperties(const std::string& transtype, const std::string& type);

// SaveVoucher over facts already read with VoucherSaveProperties (read again when the number
// to store differs from the one they were read for). `finish` adds the statements that close
// the save (its other rows, the commit) to the batch sent with the journal, in the same
// round trip, after the voucher has its number and record number.
using VoucherSaveFinish = std::function<void(StatementBatch&, const SavedVoucher&)>;
SavedVoucher SaveVoucherWith(CashData& cash, const VoucherDocument& voucher, VoucherFacts facts,
                             const VoucherSaveFinish& finish);

// CheckVoucher over facts already read for the voucher's number.
VoucherDocument CheckVoucherWith(CashData& cash, const VoucherDocument& voucher, const VoucherFacts& facts);

}  // namespace tolvek
