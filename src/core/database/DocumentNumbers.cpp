#include "core/database/DocumentNumbers.h"

#include <optional>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"

namespace tolvek {

namespace {

constexpr unsigned kDuplicateEntry = 1062;  // ER_DUP_ENTRY
constexpr int kMaxDigits = 18;              // a counter always fits a 64-bit integer

// The parts of a generated number, as the properties and the request give them.
struct NumberShape {
  std::string sub_company;  // C
  std::string prefix;       // P
  std::string date_part;    // D
  int digits = 0;           // N
  int64_t start = 0;        // S
};

struct Allocation {
  std::string number;
  int64_t counter = 0;
};

// Characters, not bytes, as the server's mid() and char_length() count them.
int64_t CharLength(std::string_view text) {
  int64_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A run of 1 to 18 decimal digits; anything else is not a counter.
std::optional<int64_t> ParseCounter(std::string_view text) {
  if (text.empty() || text.size() > static_cast<size_t>(kMaxDigits)) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int ReadRule(Connection& db) {
  const std::string rule = Trim(PropertyValue(db, property::kAutoNumberRule));
  if (rule == "1") return 1;
  if (rule == "2") return 2;
  if (rule == "3") return 3;
  return 0;  // the default rule
}

std::string DatePart(int rule, const Date& date) {
  if (rule == 2) return {};
  if (date.IsNull()) throw UserError("please enter transaction date !");
  std::string part = date.Format("yy");
  if (rule == 1 || rule == 3) part += date.Format("mm");
  if (rule == 3) part += date.Format("dd");
  return part;
}

NumberShape ReadShape(Connection& db, const NumberRequest& request) {
  NumberShape shape;
  const int rule = ReadRule(db);
  shape.sub_company = Trim(PropertyValue(db, property::kSubCompanyId));
  shape.prefix = request.prefix;
  shape.date_part = DatePart(rule, request.document_date);
  const std::optional<int64_t> digits =
      ParseCounter(Trim(PropertyValue(db, property::kAutoNumberDigits)));
  if (!digits || *digits < 1 || *digits > kMaxDigits)
    throw UserError("digits of auto number should be 1 to 18 !");
  shape.digits = static_cast<int>(*digits);
  const std::optional<int64_t> start =
      ParseCounter(Trim(PropertyValue(db, property::kAutoNumberStart)));
  if (!start) throw UserError("auto number start from should be a whole number !");
  shape.start = *start;
  return shape;
}

// The stored number with the highest counter of this shape, with its counter part.
Result FindHighest(Connection& db, const NumberRequest& request, const NumberShape& shape) {
  const Ident field{request.number_field};
  const int64_t lc = CharLength(shape.sub_company);
  const int64_t lp = CharLength(shape.prefix);
  const int64_t ld = CharLength(shape.date_part);
  std::string sql = "select ? as number, substring(?,?) as counter from ?";
  std::vector<SqlArg> args = {field, field, lc + lp + ld + 1, Ident{request.table}};
  if (ld > 0) {
    sql += " where mid(?,?,?)=?";
    args.insert(args.end(), {field, lc + lp + 1, ld, shape.date_part});
  } else {
    sql += " where 1=1";
  }
  if (lp > 0) {
    sql += " and mid(?,?,?)=?";
    args.insert(args.end(), {field, lc + 1, lp, shape.prefix});
  }
  if (!request.condition.Empty()) {
    sql += " and (?)";
    args.emplace_back(SqlFragment{db.Render(request.condition.text, request.condition.args)});
  }
  sql += " and char_length(?)=? order by ? desc limit 1";
  args.insert(args.end(), {field, lc + lp + ld + shape.digits, field});
  return db.Query(sql, args);
}

int64_t MaximumCounter(int digits) {
  int64_t maximum = 0;
  for (int i = 0; i < digits; ++i) maximum = maximum * 10 + 9;
  return maximum;
}

// The next number of the request's shape; with `above`, never a counter at or below it.
Allocation Allocate(Connection& db, const NumberRequest& request, std::optional<int64_t> above) {
  const NumberShape shape = ReadShape(db, request);
  int64_t counter = shape.start;
  Result highest = FindHighest(db, request, shape);
  if (!highest.Empty()) {
    const Row row = highest.First();
    const std::optional<int64_t> last = ParseCounter(row.Text("counter"));
    if (!last)
      throw UserError("document number " + row.Text("number") +
                      " does not end in a numeric counter !");
    counter = *last + 1;
  }
  if (above && counter <= *above) counter = *above + 1;
  // A longer counter would no longer match the search and the next request would hand out
  // the same number again, so every rule stops at the last counter that fits.
  if (counter > MaximumCounter(shape.digits)) throw UserError(kMaximumNumberMessage);
  std::string text = std::to_string(counter);
  text.insert(0, static_cast<size_t>(shape.digits) - text.size(), '0');
  return {shape.sub_company + shape.prefix + shape.date_part + text, counter};
}

bool NumberTaken(Connection& db, const NumberRequest& request, const std::string& number) {
  return !db.Query("select 1 from ? where ?=? limit 1",
                   {Ident{request.table}, Ident{request.number_field}, number})
              .Empty();
}

}  // namespace

std::string NextDocumentNumber(Connection& db, const NumberRequest& request) {
  return Allocate(db, request, std::nullopt).number;
}

std::string NextDocumentNumber(Connection& db, const std::string& number_field,
                               const std::string& table, const SqlCondition& condition,
                               const std::string& prefix, const Date& document_date) {
  return NextDocumentNumber(db,
                            NumberRequest{number_field, table, condition, prefix, document_date});
}

std::string ApplySubCompanyPrefix(Connection& db, const std::string& number) {
  const std::vector<std::string> values = PropertyValues(db, {property::kSingleCompany, property::kSubCompanyId});
  if (values[0] == "YES") return number;
  const std::string sub_company = Trim(values[1]);
  if (sub_company.empty()) return number;
  // The whole id is compared (not a fixed two characters), so ids of any length are put
  // in front once only.
  if (StartsWith(ToUpper(number), sub_company)) return number;
  return sub_company + number;
}

std::string SaveWithFreshNumber(Connection& db, const NumberRequest& request,
                                const std::function<void(const std::string& number)>& insert,
                                int attempts) {
  Allocation allocation = Allocate(db, request, std::nullopt);
  for (int attempt = 1;; ++attempt) {
    try {
      insert(allocation.number);
      return allocation.number;
    } catch (const DbError& error) {
      if (error.Number() != kDuplicateEntry || attempt >= attempts ||
          !NumberTaken(db, request, allocation.number))
        throw;
    }
    // Another workstation saved under this number (or a kind sharing the table holds it):
    // take the next one above it.
    allocation = Allocate(db, request, allocation.counter);
  }
}

}  // namespace tolvek
