#pragma once
// A typed value for a statement placeholder. Text is escaped and quoted by the connection,
// numbers and decimals are written as plain numbers, dates as 'yyyy/mm/dd', identifiers pass
// a strict validator. This is the only way values enter SQL text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/base/Date.h"
#include "core/base/Decimal.h"

namespace tolvek {

// A database, table or column name that varies at run time.
struct Ident {
  std::string name;
};

// SQL NULL.
struct SqlNull {};

// Statement text that the program itself wrote (a fragment such as a column list or an
// "order by" chosen from a fixed set). Never user input.
struct SqlFragment {
  std::string text;
};

class SqlArg {
 public:
  using Value = std::variant<SqlNull, std::string, int64_t, uint64_t, Decimal, Date, Ident,
                             SqlFragment>;
  SqlArg(std::nullptr_t) : value_(SqlNull{}) {}
  SqlArg(SqlNull) : value_(SqlNull{}) {}
  SqlArg(const char* text) : value_(std::string(text)) {}
  SqlArg(std::string text) : value_(std::move(text)) {}
  SqlArg(std::string_view text) : value_(std::string(text)) {}
  SqlArg(int v) : value_(static_cast<int64_t>(v)) {}
  SqlArg(long v) : value_(static_cast<int64_t>(v)) {}
  SqlArg(long long v) : value_(static_cast<int64_t>(v)) {}
  SqlArg(unsigned v) : value_(static_cast<uint64_t>(v)) {}
  SqlArg(unsigned long v) : value_(static_cast<uint64_t>(v)) {}
  SqlArg(unsigned long long v) : value_(static_cast<uint64_t>(v)) {}
  SqlArg(bool v) : value_(static_cast<int64_t>(v ? 1 : 0)) {}
  SqlArg(Decimal v) : value_(v) {}
  SqlArg(Date v) : value_(v) {}
  SqlArg(Ident v) : value_(std::move(v)) {}
  SqlArg(SqlFragment v) : value_(std::move(v)) {}
  template <typename T>
  SqlArg(const std::optional<T>& v) : value_(SqlNull{}) {
    if (v) *this = SqlArg(*v);
  }

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

}  // namespace tolvek
