/*
 * Connects the print commands to Qt. QtDocumentOutput sends each placed document to the default
 * printer or, when there is none, to a numbered PDF, and keeps the PDF paths for Finish to report
 * in one message. TfSetupForm shows the templates of one id in a grid, writes tick and title edits
 * back to TemplateSetup, and saves pending edits before opening the designer, previewing or
 * closing. RunDocumentPrint builds the security-code dialog, the rights check and the output for
 * one guarded print call. FillPrintMenu rebuilds a menu of template titles, and each entry calls
 * back with its own title.
 */
#include "ui/printing/DocumentPrinting.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "core/base/Errors.h"
#include "core/program/Session.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateFile.h"
#include "core/report/ReportOutput.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/printing/PrintOutput.h"
#include "ui/printing/PrintPreview.h"
#include "ui/printing/TemplateDesignerWindow.h"
#include "ui/users/UserWindows.h"

namespace tolvek {

QtDocumentOutput::QtDocumentOutput(std::string app_folder, Prompter& prompter)
    : app_folder_(std::move(app_folder)), prompter_(prompter) {}

// Prints on the default printer at high resolution when one exists; otherwise writes a PDF under
// app_folder/output, creating the folder and throwing runtime_error if that fails.
void QtDocumentOutput::PrintDocument(const PlacedDocument& doc) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) {
    QPrinter printer(info, QPrinter::HighResolution);
    PrintPlacedDocument(doc, printer);
    return;
  }
  const QString folder = ToQString(app_folder_) + QStringLiteral("/output");
  if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create the folder " + ToStdString(folder));
  // An empty title becomes "document" before ReportFileStem makes it into the file stem.
  const std::string stem = ReportFileStem(doc.title.empty() ? "document" : doc.title);
  QString path;
  // Takes the first free number: with a-1.pdf and a-2.pdf present, the document goes to a-3.pdf.
  for (int n = 1;; ++n) {
    path = folder + QStringLiteral("/") + ToQString(stem) + QStringLiteral("-%1.pdf").arg(n);
    if (!QFile::exists(path)) break;
  }
  WritePlacedDocumentPdf(doc, path);
  // Vouchers carry the company's figures: the file is its owner's only, like report output.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Only PDF paths are kept; documents sent to a printer leave nothing for Finish.
  files_.push_back(ToStdString(path));
}

// Reports every PDF written so far in one message, each on its own line; files_ is not cleared, so
// a second call repeats the list.
void QtDocumentOutput::Finish() {
  if (files_.empty()) return;
  std::string text = "no printer found, the document has been saved to:";
  for (const std::string& file : files_) text += "\r\n" + file;
  prompter_.Inform(text, "print");
}

TfSetupForm::TfSetupForm(std::unique_ptr<TemplateSetup> model, std::function<PrintDataSource()> preview_data,
                         Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), preview_data_(std::move(preview_data)), prompter_(prompter) {
  setObjectName(QStringLiteral("TfSetupForm"));
  setWindowTitle(QString::fromLatin1(TemplateSetup::kCaption));
  auto* label = new QLabel(QString::fromLatin1(TemplateSetup::kLabel), this);
  label->setObjectName(QStringLiteral("Label1"));
  // Columns are the tick, the read-only form name and the editable title; edits reach the model
  // through CellEdited.
  grid_ = new QTableWidget(0, 3, this);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  grid_->setHorizontalHeaderLabels({QString(), QStringLiteral("Form Name"), QStringLiteral("Form Title")});
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid_->setColumnWidth(0, 28);
  grid_->setColumnWidth(2, 200);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(grid_, &QTableWidget::cellChanged, this, &TfSetupForm::CellEdited);
  auto button = [this](const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons are not auto-default, so pressing Enter while editing a title does not press one.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* designer = button("Designer", "btnDesigner");
  QPushButton* preview = button("Preview", "btnPreview");
  QPushButton* close = button("Close", "btnClose");
  connect(designer, &QPushButton::clicked, this, &TfSetupForm::DesignerClick);
  connect(preview, &QPushButton::clicked, this, &TfSetupForm::PreviewClick);
  // Close goes through accept and therefore through done, which saves first.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(designer);
  buttons->addWidget(preview);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(560, 360);
}

void TfSetupForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The model is opened on every show, and the grid is filled from whatever rows it then has, even
  // if Open reported an error.
  RunGuarded(prompter_, [this] { model_->Open(); });
  Fill();
}

