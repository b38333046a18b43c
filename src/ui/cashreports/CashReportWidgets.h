#pragma once
// Widgets the cash and cheque report dialogs share: a register chooser (an editable drop-down
// of codes), a date box with its caption, named radio buttons and check boxes.
#include <string>
#include <vector>

#include <QString>

#include "core/base/Date.h"
#include "core/program/Session.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;
class QWidget;

namespace tolvek {

class DateEditor;

// An editable drop-down of `codes` (first item empty) named `name`; its text is the code.
QComboBox* CodeChooser(const char* name, const std::vector<std::string>& codes, QWidget* parent);
std::string ChosenCode(const QComboBox* combo);

DateEditor* ReportDate(const char* name, const Date& value, Session& session, QWidget* parent);

QRadioButton* ReportRadio(const char* caption, const char* name, QWidget* parent);
QCheckBox* ReportCheck(const char* caption, const char* name, QWidget* parent);

// The register range and "Daily" (with its two dates, enabled only while it is chosen) or
// "All Transaction" of the cash book statement and the cash receipts and payments dialogs, in
// rows 0 to 2 of the grid.
struct RegisterPeriod {
  QComboBox* bank1;
  QComboBox* bank2;
  QRadioButton* daily;
  QRadioButton* all;
  DateEditor* date1;
  DateEditor* date2;
};
RegisterPeriod AddRegisterPeriod(QGridLayout* grid, const char* caption, const char* bank1_name,
                                 const Date& from, const Date& to, Session& session, QWidget* parent);

// Adds "caption  first  To  second" in `row` of the grid (columns 0 to 3).
void AddRangeRow(QGridLayout* grid, int row, const char* caption, const char* label_name, QWidget* first,
                 QWidget* second, QWidget* parent);

}  // namespace tolvek
