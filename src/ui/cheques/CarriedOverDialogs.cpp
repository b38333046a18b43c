/*
 * Builds the two carried-over cheque dialogs, TfGiroInLama for received cheques and TfGiroOutLama
 * for issued ones, from shared helpers that name widgets, fill account combos, attach lookups and
 * lay out Apply and Close. Each constructor builds its fields and starts from the model's blank
 * record for today. When an original cheque number is given, it passes that number and the record
 * to the model's Open before Show copies the record into the widgets. Apply reads the widgets back
 * into a record; with no original it calls Enter and resets the form, otherwise it calls Save and
 * closes. Apply runs inside Guard, and if Enter or Save throws, the reset or the accept after it
 * does not run.
 */
#include "ui/cheques/CarriedOverDialogs.h"

#include <QAction>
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
#include "ui/forms/LookupDialog.h"

namespace tolvek {

namespace {

// Sets the object name and hands back the same pointer, so creating and naming fit in one
// expression; ChainTabs and Child later find widgets by these names.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Editable so a code missing from the list can still be typed; the leading empty item lets a
// record with no account show blank. Each item shows acccode and carries accname as item data,
// which setCurrentText and currentText ignore, so only the code is written and read back.
QComboBox* Choices(const char* name, const std::vector<AccountChoice>& choices, QWidget* parent) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->setEditable(true);
  combo->addItem(QString());
  for (const AccountChoice& c : choices) combo->addItem(ToQString(c.acccode), ToQString(c.accname));
  return combo;
}

// A code field with its lookup: the button beside it, or F2 in the field, shows the lookup
// positioned on what is typed and puts the chosen id in the field. Answers the row to lay out.
QWidget* LookupField(QLineEdit* field, const char* button_name, const LookupQuery& lookup, Connection& db,
                     QWidget* dialog) {
  ForceUpperCase(field);
  auto* row = new QWidget(dialog);
  auto* button = Named(new QPushButton(QStringLiteral("..."), row), button_name);
  button->setFixedWidth(28);
  // Passes the field's current text to Choose; only a chosen row changes the field, so a cancelled
  // lookup leaves the typed text, and focus returns to the field either way.
  auto choose = [field, &lookup, &db, dialog] {
    const auto chosen = LookupDialog::Choose(db, lookup, dialog, ToStdString(field->text()));
    if (chosen) field->setText(ToQString(chosen->data1));
    field->setFocus();
  };
  QObject::connect(button, &QPushButton::clicked, dialog, choose);
  // A widget-scoped shortcut fires only while this field has focus, so each lookup field's F2
  // opens its own lookup; it runs the same lambda as the button.
  auto* f2 = new QAction(field);
  f2->setShortcut(QKeySequence(Qt::Key_F2));
  f2->setShortcutContext(Qt::WidgetShortcut);
  field->addAction(f2);
  QObject::connect(f2, &QAction::triggered, dialog, choose);
  // Moves the field into the row beside the button; zero margins keep the row aligned with the
  // plain fields of the form.
  field->setParent(row);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field);
  layout->addWidget(button);
  return row;
}

QLineEdit* Text(const char* name, int length, QWidget* parent) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(length);
  return edit;
}

// A null date is not passed to SetValue; the editor is set to its minimum date instead.
void SetDate(DateEditor* editor, const Date& value) {
  if (value.IsNull()) editor->setDate(editor->minimumDate());
  else editor->SetValue(value);
}

// An empty editor gives a default-constructed Date, otherwise the editor's value.
Date DateOf(const DateEditor* editor) { return editor->IsEmpty() ? Date() : editor->Value(); }
std::string TextOf(const QLineEdit* edit) { return ToStdString(edit->text()); }
std::string TextOf(const QComboBox* combo) { return ToStdString(combo->currentText()); }

