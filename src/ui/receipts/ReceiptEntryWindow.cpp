/*
 * Provides the receipt and payment voucher window over a ReceiptEntry model. A delegating
 * constructor first builds the cash data, the rights and the model in Parts, then hands them to
 * the TfEntryFrame base. The window body holds the header fields, a side panel with balances for
 * kinds with documents, and tabs of grids. RecordShown brings every control back in line with the
 * model whenever the shown record changes. RowsEdited does the same after grid edits. Cheques are
 * added and changed only through ReceiptChequeDialog, one row at a time.
 */
#include "ui/receipts/ReceiptEntryWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/database/Properties.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/LookupDialog.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/payables/PayablePickerDialog.h"
#include "ui/receipts/ReceiptChequeDialog.h"
#include "ui/receipts/ReceiptGrids.h"
#include "ui/receipts/ReceiptPrinting.h"
#include "ui/receivables/ReceivablePickerDialog.h"
#include "ui/ledger/LockNoteLabel.h"

namespace tolvek {

namespace {

using namespace receipt_field;

QString Caption(const char* text) { return QString::fromLatin1(text); }

// These three arrays are indexed by the RegisterChoice value, 0 to 2, and radio i stands for
// choice i.
constexpr const char* kRegisterCaptions[] = {"cash account", "bank account", "cheque account"};
constexpr const char* kRadioCaptions[] = {"Cash", "Bank", "Cheque "};
constexpr const char* kRadioNames[] = {kCash, kBank, kCheque};
// Controls that follow the voucher's read-only rule.
constexpr const char* kEditableControls[] = {kRegister, kNumber, kPrefix, kDate, kRate, kAmount, kDescription,
                                             kCash, kBank, kCheque};

// Makes a named line edit with a maximum length and a fixed pixel width.
QLineEdit* LineEdit(const char* name, int length, int width, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(length);
  edit->setFixedWidth(width);
  return edit;
}

// Makes a right-aligned decimal field with a fixed width of 150 px.
DecimalEdit* Amount(const char* name, QWidget* parent) {
  auto* edit = new DecimalEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(150);
  return edit;
}

QWidget* HBox(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) row->addWidget(w);
  // The trailing stretch keeps the row's widgets packed to the left.
  row->addStretch();
  return box;
}

}  // namespace

// Parts holds the objects that must exist before the TfEntryFrame base is constructed. kind is
// only a reference, so the ReceiptKind must outlive the window.
struct TfReceiptEntry::Parts {
  const ReceiptKind& kind;
  std::unique_ptr<CashData> cash;
  std::unique_ptr<ReceiptEntry> model;
  EntryRights rights;
};

TfReceiptEntry::TfReceiptEntry(const ReceiptKind& kind, Session& session, Prompter& prompter, QWidget* parent)
    : TfReceiptEntry(
          [&] {
            // The lambda runs before any base or member is built. That lets the base receive a
            // model, rights and database that already exist.
            auto cash = std::make_unique<CashData>(session.Main().State());
            cash->ConnectCash();
            const EntryRights rights =
                EntryRights::For(session.Users(), kind.module, session.Main().State().ReadOnly() || cash->ReadOnly());
            auto model = std::make_unique<ReceiptEntry>(kind, *cash, session.Documents(), session.Formats(), rights,
                                                        session.Formats().short_date_format);
            return std::make_unique<Parts>(Parts{kind, std::move(cash), std::move(model), rights});
          }(),
          session, prompter, parent) {}

