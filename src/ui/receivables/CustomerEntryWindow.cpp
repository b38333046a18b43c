#include "ui/receivables/CustomerEntryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/LookupDialog.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/receivables/CustomerContactDialog.h"

namespace tolvek {

namespace {

QString Caption(const char* text) { return QString::fromLatin1(text); }

QComboBox* CodeBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(140);
  return box;
}

QLineEdit* Line(const char* name, int length, QWidget* parent) {
  auto* line = new QLineEdit(parent);
  line->setObjectName(QString::fromLatin1(name));
  if (length > 0) line->setMaxLength(length);
  return line;
}

// Label + control rows into a grid from `row` on, in columns `column` and `column` + 1.
void AddRows(QGridLayout* grid, int row, int column, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  for (const auto& [caption, control] : rows) {
    auto* label = new QLabel(Caption(caption), control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row++, column + 1);
  }
}

CellTable ContactTable(const CustomerContacts& contacts) {
  CellTable t;
  t.columns = {TableColumn::Text("title", "title", 60),       TableColumn::Text("first", "First Name", 120),
               TableColumn::Text("last", "Last Name", 120),   TableColumn::Text("nickname", "Nick Name", 90),
               TableColumn::Text("phone", "phone", 100),      TableColumn::Text("mobile", "mobile", 100),
               TableColumn::Text("position", "position", 100)};
  for (const CustomerContact& c : contacts.Rows())
    t.AddRow({c.title, c.first, c.last, c.nickname, c.phone, c.mobile, c.position});
  return t;
}

}  // namespace

TfCust_In::TfCust_In(Session& session, Prompter& prompter, QWidget* parent)
    : TfCust_In(std::make_unique<CustomerEntry>(
                    session.Documents(), session.Main().State(),
                    session.Users().HasRight(customer_module::kModule, customer_module::kCreditLimit)),
                session, prompter, parent) {}

TfCust_In::TfCust_In(std::unique_ptr<CustomerEntry> model, Session& session, Prompter& prompter, QWidget* parent)
    : TfEntryFrame(*model, prompter,
                   EntryRights::For(session.Users(), customer_module::kModule, session.Documents().ReadOnly()),
                   &session.Documents().Db(), session.Formats(), parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TfCust_In"));
  setWindowTitle(Caption(CustomerEntry::kCaption));
  BuildBody();
  FillLists();
  connect(this, &TfEntryFrame::recordChanged, this, &TfCust_In::RecordShown);
  connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
          &TfCust_In::customersChanged);
  connect(findChild<QAction*>(QStringLiteral("btnDelete")), &QAction::triggered, this, &TfCust_In::customersChanged);
  BindFields();
  // Grace days are whole days (the column is decimal(4,0)).
  if (auto* overdue = findChild<DecimalEdit*>(QString::fromLatin1(customer_field::kOverdue))) overdue->SetPicture("0", 0);
  // After the frame's binding: the model has taken the value when these follow it.
  connect(tax_code_, &QComboBox::currentTextChanged, this, &TfCust_In::UpdateEditability);
  ApplySessionFormDefaults(this, session);
  Refresh();
  RecordShown();
  resize(860, 560);
}

void TfCust_In::BuildBody() {
  QWidget* body = Body();
  id_ = Line(customer_field::kId, 30, body);
  id_->setMaximumWidth(200);
  tabs_ = new QTabWidget(body);
  tabs_->setObjectName(QStringLiteral("pgcCustomer"));
  tabs_->addTab(BuildCompanyPage(), QStringLiteral("Company"));
  tabs_->addTab(BuildContactPage(), QStringLiteral("Contact Person"));
  tabs_->addTab(BuildMembershipPage(), QStringLiteral("Member Ship && Bank Information"));
  tabs_->addTab(BuildOtherPage(), QStringLiteral("Other"));
  auto* header = new QHBoxLayout;
  header->addWidget(NamedLabel(QStringLiteral("Customer#"), "lblId", body));
  header->addWidget(id_);
  header->addStretch();
  auto* layout = new QVBoxLayout(body);
  layout->addLayout(header);
  layout->addWidget(tabs_, 1);
}

