/*
 * Runs the print batch dialog over a PrintBatch model. On opening it loads the model and then the
 * template and user lists. Display, Print and Will Not Print first copy the filters into the model
 * through TakeFilters, and every action ends with ShowRows redrawing the grid from the model's
 * rows. Ticks go to the model together with the security-code dialog and the user-right check.
 * Printing writes through a QtDocumentOutput, whose PDFs are reported afterwards.
 */
#include "ui/printing/PrintBatchWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/formats/DateFormats.h"
#include "core/program/Session.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/users/UserWindows.h"

namespace tolvek {

namespace {

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// codes_ is held by reference and must outlive the dialog; the rights check, the folder and the
// date format are owned copies.
TfPrintBatch::TfPrintBatch(std::unique_ptr<PrintBatch> model, SecurityCodeDialog& codes, UserRightCheck rights,
                           std::string app_folder, std::string date_format, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      model_(std::move(model)),
      codes_(codes),
      rights_(std::move(rights)),
      app_folder_(std::move(app_folder)),
      date_format_(std::move(date_format)),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TfPrintBatch"));
  setWindowTitle(QString::fromLatin1(PrintBatch::kCaption));
  templates_ = Named(new QComboBox(this), "cbTemplate");
  from_ = Named(new QLineEdit(this), "edFrom");
  to_ = Named(new QLineEdit(this), "edTo");
  users_ = Named(new QComboBox(this), "cbUser");
  unprinted_ = Named(new QCheckBox(QStringLiteral("Do Not Display Invoices Already Printed"), this), "chkNotPrinted");
  auto* group = Named(new QGroupBox(QStringLiteral(" Select Invoice To Display "), this), "grpDisplay");
  auto* filters = new QGridLayout(group);
  filters->addWidget(new QLabel(QStringLiteral("Invoices Number From"), group), 0, 0);
  filters->addWidget(from_, 0, 1);
  filters->addWidget(new QLabel(QStringLiteral("to"), group), 0, 2);
  filters->addWidget(to_, 0, 3);
  filters->addWidget(new QLabel(QStringLiteral("Invoices Entered By"), group), 1, 0);
  filters->addWidget(users_, 1, 1);
  filters->addWidget(unprinted_, 1, 2, 1, 2);
  // Makes a named button, connects it to the given member slot and turns off auto-default, so
  // Enter in a field does not press it.
  auto button = [this](const char* text, const char* name, void (TfPrintBatch::*slot)()) {
    auto* b = Named(new QPushButton(QString::fromLatin1(text), this), name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  filters->addWidget(button("Display", "btnDisplay", &TfPrintBatch::DisplayClick), 0, 4, 2, 1);
  grid_ = Named(new QTableWidget(0, 5, this), "DBGrid1");
  grid_->setHorizontalHeaderLabels({QString(), QStringLiteral("Reff. No."), QStringLiteral("Date"),
                                    QStringLiteral("Description"), QStringLiteral("Printed")});
  grid_->verticalHeader()->hide();
  // Cells cannot be edited, yet the tick column can still be clicked on and off through its
  // user-checkable flag.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  grid_->setColumnWidth(0, 28);
  grid_->setColumnWidth(1, 130);
  grid_->setColumnWidth(2, 90);
  grid_->setColumnWidth(4, 60);
  connect(grid_, &QTableWidget::cellChanged, this, &TfPrintBatch::TickEdited);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Select Print Template"), this));
  top->addWidget(templates_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button("Select All", "btnSelectAll", &TfPrintBatch::SelectAllClick));
  buttons->addWidget(button("Reset All", "btnResetAll", &TfPrintBatch::ResetAllClick));
  buttons->addStretch();
  buttons->addWidget(button("Print", "btnPrint", &TfPrintBatch::PrintClick));
  buttons->addWidget(button("Will Not Print", "btnWillNotPrint", &TfPrintBatch::WillNotPrintClick));
  buttons->addWidget(button("Close", "btnClose", &TfPrintBatch::reject));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(group);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(760, 480);
}

void TfPrintBatch::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The model is opened on each show; the lists, the cleared number fields and the unprinted box
  // are then set from it.
  RunGuarded(prompter_, [this] { model_->Open(); });
  templates_->clear();
  for (const std::string& title : model_->Templates()) templates_->addItem(ToQString(title));
  users_->clear();
  for (const std::string& user : model_->Users()) users_->addItem(ToQString(user));
  from_->clear();
  to_->clear();
  unprinted_->setChecked(model_->only_unprinted);
  ShowRows();
}

void TfPrintBatch::TakeFilters() {
  model_->template_title = ToStdString(templates_->currentText());
  model_->number_from = ToStdString(from_->text().trimmed());
  model_->number_to = ToStdString(to_->text().trimmed());
  // Index 0 of the user list, or no choice (-1), means all users.
  model_->user = users_->currentIndex() <= 0 ? PrintBatch::kAllUsers : ToStdString(users_->currentText());
  model_->only_unprinted = unprinted_->isChecked();
}

void TfPrintBatch::ShowRows() {
  // filling_ mutes TickEdited while the items are set.
  filling_ = true;
  const auto& rows = model_->Rows();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const PrintBatchRow& r = rows[static_cast<size_t>(i)];
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(i, 0, tick);
    grid_->setItem(i, 1, new QTableWidgetItem(ToQString(r.number)));
    grid_->setItem(i, 2, new QTableWidgetItem(ToQString(FormatShortDate(r.date, date_format_))));
    grid_->setItem(i, 3, new QTableWidgetItem(ToQString(r.description)));
    // The printed column holds the count as a number, right-aligned.
    auto* printed = new QTableWidgetItem(QString::number(r.printed));
    printed->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->setItem(i, 4, printed);
  }
  filling_ = false;
}

void TfPrintBatch::TickEdited(int row, int column) {
  // Only changes in the tick column are handled.
  if (filling_ || column != 0 || row < 0) return;
  const bool wanted = grid_->item(row, 0)->checkState() == Qt::Checked;
  // The model may refuse the tick after checking codes and rights; redrawing from the model then
  // shows its state, not the click.
  RunGuarded(prompter_, [&] { model_->Tick(static_cast<size_t>(row), wanted, codes_, rights_); });
  ShowRows();
}

void TfPrintBatch::DisplayClick() {
  TakeFilters();
  RunGuarded(prompter_, [this] { model_->Display(); });
  ShowRows();
}

// Select All and Reset All do not take the filters first.
void TfPrintBatch::SelectAllClick() {
  RunGuarded(prompter_, [this] { model_->SelectAll(codes_, rights_); });
  ShowRows();
}

void TfPrintBatch::ResetAllClick() {
  model_->ResetAll();
  ShowRows();
}

void TfPrintBatch::PrintClick() {
  TakeFilters();
  // The output lives for this click only; Finish lists the PDFs written when no printer was found.
  QtDocumentOutput output(app_folder_, prompter_);
  RunGuarded(prompter_, [&] { model_->Print(output); });
  output.Finish();
  ShowRows();
}

void TfPrintBatch::WillNotPrintClick() {
  TakeFilters();
  RunGuarded(prompter_, [this] { model_->WillNotPrint(); });
  ShowRows();
}

void ShowPrintBatch(Session& session, int kind, unsigned property, const std::string& module,
                    const std::string& right, Prompter& prompter, QWidget* parent) {
  // The security-code dialog and the user service live in this call, which lasts through the modal
  // exec that uses them.
  QtSecurityCodeDialog codes(parent);
  UserService& users = session.Users();
  AppState& state = session.Main().State();
  TfPrintBatch dialog(
      std::make_unique<PrintBatch>(session.Ledger().Db(), state, kind, property, module, right), codes,
      [&users](const std::string& user, const std::string& m, const std::string& r) {
        return users.UserHasRight(user, m, r);
      },
      state.app_folder, session.Formats().short_date_format, prompter, parent);
  dialog.exec();
}

}  // namespace tolvek
