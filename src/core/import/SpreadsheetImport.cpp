/*
 * Turns a Sheet into rows of a database table. The user's links between the column map and the
 * row-1 headings are kept as item strings, and TakingPart resolves them to sheet columns. Prepare
 * reads every data row, checks it against the table's column limits and its existing keys, and
 * builds an ImportPlan. StartImport asks the user, reports the rows that fail and calls Write,
 * which renders insert statements and sends them in batches. Write walks plan.rows alongside the
 * sheet's rows, so it needs a plan built from the same sheet_, in ascending row order.
 */
#include "core/import/SpreadsheetImport.h"

#include <map>
#include <set>
#include <stdexcept>

#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {

namespace {

// kLinkMax caps how much of an item's link part is read; kProblemsShown caps how many problems one
// message lists.
constexpr size_t kLinkMax = 200;
constexpr size_t kProblemsShown = 20;

// What the target table's column can hold (information_schema).
struct ColumnLimits {
  // known is false in a default-built entry, which is what std::map's operator[] gives for a
  // column the schema query did not return.
  bool known = false;
  std::optional<size_t> max_chars;
  std::optional<int> integer_digits;  // for decimal(p,s): p - s
};

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as two
  // bytes, counts as one character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The key as the server compares it: no case, no trailing blanks.
std::string KeyOf(std::string_view text) {
  // "AB  " and "ab" both give "ab"; leading blanks are kept.
  std::string key = ToLower(text);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

int IntegerDigits(const Decimal& value) {
  // A whole part rendered as "0" counts as no digits, so a value of 0 fits a column whose p - s is
  // 0.
  std::string whole = value.Abs().ToFixed(0);
  return whole == "0" ? 0 : static_cast<int>(whole.size());
}

}  // namespace

std::optional<Decimal> ParseSheetNumber(std::string_view text) {
  std::string s = Trim(text);
  // An empty or blank text reads as zero, not as a failure.
  if (s.empty()) return Decimal();
  bool negative = false;
  // "(1,250.50)" reads as -1250.50, and "(-5)" is refused below.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = Trim(s.substr(1, s.size() - 2));
  }
  std::string plain;
  // Commas are dropped wherever they stand, so "1,2,3" reads as 123.
  for (char c : s)
    if (c != ',') plain += c;
  if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
  if (negative && !plain.empty() && plain.front() == '-') return std::nullopt;
  const std::optional<Decimal> value = Decimal::TryParse(plain);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

struct SpreadsheetImport::Part {
  const ImportColumn* column;
  std::optional<size_t> source;  // the spreadsheet column when linked
};

SpreadsheetImport::SpreadsheetImport(Connection& db, Prompter& prompter, Progress& progress,
                                     std::string table, std::string key_field,
                                     std::vector<ImportColumn> columns, Sheet sheet)
    : db_(db), prompter_(prompter), progress_(progress), table_(std::move(table)),
      key_field_(std::move(key_field)), columns_(std::move(columns)), sheet_(std::move(sheet)) {
  // Each item starts with the link part " ", which ItemLink trims to empty, so every column starts
  // unlinked.
  for (const ImportColumn& c : columns_)
    items_.push_back((c.required == 1 ? "*" : "") + c.fielddesc + "; ");
}

std::string SpreadsheetImport::ItemCaption(const std::string& item) {
  return item.substr(0, item.find(';'));
}

std::string SpreadsheetImport::ItemLink(const std::string& item) {
  const size_t semi = item.find(';');
  if (semi == std::string::npos) return {};
  // The link is the text after the first ';', at most kLinkMax characters, trimmed. An item
  // without ';' has no link.
  return Trim(std::string_view(item).substr(semi + 1, kLinkMax));
}

std::vector<std::string> SpreadsheetImport::Headers() const {
  std::vector<std::string> headers;
  for (size_t c = 0; c < sheet_.ColumnCount(); ++c) {
    std::string h = Trim(sheet_.Cell(0, c));
    if (!h.empty()) headers.push_back(std::move(h));
  }
  return headers;
}

void SpreadsheetImport::Link(size_t item, const std::string& header) {
  // Item numbers out of range are ignored.
  if (item < items_.size()) items_[item] = ItemCaption(items_[item]) + ";" + header;
}

void SpreadsheetImport::Delete(size_t item) {
  if (item < items_.size()) items_[item] = ItemCaption(items_[item]) + "; ";
}

void SpreadsheetImport::EmptyAll() {
  for (size_t i = 0; i < items_.size(); ++i) Delete(i);
}

std::vector<SpreadsheetImport::Part> SpreadsheetImport::TakingPart() const {
  std::vector<Part> parts;
  for (size_t i = 0; i < columns_.size() && i < items_.size(); ++i) {
    const std::string link = ItemLink(items_[i]);
    std::optional<size_t> source;
    // A link is matched against the trimmed row-1 headings. The first match wins when headings
    // repeat; an unmatched link leaves the column unlinked.
    for (size_t c = 0; !link.empty() && c < sheet_.ColumnCount() && !source; ++c)
      if (Trim(sheet_.Cell(0, c)) == link) source = c;
    // A column takes part when it is linked or has a default. At most kImportMaxColumns (101)
    // columns take part, taken in map order.
    if (source || !columns_[i].defaultvalue.empty()) parts.push_back({&columns_[i], source});
    if (parts.size() == kImportMaxColumns) break;
  }
  return parts;
}

ImportPlan SpreadsheetImport::Prepare() {
  const std::vector<Part> parts = TakingPart();
  std::optional<size_t> key;
  // The last part whose name matches the key field, ignoring case, is the key.
  for (size_t i = 0; i < parts.size(); ++i)
    if (EqualsNoCase(parts[i].column->fieldname, key_field_)) key = i;
  const ImportColumn* key_column = nullptr;
  for (const ImportColumn& c : columns_)
    if (EqualsNoCase(c.fieldname, key_field_)) key_column = &c;
  // The key must come from a sheet column, because each row's key text is read from it; a default
  // alone is refused.
  if (!key || !parts[*key].source)
    throw UserError("please link \"" + (key_column ? key_column->fielddesc : key_field_) +
                    "\" to an excel column !");

  std::map<std::string, ColumnLimits> limits;
  const Result info = db_.Query(
      "select column_name, character_maximum_length, numeric_precision, numeric_scale, data_type "
      "from information_schema.columns where table_schema=database() and table_name=?",
      {table_});
  for (size_t i = 0; i < info.RowCount(); ++i) {
    // Every column the query returns is known. max_chars comes from character_maximum_length when
    // it is not null. integer_digits applies only to decimal columns: decimal(12,2) gives 12 - 2 =
    // 10, and a null scale counts as 0.
    ColumnLimits l{true, {}, {}};
    if (!info[i].IsNull(1)) l.max_chars = static_cast<size_t>(info[i].Int(1));
    if (ToLower(info[i].Text(4)) == "decimal" && !info[i].IsNull(2))
      l.integer_digits = static_cast<int>(info[i].Int(2) - (info[i].IsNull(3) ? 0 : info[i].Int(3)));
    limits[ToLower(info[i].Text(0))] = l;
  }
  ImportPlan plan;
  for (const Part& p : parts) {
    // A name the table lacks finds a default entry here, with known false, and stops the import.
    if (!limits[ToLower(p.column->fieldname)].known)
      throw UserError("table " + table_ + " has no column " + p.column->fieldname);
    plan.fields.push_back(p.column->fieldname);
  }

  std::set<std::string> existing;
  // Stored keys go through KeyOf like the sheet's keys, so a stored "ABC " matches a sheet key
  // "abc".
  const Result keys = db_.Query("select ? from ?", {Ident{key_field_}, Ident{table_}});
  for (size_t i = 0; i < keys.RowCount(); ++i) existing.insert(KeyOf(keys[i].Text(0)));
  std::map<std::string, size_t> seen;

  // Row 0 holds the headings. row_number is the 1-based number the user sees, so r=1 is row 2. A
  // row with a blank key cell is skipped without a problem.
  for (size_t r = 1; r < sheet_.RowCount(); ++r) {
    const size_t row_number = r + 1;
    const std::string key_text = sheet_.Cell(r, *parts[*key].source);
    if (Trim(key_text).empty()) continue;
    ImportPlan::Row row{row_number, {}};
    std::vector<std::string> problems;
    for (const Part& p : parts) {
      const ImportColumn& c = *p.column;
      const ColumnLimits& l = limits[ToLower(c.fieldname)];
      // An unlinked column writes its default text in every row.
      const std::string& text = p.source ? sheet_.Cell(r, *p.source) : c.defaultvalue;
      // For datatype 1 only the UTF-8 length is checked.
      if (c.datatype == 1) {
        if (l.max_chars && Utf8Length(text) > *l.max_chars)
          problems.push_back("\"" + c.fielddesc + "\" is longer than " + std::to_string(*l.max_chars) + " characters");
        row.values.emplace_back(text);
        continue;
      }
      const std::optional<Decimal> number = ParseSheetNumber(text);
      if (!number) {
        problems.push_back("\"" + c.fielddesc + "\": \"" + text + "\" is not a number");
        // A zero stands in so the values stay in field order; a row with problems is never
        // written.
        row.values.emplace_back(Decimal());
      } else {
        if (l.integer_digits && IntegerDigits(*number) > *l.integer_digits)
          problems.push_back("\"" + c.fielddesc + "\": " + number->ToString() + " is too large");
        row.values.emplace_back(*number);
      }
    }
    const std::string k = KeyOf(key_text);
    const std::string desc = parts[*key].column->fielddesc;
    // A key that is already stored is reported first. Within the sheet, the first row with a key
    // keeps it in seen and later rows are reported with both numbers, as "(rows 3 and 7)". A row
    // failing for other reasons still claims its key.
    if (existing.count(k)) problems.push_back(desc + " \"" + key_text + "\" already exists");
    else if (auto s = seen.find(k); s != seen.end())
      problems.push_back(desc + " \"" + key_text + "\" stands twice (rows " + std::to_string(s->second) + " and " + std::to_string(row_number) + ")");
    else seen.emplace(k, row_number);
    for (std::string& t : problems) plan.problems.push_back({row_number, "row " + std::to_string(row_number) + ": " + t});
    // Only a row with no problems goes into the plan, so plan.rows ascend by row number.
    if (problems.empty()) plan.rows.push_back(std::move(row));
  }
  return plan;
}

size_t SpreadsheetImport::StartImport() {
  if (prompter_.Ask("you have created field link to excel column !\r\nis it correct ?", "import",
                    Buttons::OkCancel, Answer::Ok) != Answer::Ok)
    return 0;
  // Reset only after the user confirms; a cancel at the first question leaves the previous count.
  batches_run_ = 0;
  ImportPlan plan = Prepare();
  if (!plan.problems.empty()) {
    std::string list;
    // With 25 problems, 20 lines are listed, then "... and 5 more".
    for (size_t i = 0; i < plan.problems.size() && i < kProblemsShown; ++i) list += plan.problems[i].text + "\r\n";
    if (plan.problems.size() > kProblemsShown)
      list += "... and " + std::to_string(plan.problems.size() - kProblemsShown) + " more\r\n";
    if (plan.rows.empty()) {
      prompter_.Error("no row can be imported:\r\n" + list);
      return 0;
    }
    const std::string question = "these rows cannot be imported:\r\n" + list + "\r\nimport the other " +
                                 std::to_string(plan.rows.size()) + " rows ?";
    if (prompter_.Ask(question, "import", Buttons::YesNo, Answer::No) != Answer::Yes) return 0;
  }
  // Exceptions from Prepare and Write pass through StartImport, and no success message is shown
  // then.
  const size_t written = Write(plan);
  prompter_.Inform("import done successfully !");
  return written;
}

size_t SpreadsheetImport::Write(const ImportPlan& plan) {
  // Table and field names are bound as Ident. Three fields give "insert into ?(?,?,?)
  // values(?,?,?)".
  std::string statement = "insert into ?(";
  std::vector<SqlArg> head{Ident{table_}};
  for (size_t i = 0; i < plan.fields.size(); ++i) {
    statement += i ? ",?" : "?";
    head.emplace_back(Ident{plan.fields[i]});
  }
  statement += ") values(";
  for (size_t i = 0; i < plan.fields.size(); ++i) statement += i ? ",?" : "?";
  statement += ")";

  const int last_row = static_cast<int>(sheet_.RowCount());
  // The total is at least 1, so an empty sheet still gives the progress a nonzero range.
  progress_.Start("import from excel", "importing datas from excel...", std::max(last_row, 1));
  std::string script;
  size_t written = 0, pending = 0;
  // Counts rows as written only after ExecuteBatch returns. If a batch throws, its rows are not
  // counted, and batches already sent stay.
  auto flush = [&] {
    if (pending == 0) return;
    db_.ExecuteBatch(script);
    ++batches_run_;
    written += pending;
    script.clear();
    pending = 0;
  };
  try {
    size_t next = 0;
    // r is the 1-based sheet row number, matching ImportPlan::Row::row. next moves through
    // plan.rows in step, since both ascend.
    for (size_t r = 2; r <= sheet_.RowCount(); ++r) {
      progress_.Step("importing row " + std::to_string(r), static_cast<int>(std::min<size_t>(r - 1, last_row)));
      if (next < plan.rows.size() && plan.rows[next].row == r) {
        std::vector<SqlArg> args = head;
        args.insert(args.end(), plan.rows[next].values.begin(), plan.rows[next].values.end());
        script += db_.Render(statement, args) + ";";
        ++pending;
        ++next;
      }
      // Batches are cut by sheet row number, not by statement count. The first batch covers rows 2
      // to 100; skipped rows make a batch smaller.
      if (r % kImportBatchRows == 0) flush();
    }
    flush();
  } catch (...) {
    // The progress is finished on any exception before it is rethrown.
    progress_.Finish();
    throw;
  }
  progress_.Finish();
  return written;
}

}  // namespace tolvek
