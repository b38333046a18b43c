/*
 * Reads and writes the `usertemplate` rows behind screen customization: global caption overrides
 * collected into a FormOverrides, per-user grid column widths stored as text and parsed back, and
 * a tag's picture and decimals. Form, control and column names are lowered before every write or
 * comparison, so they match in any case.
 */
#include "core/forms/FormCustomization.h"

#include <charconv>

#include "core/base/Text.h"

namespace tolvek {

std::optional<std::string> FormOverrides::Caption(std::string_view control) const {
  // LoadOverrides stores the keys lower-case, so the control name is lowered here too.
  const auto found = captions.find(ToLower(control));
  if (found == captions.end()) return std::nullopt;
  return found->second;
}

FormCustomization::FormCustomization(Connection& db, const AppState& state, const NumberFormats& formats,
                                     std::function<bool()> is_service_login)
    : db_(db), state_(state), formats_(formats), is_service_login_(std::move(is_service_login)) {}

FormOverrides FormCustomization::LoadOverrides(const std::string& form_name, const std::string& suffix) {
  FormOverrides overrides;
  // Before the main window is ready, no query runs and the result stays empty with `loaded` false.
  if (!state_.main_window_ready) return overrides;
  overrides.loaded = true;
  const Result rows = db_.Query(
      "select userid,compname,properties,propvalue from usertemplate where userid=? and       formname=? "
      "order by compname,properties",
      {kTemplateGlobalUser, ToLower(form_name + suffix)});
  // Rows are selected by form name plus suffix, but the form's own caption row is named after the
  // form without the suffix.
  const std::string form = ToLower(form_name);
  for (Row row : rows) {
    // Every property kind is returned; only caption rows count.
    if (row.Int("properties") != kTemplateCaption) continue;
    const std::string control = ToLower(row.Text("compname"));
    // The form's own row is also kept in captions under its name.
    if (control == form) overrides.form_caption = row.Text("propvalue");
    overrides.captions[control] = row.Text("propvalue");
  }
  return overrides;
}

void FormCustomization::SaveColumnWidth(const std::string& form_name, const std::string& column, int width) {
  // An unset is_service_login_ counts as not the service login.
  if (!state_.LoggedIn() || (is_service_login_ && is_service_login_())) return;
  const std::string value = std::to_string(width);
  db_.Execute(
      "insert into usertemplate(userid,formname,compname,properties,propvalue,type) values (?,?,?,?,?,?) "
      "on duplicate key update propvalue=?",
      {state_.user_id, ToLower(form_name), ToLower(column), kTemplateColumnWidth, value, kTemplateWidthType,
       value});
}

std::map<std::string, int> FormCustomization::ColumnWidths(const std::string& form_name) {
  std::map<std::string, int> widths;
  if (!state_.LoggedIn()) return widths;
  const Result rows = db_.Query(
      "select compname,propvalue from usertemplate where userid=? and formname=? and properties=? and type=?",
      {state_.user_id, ToLower(form_name), kTemplateColumnWidth, kTemplateWidthType});
  for (Row row : rows) {
    const std::string text = Trim(row.Text("propvalue"));
    int width = 0;
    // The whole trimmed text must be digits: "120" gives 120, while "12px", "0" and "-5" are
    // skipped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    if (error == std::errc() && end == text.data() + text.size() && width > 0) {
      widths[ToLower(row.Text("compname"))] = width;
    }
  }
  return widths;
}

NumericFormat FormCustomization::FormatForTag(int tag) const {
  return {formats_.PictureForTag(tag), formats_.DecimalsForTag(tag)};
}

}  // namespace tolvek
