#pragma once
// The company's display formats: amount, quantity and discount pictures built from its
// numeric settings in `setup`, and the short date format with the server's date pattern.
// Built once per session by LoadNumberFormats (after every login and after the numeric
// format dialog) and held by the session for every screen, report and data service.
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

// The numeric choices of the company (`setup`.`decdigit`, `qtydigit`, `discdigit`, `negpar`,
// `showalldec`); decimal places are never negative here.
struct NumberFormatSettings {
  int dec_digit = 2;
  int qty_digit = 2;
  int disc_digit = 2;
  bool neg_par = true;
  bool show_all_dec = true;
  bool operator==(const NumberFormatSettings&) const = default;
};

// The picture for `places` decimals (a negative count counts as 0): "#,##0.00" with all
// decimals shown, ",0.##" without; with parentheses F becomes F + ";(" + F + ")".
std::string NumberFormatRule(int places, bool show_all_dec, bool neg_par);

// Control tags with a fixed meaning for every screen.
inline constexpr int kTagLeaveAlone = 98;
inline constexpr int kTagQuantity = 97;
inline constexpr int kTagDiscount = 96;

struct NumberFormats {
  NumberFormatSettings settings;
  std::string amount_format = "#,##0.00;(#,##0.00)";
  std::string quantity_format = "#,##0.00;(#,##0.00)";
  std::string discount_format = "#,##0.00;(#,##0.00)";
  std::string short_date_format = "mm/dd/yyyy";
  std::string server_date_pattern = "%m/%d/%Y";

  // The formats for the given settings and short date format (empty = the default one).
  static NumberFormats Build(const NumberFormatSettings& settings,
                             const std::string& short_date_format);

  std::string FormatAmount(const Decimal& value) const;
  std::string FormatQuantity(const Decimal& value) const;
  std::string FormatDiscount(const Decimal& value) const;
  std::string FormatDate(const Date& date) const;
  // The picture a numeric field shows by its tag: quantity (97), discount (96), amount
  // otherwise.
  const std::string& PictureForTag(int tag) const;
  // The decimal places that go with that picture.
  int DecimalsForTag(int tag) const;

  bool operator==(const NumberFormats&) const = default;
};

// Reads the company's row of `setup` ("select * from setup limit 1") and builds the formats.
// NULL settings read as 0; a company without a profile row gets the defaults of a new one.
NumberFormats LoadNumberFormats(Connection& db);

}  // namespace tolvek
