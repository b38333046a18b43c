#pragma once
// The form customization store (`usertemplate`): caption overrides of screens and their
// controls, valid for everybody, and grid column widths remembered per user. Every screen
// runs ApplyFormDefaults when it is created (the Qt side is ui/common/FormCustomizer.h); this
// class answers its data: the overrides of a form, the number format a control's tag stands
// for, and the saved column widths.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/formats/NumberFormats.h"

namespace tolvek {

// `usertemplate`.`userid` of the overrides that hold for every user.
inline constexpr const char* kTemplateGlobalUser = "TOLVEKGLOBAL";
// `usertemplate`.`properties`: kinds of stored values.
inline constexpr int kTemplateCaption = 10;
inline constexpr int kTemplateColumnWidth = 80;
// `usertemplate`.`type` of stored column widths.
inline constexpr int kTemplateWidthType = 1;

// The caption overrides of one form.
struct FormOverrides {
  bool loaded = false;  // false until the main window has been shown: nothing is overridden
  std::optional<std::string> form_caption;
  std::map<std::string, std::string> captions;  // lower-case control name -> caption

  // The override for a control (its name in any case), if any.
  std::optional<std::string> Caption(std::string_view control) const;
};

// What a numeric control shows for its tag: quantity (97), discount (96), amount otherwise.
struct NumericFormat {
  std::string picture;
  int decimals = 0;
};

class FormCustomization {
 public:
  // `formats` is the session's display formats (read at every use, so a change of the numeric
  // setup shows on the next screen); `is_service_login` tells whether the service login is
  // the current user (nothing is stored for it).
  FormCustomization(Connection& db, const AppState& state, const NumberFormats& formats,
                    std::function<bool()> is_service_login = {});

  // The overrides of form `form_name` + `suffix` (lower case in the store): "select
  // userid,compname,properties,propvalue from usertemplate where userid="TOLVEKGLOBAL" and
  // formname=... order by compname,properties". Empty and not loaded before the main
  // window has been shown. The form's own caption is the caption row of the form's name.
  FormOverrides LoadOverrides(const std::string& form_name, const std::string& suffix = {});

  // Remembers a grid column's width for the current user (one row per user, form and
  // column; saving again replaces the width). Nothing for the service login or without a
  // logged-in user.
  void SaveColumnWidth(const std::string& form_name, const std::string& column, int width);
  // The current user's saved widths of the form, by lower-case column name.
  std::map<std::string, int> ColumnWidths(const std::string& form_name);

  const NumberFormats& Formats() const { return formats_; }
  NumericFormat FormatForTag(int tag) const;
  // Tag 98: the control (or form) keeps its design-time look and caption.
  static bool LeaveAlone(int tag) { return tag == kTagLeaveAlone; }

 private:
  Connection& db_;
  const AppState& state_;
  const NumberFormats& formats_;
  std::function<bool()> is_service_login_;
};

}  // namespace tolvek
