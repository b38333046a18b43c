/*
 * Lets the user link table columns to spreadsheet columns and run the import, all through the
 * import model; the dialog only mirrors the model's item list. Each link, delete or empty-all
 * changes the model, and then ShowItems rebuilds the left list from model_.Items(), restoring the
 * current row by index. Start runs under GuardedDialog's Guard. RunExcelImport picks and reads the
 * file, runs the dialog and answers the rows imported over all Start presses.
 */
#include "ui/import/ImportExcelDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/Errors.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // With autoDefault off, Enter in the lists does not press a button; the event filter handles
  // Enter itself.
  button->setAutoDefault(false);
  return button;
}

QTreeWidget* List(const QStringList& headers, const char* name, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setHeaderLabels(headers);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  // The columns stretch to share the list's width.
  list->header()->setSectionResizeMode(QHeaderView::Stretch);
  return list;
}

}  // namespace

TfmySQLImportExcel::TfmySQLImportExcel(Connection& db, Prompter& prompter, Progress& progress,
                                       const std::string& table, const std::string& key_field,
                                       std::vector<ImportColumn> columns, Sheet sheet, const QString& file,
                                       QWidget* parent)
    : GuardedDialog(prompter, parent),
      model_(db, prompter, progress, table, key_field, std::move(columns), std::move(sheet)) {
  setObjectName(QStringLiteral("TfmySQLImportExcel"));
  setWindowTitle(tr("Import From Excel"));
  auto* file_caption = new QLabel(tr("Import From Excel File:"), this);
  file_ = new QLabel(file, this);
  file_->setObjectName(QStringLiteral("lblFile"));
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* heading = new QLabel(tr("Import From MS-Excell"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  heading->setFont(bold);
  auto* hint = new QLabel(tr("Create data column link below :"), this);
  auto* note = new QLabel(tr("* = Required Field"), this);

  list_ = List({tr("Table Column Description"), tr("Link To Excell Column")}, "ListBx", this);
  fields_ = List({tr("Available Excel Column")}, "FieldBx", this);
  for (const std::string& header : model_.Headers()) fields_->addTopLevelItem(new QTreeWidgetItem({ToQString(header)}));
  // The first spreadsheet column is preselected so "<<" works at once.
  if (fields_->topLevelItemCount() > 0) fields_->setCurrentItem(fields_->topLevelItem(0));
  // Fills the table-column list and selects its first row.
  ShowItems(0);

  QPushButton* link = Button(tr("<<"), "btnLink", this);
  link->setToolTip(tr("Link the selected excel column to the selected table column (Enter)"));
  QPushButton* remove = Button(tr("Delete"), "btnDelete", this);
  QPushButton* empty = Button(tr("Empty All"), "btnEmptyAll", this);
  QPushButton* start = Button(tr("Start Import"), "btnStart", this);
  QPushButton* close = Button(tr("Close"), "btnClose", this);
  connect(link, &QPushButton::clicked, this, &TfmySQLImportExcel::btnLinkClick);
  connect(remove, &QPushButton::clicked, this, &TfmySQLImportExcel::btnDeleteClick);
  connect(empty, &QPushButton::clicked, this, &TfmySQLImportExcel::btnEmptyAllClick);
  connect(start, &QPushButton::clicked, this, &TfmySQLImportExcel::btnStartClick);
  // Close accepts; RunExcelImport ignores the result code.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // A double click on a spreadsheet column links it just as "<<" does.
  connect(fields_, &QTreeWidget::itemDoubleClicked, this, &TfmySQLImportExcel::btnLinkClick);
  list_->installEventFilter(this);
  fields_->installEventFilter(this);

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(link);
  middle->addWidget(remove);
  middle->addWidget(empty);
  middle->addStretch();
  auto* lists = new QHBoxLayout;
  lists->addWidget(list_, 3);
  lists->addLayout(middle);
  lists->addWidget(fields_, 2);
  auto* top = new QHBoxLayout;
  top->addWidget(file_caption);
  top->addWidget(file_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note);
  bottom->addStretch();
  bottom->addWidget(start);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(heading);
  layout->addWidget(hint);
  layout->addLayout(lists, 1);
  layout->addLayout(bottom);
  resize(720, 420);
  list_->setFocus();
}

void TfmySQLImportExcel::ShowItems(int current) {
  list_->clear();
  for (const std::string& item : model_.Items())
    list_->addTopLevelItem(new QTreeWidgetItem(
        {ToQString(SpreadsheetImport::ItemCaption(item)), ToQString(SpreadsheetImport::ItemLink(item))}));
  const int count = list_->topLevelItemCount();
  // The requested row is clamped into range: with 5 items, 7 becomes 4 and -1 becomes 0.
  if (count > 0) list_->setCurrentItem(list_->topLevelItem(std::clamp(current, 0, count - 1)));
}

void TfmySQLImportExcel::btnLinkClick() {
  const int item = list_->currentIndex().row();
  QTreeWidgetItem* field = fields_->currentItem();
  if (item < 0 || !field) return;
  model_.Link(static_cast<size_t>(item), ToStdString(field->text(0)));
  // On to the next column, so a whole map is linked with Enter, Down, Enter...
  ShowItems(item + 1 < list_->topLevelItemCount() ? item + 1 : item);
}

void TfmySQLImportExcel::btnDeleteClick() {
  const int item = list_->currentIndex().row();
  if (item < 0) return;
  // Stays on the same row, or the last one if the list got shorter.
  model_.Delete(static_cast<size_t>(item));
  ShowItems(item);
}

void TfmySQLImportExcel::btnEmptyAllClick() {
  model_.EmptyAll();
  // With no current row, -1 is clamped to row 0.
  ShowItems(list_->currentIndex().row());
}

void TfmySQLImportExcel::btnStartClick() {
  // A UserError is shown and the dialog stays open; any other failure closes it and resurfaces
  // from ExecChecked.
  Guard([&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor even when StartImport throws.
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The count adds up over several Start presses; a run that throws adds nothing.
    rows_imported_ += model_.StartImport();
  });
}

bool TfmySQLImportExcel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the spreadsheet columns links; Delete on the table columns removes a link.
    if (watched == fields_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      btnLinkClick();
      return true;
    }
    if (watched == list_ && key->key() == Qt::Key_Delete) {
      btnDeleteClick();
      return true;
    }
  }
  return GuardedDialog::eventFilter(watched, event);
}

size_t RunExcelImport(QWidget* parent, Connection& db, Prompter& prompter, const std::string& table,
                      const std::string& key_field, std::vector<ImportColumn> columns) {
  const QString file = QFileDialog::getOpenFileName(parent, QObject::tr("Import From Excel"), QString(),
                                                    QObject::tr("Excel Files (*.xls *.xlsx *.csv);;All Files (*)"));
  // A cancelled file dialog shows this message and answers 0 without opening the import dialog.
  if (file.isEmpty()) {
    prompter.Error("please select excel file to import !", "error");
    return 0;
  }
  Sheet sheet;
  try {
    // Only a UserError from reading is reported here; any other exception propagates to the
    // caller.
    sheet = ReadSpreadsheet(ToStdString(file));
  } catch (const UserError& e) {
    prompter.Error(e.what(), "error");
    return 0;
  }
  // Declared before the dialog, so it is destroyed after the model that holds a reference to it.
  QtProgress progress(parent);
  TfmySQLImportExcel dialog(db, prompter, progress, table, key_field, std::move(columns), std::move(sheet), file,
                            parent);
  // ExecChecked rethrows any non-validation failure from Start out of this function.
  dialog.ExecChecked();
  return dialog.RowsImported();
}

}  // namespace tolvek
