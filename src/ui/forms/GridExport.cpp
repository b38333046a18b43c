/*
 * Exports a DataGrid as shown: ExportGridToXlsx writes the shown table, with the bold rows
 * collected into the options, using the grid's formats; ExportGridToExcel asks for a path first,
 * adds a missing .xlsx extension and runs the write through RunGuarded, answering an empty path on
 * cancel or failure.
 */
#include "ui/forms/GridExport.h"

#include <QFileDialog>

#include "core/report/XlsxExport.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/base/QtText.h"

namespace tolvek {

void ExportGridToXlsx(const DataGrid& grid, const std::string& path, const std::string& sheet_name) {
  XlsxOptions options;
  options.sheet_name = sheet_name;
  const CellTable shown = grid.ShownTable(&options.bold_rows);
  WriteXlsx(path, shown, grid.Formats(), options);
}

QString ExportGridToExcel(const DataGrid& grid, QWidget* parent, Prompter& prompter, const QString& suggested_name) {
  QString path = QFileDialog::getSaveFileName(parent, QObject::tr("Export To Excel"), suggested_name,
                                              QString::fromLatin1(kExcelFilter));
  if (path.isEmpty()) return {};
  if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
  if (!RunGuarded(prompter, [&] { ExportGridToXlsx(grid, ToStdString(path)); })) return {};
  return path;
}

}  // namespace tolvek
