#pragma once
// What the checks of a voucher save read from the server, gathered in one query, and the
// checks run over it. SaveVoucher reads the numbering and lock-date properties with it.
#include <map>
#include <string>
#include <vector>

#include "core/cash/VoucherSave.h"

namespace tolvek {

class VoucherFacts {
 public:
  // Reads, for voucher `v`: the `properties` asked for, its register and the register's
  // currency, the rates of its settled documents, its line accounts, the stored voucher
  // (when saved before) and whether `number` (empty: not asked) is used elsewhere.
  static VoucherFacts Read(Connection& db, const VoucherDocument& v, const std::string& number,
                           const std::vector<unsigned>& properties);

  const std::string& Number() const { return number_; }
  // A property's value in upper case; absent reads as empty text.
  std::string Property(unsigned id) const;
  // One value by kind and name; nullptr when the server answered no row for it.
  const std::string* Find(const std::string& kind, const std::string& name = {}) const;

 private:
  std::string number_;
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

// CheckVoucher over facts already read for the voucher's number.
VoucherDocument CheckVoucherWith(CashData& cash, const VoucherDocument& voucher, const VoucherFacts& facts);

}  // namespace tolvek
