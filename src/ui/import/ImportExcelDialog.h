#pragma once
// "Import From Excel" (TfmySQLImportExcel) over the core's SpreadsheetImport: the table's
// columns on the left with the spreadsheet heading each is linked to, the spreadsheet's
// headings on the right; "<<" links, "Delete" unlinks, "Empty All" unlinks every column,
// "Start Import" checks and writes, "Close" closes.
#include <string>
#include <vector>

#include "core/import/SpreadsheetImport.h"
#include "ui/forms/GuardedDialog.h"

class QLabel;
class QTreeWidget;

namespace tolvek {

class TfmySQLImportExcel : public GuardedDialog {
  Q_OBJECT
 public:
  TfmySQLImportExcel(Connection& db, Prompter& prompter, Progress& progress, const std::string& table,
                     const std::string& key_field, std::vector<ImportColumn> columns, Sheet sheet,
                     const QString& file, QWidget* parent = nullptr);

  SpreadsheetImport& Model() { return model_; }
  // Rows written by "Start Import" while the window was open.
  size_t RowsImported() const { return rows_imported_; }

 public slots:
  void btnLinkClick();
  void btnDeleteClick();
  void btnEmptyAllClick();
  void btnStartClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowItems(int current);

  SpreadsheetImport model_;
  QLabel* file_;
  QTreeWidget* list_;    // ListBx
  QTreeWidget* fields_;  // FieldBx
  size_t rows_imported_ = 0;
};

// The calling order of the lists' "Import From Excel": asks for the file ("please select excel
// file to import !" without one), reads its first worksheet (a file that cannot be read is
// reported) and shows the import window. Answers the rows imported.
size_t RunExcelImport(QWidget* parent, Connection& db, Prompter& prompter, const std::string& table,
                      const std::string& key_field, std::vector<ImportColumn> columns);

}  // namespace tolvek
