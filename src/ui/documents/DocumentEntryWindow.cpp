/*
 * The entry window for four document kinds (invoice, credit note, bill and debit note) on top of
 * TfEntryFrame, with a DocumentEntry as its model. Captions come from CaptionsOf, and the kind's
 * flags decide which rows exist (has_terms, has_sales) and which field names the party and account
 * editors take. Later steps find controls by object name: SetTabOrder chains them, and
 * RecordShown, run on each recordChanged, enables them by the model's editable rule. The party and
 * account pickers write their choice into the model and then Refresh. Only kinds with a template
 * family get print menus.
 */
#include "ui/documents/DocumentEntryWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "ui/base/QtText.h"
#include "ui/documents/DocumentPrintHook.h"
#include "ui/documents/PartyLookupDialog.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/LookupDialog.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/ledger/LockNoteLabel.h"

namespace tolvek {

namespace {

using namespace document_field;

QString Caption(const char* text) { return QString::fromLatin1(text); }

// The captions that differ between the four kinds.
struct Captions {
  const char* paid;
  const char* description;
  const char* group;
  const char* sale_account;
  const char* cost_centre;
  const char* party;
  const char* party_account;
  const char* amount;
  const char* total;
};

// DebitNote leaves the switch, so its captions are the fallback after it.
Captions CaptionsOf(const DocumentKind& kind) {
  switch (kind.kind) {
    case DocKind::Invoice:
      return {"Paid", "Description", "Account", "Credit Account", "Cost Center", "Customer", "Receivable Acc",
              "Amount Before Tax", "Nett. Amount"};
    case DocKind::CreditNote:
      return {"Credit Amount", "CN Description ", "Chart Account", "Credit Note Acc", "Cost Ctr", "Customer",
              "Receivable Acc", "Amount Before Tax", "Nett. Amount"};
    case DocKind::Bill:
      return {"Paid", "Description", "Account", "Debit Account", "Cost Ctr", "Vendor", "Payable Account",
              "Gross Amount", "Amount"};
    case DocKind::DebitNote:
      break;
  }
  return {"Debit Amount", " DN Description ", "Account", "Credit Account", "Cost Ctr", "Vendor", "Payable Account",
          "Gross Amount", "Amount"};
}

// The print template family of a kind; the receivable invoice prints through its own module.
const char* TemplateIdOf(DocKind kind) {
  // Invoice returns nullptr, and BuildPrintMenus then adds no menus.
  switch (kind) {
    case DocKind::CreditNote:
      return "cn_";
    case DocKind::Bill:
      return "apbuy_";
    case DocKind::DebitNote:
      return "apdn_";
    case DocKind::Invoice:
      break;
  }
  return nullptr;
}

QLineEdit* CodeEdit(const char* name, int length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(length);
  edit->setMaximumWidth(160);
  return edit;
}

DecimalEdit* Amount(const char* name, QWidget* parent) {
  auto* edit = new DecimalEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(150);
  return edit;
}

// A code field with its picker button beside it.
QWidget* WithButton(QWidget* field, QPushButton* button, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(field);
  button->setFixedWidth(28);
  row->addWidget(button);
  row->addStretch();
  return box;
}

// The controls that follow the document's read-only rule.
std::vector<const char*> EditableControls(const DocumentKind& kind) {
  // Names absent for a given kind (kSales without has_sales, kTermsId without has_terms) are
  // simply not found by RecordShown.
  return {kNumber,     kDate,       kind.party_field, kSales,     kTermsId,       kAmount,
          kRate,       kTaxCode,    kind.sale_account_field, kDescription, kCurrency, kTaxAccount,
          kind.party_account_field, kDiscountAccount, kCostCentre, "btnCustomer", "btnSaleAccount"};
}

}  // namespace

TfDocument_In::TfDocument_In(const DocumentKind& kind, Session& session, Prompter& prompter,
                                                 QWidget* parent)
    : TfDocument_In(
          std::make_unique<DocumentEntry>(
              kind, session.Documents(), session.Main().State(), session.Formats(),
              EntryRights::For(session.Users(), kind.module, session.Main().State().ReadOnly())),
          session, prompter, parent) {}

// The base frame gets a reference to *model before model_ takes ownership; the object stays on the
// heap, so that reference remains valid for the window's life.
TfDocument_In::TfDocument_In(std::unique_ptr<DocumentEntry> model, Session& session,
                                                 Prompter& prompter, QWidget* parent)
    : TfEntryFrame(*model, prompter,
                   EntryRights::For(session.Users(), model->Kind().module, session.Main().State().ReadOnly()),
                   &session.Documents().Db(), session.Formats(), parent),
      model_(std::move(model)),
      session_(session),
      prompter_(prompter) {
  setObjectName(QString::fromLatin1(model_->Kind().form));
  setWindowTitle(Caption(model_->Kind().caption));
  // The body must exist before SetTabOrder, BindFields and RecordShown, which look for its
  // widgets.
  BuildBody();
  SetTabOrder();
  connect(this, &TfEntryFrame::recordChanged, this, &TfDocument_In::RecordShown);
  // After the frame's own "Apply": a saved new document makes way for the next one.
  connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
          &TfDocument_In::AfterApply);
  BindFields();
  BuildPrintMenus();
  ApplySessionFormDefaults(this, session);
  Refresh();
  // Sets enablement for the first record; later records go through the recordChanged connection.
  RecordShown();
  resize(980, 640);
}

