#pragma once
// Conversions between the core's values (UTF-8 text, Date, date patterns) and Qt's.
#include <QDate>
#include <QString>
#include <string>
#include <string_view>

#include "core/base/Date.h"

namespace tolvek {

QString ToQString(std::string_view text);
std::string ToStdString(const QString& text);
// A message for a Qt label or box: the system's CR LF, LF CR and lone CR become line breaks.
QString DisplayText(std::string_view text);
// A system date pattern ("mm/dd/yyyy", tokens in any case) in Qt's notation ("MM/dd/yyyy").
QString QtDateFormat(std::string_view pattern);
// The null Date and an invalid QDate stand for each other.
QDate ToQDate(const Date& date);
Date FromQDate(const QDate& date);

}  // namespace tolvek