// The base keeps references into the Parts objects. Moving the unique pointers into cash_ and
// model_ afterwards does not move the objects they point to, so those references stay valid.
TfReceiptEntry::TfReceiptEntry(std::unique_ptr<Parts> parts, Session& session, Prompter& prompter, QWidget* parent)
    : TfEntryFrame(*parts->model, prompter, parts->rights, &parts->cash->Db(), session.Formats(), parent),
      cash_(std::move(parts->cash)),
      model_(std::move(parts->model)),
      session_(session),
      prompter_(prompter),
      kind_(parts->kind) {
  setObjectName(Caption(kind_.form));
  setWindowTitle(Caption(kind_.caption));
  BuildBody();
  BuildMenus();
  connect(this, &TfEntryFrame::recordChanged, this, &TfReceiptEntry::RecordShown);
  // btnSave belongs to the frame and is found by name. AfterApply runs after each click on it.
  connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this, &TfReceiptEntry::AfterApply);
  BindFields();
  ApplySessionFormDefaults(this, session);
  model_->SetBalancesShown(kind_.documents);
  // The window opens on a fresh voucher. Refresh and RecordShown then show it.
  model_->NewRecord();
  Refresh();
  RecordShown();
  resize(1000, 660);
}

// For kinds without documents, documents_ and down_payments_ are null. Deleting a null pointer
// does nothing.
TfReceiptEntry::~TfReceiptEntry() {
  // The grids' editors hand their values to the model; they go first.
  for (ReceiptGrid* grid : {documents_, lines_, down_payments_, cheques_}) delete grid;
}

// Indices 0 to 3 follow this fixed grid order, not the tab widget's own indices. Out-of-range
// indices give null, and so do the missing grids of kinds without documents.
ReceiptGrid* TfReceiptEntry::Grid(int tab) const {
  ReceiptGrid* grids[] = {documents_, lines_, down_payments_, cheques_};
  return tab >= 0 && tab < 4 ? grids[tab] : nullptr;
}

void TfReceiptEntry::BuildBody() {
  QWidget* body = Body();
  auto* layout = new QGridLayout(body);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(BuildHeader(body), 0, 0);
  // The side panel exists only for kinds with documents. Without it, the header stands alone in
  // row 0.
  if (kind_.documents) layout->addWidget(BuildSidePanel(body), 0, 1, Qt::AlignTop);
  BuildTabs(body);
  layout->addWidget(tabs_, 1, 0, 1, 2);
  layout->addWidget(NewLockNoteLabel(body), 2, 0, 1, 2);
  // Row 1 takes all extra height, so the tabs grow with the window.
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
}

QWidget* TfReceiptEntry::BuildHeader(QWidget* body) {
  auto* group = new QGroupBox(Caption(kind_.caption), body);
  group->setObjectName(QStringLiteral("gbHeader"));
  auto* grid = new QGridLayout(group);
  grid->setHorizontalSpacing(10);
  auto* radios = new QWidget(group);
  auto* radio_row = new QHBoxLayout(radios);
  radio_row->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(Caption(kRadioCaptions[i]), radios);
    radios_[i]->setObjectName(Caption(kRadioNames[i]));
    radio_row->addWidget(radios_[i]);
    connect(radios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Unchecking a radio button, or re-checking the model's current choice, changes nothing.
      // That also covers RecordShown setting the buttons under signal blockers.
      if (!on || model_->Choice() == static_cast<RegisterChoice>(i)) return;
      RunGuarded(prompter_, [&] { model_->SetValue(kRadioNames[i], true); });
      // RecordShown also runs when the model refuses the change. This sets the radios back to the
      // model's actual choice.
      RecordShown();
      Refresh();
    });
  }
  radio_row->addStretch();
  register_ = new QComboBox(group);
  register_->setObjectName(Caption(kRegister));
  register_->setMinimumWidth(120);
  // Its text is set in RecordShown from kRegisterCaptions for the current choice.
  register_caption_ = NamedLabel({}, "lblJenis", group);
  int row = 0;
  auto add = [&](const char* caption, const char* label, QWidget* field) {
    grid->addWidget(NamedLabel(Caption(caption), label, group), row, 0);
    grid->addWidget(field, row++, 1, Qt::AlignLeft);
  };
  grid->addWidget(radios, row++, 1);
  grid->addWidget(register_caption_, row, 0);
  grid->addWidget(HBox(group, {register_, NamedLabel({}, kRegisterName, group)}), row++, 1);
  // Only one layout of the number fields shows at a time. kNumber shows alone without a prefix,
  // and kPrefix with kNumber2 shows with one (see RecordShown).
  add("Voucher No#", "lblNoBukti",
      HBox(group, {LineEdit(kNumber, 40, 160, group), LineEdit(kPrefix, 10, 60, group), LineEdit(kNumber2, 40, 160, group)}));
  auto* date = new DateEditor(QtDateFormat(session_.Formats().short_date_format), group);
  date->setObjectName(Caption(kDate));
  add("Voucher Date", "lblTglBukti", date);
  add("Rate", "lblRate", HBox(group, {Amount(kRate, group), LineEdit(kCurrency, 30, 60, group)}));
  add(kind_.amount_caption, "lblJumlah", Amount(kAmount, group));
  auto* description = new QLineEdit(group);
  description->setObjectName(Caption(kDescription));
  description->setMaxLength(200);
  description->setMinimumWidth(380);
  add("Description", "lblKeterangan", description);
  grid->setColumnStretch(2, 1);
  return group;
}