void TfDocument_In::BuildBody() {
  QWidget* body = Body();
  const DocumentKind& kind = model_->Kind();
  // Only a kind with terms gets the Terms and DueDate rows.
  const bool invoice = kind.has_terms;
  const Captions captions = CaptionsOf(model_->Kind());
  const QString date_format = QtDateFormat(session_.Formats().short_date_format);
  // Every date editor uses the session's short date format.
  auto date = [&](const char* name) {
    auto* editor = new DateEditor(date_format, body);
    editor->setObjectName(QString::fromLatin1(name));
    return editor;
  };
  auto* customer_button = NamedButton(QStringLiteral("..."), "btnCustomer", body);
  connect(customer_button, &QPushButton::clicked, this, &TfDocument_In::btnCustomerClick);
  auto* name = NamedLabel({}, kCustomerName, body);
  auto* address = NamedLabel({}, kCustomerAddress, body);
  address->setWordWrap(true);
  auto* description = new QLineEdit(body);
  description->setObjectName(QString::fromLatin1(kDescription));
  description->setMinimumWidth(360);

  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(10);
  int row = 0;
  // Puts a caption at column and its field, left-aligned, at column + 1; the left pair uses
  // columns 0 and 1, the right pair 3 and 4.
  auto add = [&](int column, const char* caption, const char* label, QWidget* field) {
    grid->addWidget(NamedLabel(Caption(caption), label, body), row, column);
    grid->addWidget(field, row, column + 1, Qt::AlignLeft);
  };
  add(0, "Reff. No.", "lblNoFaktur", CodeEdit(kNumber, 40, body));
  add(3, "Currency", "lblCurrency", CodeEdit(kCurrency, 30, body));
  ++row;
  add(0, "Date", "lblTglFaktur", date(kDate));
  add(3, "Rate", "lblRate", Amount(kRate, body));
  ++row;
  add(0, captions.party, "lblCustomer", WithButton(CodeEdit(kind.party_field, 30, body), customer_button, body));
  add(3, captions.amount, "lblJlhFaktur", Amount(kAmount, body));
  ++row;
  // The party's name and address go under its code in column 1, without a caption.
  grid->addWidget(name, row, 1);
  auto* tax = new QWidget(body);
  auto* tax_row = new QHBoxLayout(tax);
  tax_row->setContentsMargins(0, 0, 0, 0);
  tax_row->addWidget(CodeEdit(kTaxCode, 30, tax));
  tax_row->addWidget(Amount(kTax, tax));
  add(3, "Tax", "lblTax", tax);
  ++row;
  grid->addWidget(address, row, 1);
  add(3, captions.total, "lblJlhTotal", Amount(kTotal, body));
  ++row;
  // Without has_sales the left cell stays empty but row still advances, so Paid keeps its place.
  if (kind.has_sales) add(0, "Sales Person", "lblSales", CodeEdit(kSales, 30, body));
  add(3, captions.paid, "lblAmtPaid", Amount(kPaid, body));
  ++row;
  if (invoice) {
    add(0, "Terms", "lblTerms", CodeEdit(kTermsId, 30, body));
    ++row;
    add(0, "DueDate", "lblDueDate", date(kDueDate));
    ++row;
  }
  grid->addWidget(NamedLabel(Caption(captions.description), "lblUraian", body), row, 0);
  // The description spans columns 1 to 4, across both pairs.
  grid->addWidget(description, row, 1, 1, 4);
  ++row;
  grid->addWidget(BuildAccountGroup(body), row, 0, 1, 2);
  grid->addWidget(BuildInformationPanel(body), row, 3, 1, 2, Qt::AlignTop);
  // ++row puts the lock note on its own row, below the account group and the information panel.
  grid->addWidget(NewLockNoteLabel(body), ++row, 0, 1, 5);
  // Column 2 is an empty gap of at least 30 pixels between the two pairs.
  grid->setColumnMinimumWidth(2, 30);
  // Column 5 takes spare width, so the fields stay at their set widths.
  grid->setColumnStretch(5, 1);
  // Spare height goes below the fields, so that the shorter credit note keeps its spacing.
  grid->setRowStretch(row + 1, 1);
}

