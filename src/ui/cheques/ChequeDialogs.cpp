/*
 * Builds the small dialogs the cheque lists open: a single deposit, the drawn entry of an issued
 * cheque, and TfDepoBatch for depositing several received cheques at once. DepositDialog and
 * DrawnDialog gather their fields into an entry and pass it to the apply callback their caller
 * supplies, closing only if that call returns. TfDepoBatch works directly on a BatchDeposit model.
 * Display pushes the due-by date into the model and asks it to reload. Process copies the ticks,
 * bank and date into the model before asking it to process. Both then call Fill, which redraws the
 * table from the model's rows.
 */
#include "ui/cheques/ChequeDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/Clock.h"
#include "ui/base/QtText.h"
#include "ui/cheques/ChequeViewSupport.h"
#include "ui/forms/DateEditor.h"

namespace tolvek {

namespace {

// Every date editor starts at today; TfDepoBatch replaces its due-by value with the model's right
// after.
DateEditor* NewDate(const char* name, const std::string& date_format, QWidget* parent) {
  auto* date = new DateEditor(QtDateFormat(date_format), parent);
  date->setObjectName(QString::fromLatin1(name));
  date->SetValue(Clock::Today());
  return date;
}

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// "Apply" and "Cancel" under a form.
void FinishForm(QDialog* dialog, QFormLayout* form, const std::function<void()>& apply) {
  QPushButton* ok = Button("Apply", "btnApply", dialog);
  QPushButton* cancel = Button("Cancel", "btnCancel", dialog);
  // Apply is the default button, so Enter in a field applies.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, apply);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

// An empty editor gives a default-constructed Date rather than whatever date the editor holds.
Date DateOf(const DateEditor* editor) { return editor->IsEmpty() ? Date() : editor->Value(); }

}  // namespace

DepositDialog::DepositDialog(Prompter& prompter, const std::vector<std::string>& banks,
                             const std::string& date_format, std::function<void(const DepositEntry&)> apply,
                             QWidget* parent)
    : GuardedDialog(prompter, parent) {
  setObjectName(QStringLiteral("TfGiroIn_Cair"));
  setWindowTitle(QStringLiteral("Pencairan Giro Terima"));
  deposit_date_ = NewDate("dtSetor", date_format, this);
  bank_ = AccountCombo("cbBankId", banks, this);
  processing_date_ = NewDate("dtCair", date_format, this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Deposit Date"), deposit_date_);
  form->addRow(QStringLiteral("Deposit To Bank"), bank_);
  form->addRow(QStringLiteral("Bank Processing Date"), processing_date_);
  // The apply callback is copied into the lambda. Guard runs it, and accept follows only if apply
  // returns, so a throw keeps the dialog open with what was typed.
  FinishForm(this, form, [this, apply] {
    Guard([&] {
      // Fields go in DepositEntry's member order: deposit date, the bank text as typed or chosen,
      // then processing date.
      apply(DepositEntry{DateOf(deposit_date_), ToStdString(bank_->currentText()), DateOf(processing_date_)});
      accept();
    });
  });
}

// Same pattern with two fields, the bank combo's text and the drawn date, passed on as a
// DrawnEntry.
DrawnDialog::DrawnDialog(Prompter& prompter, const std::vector<std::string>& banks, const std::string& date_format,
                         std::function<void(const DrawnEntry&)> apply, QWidget* parent)
    : GuardedDialog(prompter, parent) {
  setObjectName(QStringLiteral("TfGiroOut_Cair"));
  setWindowTitle(QStringLiteral("Cheque Drawn"));
  bank_ = AccountCombo("cbBankGiro", banks, this);
  date_ = NewDate("dtCair", date_format, this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque Drawn Bank"), bank_);
  form->addRow(QStringLiteral("Cheque Drawn At Date"), date_);
  FinishForm(this, form, [this, apply] {
    Guard([&] {
      apply(DrawnEntry{ToStdString(bank_->currentText()), DateOf(date_)});
      accept();
    });
  });
}

TfDepoBatch::TfDepoBatch(BatchDeposit& model, Prompter& prompter, const NumberFormats& formats, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model), formats_(formats) {
  setObjectName(QStringLiteral("TfDepoBatch"));
  setWindowTitle(QString::fromLatin1(BatchDeposit::kCaption));
  due_by_ = NewDate("dtDueBy", formats.short_date_format, this);
  // Shows the model's current due_by, replacing the today that NewDate set.
  due_by_->SetValue(model_.due_by);
  QPushButton* display = Button("Display", "btnDisplay", this);
  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("grdCheques"));
  // The column count comes from BatchDeposit::kColumns; Fill puts the tick in column 0 and eight
  // texts in columns 1 to 8.
  table_->setColumnCount(static_cast<int>(std::size(BatchDeposit::kColumns)));
  QStringList headers;
  for (const char* c : BatchDeposit::kColumns) headers << QString::fromLatin1(c);
  table_->setHorizontalHeaderLabels(headers);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  // Cells cannot be edited as text; the tick in column 0 stays clickable through its item flags.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  std::vector<std::string> banks;
  // The bank combo lists the id of each entry of the model's Banks.
  for (const RegisterLookupEntry& e : model_.Banks()) banks.push_back(e.id);
  bank_ = AccountCombo("cbBank", banks, this);
  date_ = NewDate("dtCair", formats.short_date_format, this);
  QPushButton* process = Button("Process", "btnProcess", this);
  QPushButton* close = Button("Close", "btnClose", this);
  connect(display, &QPushButton::clicked, this, [this] { Guard([this] { Display(); }); });
  connect(process, &QPushButton::clicked, this, [this] { Guard([this] { Process(); }); });
  // Close ends the dialog with accept; what has been processed was already written by Process.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Cheques DueDate By"), this));
  top->addWidget(due_by_);
  top->addWidget(display);
  top->addStretch();
  auto* apply = new QFormLayout;
  apply->addRow(QStringLiteral("Deposit To Bank"), bank_);
  apply->addRow(QStringLiteral("Bank Processing Date"), date_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(process);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table_, 1);
  layout->addWidget(new QLabel(QStringLiteral("Apply To Selected Cheques"), this));
  layout->addLayout(apply);
  layout->addLayout(buttons);
  resize(860, 480);
  // Loads the rows once at construction, outside Guard, so a throw here leaves the constructor and
  // reaches whoever builds the dialog.
  Display();
}

// Sets the model's due_by from the editor (a default Date when empty), asks the model to Display,
// then redraws from its rows.
void TfDepoBatch::Display() {
  model_.due_by = DateOf(due_by_);
  model_.Display();
  Fill();
}

// Sizes the table to model_.Rows() and gives each row a fresh tick item and eight text items.
// Dates go through DateText, so a null date shows blank.
void TfDepoBatch::Fill() {
  const std::vector<BatchCheque>& rows = model_.Rows();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const BatchCheque& c = rows[i];
    const int r = static_cast<int>(i);
    auto* tick = new QTableWidgetItem;
    // Checkable and selectable but not editable; Process reads this check state back.
    tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    tick->setCheckState(c.ticked ? Qt::Checked : Qt::Unchecked);
    table_->setItem(r, 0, tick);
    const std::string texts[] = {c.nogiro,  c.bankgiro, DateText(formats_, c.jatuhtmp), c.currency,
                                 AmountText(formats_, c.nilaigiro), c.pemilik, DateText(formats_, c.tglgiro),
                                 c.keterangan};
    // Eight texts follow the tick; for example, nogiro lands in column 1 and keterangan in column
    // 8.
    for (int k = 0; k < 8; ++k) table_->setItem(r, k + 1, new QTableWidgetItem(ToQString(texts[k])));
  }
}

// Tick gets each table row's index with its check state, which relies on table row r still being
// model row r, as Fill drew them from the same Rows().
void TfDepoBatch::Process() {
  for (int r = 0; r < table_->rowCount(); ++r)
    model_.Tick(static_cast<size_t>(r), table_->item(r, 0)->checkState() == Qt::Checked);
  // One bank and one processing date apply to all ticked cheques; the model then processes them
  // and the table is redrawn from its updated rows.
  model_.bankid = ToStdString(bank_->currentText());
  model_.tglcair = DateOf(date_);
  model_.Process();
  Fill();
}

}  // namespace tolvek