QGroupBox* TfReceiptEntry::BuildSidePanel(QWidget* body) {
  auto* info = new QGroupBox(QStringLiteral("Information"), body);
  info->setObjectName(QStringLiteral("gbInformation"));
  auto* grid = new QGridLayout(info);
  int row = 0;
  auto value = [&](const char* caption, const char* field) {
    grid->addWidget(new QLabel(Caption(caption), info), row, 0);
    // Each value label starts empty and carries the model field's name as its object name.
    QLabel* label = NamedLabel({}, field, info);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(130);
    grid->addWidget(label, row++, 1);
  };
  value("Pending DownPayment", kPendingDp);
  use_dp_ = NamedButton(Caption(kind_.use_dp_caption), "btnUseDP", info);
  connect(use_dp_, &QPushButton::clicked, this, &TfReceiptEntry::UseDownPaymentClick);
  grid->addWidget(use_dp_, row++, 1, Qt::AlignRight);
  auto* balances = new QLabel(QStringLiteral("<b>Balances</b>"), info);
  grid->addWidget(balances, row++, 0, 1, 2);
  value(kind_.balance_caption, kBalance);
  value("Outstd. Cheque", kOutstandingCheque);
  value("Last Payment", kLastPayment);
  return info;
}

void TfReceiptEntry::BuildTabs(QWidget* body) {
  tabs_ = new QTabWidget(body);
  tabs_->setObjectName(QStringLiteral("pgDetails"));
  Connection& db = cash_->Db();
  // lookup turns a query into a picker. The picker opens LookupDialog on the typed text and
  // returns the chosen row's data1, or nothing when cancelled.
  auto lookup = [this, &db](const LookupQuery& query) {
    return [this, &db, query](const std::string& typed) -> std::optional<std::string> {
      auto chosen = LookupDialog::Choose(db, query, this, typed);
      if (!chosen) return std::nullopt;
      return chosen->data1;
    };
  };
  // Tabs are added in call order. Tab 0 is the documents grid when the kind has documents, and the
  // lines grid otherwise.
  auto add = [&](ReceiptGridKind kind, const char* name, const char* caption,
                 std::function<std::optional<std::string>(const std::string&)> picker) {
    auto* grid = new ReceiptGrid(kind, *model_, prompter_, session_.Formats(), std::move(picker), tabs_);
    grid->setObjectName(Caption(name));
    connect(grid, &ReceiptGrid::rowsEdited, this, &TfReceiptEntry::RowsEdited);
    tabs_->addTab(grid, Caption(caption));
    return grid;
  };
  if (kind_.documents) {
    documents_ = add(ReceiptGridKind::Documents, "grdInvoice", kind_.document_tab, lookup(model_->OpenDocumentLookup()));
    connect(documents_, &ReceiptGrid::currentRowMoved, this, [this](int row) {
      // A row of -1 means no current row and clears the model's current document.
      model_->SetCurrentDocument(row < 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(row)));
      Refresh();
      // use_dp_ exists only when the side panel was built.
      if (use_dp_ != nullptr) use_dp_->setEnabled(model_->CanUseDownPayment());
    });
  }
  lines_ = add(ReceiptGridKind::Lines, "grdAvnCost", "Incomes / Expenses Account", lookup(AccountLookup()));
  // Column 4 of the lines grid is shown only when database property 8107 reads exactly "YES".
  lines_->setColumnHidden(4, PropertyValue(db, 8107) != "YES");
  if (kind_.documents) {
    down_payments_ = add(ReceiptGridKind::DownPayments, "grdDownPayment", "Down Payments", lookup(model_->PartyLookup()));
  }
  cheque_tab_ = new QWidget(tabs_);
  auto* cheque_layout = new QVBoxLayout(cheque_tab_);
  auto* new_cheque = NamedButton(QStringLiteral("New"), "btnNewGiro", cheque_tab_);
  auto* edit_cheque = NamedButton(QStringLiteral("Edit"), "btnEditGiro", cheque_tab_);
  auto* delete_cheque = NamedButton(QStringLiteral("Delete"), "btnDelGiro", cheque_tab_);
  connect(new_cheque, &QPushButton::clicked, this, &TfReceiptEntry::NewChequeClick);
  connect(edit_cheque, &QPushButton::clicked, this, &TfReceiptEntry::EditChequeClick);
  connect(delete_cheque, &QPushButton::clicked, this, &TfReceiptEntry::DeleteChequeClick);
  cheque_layout->addWidget(HBox(cheque_tab_, {new_cheque, edit_cheque, delete_cheque}));
  cheques_ = new ReceiptGrid(ReceiptGridKind::Cheques, *model_, prompter_, session_.Formats(), nullptr, cheque_tab_);
  cheques_->setObjectName(QStringLiteral("grdGiro"));
  // The cheques grid itself is never editable. The buttons above it open the cheque dialog
  // instead.
  cheques_->SetEditable(false);
  cheque_layout->addWidget(cheques_, 1);
  tabs_->addTab(cheque_tab_, QStringLiteral("Cheques"));
}

