/*
 * Builds the default-account dialog: two tab pages hold four account edits. Each edit starts from
 * the model's Load and has a lookup button beside it. AccountField builds each edit-and-button row
 * and stores the new edit through its reference parameter into the member pointer that Accounts
 * later reads, so every AccountField call in the constructor must run before Accounts is used.
 * Apply collects the four texts into a DefaultAccounts, hands them to the model and then closes
 * the dialog; lookup and Apply both run inside Guard.
 */
#include "ui/ledger/DefaultAccountDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {
// Caps the typed length of every account edit.
constexpr int kAccountLength = 30;  // glacc.acccode
}

TfSetupApp::TfSetupApp(DefaultAccountSetup& model, AccountLookup lookup, Prompter& prompter,
                       QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model), lookup_(std::move(lookup)) {
  setObjectName(DefaultAccountSetup::kFormName);
  setWindowTitle(DefaultAccountSetup::kCaption);
  // The accounts are read once here; nothing reloads them while the dialog is open.
  const DefaultAccounts current = model_.Load();

  auto* pages = new QTabWidget(this);
  pages->setObjectName("pcSetup");
  auto* receivable = new QWidget(pages);
  auto* receivable_form = new QFormLayout(receivable);
  // AccountField assigns receivable_ through its reference parameter, so after these four calls
  // all four member pointers are set.
  receivable_form->addRow("Asset Account For Tracing Receivables",
                          AccountField("txtARAcc", receivable_, current.receivable));
  receivable_form->addRow("Liabilities Account For Customer Deposit",
                          AccountField("txtARDPAcc", deposit_, current.customer_deposit));
  pages->addTab(receivable, "Receivable");
  auto* cash = new QWidget(pages);
  auto* cash_form = new QFormLayout(cash);
  cash_form->addRow("Expense/Loss Account on Foreign Exchange",
                    AccountField("txtAccKurs", loss_, current.exchange_loss));
  cash_form->addRow("Income Account on Foreign Exchange",
                    AccountField("txtAccKursJual", income_, current.exchange_income));
  pages->addTab(cash, "Cash/Bank");

  auto* apply = new QPushButton("Apply", this);
  apply->setObjectName("btnApply");
  // As the default button, Apply is pressed by Enter in any of the edits.
  apply->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("btnCancel");
  connect(apply, &QPushButton::clicked, this, &TfSetupApp::btnApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addLayout(buttons);
  resize(560, 220);
}

QWidget* TfSetupApp::AccountField(const char* name, QLineEdit*& edit, const std::string& value) {
  auto* box = new QWidget(this);
  // The widget is stored in the caller's member pointer first, so the lambdas below and Accounts
  // use the same edit.
  edit = new QLineEdit(ToQString(value), box);
  edit->setObjectName(name);
  edit->setMaxLength(kAccountLength);
  // The lambdas capture this plain pointer by value rather than the reference parameter, which
  // names the caller's member.
  QLineEdit* field = edit;
  // Account codes are typed in upper case.
  connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    // setText moves the cursor to the end, so saving and restoring it keeps the cursor in place
    // when typing in the middle of a code. setText does not emit textEdited, so this lambda does
    // not call itself again.
    const int cursor = field->cursorPosition();
    field->setText(text.toUpper());
    field->setCursorPosition(cursor);
  });
  auto* button = new QToolButton(box);
  button->setObjectName(QString::fromLatin1(name) + "Lookup");
  button->setText("...");
  button->setToolTip("lookup account");
  connect(button, &QToolButton::clicked, this, [this, field] {
    Guard([&] {
      // With no lookup function the button does nothing, and a nullopt answer leaves the field's
      // text unchanged.
      if (!lookup_) return;
      if (std::optional<std::string> chosen = lookup_(ToStdString(field->text())))
        field->setText(ToQString(*chosen));
    });
  });
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(edit, 1);
  row->addWidget(button);
  return box;
}

// The brace order must follow the member order of DefaultAccounts, the same order the constructor
// fills the fields from.
DefaultAccounts TfSetupApp::Accounts() const {
  return {ToStdString(receivable_->text()), ToStdString(deposit_->text()),
          ToStdString(loss_->text()), ToStdString(income_->text())};
}

void TfSetupApp::btnApplyClick() {
  Guard([this] {
    // accept is reached only when Apply returns normally.
    model_.Apply(Accounts());
    accept();
  });
}

}  // namespace tolvek