void TfSetupForm::Fill() {
  // filling_ mutes CellEdited, since every setItem emits cellChanged.
  filling_ = true;
  const auto& rows = model_->Rows();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const SetupFormRow& row = rows[static_cast<size_t>(i)];
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(row.isselect ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(i, 0, tick);
    auto* name = new QTableWidgetItem(ToQString(row.formname));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid_->setItem(i, 1, name);
    // The title item keeps the default flags and so stays editable, unlike the name.
    grid_->setItem(i, 2, new QTableWidgetItem(ToQString(row.formtitle)));
  }
  // The first row is made current only when none is, so a refill keeps the user's row.
  if (!rows.empty() && grid_->currentRow() < 0) grid_->setCurrentCell(0, 1);
  filling_ = false;
}

void TfSetupForm::CellEdited(int row, int column) {
  if (filling_ || row < 0) return;
  const auto r = static_cast<size_t>(row);
  RunGuarded(prompter_, [&] {
    // Column 0 carries the tick and column 2 the title; the read-only name column needs no
    // handler.
    if (column == 0) model_->SetSelected(r, grid_->item(row, 0)->checkState() == Qt::Checked);
    if (column == 2) model_->SetTitle(r, ToStdString(grid_->item(row, 2)->text()));
  });
}

bool TfSetupForm::SavePending() {
  // The answer is RunGuarded's; DesignerClick, PreviewClick and done use it to stop when saving is
  // refused.
  return RunGuarded(prompter_, [this] { model_->SavePending(); });
}

void TfSetupForm::DesignerClick() {
  if (model_->Rows().empty() || !SavePending()) return;
  // With no current row (-1), the first row is used.
  const int row = std::max(grid_->currentRow(), 0);
  OpenTemplateDesigner(model_->PathOf(static_cast<size_t>(row)), "", prompter_, this);
}

void TfSetupForm::PreviewClick() {
  if (model_->Rows().empty() || !SavePending()) return;
  const int row = std::max(grid_->currentRow(), 0);
  RunGuarded(prompter_, [&] {
    const std::string path = model_->PathOf(static_cast<size_t>(row));
    PrintDataSource source;
    // The caller's document data is used when it has datasets; an empty source falls back to
    // sample values for the kind named by the file, or stays empty if no kind matches.
    if (preview_data_) source = preview_data_();
    if (source.Datasets().empty()) {
      // Without a document the form is shown over sample values.
      if (const PrintKindInfo* kind = PrintKindOfFile(std::filesystem::path(path).filename().string())) {
        source = SamplePrintData(*kind);
      }
    }
    TfPrintPreview preview(LayOutTemplate(path, source), prompter_, this);
    preview.exec();
  });
}

void TfSetupForm::done(int result) {
  // Close, Escape and the title-bar button all end here, so a refused save keeps the dialog open.
  if (!SavePending()) return;  // the row stays in edit
  QDialog::done(result);
}

void ShowTemplateSetup(Connection& db, const std::string& app_folder, const std::string& id,
                       std::function<PrintDataSource()> preview_data, Prompter& prompter, QWidget* parent) {
  TfSetupForm dialog(std::make_unique<TemplateSetup>(db, TemplateFolder(app_folder), id), std::move(preview_data),
                     prompter, parent);
  dialog.exec();
}

// Clears and rebuilds the menu; a failing title lookup leaves it empty instead of throwing, and
// the menu is enabled either way.
void FillPrintMenu(QMenu* menu, Connection& db, const std::string& id, std::function<void(const std::string&)> print) {
  menu->clear();
  std::vector<std::string> titles;
  try {
    titles = TemplateTitles(db, id);
  } catch (const std::exception&) {
    // The menu stays empty; choosing from it would fail the same way.
  }
  for (const std::string& title : titles) {
    QAction* action = menu->addAction(ToQString(title));
    // Each action captures its own title by value, and the menu is the connection's context, so
    // the handler goes away with the menu.
    QObject::connect(action, &QAction::triggered, menu, [print, title] { print(title); });
  }
  menu->setEnabled(true);
}

bool RunDocumentPrint(Session& session, Prompter& prompter, QWidget* owner, const GuardedPrint& print) {
  QtSecurityCodeDialog codes(owner);
  UserService& users = session.Users();
  // The right check holds users by reference, which is valid only while this call runs.
  const UserRightCheck rights = [&users](const std::string& u, const std::string& m, const std::string& right) {
    return users.UserHasRight(u, m, right);
  };
  QtDocumentOutput output(session.Main().State().app_folder, prompter);
  bool done = false;
  // done stays false when print throws; Finish still runs, so PDFs written before the error are
  // reported.
  RunGuarded(prompter, [&] { done = print(codes, rights, output); });
  output.Finish();
  return done;
}

}  // namespace tolvek