void TfReceiptEntry::BuildMenus() {
  QMenu* templates = MenuBar()->addMenu(QStringLiteral("Template"));
  QAction* print_template = templates->addAction(QStringLiteral("Print Template"));
  print_template->setObjectName(QStringLiteral("mnPrintTemplate"));
  print_menu_ = MenuBar()->addMenu(QStringLiteral("Print"));
  print_menu_->setObjectName(QStringLiteral("mnPrint"));
  QAction* batch = MenuBar()->addAction(QStringLiteral("Print Batch"));
  batch->setObjectName(QStringLiteral("mnPrintBatch"));
  // The callback gives the printing code the saved voucher's Becreff, or nothing when there is no
  // current key.
  ConnectReceiptPrinting(print_template, print_menu_, batch, this, session_, prompter_, kind_, *cash_, [this] {
    // Unsaved edits are saved before a print.
    if (Screen().CanApply()) Screen().Apply();
    Refresh();
    return model_->CurrentKey() ? std::optional<int64_t>(model_->Becreff()) : std::nullopt;
  });
  if (kind_.documents) {
    invoices_ = MenuBar()->addAction(QStringLiteral("Invoices"));
    invoices_->setObjectName(QStringLiteral("mnInvoices"));
    connect(invoices_, &QAction::triggered, this, &TfReceiptEntry::InvoicesClick);
  }
}

void TfReceiptEntry::FillRegisters() {
  // The blocker stops clearing and refilling the box from emitting change signals while it is
  // rebuilt.
  const QSignalBlocker block(register_);
  register_->clear();
  for (const RegisterLookupEntry& r : model_->Registers()) register_->addItem(ToQString(r.id));
  // The selection follows the model's register value. A value not in the list gives index -1, so
  // nothing is selected.
  register_->setCurrentIndex(register_->findText(ToQString(std::get<std::string>(model_->Value(kRegister)))));
}

