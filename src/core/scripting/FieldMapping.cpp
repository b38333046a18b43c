/*
 * Converts values between script JSON and an entry model's fields. Each Read function checks one
 * JSON value's form and either turns it into text, a Decimal, a Date or a bool, or refuses it with
 * a UserError that names the field. ApplyFields first runs CheckKeys over the whole document, so
 * an unknown or read-only key refuses the document before any field is set. It then sets the
 * fields that are present in the model's declared order, and ExportFields walks that same order
 * the other way.
 */
#include "core/scripting/FieldMapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/base/Errors.h"

namespace tolvek {
namespace {

// Every refusal reads "field F: why". [[noreturn]] lets each Read function end on a refusal
// without a return value.
[[noreturn]] void Refuse(const std::string& field, const std::string& why) {
  throw UserError("field " + field + ": " + why);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The pointer points into `fields` and stays valid only while that vector lives.
const EntryField* FindField(const std::vector<EntryField>& fields, const std::string& name) {
  for (const EntryField& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

bool IsIsoDate(const std::string& text) {
  // Checks shape only: digits at positions 0-3, 5-6 and 8-9, with dashes at 4 and 7. Whether the
  // day exists is left to Date::TryParse.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

std::string ReadText(const Json& value, const std::string& field) {
  // Null reads as empty text.
  if (value.is_null()) return {};
  if (!value.is_string()) Refuse(field, "text expected");
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() > kMaxScriptText) Refuse(field, "text longer than " + std::to_string(kMaxScriptText) + " characters");
  return text;
}

Decimal ReadDecimal(const Json& value, const std::string& field) {
  const char* const expected = "number expected (a JSON number or plain decimal text such as \"1234.50\")";
  std::string text;
  // Every accepted form is first turned into decimal text and parsed once by Decimal::Parse, so
  // integers, floats and strings meet the same range and syntax rules.
  if (value.is_number_integer()) {
    text = value.dump();
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d)) Refuse(field, expected);
    // The shortest text that reads back as the same double: the digits the script wrote.
    char buffer[64];
    // A double whose fixed form needs more than 64 characters, such as 1e100, makes to_chars
    // report an error, and it is refused as "number expected".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    if (ec != std::errc()) Refuse(field, expected);
    text.assign(buffer, end);
  } else if (value.is_string()) {
    text = value.get<std::string>();
    if (text.size() > 64) Refuse(field, expected);
  } else {
    Refuse(field, expected);
  }
  try {
    return Decimal::Parse(text);
  } catch (const std::overflow_error&) {
    Refuse(field, "number out of range");
  } catch (const std::invalid_argument&) {
    Refuse(field, expected);
  }
}

Date ReadDate(const Json& value, const std::string& field) {
  // Null and the empty string both give the empty Date, which WriteFieldValue turns back into
  // null.
  if (value.is_null()) return Date();
  const char* const expected = "date expected as yyyy-mm-dd";
  if (!value.is_string()) Refuse(field, expected);
  const std::string text = value.get<std::string>();
  if (text.empty()) return Date();
  if (!IsIsoDate(text)) Refuse(field, expected);
  const std::optional<Date> date = Date::TryParse(text);
  // A month of 13 passes the shape check but fails TryParse, so it is refused here quoting the
  // text given.
  if (!date) Refuse(field, "no such date " + text);
  return *date;
}

bool ReadFlag(const Json& value, const std::string& field) {
  if (!value.is_boolean()) Refuse(field, "true or false expected");
  return value.get<bool>();
}

FieldValue ReadFieldValue(const Json& value, const EntryField& field) {
  switch (field.kind) {
    case FieldKind::Number: return ReadDecimal(value, field.name);
    case FieldKind::Date: return ReadDate(value, field.name);
    case FieldKind::Flag: return ReadFlag(value, field.name);
    case FieldKind::Text:
    case FieldKind::Code: break;
  }
  return ReadText(value, field.name);
}

std::string DecimalText(const Decimal& value) { return value.ToString(); }

Json WriteFieldValue(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<Decimal>(&value)) return DecimalText(*number);
  if (const auto* date = std::get_if<Date>(&value)) return date->IsNull() ? Json() : Json(date->ToIso());
  // Only the bool alternative remains once text, Decimal and Date are ruled out.
  return std::get<bool>(value);
}

void CheckKeys(const EntryModel& model, const Json& doc, const std::vector<std::string>& extra) {
  const std::vector<EntryField> fields = model.Fields();
  for (const auto& item : doc.items()) {
    // Keys in `extra` are skipped without looking at their values; the caller reads those itself.
    if (Contains(extra, item.key())) continue;
    const EntryField* field = FindField(fields, item.key());
    if (field == nullptr) throw UserError("unknown field " + item.key());
    if (field->read_only) throw UserError("field " + item.key() + " can not be set");
  }
}

void ApplyFields(EntryModel& model, const Json& doc, const std::vector<std::string>& extra) {
  CheckKeys(model, doc, extra);
  // Iterates the model's fields, not the document's keys, so a document listing a later field
  // first still has it set after the earlier ones.
  for (const EntryField& field : model.Fields()) {
    if (field.read_only) continue;
    const auto found = doc.find(field.name);
    if (found == doc.end()) continue;
    model.SetValue(field.name, ReadFieldValue(*found, field));
  }
}

Json ExportFields(const EntryModel& model, const std::vector<std::string>& skip) {
  Json out = Json::object();
  for (const EntryField& field : model.Fields()) {
    // Read-only fields are left out, so an exported object passes CheckKeys when fed back to
    // ApplyFields.
    if (field.read_only || Contains(skip, field.name)) continue;
    out[field.name] = WriteFieldValue(model.Value(field.name));
  }
  return out;
}

const Json* FindMember(const Json& object, const char* name) {
  const auto found = object.find(name);
  // An explicit null counts as absent, so a caller that acts only on members it finds leaves the
  // current value untouched for null.
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

void CheckRowKeys(const Json& row, const std::string& rows, const std::vector<std::string>& known) {
  if (!row.is_object()) throw UserError("field " + rows + ": a list of objects expected");
  for (const auto& item : row.items())
    if (!Contains(known, item.key())) throw UserError("unknown field " + rows + "." + item.key());
}

}  // namespace tolvek
