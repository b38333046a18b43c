/*
 * Backs the numeric format dialog. Start asks for confirmation and loads the settings clamped to
 * the spin range, and the setters edit this private copy. Samples shows values through the amount
 * picture the copy describes. Apply or Cancel ends the dialog; Apply first writes the choices, and
 * both then reload the session's formats. Neither the database nor the shared formats change
 * before Apply or Cancel.
 */
#include "core/formats/NumericFormatSetup.h"

#include <algorithm>

#include "core/formats/NumberPicture.h"
#include "core/formats/ReportTexts.h"

namespace tolvek {

int NumericFormatSetup::ClampPlaces(int places) {
  return std::clamp(places, kMinPlaces, kMaxPlaces);
}

bool NumericFormatSetup::Start() {
  // Any answer other than Ok leaves settings_ untouched and the dialog unshown.
  if (prompter_.Ask(kQuestion, kQuestionCaption, Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
    return false;
  settings_ = LoadNumberFormats(db_).settings;
  // Stored counts outside 0 to 4 are brought into range, so Apply writes the clamped values even
  // when the fields were not touched.
  settings_.dec_digit = ClampPlaces(settings_.dec_digit);
  settings_.qty_digit = ClampPlaces(settings_.qty_digit);
  settings_.disc_digit = ClampPlaces(settings_.disc_digit);
  return true;
}

std::string NumericFormatSetup::AmountFormat() const {
  return NumberFormatRule(settings_.dec_digit, settings_.show_all_dec, settings_.neg_par);
}

std::vector<NumericFormatSetup::Sample> NumericFormatSetup::Samples() const {
  // A large amount with decimals, its negative, a whole amount and zero: together they show
  // grouping, rounding, parentheses and the zero decimals.
  static const Decimal kValues[] = {Decimal::Parse("1234567.8912"), Decimal::Parse("-4567.125"),
                                    Decimal::FromInt(4567), Decimal()};
  // Only the amount picture is shown, so the quantity and discount places do not change the
  // samples.
  NumberPicture picture(AmountFormat());
  std::vector<Sample> samples;
  for (const Decimal& value : kValues)
    samples.push_back({value, PlainNumberText(value), picture.Format(value)});
  return samples;
}

void NumericFormatSetup::Apply() {
  // The statement has no where clause, so every row of `setup` receives the values.
  db_.Execute(
      "update setup set decdigit=?,          qtydigit=?,          discdigit=?,          "
      "negpar=?,          showalldec=?",
      {settings_.dec_digit, settings_.qty_digit, settings_.disc_digit, settings_.neg_par ? 1 : 0,
       settings_.show_all_dec ? 1 : 0});
  // The formats are reloaded from the database rather than built from settings_, so the session
  // matches what is stored, date format included.
  formats_ = LoadNumberFormats(db_);
}

void NumericFormatSetup::Cancel() { formats_ = LoadNumberFormats(db_); }

}  // namespace tolvek
