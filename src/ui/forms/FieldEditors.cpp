/*
 * Implements the upper-case validator and DecimalEdit. DecimalEdit keeps value_ as the value and
 * treats its text as a view of it: while typing, value_ follows the text whenever the text parses;
 * leaving the field rounds the value and reformats the text; SetValue and SetPicture rewrite the
 * text without emitting valueEdited. The validator reads the edit's decimals_ by reference, so the
 * number of decimals that can be typed follows each SetPicture.
 */
#include "ui/forms/FieldEditors.h"

#include <QRegularExpression>

#include "core/formats/NumberPicture.h"
#include "ui/base/QtText.h"

namespace tolvek {

// Text is upper-cased in place, and every input is accepted.
QValidator::State UpperCaseValidator::validate(QString& input, int& /*pos*/) const {
  input = input.toUpper();
  return Acceptable;
}

void ForceUpperCase(QLineEdit* edit) {
  edit->setValidator(new UpperCaseValidator(edit));
  // A validator does not touch text set directly, so the current text is converted here.
  edit->setText(edit->text().toUpper());
}

namespace {

// Digits with grouping commas, an optional point and decimals, an optional sign or
// parentheses; partial input (a lone "-" or "(") is still being typed.
class DecimalValidator : public QValidator {
 public:
  DecimalValidator(const int& decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}
  State validate(QString& input, int& /*pos*/) const override {
    QString text = input.trimmed();
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("(")) return Intermediate;
    // Group 3 holds the decimals. With 2 decimals, "1,234.567" captures "567", which is more than
    // 2, so the keystroke is refused.
    static const QRegularExpression shape(QStringLiteral("^(-|\\()?[0-9,]*(\\.([0-9]*))?\\)?$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) return Invalid;
    if (match.captured(3).size() > decimals_) return Invalid;
    const bool open = text.startsWith(QLatin1Char('(')), close = text.endsWith(QLatin1Char(')'));
    // ")" without "(" is refused, while "(12" is still being typed.
    if (close && !open) return Invalid;
    if (open && !close) return Intermediate;
    return DecimalEdit::ParseTyped(text) ? Acceptable : Intermediate;
  }

 private:
  const int& decimals_;
};

}  // namespace

DecimalEdit::DecimalEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new DecimalValidator(decimals_, this));
  // The validator is installed while decimals_ still holds its default of 2; SetPicture then
  // applies the default picture.
  SetPicture("#,##0.00;(#,##0.00)", 2);
  connect(this, &QLineEdit::textEdited, this, &DecimalEdit::OnTextEdited);
  connect(this, &QLineEdit::editingFinished, this, &DecimalEdit::OnEditingFinished);
}

void DecimalEdit::SetPicture(const std::string& picture, int decimals) {
  picture_ = picture;
  // Negative decimals become 0. The current value is re-rounded so that it never carries more
  // decimals than the picture shows.
  decimals_ = decimals < 0 ? 0 : decimals;
  value_ = value_.Round(decimals_);
  ShowValue();
}

void DecimalEdit::SetValue(const Decimal& value) {
  value_ = value.Round(decimals_);
  ShowValue();
}

std::optional<Decimal> DecimalEdit::ParseTyped(const QString& text) {
  QString plain = text.trimmed();
  plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
  bool negative = false;
  // Example: "(1,234.)" becomes "1234." and then "1234", read as -1234; ".5" becomes "0.5". "()"
  // leaves empty text, which reads as zero.
  if (plain.startsWith(QLatin1Char('(')) && plain.endsWith(QLatin1Char(')'))) {
    negative = true;
    plain = plain.mid(1, plain.size() - 2);
  }
  if (plain.isEmpty()) return Decimal();
  if (plain.endsWith(QLatin1Char('.'))) plain.chop(1);
  if (plain.startsWith(QLatin1Char('.'))) plain.prepend(QLatin1Char('0'));
  std::optional<Decimal> value = Decimal::TryParse(ToStdString(plain));
  if (value && negative) value = -*value;
  return value;
}

void DecimalEdit::OnTextEdited(const QString& text) {
  const std::optional<Decimal> typed = ParseTyped(text);
  // The comparison uses the unrounded typed value, and the text is not reformatted while typing.
  if (!typed || *typed == value_) return;
  value_ = typed->Round(decimals_);
  emit valueEdited(value_);
}

void DecimalEdit::OnEditingFinished() {
  const std::optional<Decimal> typed = ParseTyped(text());
  // valueEdited is emitted only when the rounded value changed. ShowValue always runs, so text
  // that does not parse reverts to the last value.
  if (typed && typed->Round(decimals_) != value_) {
    value_ = typed->Round(decimals_);
    emit valueEdited(value_);
  }
  ShowValue();
}

void DecimalEdit::ShowValue() {
  // With an empty picture, the value is shown in Decimal's plain form.
  setText(ToQString(picture_.empty() ? value_.ToString() : FormatNumber(picture_, value_)));
}

}  // namespace tolvek
