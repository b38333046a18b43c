/*
 * Builds the contact-person dialog from two tables of field descriptions that bind each line edit
 * to a PartyContact member through a member pointer, with the multi-line address box placed
 * between them. Line records every edit in creation order, and Contact reads them back in the same
 * order, kBefore then kAfter. Building and reading must therefore walk the tables identically, or
 * values land in the wrong members.
 */
#include "ui/documents/PartyContactDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {

// A line edit's object name, its caption, and the PartyContact string member it edits.
struct ContactLine {
  const char* name;
  const char* caption;
  std::string PartyContact::*member;
};

// In the dialog's order; "Address" (a text box) stands after "Family Name".
const ContactLine kBefore[] = {{"mTitle", "Title", &PartyContact::title},
                               {"mFirst", "Fist Name", &PartyContact::first},
                               {"mMiddle", "Middle", &PartyContact::middle},
                               {"mNickName", "NickName", &PartyContact::nickname},
                               {"mLast", "Family Name", &PartyContact::last}};
// The fields that come after the address box.
const ContactLine kAfter[] = {{"mCity", "City", &PartyContact::city},
                              {"mState", "State", &PartyContact::state},
                              {"mZipCode", "Zip Code", &PartyContact::zipcode},
                              {"mCountry", "Country", &PartyContact::country},
                              {"mPosition", "Position", &PartyContact::position},
                              {"mMobile", "Cellular", &PartyContact::mobile},
                              {"mPhone", "Phone", &PartyContact::phone}};

}  // namespace

TfPartyContact::TfPartyContact(const char* form_name, Prompter& prompter,
                               const PartyContact& contact, QWidget* parent)
    : GuardedDialog(prompter, parent) {
  setObjectName(QString::fromLatin1(form_name));
  setWindowTitle(QString::fromLatin1(kContactCaption));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QString::fromLatin1(kContactHeading), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  layout->addWidget(heading);
  auto* form = new QFormLayout;
  for (const ContactLine& l : kBefore)
    form->addRow(QString::fromLatin1(l.caption), Line(l.name, ToQString(contact.*l.member)));
  address_ = new QPlainTextEdit(ToQString(contact.address), this);
  address_->setObjectName(QStringLiteral("mAddress"));
  // Tab moves focus out of the address box instead of inserting a tab character.
  address_->setTabChangesFocus(true);
  address_->setFixedHeight(56);
  form->addRow(QStringLiteral("Address"), address_);
  for (const ContactLine& l : kAfter)
    form->addRow(QString::fromLatin1(l.caption), Line(l.name, ToQString(contact.*l.member)));
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::AcceptRole);
  apply->setObjectName(QStringLiteral("btnSave"));
  // Apply is the default button, so Enter in a line edit accepts the dialog.
  apply->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(420, 480);
}

// Creates a named line edit and appends it to lines_, whose index is the position Contact relies
// on.
QLineEdit* TfPartyContact::Line(const char* name, const QString& text) {
  auto* line = new QLineEdit(text, this);
  line->setObjectName(QString::fromLatin1(name));
  lines_.push_back(line);
  return line;
}

// Fills a fresh contact by walking both tables with one running index into lines_, in the order
// the constructor made the lines; for example, index 5 is the first kAfter line, City.
PartyContact TfPartyContact::Contact() const {
  PartyContact out;
  size_t i = 0;
  for (const ContactLine& l : kBefore) out.*l.member = ToStdString(lines_[i++]->text());
  for (const ContactLine& l : kAfter) out.*l.member = ToStdString(lines_[i++]->text());
  out.address = ToStdString(address_->toPlainText());
  return out;
}

}  // namespace tolvek