void TfReceiptEntry::RecordShown() {
  const bool editable = model_->Editable();
  // The lock note label is created by NewLockNoteLabel in BuildBody and is found by name.
  ShowLockNote(Body()->findChild<QLabel*>(QStringLiteral("lblLockNote")), model_->LockNote());
  FillRegisters();
  // The choice value indexes the radio buttons and kRegisterCaptions, so it must lie between 0 and
  // 2.
  const int choice = static_cast<int>(model_->Choice());
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker block(radios_[i]);
    radios_[i]->setChecked(i == choice);
  }
  register_caption_->setText(Caption(kRegisterCaptions[choice]));
  for (const char* name : kEditableControls) {
    // Controls that are missing for this kind are skipped.
    if (auto* control = Body()->findChild<QWidget*>(Caption(name))) control->setEnabled(editable);
  }
  // Either the plain number shows, or the prefix and second number show, never both layouts.
  Body()->findChild<QWidget*>(Caption(kNumber))->setVisible(!model_->ShowsPrefix());
  Body()->findChild<QWidget*>(Caption(kNumber))->setEnabled(editable && model_->NumberEditable());
  Body()->findChild<QWidget*>(Caption(kPrefix))->setVisible(model_->ShowsPrefix());
  // The prefix is editable only on a new voucher.
  Body()->findChild<QWidget*>(Caption(kPrefix))->setEnabled(editable && model_->Mode() == EntryMode::New);
  Body()->findChild<QWidget*>(Caption(kNumber2))->setVisible(model_->ShowsPrefix());
  for (ReceiptGrid* grid : {documents_, lines_, down_payments_}) {
    if (grid == nullptr) continue;
    grid->Rows()->Reload();
    grid->SetEditable(editable);
  }
  // The cheque rows are reloaded, but the grid stays read-only. Editability here governs only the
  // three cheque buttons.
  cheques_->Rows()->Reload();
  // The cheque tab is shown only while the register choice is Cheque.
  tabs_->setTabVisible(tabs_->indexOf(cheque_tab_), model_->Choice() == RegisterChoice::Cheque);
  for (const char* name : {"btnNewGiro", "btnEditGiro", "btnDelGiro"})
    cheque_tab_->findChild<QWidget*>(Caption(name))->setEnabled(editable);
  if (use_dp_ != nullptr) use_dp_->setEnabled(model_->CanUseDownPayment());
  if (invoices_ != nullptr) invoices_->setEnabled(editable);
  // A fresh voucher starts on its first tab, whichever the last one ended on.
  if (model_->Mode() == EntryMode::New && !model_->IsModified()) tabs_->setCurrentIndex(0);
}

void TfReceiptEntry::RowsEdited() {
  Refresh();
  for (ReceiptGrid* grid : {documents_, lines_, down_payments_, cheques_}) {
    // Repainting every grid shows the totals or states that the edit changed in other grids.
    if (grid != nullptr) grid->viewport()->update();
  }
  // The line rows are reloaded only when their count differs from the model's. For example, this
  // happens when the model adds a line the grid has not shown yet.
  if (lines_ != nullptr && lines_->Rows()->rowCount() != static_cast<int>(model_->Lines().size()))
    lines_->Rows()->Reload();
  if (use_dp_ != nullptr) use_dp_->setEnabled(model_->CanUseDownPayment());
}

void TfReceiptEntry::AfterApply() {
  // SavedNew is false both when the save of a new voucher was refused and when an existing voucher
  // was saved. Only a refusal caused by a mismatched amount moves the cursor.
  if (!model_->SavedNew()) {
    // Refused because the amount is not what the rows add up to: the amount is to be typed.
    auto* amount = Body()->findChild<QLineEdit*>(Caption(kAmount));
    if (model_->IsModified() && amount != nullptr && amount->isEnabled() && !model_->AmountMatchesRows()) {
      amount->setFocus();
      amount->selectAll();
    }
    return;
  }
  // After a new voucher is saved, a blank voucher follows at once, ready for the next entry.
  StartNewRecord();
  FocusFirstField();
}

void TfReceiptEntry::FocusFirstField() {
  // The register box receives focus first whenever it is enabled. Otherwise the frame chooses the
  // first field.
  if (register_->isEnabled()) {
    register_->setFocus();
  } else {
    TfEntryFrame::FocusFirstField();
  }
}

