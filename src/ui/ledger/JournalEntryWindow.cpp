/*
 * Builds the journal entry screen on top of the shared entry frame. Models bundles the ledger
 * data, state, rights, the JournalEntry and its binding. The private constructor receives it as a
 * unique_ptr so the frame base can be given the binding before models_ is initialized.
 * Construction builds the header, the grid, the totals and the line buttons, then sends Delete and
 * Lookup to journal handlers and starts a new journal. Header and grid edits then feed ShowState,
 * and recordChanged feeds ShowJournal.
 */
#include "ui/ledger/JournalEntryWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/CommandGuard.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/GuardedDialog.h"
#include "ui/forms/LookupDialog.h"
#include "ui/base/QtText.h"
#include "ui/ledger/LockNoteLabel.h"
#include "ui/ledger/CostCentreWindow.h"
#include "ui/ledger/JournalEntryBinding.h"
#include "ui/ledger/JournalLineGrid.h"
#include "ui/ledger/JournalWidgets.h"

namespace tolvek {

namespace {

// The working period's past or current state is read once, when the screen is built.
EntryRights JournalRights(const RightCheck& rights, const AppState& state) {
  return {rights(kJournalModule, "ins"), rights(kJournalModule, "edit"),
          rights(kJournalModule, "del"), IsPastPeriod(state)};
}

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  // With auto-default off, a focused button does not become the default button that Enter presses.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// journal is declared before binding, which holds a reference to it, so journal is always
// constructed first and destroyed last.
struct TfGLJRL_In::Models {
  Models(LedgerData& ledger, const AppState& app, Prompter& prompter, const RightCheck& check)
      : gl(ledger),
        state(app),
        rights(check),
        journal(ledger, app, prompter, check),
        binding(journal) {}
  LedgerData& gl;
  const AppState& state;
  RightCheck rights;
  JournalEntry journal;
  JournalEntryBinding binding;
};

// The base is initialized before any member, so the Models has to exist as a parameter first; this
// delegating step creates it.
TfGLJRL_In::TfGLJRL_In(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights,
                       const NumberFormats& formats, QWidget* parent)
    : TfGLJRL_In(std::make_unique<Models>(gl, state, prompter, rights), prompter,
                 JournalRights(rights, state), formats, parent) {}

TfGLJRL_In::TfGLJRL_In(std::unique_ptr<Models> models, Prompter& prompter, EntryRights rights,
                       const NumberFormats& formats, QWidget* parent)
    : TfEntryFrame(models->binding, prompter, rights, nullptr, formats, parent),
      models_(std::move(models)),
      prompter_(prompter),
      formats_(formats) {
  setObjectName(QStringLiteral("TfGLJRL_In"));
  setWindowTitle(QString::fromLatin1(JournalEntry::kCaption));
  // BuildBody must run first, because BindFields and the findChild calls below find the header
  // widgets by the names it sets. RouteCommands needs the frame's actions, which the base
  // constructor has already created.
  BuildBody();
  RouteCommands();
  models_->journal.NewJournal();
  BindFields();
  // Connected after the frame's own bindings, so these run once the frame has shown an edit.
  auto* number = Body()->findChild<QLineEdit*>(JournalEntryBinding::kNumberField);
  auto* description = Body()->findChild<QLineEdit*>(JournalEntryBinding::kDescriptionField);
  auto* date = Body()->findChild<DateEditor*>(JournalEntryBinding::kDateField);
  connect(number, &QLineEdit::textEdited, this, &TfGLJRL_In::ShowState);
  connect(description, &QLineEdit::textEdited, this, &TfGLJRL_In::ShowState);
  connect(date, &QDateEdit::dateChanged, this, &TfGLJRL_In::ShowState);
  // ShowJournal runs on every record change and once below for the new journal; edits only need
  // ShowState.
  connect(this, &TfEntryFrame::recordChanged, this, &TfGLJRL_In::ShowJournal);
  connect(grid_, &JournalLineGrid::journalEdited, this, &TfGLJRL_In::ShowState);
  ShowJournal();
}

// The grid's editors talk to the journal: they go before the journal does.
TfGLJRL_In::~TfGLJRL_In() {
  // Without this, the grid would be deleted by its Qt parent only in the base destructor, after
  // models_ and its journal have already been destroyed.
  JournalLineGrid* grid = grid_;
  grid_ = nullptr;
  delete grid;
}

JournalEntry& TfGLJRL_In::Journal() { return models_->journal; }

void TfGLJRL_In::BuildBody() {
  QWidget* body = Body();
  auto* number = new QLineEdit(body);
  number->setObjectName(JournalEntryBinding::kNumberField);
  number->setMaxLength(30);
  auto* date = new DateEditor(QtDateFormat(formats_.short_date_format), body);
  date->setObjectName(JournalEntryBinding::kDateField);
  date->setCalendarPopup(true);
  auto* source = new QLineEdit(body);
  source->setObjectName(JournalEntryBinding::kSourceField);
  // With click-only focus, Source is skipped when tabbing through the header.
  source->setFocusPolicy(Qt::ClickFocus);
  auto* description = new QLineEdit(body);
  description->setObjectName(JournalEntryBinding::kDescriptionField);

  auto* header = new QGridLayout;
  header->setHorizontalSpacing(8);
  header->addWidget(Caption("Voucher No.", number, body), 0, 0);
  header->addWidget(number, 0, 1);
  header->addWidget(Caption("Voucher Date", date, body), 0, 2);
  header->addWidget(date, 0, 3);
  header->addWidget(Caption("Source", source, body), 0, 4);
  header->addWidget(source, 0, 5);
  header->addWidget(Caption("Description", description, body), 1, 0);
  // Description spans columns 1 to 5 of the second row.
  header->addWidget(description, 1, 1, 1, 5);
  // Why a journal of the locked books is shown read-only.
  lock_note_ = NewLockNoteLabel(body);
  header->addWidget(lock_note_, 2, 0, 1, 6);
  number->setMinimumWidth(160);
  number->setMaximumWidth(240);
  date->setMinimumWidth(120);
  source->setMinimumWidth(120);
  source->setMaximumWidth(180);
  description->setMinimumWidth(480);
  // The empty column 6 takes any extra width, so the header fields keep their set widths.
  header->setColumnStretch(6, 1);

  // The grid gets the database connection for its account lookup.
  grid_ = new JournalLineGrid(models_->journal, models_->gl.Db(), prompter_, formats_, body);
  totals_ = new GridTotals(grid_, QStringLiteral("Total"), body);
  // The two labels are kept so ShowState can write the header's debit and credit totals into them.
  total_db_ = totals_->AddTotal(JournalLinesModel::kDebit, "lblTotalDb");
  total_cr_ = totals_->AddTotal(JournalLinesModel::kCredit, "lblTotalCr");

  add_line_ = Button("Add Line", "btnAddLine", body);
  delete_line_ = Button("Delete Line", "btnDeleteLine", body);
  cost_centres_ = Button("Cost Centres...", "btnCostCentre", body);
  connect(add_line_, &QPushButton::clicked, this, &TfGLJRL_In::AddLineClick);
  connect(delete_line_, &QPushButton::clicked, this, &TfGLJRL_In::DeleteLineClick);
  connect(cost_centres_, &QPushButton::clicked, this, &TfGLJRL_In::CostCentresClick);
  auto* line_buttons = new QHBoxLayout;
  line_buttons->addWidget(add_line_);
  line_buttons->addWidget(delete_line_);
  line_buttons->addWidget(cost_centres_);
  line_buttons->addStretch();

  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(6, 6, 6, 0);
  layout->addLayout(header);
  layout->addSpacing(4);
  layout->addWidget(grid_, 1);
  layout->addWidget(totals_);
  layout->addLayout(line_buttons);
  resize(900, 520);
}

// "Delete" asks the journal's own question; "Lookup" shows the journal's lookup rows.
void TfGLJRL_In::RouteCommands() {
  auto* remove = findChild<QAction*>(QStringLiteral("btnDelete"));
  auto* lookup = findChild<QAction*>(QStringLiteral("btnLookup"));
  // The frame's own slots are disconnected first, so a triggered action runs only the journal
  // handler. This relies on the frame having created actions named btnDelete and btnLookup.
  disconnect(remove, &QAction::triggered, this, nullptr);
  disconnect(lookup, &QAction::triggered, this, nullptr);
  connect(remove, &QAction::triggered, this, &TfGLJRL_In::DeleteJournalClick);
  connect(lookup, &QAction::triggered, this, &TfGLJRL_In::LookupJournalClick);
}

void TfGLJRL_In::DeleteJournalClick() {
  // If delete is not allowed, nothing happens. Otherwise the screen is refreshed and recordChanged
  // is emitted whether Delete succeeded or was refused.
  if (!Journal().CanDelete()) return;
  RunGuarded(prompter_, [this] { Journal().Delete(); });
  Refresh();
  emit recordChanged();
}

void TfGLJRL_In::LookupJournalClick() {
  if (!Journal().CanView()) return;
  std::vector<LookupChoice> rows;
  // If reading the rows fails, the dialog is never opened.
  if (!RunGuarded(prompter_, [&] {
        for (const JournalLookupRow& row : Journal().LookupRows())
          rows.push_back({row.becreff, row.nojurnal, row.date, row.uraian});
      }))
    return;
  // Each choice carries becreff first, then the three shown values; OpenRecord receives the chosen
  // row.
  LookupDialog dialog({{}, JournalEntry::kLookupTitle, "no. journal", "date", "description"},
                      std::move(rows), this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (std::optional<LookupChoice> chosen = dialog.Chosen()) OpenRecord(*chosen);
}

void TfGLJRL_In::AddLineClick() {
  // AppendLine returns false when the journal is read-only or refuses the line; no editor is
  // opened then.
  if (grid_->AppendLine()) {
    grid_->setFocus();
    grid_->edit(grid_->currentIndex());
  }
}

void TfGLJRL_In::DeleteLineClick() { grid_->DeleteCurrentLine(); }

void TfGLJRL_In::CostCentresClick() {
  RunGuarded(prompter_, [this] {
    // The window is modal and lives only while ExecChecked runs. It holds its own CostCentres
    // model over the same ledger data.
    TfCostCentre window(models_->gl, models_->state, prompter_, models_->rights, formats_, this);
    window.ExecChecked();
  });
}

void TfGLJRL_In::ShowJournal() {
  const bool editable = Journal().Editable();
  Body()->setEnabled(true);
  // Only the number, description and date follow Editable here; Source is left as BuildBody set
  // it.
  for (const char* name :
       {JournalEntryBinding::kNumberField, JournalEntryBinding::kDescriptionField})
    if (auto* edit = Body()->findChild<QLineEdit*>(name)) edit->setReadOnly(!editable);
  if (auto* date = Body()->findChild<DateEditor*>(JournalEntryBinding::kDateField))
    date->setReadOnly(!editable);
  grid_->ShowJournal();
  ShowLockNote(lock_note_, Journal().LockNote());
  // The button follows the same condition the grid uses to hide its cost-centre column.
  cost_centres_->setVisible(Journal().ShowsCostCentre());
  ShowState();
}

void TfGLJRL_In::ShowState() {
  JournalEntry& journal = Journal();
  const bool editable = journal.Editable();
  // The totals come from the journal header, not from summing the grid's rows.
  total_db_->setText(ToQString(formats_.FormatAmount(journal.Header().totaldb)));
  total_cr_->setText(ToQString(formats_.FormatAmount(journal.Header().totalcr)));
  add_line_->setEnabled(editable);
  // Delete Line stays off for a journal with no lines, even when it can be edited.
  delete_line_->setEnabled(editable && !journal.Lines().empty());
  const bool view = journal.CanView();
  // Actions are found by name on every call. For example, btnPrior and the First, Prior, Next and
  // Last menu entries are all enabled together with CanView.
  for (QAction* action : findChildren<QAction*>()) {
    const QString name = action->objectName();
    if (name == QLatin1String("btnNew")) action->setEnabled(journal.CanNew());
    if (name == QLatin1String("btnDelete")) action->setEnabled(journal.CanDelete());
    if (name == QLatin1String("btnLookup") || name == QLatin1String("btnPrior") ||
        name == QLatin1String("btnNext") || name == QLatin1String("mnuFirst") ||
        name == QLatin1String("mnuPrior") || name == QLatin1String("mnuNext") ||
        name == QLatin1String("mnuLast"))
      action->setEnabled(view);
  }
  // Save and Cancel need unsaved changes, so a new journal that has not been touched leaves both
  // disabled.
  for (const char* name : {"btnSave", "btnCancel"})
    if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
      button->setEnabled(editable && journal.Modified());
  totals_->Place();
}

}  // namespace tolvek
