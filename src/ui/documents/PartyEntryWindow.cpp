/*
 * Builds the party entry screen on the entry frame: the party id above a tab widget whose pages
 * BuildPages makes, code lists filled from the model, and a contact-person grid edited through the
 * contact dialog. Build runs after construction; it creates controls in visual order, fills the
 * lists, binds the fields, then wires the editability updates and shows the first record. After
 * each record change the caption, contacts and control enablement are refreshed from the model.
 * Saving or deleting emits partiesChanged.
 */
#include "ui/documents/PartyEntryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/documents/PartyContactDialog.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/LookupDialog.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// Turns the model's contacts into a grid table with one row per contact, its values in the same
// order as the columns.
CellTable ContactTable(const PartyContacts& contacts) {
  CellTable t;
  t.columns = {
      TableColumn::Text("title", "title", 60),       TableColumn::Text("first", "First Name", 120),
      TableColumn::Text("last", "Last Name", 120),   TableColumn::Text("nickname", "Nick Name", 90),
      TableColumn::Text("phone", "phone", 100),      TableColumn::Text("mobile", "mobile", 100),
      TableColumn::Text("position", "position", 100)};
  for (const PartyContact& c : contacts.Rows())
    t.AddRow({c.title, c.first, c.last, c.nickname, c.phone, c.mobile, c.position});
  return t;
}

}  // namespace

// The rights come from the model's module and the documents database's read-only state.
TfPartyEntry::TfPartyEntry(std::unique_ptr<PartyEntry> model, Session& session, Prompter& prompter,
                           QWidget* parent)
    : TfEntryFrame(
          *model, prompter,
          EntryRights::For(session.Users(), model->Info().module, session.Documents().ReadOnly()),
          &session.Documents().Db(), session.Formats(), parent),
      session_(session),
      prompter_(prompter),
      model_(std::move(model)) {
  setObjectName(QString::fromLatin1(model_->Info().entry_form));
}

void TfPartyEntry::Build() {
  QWidget* body = Body();
  // The id first: the tab order follows the visual order, so controls are made in it.
  id_ = Line(party_field::kId, 30, body);
  id_->setMaximumWidth(200);
  tabs_ = new QTabWidget(body);
  BuildPages();
  auto* header = new QHBoxLayout;
  header->addWidget(NamedLabel(QString::fromLatin1(model_->Info().id_caption), "lblId", body));
  header->addWidget(id_);
  header->addStretch();
  auto* layout = new QVBoxLayout(body);
  layout->addLayout(header);
  layout->addWidget(tabs_, 1);
  FillLists();
  connect(this, &TfEntryFrame::recordChanged, this, &TfPartyEntry::RecordShown);
  // Saving and deleting both tell listeners the party list changed; the frame's buttons are found
  // by object name among its children.
  connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
          &TfPartyEntry::partiesChanged);
  connect(findChild<QAction*>(QStringLiteral("btnDelete")), &QAction::triggered, this,
          &TfPartyEntry::partiesChanged);
  BindFields();
  // After the frame's binding: the model has taken the value when these follow it.
  connect(tax_code_, &QComboBox::currentTextChanged, this, &TfPartyEntry::UpdateEditability);
  ApplySessionFormDefaults(this, session_);
  // Refresh and RecordShown end the build, so the first record appears with its caption, contacts
  // and enablement already set.
  Refresh();
  RecordShown();
}

QWidget* TfPartyEntry::NewPage(const char* name) {
  auto* page = new QWidget(tabs_);
  page->setObjectName(QString::fromLatin1(name));
  return page;
}

// Lays out one caption and line edit per entry, going down from row in the given column; the edits
// are parented to the grid layout's widget.
void TfPartyEntry::AddLines(QGridLayout* grid, int row, int column,
                            std::initializer_list<LineRow> lines) {
  QWidget* page = grid->parentWidget();
  for (const LineRow& l : lines)
    AddRows(grid, row++, column, {{l.caption, Line(l.name, l.length, page)}});
}

