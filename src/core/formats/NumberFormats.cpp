/*
 * Builds the company's display pictures and date patterns from its `setup` row. LoadNumberFormats
 * reads the row into settings, and Build raises negative place counts to zero. Build then turns
 * each count into a picture through NumberFormatRule and derives the short date format and server
 * pattern. The Format and tag methods afterwards only read these built strings.
 */
#include "core/formats/NumberFormats.h"

#include <algorithm>

#include "core/formats/DateFormats.h"
#include "core/formats/NumberPicture.h"

namespace tolvek {

// Places 2 with all decimals and parentheses gives "#,##0.00;(#,##0.00)"; places 2 with neither
// gives ",0.##".
std::string NumberFormatRule(int places, bool show_all_dec, bool neg_par) {
  places = std::max(0, places);
  // Without show_all_dec the "#" decimals show only up to the last non-zero digit; the leading
  // comma still turns on grouping.
  std::string format = show_all_dec ? "#,##0" : ",0";
  if (places > 0)
    format += "." + std::string(static_cast<size_t>(places), show_all_dec ? '0' : '#');
  // The negative section repeats the whole positive one, so negative values show in parentheses
  // instead of with a minus sign.
  if (neg_par) format += ";(" + format + ")";
  return format;
}

NumberFormats NumberFormats::Build(const NumberFormatSettings& settings,
                                   const std::string& short_date_format) {
  NumberFormats f;
  f.settings = settings;
  // The stored settings get the same non-negative counts the pictures were built from, so
  // DecimalsForTag agrees with PictureForTag.
  f.settings.dec_digit = std::max(0, settings.dec_digit);
  f.settings.qty_digit = std::max(0, settings.qty_digit);
  f.settings.disc_digit = std::max(0, settings.disc_digit);
  f.amount_format = NumberFormatRule(f.settings.dec_digit, settings.show_all_dec, settings.neg_par);
  f.quantity_format =
      NumberFormatRule(f.settings.qty_digit, settings.show_all_dec, settings.neg_par);
  f.discount_format =
      NumberFormatRule(f.settings.disc_digit, settings.show_all_dec, settings.neg_par);
  // The format is trimmed and defaulted before the server pattern is made, so both describe the
  // same format.
  f.short_date_format = ShortDateFormatOrDefault(short_date_format);
  f.server_date_pattern = ServerDatePattern(f.short_date_format);
  return f;
}

std::string NumberFormats::FormatAmount(const Decimal& value) const {
  return FormatNumber(amount_format, value);
}

std::string NumberFormats::FormatQuantity(const Decimal& value) const {
  return FormatNumber(quantity_format, value);
}

std::string NumberFormats::FormatDiscount(const Decimal& value) const {
  return FormatNumber(discount_format, value);
}

std::string NumberFormats::FormatDate(const Date& date) const {
  return FormatShortDate(date, short_date_format);
}

// Any other tag, kTagLeaveAlone included, gets the amount picture.
const std::string& NumberFormats::PictureForTag(int tag) const {
  if (tag == kTagQuantity) return quantity_format;
  if (tag == kTagDiscount) return discount_format;
  return amount_format;
}

int NumberFormats::DecimalsForTag(int tag) const {
  if (tag == kTagQuantity) return settings.qty_digit;
  if (tag == kTagDiscount) return settings.disc_digit;
  return settings.dec_digit;
}

NumberFormats LoadNumberFormats(Connection& db) {
  Result setup = db.Query("select * from setup limit 1");
  // Without a setup row, the settings defaults and an empty date format (which becomes the
  // default) are used.
  if (setup.Empty()) return NumberFormats::Build(NumberFormatSettings{}, std::string());
  Row row = setup.First();
  auto digits = [&row](const char* column) {
    // smallint column: the value always fits; negative counts as 0.
    return static_cast<int>(std::max<int64_t>(0, row.Int(column)));
  };
  NumberFormatSettings settings;
  settings.dec_digit = digits("decdigit");
  settings.qty_digit = digits("qtydigit");
  settings.disc_digit = digits("discdigit");
  // Both flags are true only for exactly 1; every other value reads as false.
  settings.neg_par = row.Int("negpar") == 1;
  settings.show_all_dec = row.Int("showalldec") == 1;
  return NumberFormats::Build(settings, row.Text("datefmt"));
}

}  // namespace tolvek
