#pragma once
// Pieces the cheque windows share: the tables their grids show, a read-only information
// dialog, labelled form rows and the rights of module "giro".
#include <QDialog>
#include <QFormLayout>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "core/cheques/IncomingCheques.h"
#include "core/cheques/OutgoingCheques.h"
#include "core/formats/NumberFormats.h"
#include "core/program/Session.h"
#include "core/report/CellTable.h"

class QComboBox;

namespace tolvek {

class DataGrid;

ChequeRights GiroRights(Session& session);

CellTable IncomingChequeTable(const std::vector<IncomingCheque>& rows, IncomingTab tab);
CellTable OutgoingChequeTable(const std::vector<OutgoingCheque>& rows);

// A grid for a cheque list, named `name`, formatted with the session's formats.
DataGrid* NewChequeGrid(const char* name, const NumberFormats& formats, QWidget* parent);

// Widths that show amounts, names and times whole; call after the table is set.
void SizeChequeColumns(DataGrid* grid);

// "Information": the label/value pairs, read-only, with an "Ok" button.
void ShowChequeInfo(const char* form_name, const QString& title,
                    const std::vector<std::pair<std::string, std::string>>& fields, QWidget* parent);

// A combo box of account codes (editable, so a code can be typed), named `name`.
QComboBox* AccountCombo(const char* name, const std::vector<std::string>& codes, QWidget* parent);

// The text of an amount and a date as the session shows them.
std::string AmountText(const NumberFormats& formats, const Decimal& value);
std::string DateText(const NumberFormats& formats, const Date& value);

}  // namespace tolvek
