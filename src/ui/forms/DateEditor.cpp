#include "ui/forms/DateEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>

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
  QDateEdit::keyPressEvent(event);
}

void DateEditor::mousePressEvent(QMouseEvent* event) {
  if (IsEmpty() && isEnabled() && !isReadOnly()) SetValue(Clock::Today());
  QDateEdit::mousePressEvent(event);
}

}  // namespace tolvek