QGroupBox* TfDocument_In::BuildAccountGroup(QWidget* body) {
  const Captions captions = CaptionsOf(model_->Kind());
  auto* group = new QGroupBox(Caption(captions.group), body);
  group->setObjectName(QStringLiteral("gbAccount"));
  auto* account_button = NamedButton(QStringLiteral("..."), "btnSaleAccount", group);
  connect(account_button, &QPushButton::clicked, this, &TfDocument_In::btnSaleAccountClick);
  auto* grid = new QGridLayout(group);
  const DocumentKind& kind = model_->Kind();
  // The sale account row carries the picker button; the other account rows are plain code fields.
  std::vector<std::pair<const char*, QWidget*>> rows{
      {captions.sale_account, WithButton(CodeEdit(kind.sale_account_field, 30, group), account_button, group)},
      {"Tax Account", CodeEdit(kTaxAccount, 30, group)},
      {captions.party_account, CodeEdit(kind.party_account_field, 30, group)}};
  // Only kinds with a sales person get a discount account row, placed before the cost centre.
  if (kind.has_sales) rows.emplace_back("Discount Acc", CodeEdit(kDiscountAccount, 30, group));
  rows.emplace_back(captions.cost_centre, CodeEdit(kCostCentre, 30, group));
  int row = 0;
  for (const auto& [caption, field] : rows) {
    grid->addWidget(new QLabel(Caption(caption), group), row, 0);
    grid->addWidget(field, row++, 1, Qt::AlignLeft);
  }
  return group;
}

// "Credit Bal", "Plafon Remains", "Over Due" (a vendor's document: "Debit Bal." only): shown
// while the group is expanded.
QGroupBox* TfDocument_In::BuildInformationPanel(QWidget* body) {
  info_ = new QGroupBox(QStringLiteral("Information"), body);
  info_->setObjectName(QStringLiteral("gbInformation"));
  info_->setCheckable(true);
  info_->setChecked(true);
  auto* content = new QWidget(info_);
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(0, 0, 0, 0);
  std::vector<std::pair<const char*, const char*>> rows{{"Credit Bal", kCreditBalance},
                                                       {"Plafon Remains", kPlafonRemains},
                                                       {"Over Due", kOverDue}};
  // For kinds without sales the panel has a single row with the kind's balance_caption, still
  // bound to the kCreditBalance label.
  if (!model_->Kind().has_sales) rows = {{model_->Kind().balance_caption, kCreditBalance}};
  int row = 0;
  for (const auto& [caption, field] : rows) {
    grid->addWidget(new QLabel(Caption(caption), content), row, 0, Qt::AlignTop);
    QLabel* value = NamedLabel({}, field, content);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    value->setMinimumWidth(140);
    grid->addWidget(value, row++, 1);
  }
  auto* layout = new QVBoxLayout(info_);
  layout->addWidget(content);
  // Collapsing hides the values and tells the model; the info refresh runs guarded, and the screen
  // Refresh follows even if that refresh fails.
  connect(info_, &QGroupBox::toggled, this, [this, content](bool expanded) {
    content->setVisible(expanded);
    model_->SetInfoShown(expanded);
    RunGuarded(prompter_, [this] { model_->RefreshInfo(); });
    Refresh();
  });
  return info_;
}

void TfDocument_In::RecordShown() {
  const bool editable = model_->Editable();
  for (const char* name : EditableControls(model_->Kind())) {
    // Controls that this kind does not have are not found and are skipped.
    if (auto* control = Body()->findChild<QWidget*>(QString::fromLatin1(name))) control->setEnabled(editable);
  }
  // The number field gets its own, stricter rule on top of the loop above: it must be editable and
  // not generated by the model.
  if (auto* number = Body()->findChild<QWidget*>(QString::fromLatin1(kNumber)))
    number->setEnabled(model_->NumberEditable() && !model_->GeneratesNumber());
  // A fixed-asset bill hides its accounts.
  if (auto* group = Body()->findChild<QWidget*>(QStringLiteral("gbAccount")))
    group->setVisible(!model_->Flags().isfixedasset);
  ShowLockNote(Body()->findChild<QLabel*>(QStringLiteral("lblLockNote")), model_->LockNote());
}

