/*
 * Provides small factories for the named widgets that the cash and cheque report dialogs place in
 * their grids. AddRangeRow lays out a "caption first To second" row. AddRegisterPeriod combines
 * the other helpers into the three-row register and period block and wires Daily to enable the two
 * dates.
 */
#include "ui/cashreports/CashReportWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/cashreports/CashReportSupport.h"
#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

QComboBox* CodeChooser(const char* name, const std::vector<std::string>& codes, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  // With NoInsert, typed text is used as the code but never added to the list.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // The leading empty item is the initial choice, so ChosenCode yields "" until a code is picked
  // or typed.
  combo->addItem(QString());
  for (const std::string& code : codes) combo->addItem(ToQString(code));
  combo->setCurrentIndex(0);
  return combo;
}

// Trims surrounding whitespace, so a code typed as " K01 " is returned as "K01".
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
  // Making `first` the buddy sends the caption's mnemonic focus to the first field.
  label->setBuddy(first);
  grid->addWidget(label, row, 0);
  grid->addWidget(first, row, 1);
  // The "To" label is named after the caption label, for example "lblBank" becomes "lblBankTo".
  grid->addWidget(NamedLabel(QStringLiteral("To"), (std::string(label_name) + "To").c_str(), parent), row, 2);
  grid->addWidget(second, row, 3);
}

RegisterPeriod AddRegisterPeriod(QGridLayout* grid, const char* caption, const char* bank1_name,
                                 const Date& from, const Date& to, Session& session, QWidget* parent) {
  std::vector<std::string> codes;
  for (const RegisterChoice& r : CashRegisters(session.Ledger().Db())) codes.push_back(r.id);
  // The dates start as null because they are created after the register row and the radio row,
  // keeping the widgets in row order.
  RegisterPeriod f{CodeChooser(bank1_name, codes, parent), CodeChooser("mBank2", codes, parent),
                   ReportRadio("Daily", "mHarian", parent), ReportRadio("All Transaction", "mSeluruh", parent),
                   nullptr, nullptr};
  AddRangeRow(grid, 0, caption, "lblBank", f.bank1, f.bank2, parent);
  // Checked before the connect below, so this toggle reaches no handler; the editors are enabled
  // by default anyway.
  f.daily->setChecked(true);
  auto* row = new QHBoxLayout;
  row->addWidget(f.daily);
  row->addWidget(f.all);
  row->addStretch();
  grid->addLayout(row, 1, 1, 1, 3);
  f.date1 = ReportDate("mTgl1", from, session, parent);
  f.date2 = ReportDate("mTgl2", to, session, parent);
  AddRangeRow(grid, 2, "Date", "lblTgl", f.date1, f.date2, parent);
  // The lambda copies `f` only now, after date1 and date2 are set; moved above them, it would
  // capture null editors. Using `parent` as the context drops the connection when the dialog is
  // destroyed.
  QObject::connect(f.daily, &QRadioButton::toggled, parent, [f](bool daily) {
    f.date1->setEnabled(daily);
    f.date2->setEnabled(daily);
  });
  return f;
}

}  // namespace tolvek