QGridLayout* TfPartyEntry::CompanyColumn(QWidget* page) {
  using namespace party_field;
  auto* grid = new QGridLayout(page);
  AddLines(grid, 0, 0,
           {{"Company", kName, 50},
            {"Address", kAddress, 250},
            {"City", kCity, 50},
            {"State", kState, 50},
            {"Zip Code", kZipCode, 30},
            {"Country", kCountry, 30}});
  // Looked up by name, since AddLines does not return the edits it makes.
  page->findChild<QLineEdit*>(QString::fromLatin1(kName))->setMinimumWidth(260);
  // Columns 1 and 3 hold the controls, with captions in 0 and 2, so only the control columns
  // stretch.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return grid;
}

QLineEdit* TfPartyEntry::Line(const char* name, int length, QWidget* parent) {
  auto* line = new QLineEdit(parent);
  line->setObjectName(QString::fromLatin1(name));
  // A length of zero or less leaves the line edit's default maximum.
  if (length > 0) line->setMaxLength(length);
  return line;
}

QComboBox* TfPartyEntry::CodeBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  // Codes can be typed, but typed text is never added to the list.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(140);
  return box;
}

QCheckBox* TfPartyEntry::ImplicitBox(QWidget* parent) {
  implicit_ = new QCheckBox(QStringLiteral("Inclusive Tax"), parent);
  implicit_->setObjectName(QString::fromLatin1(party_field::kImplicit));
  return implicit_;
}

QComboBox* TfPartyEntry::CurrencyBox(QWidget* parent) {
  currency_ = new QComboBox(parent);
  currency_->setObjectName(QString::fromLatin1(party_field::kCurrency));
  return currency_;
}

void TfPartyEntry::AddRows(QGridLayout* grid, int row, int column,
                           std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  for (const auto& [caption, control] : rows) {
    // The label shares the control's parent and is its buddy, so the label's mnemonic focuses the
    // control.
    auto* label = new QLabel(QString::fromLatin1(caption), control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row++, column + 1);
  }
}

QWidget* TfPartyEntry::BuildContactPage() {
  QWidget* page = NewPage("tsContact");
  contacts_ = new DataGrid(page);
  contacts_->setObjectName(QStringLiteral("grdContact"));
  contacts_->SetTable(ContactTable(model_->Contacts()));
  // The filter gives the contact grid its Enter, "-" and "." keys.
  contacts_->View()->installEventFilter(this);
  connect(contacts_, &DataGrid::rowActivated, this, [this](int) { EditContactClick(); });
  auto* buttons = new QHBoxLayout;
  QPushButton* add = NamedButton(QStringLiteral("New"), "btnNewContact", page);
  QPushButton* edit = NamedButton(QStringLiteral("Edit"), "btnEditContact", page);
  QPushButton* remove = NamedButton(QStringLiteral("Delete"), "btnDeleteContact", page);
  connect(add, &QPushButton::clicked, this, &TfPartyEntry::NewContactClick);
  connect(edit, &QPushButton::clicked, this, &TfPartyEntry::EditContactClick);
  connect(remove, &QPushButton::clicked, this, &TfPartyEntry::DeleteContactClick);
  buttons->addWidget(add);
  buttons->addWidget(edit);
  buttons->addWidget(remove);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(contacts_, 1);
  layout->addLayout(buttons);
  return page;
}

QWidget* TfPartyEntry::AccountField(const char* field, const char* button, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = Line(field, 30, row);
  QPushButton* pick = NamedButton(QStringLiteral("..."), button, row);
  pick->setFixedWidth(28);
  // The picked account's data1 goes into the line. textEdited is emitted by hand because setText
  // does not emit it, so handlers that follow typing also see a picked value.
  connect(pick, &QPushButton::clicked, this, [this, line] {
    std::optional<LookupChoice> chosen;
    RunGuarded(prompter_, [&] {
      chosen = LookupDialog::Choose(session_.Documents().Db(), AccountLookup(), this);
    });
    if (!chosen) return;
    line->setText(ToQString(chosen->data1));
    emit line->textEdited(line->text());
  });
  // Only the down-payment account is remembered, so its edit and picker button can be enabled
  // together.
  if (std::string(field) == party_field::kDpAcc) {
    dp_account_ = line;
    dp_button_ = pick;
  }
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(line);
  layout->addWidget(pick);
  return row;
}

void TfPartyEntry::FillBox(QComboBox* box, const std::vector<PartyChoice>& choices) {
  // Signals are blocked while refilling, so clearing and adding items does not reach handlers such
  // as the tax-code editability update.
  const QSignalBlocker blocker(box);
  box->clear();
  for (const PartyChoice& c : choices) box->addItem(ToQString(c.code));
}

