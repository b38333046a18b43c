#pragma once
// A date field that can also be empty (the null Date): it then shows nothing. Delete or
// Backspace over the whole text empties it. Digits are typed the way a text field takes
// them: each one overwrites the digit at the cursor (after a click, wherever the click put
// it; in an empty field from the start of today's date) and the cursor moves on past the
// separators, whichever part of the date it is in.
#include <QDateEdit>

#include "core/base/Date.h"

namespace tolvek {

class DateEditor : public QDateEdit {
  Q_OBJECT
 public:
  // `display_format` in Qt's notation (see QtDateFormat).
  explicit DateEditor(const QString& display_format, QWidget* parent = nullptr);
  Date Value() const;
  void SetValue(const Date& date);
  bool IsEmpty() const { return date() == minimumDate(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Opening the calendar of an empty field starts from today rather than from the
  // marker date that stands for "empty".
  void mousePressEvent(QMouseEvent* event) override;
  // Tab and Shift+Tab leave the field, as in every other field, instead of stepping through
  // day, month and year (digits already move on across the separators).
  bool focusNextPrevChild(bool next) override;

 private:
  void TypeDigit(QChar digit);
};

}  // namespace tolvek
