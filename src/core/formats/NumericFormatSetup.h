#pragma once
// The numeric format dialog (`TfmySQLDecimalSetup`) behind the command "Numeric and Date
// Setup": decimal places of amounts, quantities and discounts, parentheses for negative
// values and whether zero decimals show, with samples through the amount format being
// edited. Apply writes the choices into `setup`; the session's formats are reloaded after
// Apply and after Cancel alike.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"

namespace tolvek {

class NumericFormatSetup {
 public:
  static constexpr const char* kFormName = "TfmySQLDecimalSetup";
  static constexpr const char* kCaption = "Numeric Format Setup";
  static constexpr const char* kTabCaption = "Setup Numeric Format";
  static constexpr const char* kDecCaption = "Decimal Places of Numeric Amount";        // mDec
  static constexpr const char* kQtyCaption = "Decimal Places of Quantity";              // mQty
  static constexpr const char* kDiscCaption = "Decimal Places of Discount Percentage";  // mDisc
  static constexpr const char* kNegParCaption =
      "Show negative value with parenthesis";  // chkNegPar
  static constexpr const char* kShowAllDecCaption =
      "Show all decimal value even zero";  // chkShowAllDec
  static constexpr const char* kSampleGroupCaption = "Sample Numeric Amount";
  static constexpr const char* kSampleValueCaption = "Numeric Value";
  static constexpr const char* kSampleDisplayCaption = "Diplay Value";
  static constexpr const char* kApplyCaption = "Apply";
  static constexpr const char* kCancelCaption = "Cancel";
  static constexpr const char* kQuestionCaption = "numeric/date setup";
  static constexpr const char* kQuestion =
      "we suggested not to change numeric format\r\n"
      "especially there are transactions already.\r\n\r\n"
      "if you decide to change numeric format, do it with\r\n"
      "your responsibility. continue this setup ?";
  // Range of the three spin edits (the same as the new company wizard's).
  static constexpr int kMinPlaces = 0;
  static constexpr int kMaxPlaces = 4;

  struct Sample {
    Decimal value;
    std::string numeric_text;  // "Numeric Value"
    std::string display_text;  // "Diplay Value": through the amount format being edited
  };

  // `formats` is the session's set, replaced by a fresh load when the dialog closes.
  NumericFormatSetup(Connection& db, Prompter& prompter, NumberFormats& formats)
      : db_(db), prompter_(prompter), formats_(formats) {}

  // The command: asks first (OK and Cancel, default Cancel); on OK opens the fields with the
  // company's current settings and answers true (the dialog is shown); otherwise false.
  bool Start();

  int DecimalPlaces() const { return settings_.dec_digit; }         // mDec
  int QuantityPlaces() const { return settings_.qty_digit; }        // mQty
  int DiscountPlaces() const { return settings_.disc_digit; }       // mDisc
  bool NegativeInParentheses() const { return settings_.neg_par; }  // chkNegPar
  bool ShowAllDecimals() const { return settings_.show_all_dec; }   // chkShowAllDec
  // The spin edits keep their values within kMinPlaces to kMaxPlaces.
  void SetDecimalPlaces(int places) { settings_.dec_digit = ClampPlaces(places); }
  void SetQuantityPlaces(int places) { settings_.qty_digit = ClampPlaces(places); }
  void SetDiscountPlaces(int places) { settings_.disc_digit = ClampPlaces(places); }
  void SetNegativeInParentheses(bool on) { settings_.neg_par = on; }
  void SetShowAllDecimals(bool on) { settings_.show_all_dec = on; }
  const NumberFormatSettings& Settings() const { return settings_; }

  // The amount format the fields describe now.
  std::string AmountFormat() const;
  // The four sample values shown through it; ask again after every change.
  std::vector<Sample> Samples() const;

  // Writes the choices into `setup`, then reloads the session's formats.
  void Apply();
  // Leaves `setup` as it is and reloads the session's formats.
  void Cancel();

 private:
  static int ClampPlaces(int places);
  Connection& db_;
  Prompter& prompter_;
  NumberFormats& formats_;
  NumberFormatSettings settings_;
};

}  // namespace tolvek