void TfPartyEntry::FillLists() {
  RunGuarded(prompter_, [this] {
    FillBox(tax_code_, model_->TaxCodes());
    FillBox(currency_, model_->Currencies());
    FillBox(terms_, model_->Terms());
    FillSideLists();
  });
}

// Runs after every record change and once at the end of Build.
void TfPartyEntry::RecordShown() {
  ShowCaption();
  ShowContacts();
  UpdateEditability();
  // A new party was saved: the next one starts on the first tab, at its id.
  if (model_->SavedNew()) FocusFirstField();
}

void TfPartyEntry::ShowCaption() {
  const QString caption = QString::fromLatin1(model_->Caption());
  // An unchanged caption needs no update.
  if (windowTitle() == caption) return;
  setWindowTitle(caption);
  // Docked: the tab carries the caption too.
  QWidget* stack = parentWidget();
  // A window whose parent has no tab-widget parent, or that is not found in it, keeps only the
  // window title.
  if (auto* area = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
    const int index = area->indexOf(this);
    if (index >= 0) area->setTabText(index, caption);
  }
}

void TfPartyEntry::ShowContacts() { contacts_->SetTable(ContactTable(model_->Contacts())); }

void TfPartyEntry::UpdateEditability() {
  // Each control follows its own model flag; the down-payment edit and its picker button share one
  // flag.
  id_->setReadOnly(!model_->IdEditable());
  currency_->setEnabled(model_->CurrencyEditable());
  implicit_->setEnabled(model_->ImplicitEnabled());
  dp_account_->setEnabled(model_->DownPaymentAccountEditable());
  dp_button_->setEnabled(model_->DownPaymentAccountEditable());
  UpdateSideEditability();
}

// With an editable id, focus goes to the first tab's id edit; otherwise the frame picks the first
// field.
void TfPartyEntry::FocusFirstField() {
  if (model_->IdEditable()) {
    tabs_->setCurrentIndex(0);
    id_->setFocus();
  } else {
    TfEntryFrame::FocusFirstField();
  }
}

// Works only when the screen can edit; the contact is added only if the dialog is accepted, and
// then the contact grid and the frame are refreshed.
void TfPartyEntry::NewContactClick() {
  if (!Screen().CanEdit()) return;
  TfPartyContact dialog(model_->Info().contact_form, prompter_, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  RunGuarded(prompter_, [&] { model_->AppendContact(dialog.Contact()); });
  ShowContacts();
  Refresh();
}

void TfPartyEntry::EditContactClick() {
  const std::optional<size_t> row = contacts_->CurrentRow();
  // The current row must also index one of the model's contacts.
  if (!Screen().CanEdit() || !row || *row >= model_->Contacts().Rows().size()) return;
  TfPartyContact dialog(model_->Info().contact_form, prompter_, model_->Contacts().Rows()[*row],
                        this);
  if (dialog.exec() != QDialog::Accepted) return;
  RunGuarded(prompter_, [&] { model_->UpdateContact(*row, dialog.Contact()); });
  ShowContacts();
  Refresh();
}

void TfPartyEntry::DeleteContactClick() {
  const std::optional<size_t> row = contacts_->CurrentRow();
  if (!Screen().CanEdit() || !row || *row >= model_->Contacts().Rows().size()) return;
  // Asks first, with No as the default answer.
  if (prompter_.Ask(contact_message::kConfirmDelete, contact_message::kDeleteCaption,
                    Buttons::YesNo, Answer::No) != Answer::Yes)
    return;
  RunGuarded(prompter_, [&] { model_->RemoveContact(*row); });
  ShowContacts();
  Refresh();
}

bool TfPartyEntry::eventFilter(QObject* watched, QEvent* event) {
  if (contacts_ != nullptr && watched == contacts_->View() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is ignored, so keypad Enter, minus and period act like the main keys;
    // any other modifier lets the key through.
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          EditContactClick();
          return true;
        case Qt::Key_Minus:
          NewContactClick();
          return true;
        case Qt::Key_Period:
          DeleteContactClick();
          return true;
        default:
          break;
      }
    }
  }
  // Keys not handled here go on to the frame's own filter.
  return TfEntryFrame::eventFilter(watched, event);
}

}  // namespace tolvek
