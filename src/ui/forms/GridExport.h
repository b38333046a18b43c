#pragma once
// "Export To Excel" of grids: the grid as shown (group rows, rows, footer sums) written as a
// spreadsheet (.xlsx) with numbers and dates as typed values.
#include <QString>
#include <string>

#include "core/base/Prompter.h"

class QWidget;

namespace tolvek {

class DataGrid;

inline constexpr const char* kExcelFilter = "Excel files (*.xlsx)";

// Writes the grid to `path`; throws std::runtime_error when the file cannot be written.
void ExportGridToXlsx(const DataGrid& grid, const std::string& path, const std::string& sheet_name = "Sheet1");

// The save dialog with the Excel filter, then the export ("".xlsx" added when missing).
// Answers the written path, or an empty text when the dialog was cancelled or the write
// failed (the failure is shown).
QString ExportGridToExcel(const DataGrid& grid, QWidget* parent, Prompter& prompter,
                          const QString& suggested_name = {});

}  // namespace tolvek