// "Apply" and "Close" under the form; Apply runs guarded.
void Finish(GuardedDialog* dialog, QFormLayout* form, const std::function<void()>& apply) {
  auto* ok = Named(new QPushButton(QStringLiteral("Apply"), dialog), "btnApply");
  auto* close = Named(new QPushButton(QStringLiteral("Close"), dialog), "btnClose");
  // Close is wired to reject, so closing never saves what is typed; only the apply callback
  // writes.
  QObject::connect(ok, &QPushButton::clicked, dialog, apply);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(close);
  // Finish gives the dialog its top layout, so it is called once per dialog, after the form rows
  // are added.
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

// Tab follows the visual order: the fields top to bottom (a lookup field's button after its
// field), then "Apply" and "Close".
void ChainTabs(QWidget* dialog, std::initializer_list<QWidget*> fields) {
  std::vector<QWidget*> chain(fields);
  // The buttons are found by the names Finish gave them, so Finish must run before ChainTabs. Each
  // setTabOrder links one widget to the next; for example, three fields plus two buttons make four
  // links.
  for (const char* name : {"btnApply", "btnClose"})
    chain.push_back(dialog->findChild<QWidget*>(QString::fromLatin1(name)));
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Finds a child by object name, here the lookup buttons named in LookupField; Qt answers null when
// no child has that name.
QWidget* Child(QWidget* dialog, const char* name) {
  return dialog->findChild<QWidget*>(QString::fromLatin1(name));
}

// Each date editor takes the session's short date format, converted by QtDateFormat.
DateEditor* NewDate(const char* name, const NumberFormats& formats, QWidget* parent) {
  return Named(new DateEditor(QtDateFormat(formats.short_date_format), parent), name);
}

// The amount edit takes the amount picture with the settings' dec_digit decimal places.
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
  // Lengths cap what can be typed: 30 characters for numbers and names, 200 for the description.
  number_ = Text("edNoGiro", 30, this);
  received_ = NewDate("dtTglGiro", formats, this);
  due_ = NewDate("dtJatuhTmp", formats, this);
  amount_ = NewAmount(formats, this);
  customer_ = Text("edCustomer", 30, this);
  owner_ = Text("edPemilik", 30, this);
  note_ = Text("edKeterangan", 200, this);
  // The account choices are read from the cash database once, when the dialog is built.
  account_ = Choices("cbGiroAcc", ChequeAccounts(cash.Db()), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque No."), number_);
  form->addRow(QStringLiteral("Receive Date"), received_);
  form->addRow(QStringLiteral("DueDate"), due_);
  form->addRow(QStringLiteral("Amount"), amount_);
  form->addRow(QStringLiteral("Customer"),
               LookupField(customer_, "btnCustomer", CarriedOverCustomerLookup(), cash.Db(), this));
  form->addRow(QStringLiteral("Cheque Owner"), owner_);
  form->addRow(QStringLiteral("Description"), note_);
  form->addRow(QStringLiteral("Cheque GL Account"), account_);
  Finish(this, form, [this] { Guard([this] { Apply(); }); });
  // Tab order follows the layout, with the customer lookup button right after the customer field.
  ChainTabs(this, {number_, received_, due_, amount_, customer_, Child(this, "btnCustomer"), owner_, note_,
                   account_});
  // Starts from today's blank record; with an original number, Open is given that number and this
  // record, which Show then displays.
  CarriedOverIncoming start = IncomingCarriedOver::Blank(Clock::Today());
  if (!original_.empty()) model_.Open(original_, start);
  Show(start);
}

// Copies every field of e into its widget, with dates going through SetDate. It is used for the
// first record and again after each Enter.
void TfGiroInLama::Show(const CarriedOverIncoming& e) {
  number_->setText(ToQString(e.nogiro));
  SetDate(received_, e.tglgiro);
  SetDate(due_, e.jatuhtmp);
  amount_->SetValue(e.nilaigiro);
  customer_->setText(ToQString(e.custid));
  owner_->setText(ToQString(e.pemilik));
  note_->setText(ToQString(e.keterangan));
  account_->setCurrentText(ToQString(e.giroacccode));
}

// The record is built positionally in the struct's member order, so a member added to
// CarriedOverIncoming must be added here in the same place.
void TfGiroInLama::Apply() {
  const CarriedOverIncoming e{TextOf(number_),   DateOf(received_), DateOf(due_),    amount_->Value(),
                              TextOf(customer_), TextOf(owner_),    TextOf(note_),   TextOf(account_)};
  // An empty original means entry mode: after Enter, the form resets to a blank for today and
  // focus goes back to the number, ready for the next cheque.
  if (original_.empty()) {
    model_.Enter(e);
    Show(IncomingCarriedOver::Blank(Clock::Today()));
    number_->setFocus();
  } else {
    // Edit mode saves under the original number, which the typed number may differ from, then
    // closes with accept.
    model_.Save(original_, e);
    accept();
  }
}

// Same shape as TfGiroInLama, with a payee, a vendor lookup and a drawee bank combo.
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
  vendor_ = Text("edSupplier", 30, this);
  note_ = Text("edKeterangan", 200, this);
  // Bank choices come from the model's DraweeBanks; account choices come from the cash database.
  bank_ = Choices("cbBankGiro", model_.DraweeBanks(), this);
  account_ = Choices("cbGiroAcc", ChequeAccounts(cash.Db()), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Cheque No."), number_);
  form->addRow(QStringLiteral("Payment Date"), paid_);
  form->addRow(QStringLiteral("DueDate"), due_);
  form->addRow(QStringLiteral("Amount"), amount_);
  form->addRow(QStringLiteral("Pay To"), pay_to_);
  form->addRow(QStringLiteral("Receiver"),
               LookupField(vendor_, "btnSupplier", CarriedOverVendorLookup(), cash.Db(), this));
  form->addRow(QStringLiteral("Description"), note_);
  form->addRow(QStringLiteral("Drawee Bank"), bank_);
  form->addRow(QStringLiteral("Cheque GL Account"), account_);
  Finish(this, form, [this] { Guard([this] { Apply(); }); });
  // The vendor lookup button follows its field in the tab order.
  ChainTabs(this, {number_, paid_, due_, amount_, pay_to_, vendor_, Child(this, "btnSupplier"), note_, bank_,
                   account_});
  // As for received cheques, Open is given the original number and today's blank record before the
  // first Show.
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
  vendor_->setText(ToQString(e.suppid));
  note_->setText(ToQString(e.keterangan));
  bank_->setCurrentText(ToQString(e.bankgiro));
  account_->setCurrentText(ToQString(e.giroacccode));
}

// The same positional build with nine members, bank before account; the entry and edit paths match
// TfGiroInLama::Apply.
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
