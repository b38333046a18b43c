#pragma once
// Editors for the fields every screen has: identifier fields forced to upper case, and number
// fields that show the company's picture (amount, quantity or discount by the control's tag)
// while they are read and while they are typed in.
#include <QLineEdit>
#include <QValidator>
#include <string>

#include "core/base/Decimal.h"

namespace tolvek {

// Turns whatever is typed or pasted into upper case (codes, document numbers, user ids,
// account codes, currency codes).
class UpperCaseValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override { input = input.toUpper(); }
};

// Makes the line edit an identifier field: typed text becomes upper case, and so does the
// text it holds now.
void ForceUpperCase(QLineEdit* edit);

// A number field. Its text is always the value through the picture ("#,##0.00;(#,##0.00)");
// typing accepts digits, the grouping comma, one point with at most the picture's decimals,
// a leading "-" or parentheses for negative values. Leaving the field rounds the value to
// its decimals and shows it through the picture again; text that is not a number reverts to
// the last value.
class DecimalEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit DecimalEdit(QWidget* parent = nullptr);

  void SetPicture(const std::string& picture, int decimals);
  const std::string& Picture() const { return picture_; }
  int Decimals() const { return decimals_; }

  Decimal Value() const { return value_; }
  // Shows the value (rounded to the decimals) without signalling an edit.
  void SetValue(const Decimal& value);

  // Reads typed text: grouping commas and blanks ignored, "(x)" and "-x" negative, empty
  // text zero; nullopt for anything else.
  static std::optional<Decimal> ParseTyped(const QString& text);

 signals:
  // The user changed the value (while typing, once the text reads as a number).
  void valueEdited(const tolvek::Decimal& value);

 private:
  void OnTextEdited(const QString& text);
  void OnEditingFinished();
  void ShowValue();

  std::string picture_;
  int decimals_ = 2;
  Decimal value_;
};

}  // namespace tolvek
