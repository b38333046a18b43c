/*
 * Converts between the core's UTF-8 text, Date values and date patterns and Qt's types.
 */
#include "ui/base/QtText.h"

namespace tolvek {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStdString(const QString& text) { return text.toStdString(); }

QString DisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // A CR LF or LF CR pair counts as one break, so "a\r\nb" becomes "a\nb", while "\r\r" gives
    // two breaks.
    if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) {
      out += '\n';
      ++i;
    } else {
      out += c == '\r' ? '\n' : c;
    }
  }
  return ToQString(out);
}

QString QtDateFormat(std::string_view pattern) {
  QString out;
  for (char c : pattern) {
    switch (c) {
      case 'm': case 'M': out += QLatin1Char('M'); break;  // Qt's "m" is minutes
      case 'D': out += QLatin1Char('d'); break;
      case 'Y': out += QLatin1Char('y'); break;
      default: out += QLatin1Char(c);
    }
  }
  return out;
}

QDate ToQDate(const Date& date) {
  return date.IsNull() ? QDate() : QDate(date.Year(), date.Month(), date.Day());
}

Date FromQDate(const QDate& date) {
  // Both sides must accept the date; otherwise it becomes the null Date.
  if (!date.isValid() || !Date::IsValidYmd(date.year(), date.month(), date.day())) return Date();
  return Date(date.year(), date.month(), date.day());
}

}  // namespace tolvek
