/*
 * Two modal dialogs for picking the company to open. TfmySQLSelectCompany lists the names from its
 * CompanyChooser in a one-column grid. Open (the default button, the side button or a double
 * click) copies the current row's code into chosen_ and accepts. Create runs
 * TfmySQLSelectCompany_In over the same model; that dialog keeps the code returned by
 * CreateCompany, and the chooser then accepts with it. Delete refills the grid, and every close,
 * accepted or not, passes through done, which calls model_.Close().
 */
#include "ui/database/CompanyChooser.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}
}  // namespace

TfmySQLSelectCompany_In::TfmySQLSelectCompany_In(CompanyChooser& model, Prompter& prompter,
                                                 QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model) {
  setObjectName("TfmySQLSelectCompany_In");
  setWindowTitle("Create New Company");
  kode_ = new QLineEdit(this);
  kode_->setObjectName("mKode");
  // Both fields take at most 40 characters; the note below only informs the user and checks
  // nothing.
  kode_->setMaxLength(40);
  nama_ = new QLineEdit(this);
  nama_->setObjectName("mNama");
  nama_->setMaxLength(40);
  auto* note = new QLabel(
      "You should use an unique code as company code. Do not use space ; / - : ( ) [ ] in "
      "company code.",
      this);
  note->setObjectName("lblNote");
  note->setWordWrap(true);
  QPushButton* apply = Button("Apply", "btnApply", this);
  // Enter in either field presses Apply.
  apply->setDefault(true);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  connect(apply, &QPushButton::clicked, this, &TfmySQLSelectCompany_In::btnApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("Company Code", kode_);
  form->addRow("Company Name", nama_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addLayout(buttons);
  setMinimumWidth(400);
}

// Apply creates the company directly rather than handing the text back to the caller.
void TfmySQLSelectCompany_In::btnApplyClick() {
  Guard([this] {
    // If CreateCompany throws, accept() is skipped, so the dialog stays open with the typed text
    // and code_ keeps its previous value.
    code_ = model_.CreateCompany(ToStdString(kode_->text()), ToStdString(nama_->text()));
    accept();
  });
}

TfmySQLSelectCompany::TfmySQLSelectCompany(MainModule& main, QWidget* parent)
    : GuardedDialog(main.Ask(), parent), model_(main) {
  setObjectName("TfmySQLSelectCompany");
  setWindowTitle("Select Company");
  grid_ = new QTableWidget(this);
  grid_->setObjectName("cxGrid1");
  grid_->setColumnCount(1);
  grid_->setHorizontalHeaderLabels({"Company Name"});
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double click on a row does the same as the Open buttons.
  connect(grid_, &QTableWidget::doubleClicked, this, &TfmySQLSelectCompany::OpenCompanyClick);

  auto* group = new QGroupBox("Company Setup", this);
  group->setObjectName("nbgCompanySetup");
  auto* group_layout = new QVBoxLayout(group);
  QPushButton* create = Button("Create New Company", "nbiCreateCompany", group);
  QPushButton* open_item = Button("Open Company", "nbiOpenCompany", group);
  QPushButton* remove = Button("Delete Company", "nbiDeleteCompany", group);
  // The three group buttons are flat and left-aligned, so they read as a link list rather than
  // push buttons.
  for (QPushButton* item : {create, open_item, remove}) {
    item->setFlat(true);
    item->setStyleSheet("text-align: left; padding: 4px;");
    group_layout->addWidget(item);
  }
  group_layout->addStretch();
  connect(create, &QPushButton::clicked, this, &TfmySQLSelectCompany::CreateCompanyClick);
  connect(open_item, &QPushButton::clicked, this, &TfmySQLSelectCompany::OpenCompanyClick);
  connect(remove, &QPushButton::clicked, this, &TfmySQLSelectCompany::DeleteCompanyClick);

  QPushButton* open = Button("Open Company", "btnOpen", this);
  open->setDefault(true);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  connect(open, &QPushButton::clicked, this, &TfmySQLSelectCompany::OpenCompanyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(group);
  // Stretch factor 1 gives the grid all spare width; the group keeps its hint width.
  body->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(560, 340);
  // Selects the first company, if the list has any, so that Open works without a click.
  FillGrid(0);
}

// Rebuilds the grid from model_.Entries() and selects current_row clamped to the last row. For
// example, deleting index 3 of 4 entries leaves 3, so row 2 is selected; an empty list selects
// nothing.
void TfmySQLSelectCompany::FillGrid(int current_row) {
  const auto& entries = model_.Entries();
  // Setting the row count first drops rows left over from a longer list after a delete.
  grid_->setRowCount(static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    grid_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(ToQString(entries[i].name)));
  if (!entries.empty())
    grid_->selectRow(std::min(current_row, static_cast<int>(entries.size()) - 1));
}

void TfmySQLSelectCompany::CreateCompanyClick() {
  Guard([this] {
    // The create dialog works on this chooser's own model_, so the new company belongs to the list
    // that done() closes.
    TfmySQLSelectCompany_In input(model_, Messages(), this);
    // On Cancel the chooser stays open on its list.
    if (input.ExecChecked() != QDialog::Accepted) return;
    // A newly created company is opened at once, without going back to the grid.
    chosen_ = input.Code();
    accept();
  });
}

void TfmySQLSelectCompany::OpenCompanyClick() {
  const int row = grid_->currentRow();
  // currentRow() is -1 with no current row, and the bound check also rejects a row past the list;
  // either way nothing happens and the dialog stays open.
  if (row < 0 || static_cast<size_t>(row) >= model_.Entries().size()) return;
  chosen_ = model_.Entries()[static_cast<size_t>(row)].code;
  accept();
}

void TfmySQLSelectCompany::DeleteCompanyClick() {
  Guard([this] {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // The grid is rebuilt only when DeleteCompany returns true; FillGrid(row) keeps the same
    // position selected, which now shows the next company, or the last one if the deleted row was
    // last.
    if (model_.DeleteCompany(static_cast<size_t>(row))) FillGrid(row);
  });
}

void TfmySQLSelectCompany::done(int result) {
  // Cancel, Escape and the close box all end here with a result other than Accepted, so Chosen()
  // is empty after them.
  if (result != QDialog::Accepted) chosen_.clear();
  // Close() runs on every outcome, before the base class finishes the dialog.
  model_.Close();
  GuardedDialog::done(result);
}

}  // namespace tolvek
