/*
 * Edits one cheque of a receipt or payment voucher. The constructor builds one of two forms
 * depending on whether the entry's kind is receiving. A received cheque has a free-text bank name.
 * An issued cheque picks one of the entry's cheque registers. Cheque() merges the typed fields
 * over the starting cheque. ApplyClick hands that result to the caller's accept function and
 * closes the dialog only if the function does not throw.
 */
#include "ui/receipts/ReceiptChequeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"

namespace tolvek {

namespace {

// Makes a line edit with an object name and a maximum length, parented to the dialog.
QLineEdit* Edit(const char* name, int length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(length);
  return edit;
}

}  // namespace

ReceiptChequeDialog::ReceiptChequeDialog(ReceiptEntry& entry, const ReceiptCheque& start,
                                         const NumberFormats& formats,
                                         std::function<void(const ReceiptCheque&)> accept,
                                         std::function<std::optional<std::string>(const std::string&)> pick_party,
                                         Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), entry_(entry), start_(start), accept_(std::move(accept)) {
  // This flag picks the object name, the title, the party field's name, the field rows and the tab
  // order below.
  const bool received = entry.Kind().receiving;
  setObjectName(received ? QStringLiteral("TfGiroIn_In") : QStringLiteral("TfGiroOut_In"));
  setWindowTitle(received ? QStringLiteral("Entri/Ubah Data Giro Terima") : QStringLiteral("Edit Issued Cheque"));
  number_ = Edit("eNoGiro", 30, this);
  due_ = new DateEditor(QtDateFormat(formats.short_date_format), this);
  due_->setObjectName(QStringLiteral("eJatuhTmp"));
  amount_ = new DecimalEdit(this);
  amount_->setObjectName(QStringLiteral("eNilaiGiro"));
  amount_->SetPicture(formats.amount_format, 2);
  amount_->setAlignment(Qt::AlignRight);
  owner_ = Edit("eKepada", 30, this);
  party_ = Edit(received ? "eCustId" : "eSuppId", 30, this);
  description_ = Edit("eKeterangan", 200, this);
  auto* party_box = new QWidget(this);
  auto* party_row = new QHBoxLayout(party_box);
  party_row->setContentsMargins(0, 0, 0, 0);
  party_row->addWidget(party_);
  auto* pick = new QToolButton(party_box);
  pick->setObjectName(QStringLiteral("btnParty"));
  pick->setText(QStringLiteral("..."));
  // NoFocus keeps the "..." button out of the tab chain, so Tab moves straight from the party code
  // to the next field.
  pick->setFocusPolicy(Qt::NoFocus);
  party_row->addWidget(pick);
  connect(pick, &QToolButton::clicked, this, [this, pick_party] {
    Guard([&] {
      // The picker starts from whatever code is typed. Cancelling the picker leaves the field
      // unchanged. Errors raised inside are handled by Guard.
      if (auto chosen = pick_party(ToStdString(party_->text()))) party_->setText(ToQString(*chosen));
    });
  });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque No."), number_);
  // Tab follows the rows as drawn (the bank field and the register are made after the others).
  std::vector<QWidget*> order;
  if (received) {
    bank_ = Edit("eBankGiro", 60, this);
    form->addRow(QStringLiteral("DueDate"), due_);
    form->addRow(QStringLiteral("Amount"), amount_);
    form->addRow(QStringLiteral("Bank Name"), bank_);
    form->addRow(QStringLiteral("Cheque Owner"), owner_);
    form->addRow(QStringLiteral("Customer"), party_box);
    form->addRow(QStringLiteral("Description"), description_);
    order = {number_, due_, amount_, bank_, owner_, party_, description_};
  } else {
    register_ = new QComboBox(this);
    register_->setObjectName(QStringLiteral("eBankAccount"));
    for (const RegisterLookupEntry& r : entry.ChequeRegisters())
      register_->addItem(ToQString(r.id + "  " + r.name), ToQString(r.id));
    // For an issued cheque, bankgiro holds a register id. If it matches no register, findData
    // gives -1 and the box shows no selection, so Cheque() then reads an empty id.
    register_->setCurrentIndex(register_->findData(ToQString(start.bankgiro)));
    form->addRow(QStringLiteral("Bank Account"), register_);
    form->addRow(QStringLiteral("DueDate"), due_);
    form->addRow(QStringLiteral("Amount"), amount_);
    form->addRow(QStringLiteral("Description"), description_);
    form->addRow(QStringLiteral("Pay To"), owner_);
    form->addRow(QStringLiteral("Vendor"), party_box);
    order = {number_, register_, due_, amount_, description_, owner_, party_};
  }
  // The controls are chained pairwise in order. Seven controls give six setTabOrder calls.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  number_->setText(ToQString(start.nogiro));
  due_->SetValue(start.jatuhtmp);
  amount_->SetValue(start.nilaigiro);
  // Only the received form has a bank name field. For the issued form, bankgiro was already
  // applied through the register selection.
  if (bank_ != nullptr) bank_->setText(ToQString(start.bankgiro));
  owner_->setText(ToQString(start.owner));
  party_->setText(ToQString(start.party));
  description_->setText(ToQString(start.keterangan));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::AcceptRole);
  apply->setObjectName(QStringLiteral("btnApply"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(apply, &QPushButton::clicked, this, &ReceiptChequeDialog::ApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

ReceiptCheque ReceiptChequeDialog::Cheque() const {
  // Starting from a copy of the original cheque keeps any field not on the form as it was.
  ReceiptCheque c = start_;
  c.nogiro = ToStdString(number_->text());
  c.jatuhtmp = due_->Value();
  c.nilaigiro = amount_->Value();
  // Exactly one of bank_ and register_ exists, depending on the form built.
  c.bankgiro = bank_ != nullptr ? ToStdString(bank_->text()) : ToStdString(register_->currentData().toString());
  c.owner = ToStdString(owner_->text());
  c.party = ToStdString(party_->text());
  c.keterangan = ToStdString(description_->text());
  return c;
}

void ReceiptChequeDialog::ApplyClick() {
  Guard([this] {
    // If accept_ throws, accept() is never reached, so the dialog stays open with the typed
    // values.
    accept_(Cheque());
    accept();
  });
}

}  // namespace tolvek
