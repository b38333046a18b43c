#pragma once
// The print commands' Qt side: documents printed at once on the default printer (a PDF in the
// output folder of the application folder when there is none), the template dialog
// `TfSetupForm` ("Select Forms") and the "Print" menu of template titles.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Prompter.h"
#include "core/printing/PrintFlow.h"
#include "core/printing/TemplateSetup.h"

class QMenu;
class QTableWidget;

namespace tolvek {

class Session;

// Prints each document on the default printer without a preview; without a printer writes
// it to "<application folder>/output/<title>-<n>.pdf" (readable by its owner only). Finish
// says where the files went.
class QtDocumentOutput : public DocumentOutput {
 public:
  QtDocumentOutput(std::string app_folder, Prompter& prompter);
  void PrintDocument(const PlacedDocument& doc) override;
  void Finish();
  const std::vector<std::string>& Files() const { return files_; }

 private:
  std::string app_folder_;
  Prompter& prompter_;
  std::vector<std::string> files_;
};

class TfSetupForm : public QDialog {
  Q_OBJECT
 public:
  // `preview_data` gives the data of the document the dialog was opened for.
  TfSetupForm(std::unique_ptr<TemplateSetup> model, std::function<PrintDataSource()> preview_data,
              Prompter& prompter, QWidget* parent = nullptr);

  TemplateSetup& Model() { return *model_; }
  QTableWidget* Grid() const { return grid_; }

 public slots:
  void DesignerClick();
  void PreviewClick();
  // Saves the pending edit; answers false (message shown, the row stays) when refused.
  bool SavePending();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Fill();
  void CellEdited(int row, int column);

  std::unique_ptr<TemplateSetup> model_;
  std::function<PrintDataSource()> preview_data_;
  Prompter& prompter_;
  QTableWidget* grid_;
  bool filling_ = false;
};

// `ShowTemplateSetup`: the template dialog of one template id, shown modally.
void ShowTemplateSetup(Connection& db, const std::string& app_folder, const std::string& id,
                       std::function<PrintDataSource()> preview_data, Prompter& prompter, QWidget* parent);

// One print of a document command: the security-code dialog and the users' rights for the
// reprint guard, the output (the printer, or a PDF it then names) and the errors shown in the
// prompter's box. `print` does the printing; answers whether something was printed.
using GuardedPrint = std::function<bool(SecurityCodeDialog& codes, const UserRightCheck& user_has_right,
                                        DocumentOutput& output)>;
bool RunDocumentPrint(Session& session, Prompter& prompter, QWidget* owner, const GuardedPrint& print);

// Fills a "Print" menu with the titles offered for a template id; choosing one calls `print`.
void FillPrintMenu(QMenu* menu, Connection& db, const std::string& id, std::function<void(const std::string&)> print);

}  // namespace tolvek