QWidget* TfCust_In::BuildCompanyPage() {
  using namespace customer_field;
  auto* page = new QWidget(tabs_);
  page->setObjectName(QStringLiteral("tsCompany"));
  auto* name = Line(kName, 50, page);
  name->setMinimumWidth(260);
  business_ = CodeBox(kBusiness, page);
  auto* grid = new QGridLayout(page);
  AddRows(grid, 0, 0,
          {{"Company", name}, {"Address", Line(kAddress, 250, page)}, {"City", Line(kCity, 50, page)},
           {"State", Line(kState, 50, page)}, {"Zip Code", Line(kZipCode, 30, page)},
           {"Country", Line(kCountry, 30, page)}, {"Business", business_}});
  auto* plafon = new DecimalEdit(page);
  plafon->setObjectName(QString::fromLatin1(kPlafon));
  plafon_ = plafon;
  auto* overdue = new DecimalEdit(page);
  overdue->setObjectName(QString::fromLatin1(kOverdue));
  overdue->setMaximumWidth(80);
  auto* overdue_row = new QWidget(page);
  auto* overdue_layout = new QHBoxLayout(overdue_row);
  overdue_layout->setContentsMargins(0, 0, 0, 0);
  overdue_layout->addWidget(overdue);
  overdue_layout->addWidget(new QLabel(QStringLiteral("Days"), overdue_row));
  overdue_layout->addStretch();
  tax_code_ = CodeBox(kTaxCode, page);
  implicit_ = new QCheckBox(QStringLiteral("Inclusive Tax"), page);
  implicit_->setObjectName(QString::fromLatin1(kImplicit));
  currency_ = new QComboBox(page);
  currency_->setObjectName(QString::fromLatin1(kCurrency));
  AddRows(grid, 0, 2,
          {{"Phone", Line(kPhone, 50, page)}, {"Fax", Line(kFax, 50, page)}, {"Telex", Line(kPager, 50, page)},
           {"Email", Line(kEmail, 50, page)}, {"Cr. Limit", plafon}, {"Over Due", overdue_row},
           {"Tax No.", Line(kNpwp, 30, page)}, {"Tax Code", tax_code_}});
  grid->addWidget(implicit_, 8, 3);
  AddRows(grid, 9, 2, {{"Currency", currency_}});
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(10, 1);
  return page;
}

QWidget* TfCust_In::BuildContactPage() {
  auto* page = new QWidget(tabs_);
  page->setObjectName(QStringLiteral("tsContact"));
  contacts_ = new DataGrid(page);
  contacts_->setObjectName(QStringLiteral("grdContact"));
  contacts_->SetTable(ContactTable(model_->Contacts()));
  contacts_->View()->installEventFilter(this);
  connect(contacts_, &DataGrid::rowActivated, this, [this](int) { EditContactClick(); });
  auto* buttons = new QHBoxLayout;
  QPushButton* add = NamedButton(QStringLiteral("New"), "btnNewContact", page);
  QPushButton* edit = NamedButton(QStringLiteral("Edit"), "btnEditContact", page);
  QPushButton* remove = NamedButton(QStringLiteral("Delete"), "btnDeleteContact", page);
  connect(add, &QPushButton::clicked, this, &TfCust_In::NewContactClick);
  connect(edit, &QPushButton::clicked, this, &TfCust_In::EditContactClick);
  connect(remove, &QPushButton::clicked, this, &TfCust_In::DeleteContactClick);
  buttons->addWidget(add);
  buttons->addWidget(edit);
  buttons->addWidget(remove);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(contacts_, 1);
  layout->addLayout(buttons);
  return page;
}

