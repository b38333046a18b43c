#pragma once
// Between a JSON document and a screen model: the fields a script may set are the model's
// own editable fields under their control names, set in the order the model declares them
// (as a user fills the screen from its first field on), and read back the same way.
// Values: text as JSON strings, amounts as JSON numbers or plain decimal text ("1234.50"),
// dates as "yyyy-mm-dd", check boxes as true/false.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/forms/EntryModel.h"
#include "core/scripting/JsonInput.h"

namespace tolvek {

// The conversions, each throwing UserError("field F: ...") for a value of the wrong form.
std::string ReadText(const Json& value, const std::string& field);
Decimal ReadDecimal(const Json& value, const std::string& field);
Date ReadDate(const Json& value, const std::string& field);
bool ReadFlag(const Json& value, const std::string& field);
// The value of `field` converted to the kind of the model's field.
FieldValue ReadFieldValue(const Json& value, const EntryField& field);
// A field's value as JSON: amounts as plain decimal text, an empty date as null.
Json WriteFieldValue(const FieldValue& value);
std::string DecimalText(const Decimal& value);

// Refuses keys of `doc` that are neither an editable field of the model nor in `extra`
// (the rows a kind reads itself): "unknown field F" / "field F can not be set".
void CheckKeys(const EntryModel& model, const Json& doc, const std::vector<std::string>& extra);
// Sets every editable field present in `doc`, in the model's order; the model's refusal
// passes unchanged.
void ApplyFields(EntryModel& model, const Json& doc, const std::vector<std::string>& extra = {});
// The model's editable fields with their shown values, minus `skip`.
Json ExportFields(const EntryModel& model, const std::vector<std::string>& skip = {});

// The member `name` of an object; nullptr when it is absent or null.
const Json* FindMember(const Json& object, const char* name);
// A member of a row object: `row` must be an object whose keys are among `known`.
void CheckRowKeys(const Json& row, const std::string& rows, const std::vector<std::string>& known);

}  // namespace tolvek