void TfReceiptEntry::InvoicesClick() {
  if (!model_->Editable()) return;
  // A half-typed document row is committed first. If it is refused, nothing more happens.
  if (documents_ != nullptr && !documents_->AcceptCurrentRow()) return;
  if (const char* missing = model_->FieldMissingBeforePicker()) {
    // RunGuarded shows the model's refusal message, and then the field that the model named
    // receives focus.
    RunGuarded(prompter_, [this] { model_->CheckDocumentPicker(); });
    // The refusal names the field to fill: the cursor goes there.
    if (auto* field = Body()->findChild<QLineEdit*>(Caption(missing))) field->setFocus();
    return;
  }
  RunGuarded(prompter_, [this] {
    const auto picked = kind_.receiving
                            ? ChooseReceivables(cash_->Db(), session_.Formats(), prompter_, this, PickerFilter::All)
                            : ChoosePayables(cash_->Db(), session_.Formats(), prompter_, this, PickerFilter::All);
    // Cancelling the picker adds nothing.
    if (!picked) return;
    std::vector<std::string> numbers;
    for (const PickerRow& row : *picked) numbers.push_back(row.nofaktur);
    model_->AddDocuments(numbers);
  });
  // The grid is reloaded and brought to the front even when nothing was picked or the add was
  // refused.
  documents_->Rows()->Reload();
  tabs_->setCurrentWidget(documents_);
  RowsEdited();
}

void TfReceiptEntry::UseDownPaymentClick() {
  RunGuarded(prompter_, [this] { model_->UseDownPayment(); });
  // The down payment grid is reloaded after the model call whether that call succeeded or was
  // refused.
  down_payments_->Rows()->Reload();
  tabs_->setCurrentWidget(down_payments_);
  RowsEdited();
}

// row is empty for a new cheque and holds an index to replace an existing one. The result is true
// only when Apply was accepted. The grid reload and RowsEdited run on cancel as well.
bool TfReceiptEntry::RunChequeDialog(std::optional<size_t> row, ReceiptCheque cheque) {
  Connection& db = cash_->Db();
  ReceiptChequeDialog dialog(
      *model_, cheque, session_.Formats(), [this, row](const ReceiptCheque& c) { model_->AcceptCheque(row, c); },
      [this, &db](const std::string& typed) -> std::optional<std::string> {
        auto chosen = LookupDialog::Choose(db, model_->PartyLookup(), this, typed);
        if (!chosen) return std::nullopt;
        return chosen->data1;
      },
      prompter_, this);
  bool applied = false;
  RunGuarded(prompter_, [&] { applied = dialog.ExecChecked() == QDialog::Accepted; });
  cheques_->Rows()->Reload();
  RowsEdited();
  return applied;
}

void TfReceiptEntry::NewChequeClick() {
  if (!model_->Editable()) return;
  // Cheques follow one another until the dialog is cancelled or they make up the amount.
  while (RunChequeDialog(std::nullopt, model_->NewChequeDefaults())) {
    if (model_->ChequeTotal() >= std::get<Decimal>(model_->Value(kAmount))) break;
  }
}

void TfReceiptEntry::EditChequeClick() {
  const QModelIndex current = cheques_->currentIndex();
  if (!model_->Editable() || !current.isValid()) return;
  const size_t row = static_cast<size_t>(current.row());
  // A refusal from the model stops the action before the dialog opens.
  if (!RunGuarded(prompter_, [&] { model_->CheckChequeChange(row); })) return;
  RunChequeDialog(row, model_->Cheques()[row]);
}

void TfReceiptEntry::DeleteChequeClick() {
  const QModelIndex current = cheques_->currentIndex();
  if (!model_->Editable() || !current.isValid()) return;
  const size_t row = static_cast<size_t>(current.row());
  if (!RunGuarded(prompter_, [&] { model_->CheckChequeChange(row); })) return;
  // The question defaults to No, so the cheque is removed only on an explicit Yes.
  if (prompter_.Ask(receipt_message::kConfirmDeleteCheque, "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return;
  cheques_->Rows()->DeleteRow(current.row());
}

}  // namespace tolvek