QWidget* TfCust_In::BuildMembershipPage() {
  using namespace customer_field;
  auto* page = new QWidget(tabs_);
  page->setObjectName(QStringLiteral("tsMembership"));
  const QString date_format = QtDateFormat(session_.Formats().short_date_format);
  auto* date = new DateEditor(date_format, page);
  date->setObjectName(QString::fromLatin1(kMbshipDate));
  auto* expiry = new DateEditor(date_format, page);
  expiry->setObjectName(QString::fromLatin1(kMbshipExp));
  auto* grid = new QGridLayout(page);
  AddRows(grid, 0, 0,
          {{"Membership No.", Line(kMbshipNo, 30, page)}, {"Membership Date", date},
           {"Membership Expired", expiry}, {"Bank Account No.", Line(kBankAc, 200, page)},
           {"Bank Account Name", Line(kBankAcName, 200, page)}, {"Bank Name", Line(kBankName, 200, page)}});
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TfCust_In::AccountField(const char* field, const char* button) {
  auto* row = new QWidget(tabs_);
  auto* line = Line(field, 30, row);
  QPushButton* pick = NamedButton(QStringLiteral("..."), button, row);
  pick->setFixedWidth(28);
  connect(pick, &QPushButton::clicked, this, [this, line] {
    std::optional<LookupChoice> chosen;
    RunGuarded(prompter_, [&] { chosen = LookupDialog::Choose(session_.Documents().Db(), AccountLookup(), this); });
    if (!chosen) return;
    line->setText(ToQString(chosen->data1));
    emit line->textEdited(line->text());
  });
  if (std::string(field) == customer_field::kDpAcc) {
    dp_account_ = line;
    dp_button_ = pick;
  }
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(line);
  layout->addWidget(pick);
  return row;
}

QWidget* TfCust_In::BuildOtherPage() {
  using namespace customer_field;
  auto* page = new QWidget(tabs_);
  page->setObjectName(QStringLiteral("tsOther"));
  sales_ = CodeBox(kSalesId, page);
  area_ = CodeBox(kAreaCode, page);
  terms_ = CodeBox(kTermsId, page);
  auto* area_name = new QLabel(page);
  area_name->setObjectName(QString::fromLatin1(kAreaName));
  auto* area_row = new QWidget(page);
  auto* area_layout = new QHBoxLayout(area_row);
  area_layout->setContentsMargins(0, 0, 0, 0);
  area_layout->addWidget(area_);
  area_layout->addWidget(area_name, 1);
  auto* note = new QPlainTextEdit(page);
  note->setObjectName(QString::fromLatin1(kNote));
  note->setTabChangesFocus(true);
  auto* grid = new QGridLayout(page);
  AddRows(grid, 0, 0,
          {{"Sales Person", sales_}, {"Area Code", area_row}, {"Terms", terms_},
           {"Receivable Acc No.", AccountField(kAccCode, "btnAccCode")},
           {"DownPayment Acc", AccountField(kDpAcc, "btnDpAcc")}, {"Note", note}});
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
  return page;
}

void TfCust_In::FillLists() {
  RunGuarded(prompter_, [this] {
    const std::pair<QComboBox*, std::vector<CustomerChoice>> lists[] = {
        {business_, model_->BusinessTypes()}, {tax_code_, model_->TaxCodes()}, {currency_, model_->Currencies()},
        {sales_, model_->Salesmen()},         {area_, model_->Areas()},        {terms_, model_->Terms()}};
    for (const auto& [box, choices] : lists) {
      const QSignalBlocker blocker(box);
      box->clear();
      for (const CustomerChoice& c : choices) box->addItem(ToQString(c.code));
    }
  });
}

void TfCust_In::RecordShown() {
  ShowContacts();
  UpdateEditability();
  // A new customer was saved: the next one starts on the first tab, at its id.
  if (model_->SavedNew()) FocusFirstField();
}

void TfCust_In::ShowContacts() { contacts_->SetTable(ContactTable(model_->Contacts())); }

void TfCust_In::UpdateEditability() {
  id_->setReadOnly(!model_->IdEditable());
  currency_->setEnabled(model_->CurrencyEditable());
  plafon_->setEnabled(model_->CreditLimitEditable());
  implicit_->setEnabled(model_->ImplicitEnabled());
  dp_account_->setEnabled(model_->DownPaymentAccountEditable());
  dp_button_->setEnabled(model_->DownPaymentAccountEditable());
}

void TfCust_In::FocusFirstField() {
  if (model_->IdEditable()) {
    tabs_->setCurrentIndex(0);
    id_->setFocus();
  } else {
    TfEntryFrame::FocusFirstField();
  }
}

void TfCust_In::NewContactClick() {
  if (!Screen().CanEdit()) return;
  TfCustCtt_In dialog(prompter_, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  RunGuarded(prompter_, [&] { model_->AppendContact(dialog.Contact()); });
  ShowContacts();
  Refresh();
}

void TfCust_In::EditContactClick() {
  const std::optional<size_t> row = contacts_->CurrentRow();
  if (!Screen().CanEdit() || !row || *row >= model_->Contacts().Rows().size()) return;
  TfCustCtt_In dialog(prompter_, model_->Contacts().Rows()[*row], this);
  if (dialog.exec() != QDialog::Accepted) return;
  RunGuarded(prompter_, [&] { model_->UpdateContact(*row, dialog.Contact()); });
  ShowContacts();
  Refresh();
}

void TfCust_In::DeleteContactClick() {
  const std::optional<size_t> row = contacts_->CurrentRow();
  if (!Screen().CanEdit() || !row || *row >= model_->Contacts().Rows().size()) return;
  if (prompter_.Ask(contact_message::kConfirmDelete, contact_message::kDeleteCaption, Buttons::YesNo, Answer::No) !=
      Answer::Yes)
    return;
  RunGuarded(prompter_, [&] { model_->RemoveContact(*row); });
  ShowContacts();
  Refresh();
}

bool TfCust_In::eventFilter(QObject* watched, QEvent* event) {
  if (watched == contacts_->View() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: EditContactClick(); return true;
        case Qt::Key_Minus: NewContactClick(); return true;
        case Qt::Key_Period: DeleteContactClick(); return true;
        default: break;
      }
    }
  }
  return TfEntryFrame::eventFilter(watched, event);
}

}  // namespace tolvek
