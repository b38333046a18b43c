/*
 * Builds two dialogs for replacing a rejected incoming cheque. TfAlasanTlkGiro shows the rejected
 * cheque and takes a reason. It offers two tabs: a table of replacement cheques kept in a
 * ChequeReplacement model, and a cash replacement form. Its New and Edit buttons open
 * ReplacementChequeDialog, which edits one ReplacementCheque and hands it back through a callback,
 * and the table is redrawn from the model after each change. Ok copies the reason and cash fields
 * into the model and closes only if the model's Ok accepts them.
 */
#include "ui/cheques/ReplacementDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/cheques/ChequeViewSupport.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"

namespace tolvek {

namespace {

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A null date leaves the editor without a value, which DateOf later reads back as a null Date.
DateEditor* NewDate(const char* name, const NumberFormats& formats, const Date& value, QWidget* parent) {
  auto* date = Named(new DateEditor(QtDateFormat(formats.short_date_format), parent), name);
  if (!value.IsNull()) date->SetValue(value);
  return date;
}

// The amount format and decimal digits are taken from the formats before the value is set.
DecimalEdit* NewAmount(const char* name, const NumberFormats& formats, const Decimal& value, QWidget* parent) {
  auto* amount = Named(new DecimalEdit(parent), name);
  amount->SetPicture(formats.amount_format, formats.settings.dec_digit);
  amount->SetValue(value);
  return amount;
}

QLineEdit* ReadOnlyText(const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(ToQString(text), parent);
  edit->setReadOnly(true);
  return edit;
}

// An empty editor gives a null Date, the inverse of NewDate skipping null values.
Date DateOf(const DateEditor* editor) { return editor->IsEmpty() ? Date() : editor->Value(); }

}  // namespace

ReplacementChequeDialog::ReplacementChequeDialog(Prompter& prompter, const NumberFormats& formats,
                                                 const ReplacementCheque& start,
                                                 std::function<void(const ReplacementCheque&)> apply, QWidget* parent)
    : GuardedDialog(prompter, parent) {
  setObjectName(QStringLiteral("TfGiroInPengganti"));
  setWindowTitle(QStringLiteral("Entri/Ubah Data Giro Terima Pengganti"));
  // Each editor starts from the matching field of start, so the same dialog serves both new and
  // edited replacements.
  number_ = Named(new QLineEdit(ToQString(start.nogiro), this), "edNoGiro");
  number_->setMaxLength(30);
  due_ = NewDate("dtJatuhTmp", formats, start.jatuhtmp, this);
  amount_ = NewAmount("edNilaiGiro", formats, start.nilaigiro, this);
  note_ = Named(new QLineEdit(ToQString(start.keterangan), this), "edKeterangan");
  received_ = NewDate("dtTglGiro", formats, start.tglgiro, this);
  bank_ = Named(new QLineEdit(ToQString(start.bankgiro), this), "edBankGiro");
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque No."), number_);
  form->addRow(QStringLiteral("DueDate"), due_);
  form->addRow(QStringLiteral("Amount"), amount_);
  form->addRow(QStringLiteral("Description"), note_);
  form->addRow(QStringLiteral("Tgl. Terima Giro"), received_);
  form->addRow(QStringLiteral("Bank Name"), bank_);
  QPushButton* ok = Button("Apply", "btnApply", this);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  // The Apply handler keeps its own copy of apply.
  connect(ok, &QPushButton::clicked, this, [this, apply] {
    Guard([&] {
      // The braces follow ReplacementCheque's member order: number, due date, amount, note,
      // received date, bank. accept() comes after apply, so if apply throws inside Guard, the
      // dialog stays open with the entered values.
      apply(ReplacementCheque{ToStdString(number_->text()), DateOf(due_), amount_->Value(),
                              ToStdString(note_->text()), DateOf(received_), ToStdString(bank_->text())});
      accept();
    });
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

TfAlasanTlkGiro::TfAlasanTlkGiro(ChequeReplacement& model, Prompter& prompter, const NumberFormats& formats,
                                 QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model), formats_(formats) {
  setObjectName(QStringLiteral("TfAlasanTlkGiro"));
  setWindowTitle(QString::fromLatin1(ChequeReplacement::kCaption));
  // The header rows show the rejected cheque read-only; only the reason can be edited, up to 200
  // characters.
  const IncomingCheque& rejected = model_.Rejected();
  auto* head = new QFormLayout;
  head->addRow(QStringLiteral("Cheque No."), ReadOnlyText(rejected.nogiro, this));
  head->addRow(QStringLiteral("DueDate"), ReadOnlyText(DateText(formats, rejected.jatuhtmp), this));
  head->addRow(QStringLiteral("Currency"), ReadOnlyText(rejected.currency, this));
  head->addRow(QStringLiteral("Amount"), ReadOnlyText(AmountText(formats, rejected.nilaigiro), this));
  reason_ = Named(new QLineEdit(ToQString(model_.reason), this), "edReason");
  reason_->setMaxLength(200);
  head->addRow(QStringLiteral("Reason"), reason_);

  auto* tabs = Named(new QTabWidget(this), "pgReplace");
  auto* cheques = new QWidget(tabs);
  table_ = Named(new QTableWidget(cheques), "grdReplacement");
  QStringList headers;
  // Column headers come from ChequeReplacement::kColumns, while Fill writes five cells per row.
  for (const char* c : ChequeReplacement::kColumns) headers << QString::fromLatin1(c);
  table_->setColumnCount(headers.size());
  table_->setHorizontalHeaderLabels(headers);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  // The table is display-only; rows change only through the New, Edit and Delete buttons.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* row_buttons = new QHBoxLayout;
  for (auto [caption, name, slot] : {std::tuple{"New", "btnNew", &TfAlasanTlkGiro::NewClick},
                                     std::tuple{"Edit", "btnEdit", &TfAlasanTlkGiro::EditClick},
                                     std::tuple{"Delete", "btnDelete", &TfAlasanTlkGiro::DeleteClick}}) {
    QPushButton* b = Button(caption, name, cheques);
    // Each row button calls its member function through a pointer-to-member inside Guard, so
    // failures in those actions go through the dialog's guard.
    connect(b, &QPushButton::clicked, this, [this, slot] { Guard([this, slot] { (this->*slot)(); }); });
    row_buttons->addWidget(b);
  }
  row_buttons->addStretch();
  auto* cheque_layout = new QVBoxLayout(cheques);
  cheque_layout->addLayout(row_buttons);
  cheque_layout->addWidget(table_, 1);
  tabs->addTab(cheques, QStringLiteral("Replace With Other Cheque"));

  auto* cash = new QWidget(tabs);
  // The cash tab starts with the model's cash accounts and payment date, an empty voucher and
  // note, and a default Decimal amount.
  cash_account_ = AccountCombo("cbCashAccount", model_.CashAccounts(), cash);
  voucher_ = Named(new QLineEdit(cash), "edNoBukti");
  voucher_->setMaxLength(40);
  date_ = NewDate("dtPayment", formats, model_.cash_entry.date, cash);
  amount_ = NewAmount("edCashAmount", formats, Decimal(), cash);
  note_ = Named(new QLineEdit(cash), "edCashNote");
  note_->setMaxLength(200);
  auto* cash_form = new QFormLayout(cash);
  cash_form->addRow(QStringLiteral("Cash Account"), cash_account_);
  cash_form->addRow(QStringLiteral("Cash Voucher No."), voucher_);
  cash_form->addRow(QStringLiteral("Payment Date"), date_);
  cash_form->addRow(QStringLiteral("Amount"), amount_);
  cash_form->addRow(QStringLiteral("Description"), note_);
  tabs->addTab(cash, QStringLiteral("Replace with Cash"));

  QPushButton* ok = Button("Ok", "btnOk", this);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  connect(ok, &QPushButton::clicked, this, &TfAlasanTlkGiro::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons);
  resize(640, 520);
  // Fill runs once the table exists, so replacements already in the model show when the dialog
  // opens.
  Fill();
}

// Resizes the table to the model's list and writes fresh items for every row; setItem gives the
// table ownership and replaces any older item in that cell.
void TfAlasanTlkGiro::Fill() {
  const std::vector<ReplacementCheque>& rows = model_.Replacements();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const ReplacementCheque& c = rows[i];
    const std::string texts[] = {c.nogiro, c.bankgiro, DateText(formats_, c.jatuhtmp),
                                 AmountText(formats_, c.nilaigiro), "Outstanding"};
    for (int k = 0; k < 5; ++k) table_->setItem(static_cast<int>(i), k, new QTableWidgetItem(ToQString(texts[k])));
  }
}

// After a new replacement is saved the dialog starts another, until it is cancelled.
void TfAlasanTlkGiro::NewClick() {
  for (;;) {
    // Each round is seeded with a fresh ReplacementCheque from the model, and the callback adds
    // accepted ones to the model.
    ReplacementChequeDialog dialog(Messages(), formats_, model_.NewReplacement(),
                                   [this](const ReplacementCheque& c) { model_.AddReplacement(c); }, this);
    const int result = dialog.ExecChecked();
    // Fill runs after each round, accepted or not, so the table shows every replacement saved so
    // far.
    Fill();
    if (result != QDialog::Accepted) return;
  }
}

void TfAlasanTlkGiro::EditClick() {
  const int row = table_->currentRow();
  // currentRow() is -1 with no selection; both that and a row past the model's list end the
  // command.
  if (row < 0 || static_cast<size_t>(row) >= model_.Replacements().size()) return;
  const size_t index = static_cast<size_t>(row);
  // The index is captured by value, so the callback edits the row that was selected when the
  // dialog opened.
  ReplacementChequeDialog dialog(Messages(), formats_, model_.Replacements()[index],
                                 [this, index](const ReplacementCheque& c) { model_.EditReplacement(index, c); },
                                 this);
  dialog.ExecChecked();
  Fill();
}

void TfAlasanTlkGiro::DeleteClick() {
  const int row = table_->currentRow();
  // With no selected row nothing is deleted; otherwise the model gets the row index as it is.
  if (row < 0) return;
  model_.DeleteReplacement(static_cast<size_t>(row));
  Fill();
}

void TfAlasanTlkGiro::OkClick() {
  Guard([this] {
    // The reason and cash fields are written into the model before Ok runs, so they stay there
    // even if Ok refuses.
    model_.reason = ToStdString(reason_->text());
    model_.cash_entry = CashReplacement{ToStdString(cash_account_->currentText()), ToStdString(voucher_->text()),
                                        DateOf(date_), amount_->Value(), ToStdString(note_->text())};
    // The dialog closes only when the model's Ok returns true; otherwise it stays open for
    // correction.
    if (model_.Ok()) accept();
  });
}

}  // namespace tolvek
