#include "ui/cheques/CarriedOverDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Clock.h"
#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"

namespace tolvek {

namespace {

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QComboBox* Choices(const char* name, const std::vector<AccountChoice>& choices, QWidget* parent) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->setEditable(true);
  combo->addItem(QString());
  for (const AccountChoice& c : choices) combo->addItem(ToQString(c.acccode), ToQString(c.accname));
  return combo;
}

QLineEdit* Text(const char* name, int length, QWidget* parent) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(length);
  return edit;
}

void SetDate(DateEditor* editor, const Date& value) {
  if (value.IsNull()) editor->setDate(editor->minimumDate());
  else editor->SetValue(value);
}

Date DateOf(const DateEditor* editor) { return editor->IsEmpty() ? Date() : editor->Value(); }
std::string TextOf(const QLineEdit* edit) { return ToStdString(edit->text()); }
std::string TextOf(const QComboBox* combo) { return ToStdString(combo->currentText()); }

// "Apply" and "Close" under the form; Apply runs guarded.
void Finish(GuardedDialog* dialog, QFormLayout* form, const std::function<void()>& apply) {
  auto* ok = Named(new QPushButton(QStringLiteral("Apply"), dialog), "btnApply");
  auto* close = Named(new QPushButton(QStringLiteral("Close"), dialog), "btnClose");
  QObject::connect(ok, &QPushButton::clicked, dialog, apply);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

DateEditor* NewDate(const char* name, const NumberFormats& formats, QWidget* parent) {
  return Named(new DateEditor(QtDateFormat(formats.short_date_format), parent), name);
}

DecimalEdit* NewAmount(const NumberFormats& formats, QWidget* parent) {
  auto* amount = Named(new DecimalEdit(parent), "edNilaiGiro");
  amount->SetPicture(formats.amount_format, formats.settings.dec_digit);
  return amount;
}

}  // namespace

TfGiroInLama::TfGiroInLama(IncomingCarriedOver& model, std::string original, CashData& cash, Prompter& prompter,
                           const NumberFormats& formats, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model), original_(std::move(original)) {
  setObjectName(QStringLiteral("TfGiroInLama"));
  setWindowTitle(QString::fromLatin1(kCarriedOverCaption));
  number_ = Text("edNoGiro", 30, this);
  received_ = NewDate("dtTglGiro", formats, this);
  due_ = NewDate("dtJatuhTmp", formats, this);
  amount_ = NewAmount(formats, this);
  customer_ = Choices("cbCustomer", CustomerChoices(cash.Db()), this);
  owner_ = Text("edPemilik", 30, this);
  note_ = Text("edKeterangan", 200, this);
  account_ = Choices("cbGiroAcc", ChequeAccounts(cash.Db()), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque No."), number_);
  form->addRow(QStringLiteral("Receive Date"), received_);
  form->addRow(QStringLiteral("DueDate"), due_);
  form->addRow(QStringLiteral("Amount"), amount_);
  form->addRow(QStringLiteral("Customer"), customer_);
  form->addRow(QStringLiteral("Cheque Owner"), owner_);
  form->addRow(QStringLiteral("Description"), note_);
  form->addRow(QStringLiteral("Cheque GL Account"), account_);
  Finish(this, form, [this] { Guard([this] { Apply(); }); });
  CarriedOverIncoming start = IncomingCarriedOver::Blank(Clock::Today());
  if (!original_.empty()) model_.Open(original_, start);
  Show(start);
}

void TfGiroInLama::Show(const CarriedOverIncoming& e) {
  number_->setText(ToQString(e.nogiro));
  SetDate(received_, e.tglgiro);
  SetDate(due_, e.jatuhtmp);
  amount_->SetValue(e.nilaigiro);
  customer_->setCurrentText(ToQString(e.custid));
  owner_->setText(ToQString(e.pemilik));
  note_->setText(ToQString(e.keterangan));
  account_->setCurrentText(ToQString(e.giroacccode));
}

void TfGiroInLama::Apply() {
  const CarriedOverIncoming e{TextOf(number_),   DateOf(received_), DateOf(due_),    amount_->Value(),
                              TextOf(customer_), TextOf(owner_),    TextOf(note_),   TextOf(account_)};
  if (original_.empty()) {
    model_.Enter(e);
    Show(IncomingCarriedOver::Blank(Clock::Today()));
    number_->setFocus();
  } else {
    model_.Save(original_, e);
    accept();
  }
}

TfGiroOutLama::TfGiroOutLama(OutgoingCarriedOver& model, std::string original, CashData& cash, Prompter& prompter,
                             const NumberFormats& formats, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model), original_(std::move(original)) {
  setObjectName(QStringLiteral("TfGiroOutLama"));
  setWindowTitle(QString::fromLatin1(kCarriedOverCaption));
  number_ = Text("edNoGiro", 30, this);
  paid_ = NewDate("dtTglGiro", formats, this);
  due_ = NewDate("dtJatuhTmp", formats, this);
  amount_ = NewAmount(formats, this);
  pay_to_ = Text("edKepada", 30, this);
  vendor_ = Choices("cbSupplier", VendorChoices(cash.Db()), this);
  note_ = Text("edKeterangan", 200, this);
  bank_ = Choices("cbBankGiro", model_.DraweeBanks(), this);
  account_ = Choices("cbGiroAcc", ChequeAccounts(cash.Db()), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque No."), number_);
  form->addRow(QStringLiteral("Payment Date"), paid_);
  form->addRow(QStringLiteral("DueDate"), due_);
  form->addRow(QStringLiteral("Amount"), amount_);
  form->addRow(QStringLiteral("Pay To"), pay_to_);
  form->addRow(QStringLiteral("Receiver"), vendor_);
  form->addRow(QStringLiteral("Description"), note_);
  form->addRow(QStringLiteral("Drawee Bank"), bank_);
  form->addRow(QStringLiteral("Cheque GL Account"), account_);
  Finish(this, form, [this] { Guard([this] { Apply(); }); });
  CarriedOverOutgoing start = OutgoingCarriedOver::Blank(Clock::Today());
  if (!original_.empty()) model_.Open(original_, start);
  Show(start);
}

void TfGiroOutLama::Show(const CarriedOverOutgoing& e) {
  number_->setText(ToQString(e.nogiro));
  SetDate(paid_, e.tglgiro);
  SetDate(due_, e.jatuhtmp);
  amount_->SetValue(e.nilaigiro);
  pay_to_->setText(ToQString(e.kepada));
  vendor_->setCurrentText(ToQString(e.suppid));
  note_->setText(ToQString(e.keterangan));
  bank_->setCurrentText(ToQString(e.bankgiro));
  account_->setCurrentText(ToQString(e.giroacccode));
}

void TfGiroOutLama::Apply() {
  const CarriedOverOutgoing e{TextOf(number_), DateOf(paid_), DateOf(due_),  amount_->Value(), TextOf(pay_to_),
                              TextOf(vendor_), TextOf(note_), TextOf(bank_), TextOf(account_)};
  if (original_.empty()) {
    model_.Enter(e);
    Show(OutgoingCarriedOver::Blank(Clock::Today()));
    number_->setFocus();
  } else {
    model_.Save(original_, e);
    accept();
  }
}

}  // namespace tolvek
