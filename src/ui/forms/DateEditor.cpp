#include "ui/forms/DateEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <algorithm>

#include "core/base/Clock.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {
// The editor's minimum stands for "no date"; it lies before any date the system stores.
const QDate kEmptyMarker(1752, 9, 14);
}  // namespace

DateEditor::DateEditor(const QString& display_format, QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(display_format);
  setCalendarPopup(true);
  setMinimumDate(kEmptyMarker);
  setMaximumDate(QDate(9999, 12, 31));
  setSpecialValueText(QStringLiteral(" "));
  setDate(kEmptyMarker);
}

Date DateEditor::Value() const { return IsEmpty() ? Date() : FromQDate(date()); }

void DateEditor::SetValue(const Date& value) {
  setDate(value.IsNull() ? kEmptyMarker : ToQDate(value));
}

void DateEditor::keyPressEvent(QKeyEvent* event) {
  const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  if (erase && (IsEmpty() || lineEdit()->selectedText() == lineEdit()->text())) {
    SetValue(Date());
    event->accept();
    return;
  }
  const QString typed = event->text();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (typed.size() == 1 && typed[0].isDigit() && modifiers == Qt::NoModifier && !isReadOnly()) {
    TypeDigit(typed[0]);
    event->accept();
    return;
  }
  QDateEdit::keyPressEvent(event);
}

void DateEditor::TypeDigit(QChar digit) {
  QLineEdit* line = lineEdit();
  const bool fresh = IsEmpty();
  QString text = fresh ? ToQDate(Clock::Today()).toString(displayFormat()) : line->text();
  int at = fresh ? 0 : (line->hasSelectedText() ? line->selectionStart() : line->cursorPosition());
  while (at < text.size() && !text[at].isDigit()) ++at;
  if (at >= text.size()) return;
  text[at] = digit;
  int next = at + 1;
  // A part that cannot stand as typed so far (month 1 over 05 reads 15) takes zeros, or a
  // final 1, after the typed digit until its next digits come.
  int end = next;
  while (end < text.size() && text[end].isDigit()) ++end;
  QString zeros = text, ones = text;
  for (int i = next; i < end; ++i) {
    zeros[i] = QLatin1Char('0');
    ones[i] = i + 1 == end ? QLatin1Char('1') : QLatin1Char('0');
  }
  QDate date;
  for (const QString& candidate : {text, zeros, ones}) {
    date = QDate::fromString(candidate, displayFormat());
    if (date.isValid() && date > minimumDate() && date <= maximumDate()) break;
    date = QDate();
  }
  if (date.isValid()) {
    setDate(date);
  } else {
    // Not a date yet (a year half typed): shown as typed; leaving the field reverts it.
    line->setText(text);
  }
  const QString shown = line->text();
  while (next < shown.size() && !shown[next].isDigit()) ++next;
  line->deselect();
  line->setCursorPosition(std::min(next, static_cast<int>(shown.size())));
}

void DateEditor::mousePressEvent(QMouseEvent* event) {
  if (IsEmpty() && isEnabled() && !isReadOnly()) SetValue(Clock::Today());
  QDateEdit::mousePressEvent(event);
}

bool DateEditor::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace tolvek