// Tab follows the screen: down the left column, down the right one, the description below
// both, then the account group.
void TfDocument_In::SetTabOrder() {
  const DocumentKind& kind = model_->Kind();
  // Names the kind lacks are skipped, so each present widget links straight to the next present
  // one.
  const char* names[] = {kNumber,     kDate,        kind.party_field, "btnCustomer", kSales,
                         kTermsId,    kDueDate,     kCurrency,        kRate,         kAmount,
                         kTaxCode,    kTax,         kTotal,           kPaid,         kDescription,
                         kind.sale_account_field, "btnSaleAccount", kTaxAccount, kind.party_account_field,
                         kDiscountAccount, kCostCentre};
  QWidget* previous = nullptr;
  for (const char* name : names) {
    auto* widget = Body()->findChild<QWidget*>(QString::fromLatin1(name));
    if (widget == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void TfDocument_In::AfterApply() {
  // Only a newly saved document starts a fresh record; after saving an edit, that document stays
  // shown.
  if (!model_->SavedNew()) return;
  StartNewRecord();
  // The cursor moves only for users with edit rights.
  if (Screen().Rights().edit) FocusFirstField();
}

void TfDocument_In::FocusFirstField() {
  auto* number = Body()->findChild<QWidget*>(QString::fromLatin1(kNumber));
  // A generated or locked number is disabled, so focus then falls back to the frame's own first
  // field.
  if (number != nullptr && number->isEnabled()) {
    number->setFocus();
  } else {
    TfEntryFrame::FocusFirstField();
  }
}

void TfDocument_In::ChooseInto(const char* field, const LookupQuery& lookup) {
  // A read-only document opens no picker.
  if (!model_->Editable()) return;
  RunGuarded(prompter_, [&] {
    const auto chosen = LookupDialog::Choose(session_.Documents().Db(), lookup, this,
                                             std::get<std::string>(model_->Value(field)));
    if (!chosen) return;
    // The chosen row's data1 becomes the field value; a cancelled picker leaves the field
    // unchanged.
    model_->SetValue(field, chosen->data1);
  });
  // Refresh runs whether or not anything was chosen.
  Refresh();
}

// The side's own picker (`TfCustLookUp` / `TfVendorLookUp`), positioned on the typed id.
void TfDocument_In::btnCustomerClick() {
  const DocumentKind& kind = model_->Kind();
  // Without kind.party the generic lookup is used; otherwise kind.party() picks the side for
  // TfPartyLookUp.
  if (kind.party == nullptr) {
    ChooseInto(kind.party_field, model_->PartyLookup());
    return;
  }
  if (!model_->Editable()) return;
  RunGuarded(prompter_, [&] {
    TfPartyLookUp dialog(kind.party(), session_.Documents().Db(), prompter_,
                         std::get<std::string>(model_->Value(kind.party_field)), this);
    // Run returns a value only when the user chooses a party.
    if (const auto chosen = TfPartyLookUp::Run(dialog)) model_->SetValue(kind.party_field, *chosen);
  });
  Refresh();
}

void TfDocument_In::btnSaleAccountClick() { ChooseInto(model_->Kind().sale_account_field, AccountLookup()); }

// "Template" > "Print Template", the "Print" menu of the kind's forms and, where the kind has a
// print batch, "Print Batch". A pending edit is applied before anything prints.
void TfDocument_In::BuildPrintMenus() {
  const char* template_id = TemplateIdOf(model_->Kind().kind);
  if (template_id == nullptr) return;
  QMenu* templates = MenuBar()->addMenu(QStringLiteral("Template"));
  templates->setObjectName(QStringLiteral("mnuTemplate"));
  QAction* setup = templates->addAction(QStringLiteral("Print Template"));
  setup->setObjectName(QStringLiteral("mnuPrintTemplate"));
  QMenu* print_menu = MenuBar()->addMenu(QStringLiteral("Print"));
  print_menu->setObjectName(QStringLiteral("mnuPrint"));
  QAction* batch = nullptr;
  // Only the credit note gets "Print Batch"; other kinds pass a null batch action.
  if (model_->Kind().kind == DocKind::CreditNote) {
    batch = templates->addAction(QStringLiteral("Print Batch"));
    batch->setObjectName(QStringLiteral("mnuPrintBatch"));
  }
  DocumentPrintScreen screen;
  screen.current = [this]() -> std::optional<int64_t> {
    // A Becreff of zero or below gives no current document.
    if (model_->Becreff() <= 0) return std::nullopt;
    return model_->Becreff();
  };
  screen.save_pending = [this] {
    if (!model_->IsModified()) return true;
    // Saving is tried first; success is judged only by whether the model is still modified
    // afterwards.
    ApplyClick();
    return !model_->IsModified();
  };
  // After a print, the editable rule and the lock note are applied again.
  screen.printed = [this] { RecordShown(); };
  ConnectDocumentPrintCommands(template_id, {setup, print_menu, batch}, this, session_, prompter_,
                               std::move(screen));
}

}  // namespace tolvek
