#include "ui/cashreports/CashReportWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

QComboBox* CodeChooser(const char* name, const std::vector<std::string>& codes, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItem(QString());
  for (const std::string& code : codes) combo->addItem(ToQString(code));
  combo->setCurrentIndex(0);
  return combo;
}

std::string ChosenCode(const QComboBox* combo) { return ToStdString(combo->currentText().trimmed()); }

DateEditor* ReportDate(const char* name, const Date& value, Session& session, QWidget* parent) {
  auto* editor = new DateEditor(QtDateFormat(session.Formats().short_date_format), parent);
  editor->setObjectName(QString::fromLatin1(name));
  editor->SetValue(value);
  return editor;
}

QRadioButton* ReportRadio(const char* caption, const char* name, QWidget* parent) {
  auto* radio = new QRadioButton(QString::fromLatin1(caption), parent);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

QCheckBox* ReportCheck(const char* caption, const char* name, QWidget* parent) {
  auto* check = new QCheckBox(QString::fromLatin1(caption), parent);
  check->setObjectName(QString::fromLatin1(name));
  return check;
}

void AddRangeRow(QGridLayout* grid, int row, const char* caption, const char* label_name, QWidget* first,
                 QWidget* second, QWidget* parent) {
  QLabel* label = NamedLabel(QString::fromLatin1(caption), label_name, parent);
  label->setBuddy(first);
  grid->addWidget(label, row, 0);
  grid->addWidget(first, row, 1);
  grid->addWidget(NamedLabel(QStringLiteral("To"), (std::string(label_name) + "To").c_str(), parent), row, 2);
  grid->addWidget(second, row, 3);
}

}  // namespace tolvek
