#pragma once
// The account history of a register: its lines of a date range with a running balance, all
// in the register's currency, built in a scratch table of the screen that is dropped when
// the screen closes.
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/report/CellTable.h"

namespace tolvek {

inline constexpr const char* kRegisterOpeningText = "begining balance";

class RegisterHistory {
 public:
  // The range starts on the first and ends on the last day of the current month.
  explicit RegisterHistory(Connection& db);
  ~RegisterHistory();  // drops the scratch table
  RegisterHistory(const RegisterHistory&) = delete;
  RegisterHistory& operator=(const RegisterHistory&) = delete;

  static constexpr const char* kTab = "Account History";
  static constexpr const char* kFrom = "View History From";
  static constexpr const char* kTo = "To";
  static constexpr const char* kButton = "View";

  const Date& From() const { return from_; }
  const Date& To() const { return to_; }
  // The grid: "Date", "Description", "Debit", "Credit", "Balance", "Voucher No.", "Source";
  // the opening line first, then the lines by date and journal number.
  const CellTable& Table() const { return table_; }
  const std::string& ScratchTable() const { return scratch_; }

  // Rebuilds the history of `register_code` (opening balance `initrealvalue`) for the range;
  // an empty register or date leaves it empty.
  void Build(const std::string& register_code, const Decimal& initrealvalue, const Date& from, const Date& to);
  void Clear();

 private:
  Decimal OpeningBefore(const std::string& code, const Decimal& initrealvalue, const Date& from);

  Connection& db_;
  std::string scratch_;
  bool created_ = false;
  Date from_, to_;
  CellTable table_;
};

}  // namespace tolvek
