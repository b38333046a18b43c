/*
 * Builds the bank reconciliation screen and its change-date dialog over a Reconciliation model fed
 * by the window's own CashData connection. The register combo, the range controls and Refresh all
 * end in Reload, which has the model load and then repaints the labels, the rows and both balance
 * groups. Ticking the Check column writes through SetChecked at once, and a refused tick is put
 * back. The started_ and filling_ flags keep the window's own changes to controls and cells from
 * being taken as user edits. The pop-up either opens TfChangeDate, reloading after Apply, or emits
 * newVoucherRequested for the chosen register.
 */
#include "ui/receipts/ReconciliationWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/program/Session.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/SpaceTicks.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// Column indexes of the grid; kColumns is the column count and the loop bound in ShowRows.
enum Column { kCheck = 0, kDate, kNumber, kDescription, kDebit, kCredit, kColumns };

// Balance figures are read-only and take no focus, so Tab never stops in them.
QLineEdit* Figure(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// A framed label with a minimum width that shows a value rather than a caption.
QLabel* Shown(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(60);
  label->setFrameShape(QFrame::StyledPanel);
  return label;
}

}  // namespace

TfChangeDate::TfChangeDate(Reconciliation& model, size_t row, const NumberFormats& formats, Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent), model_(model), row_(row), prompter_(prompter) {
  setObjectName(QStringLiteral("TfChangeDate"));
  setWindowTitle(QStringLiteral("Change Transaction Date"));
  // Rows().at throws std::out_of_range for a row past the list; ChangeDateClick checks the row
  // before building the dialog.
  const ReconciliationRow& r = model.Rows().at(row);
  const QString date_format = QtDateFormat(formats.short_date_format);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Reff. No."), new QLabel(ToQString(r.nobukti), this));
  form->addRow(QStringLiteral("Description"), new QLabel(ToQString(r.keterangan), this));
  // The amount shown is debit plus credit, e.g. debit 150 and credit 0 shows 150.
  form->addRow(QStringLiteral("Amount"), new QLabel(ToQString(formats.FormatAmount(r.debet + r.kredit)), this));
  form->addRow(QStringLiteral("Current Date"), new QLabel(ToQString(r.tglbukti.Format(formats.short_date_format)), this));
  new_date_ = new DateEditor(date_format, this);
  new_date_->setObjectName(QStringLiteral("dtNewDate"));
  new_date_->SetValue(r.tglbukti);
  form->addRow(QStringLiteral("Change To Date"), new_date_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::AcceptRole);
  apply->setObjectName(QStringLiteral("btnApply"));
  apply->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  // Apply goes to ApplyClick rather than to the box's accepted signal, so the dialog closes only
  // after the model takes the new date.
  connect(apply, &QPushButton::clicked, this, &TfChangeDate::ApplyClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  new_date_->setFocus();
}

void TfChangeDate::ApplyClick() {
  // RunGuarded answers false when the change is refused, and the dialog then stays open with the
  // typed date.
  if (RunGuarded(prompter_, [&] { model_.ChangeTransactionDate(row_, new_date_->Value()); })) accept();
}

TfReconciliationBank::TfReconciliationBank(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
  setObjectName(QStringLiteral("TfReconciliationBank"));
  setWindowTitle(QString::fromLatin1(Reconciliation::kCaption));
  // The window keeps its own connection and model. The current period is set before BuildTop,
  // which copies the model's From and To into the date editors.
  cash_ = std::make_unique<CashData>(session.Main().State());
  cash_->ConnectCash();
  model_ = std::make_unique<Reconciliation>(*cash_);
  model_->SetCurrentPeriod();
  grid_ = new QTableWidget(0, kColumns, this);
  grid_->setObjectName(QStringLiteral("grdBank"));
  grid_->setHorizontalHeaderLabels({QStringLiteral("Check"), QStringLiteral("Date"), QStringLiteral("Reff. No."),
                                    QStringLiteral("Description"), QStringLiteral("Debit"),
                                    QStringLiteral("Credit")});
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TickRowsWithSpace(grid_, kCheck);
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setSectionResizeMode(kDescription, QHeaderView::Stretch);
  for (int c : {kCheck, kDate, kNumber, kDebit, kCredit}) grid_->setColumnWidth(c, c == kCheck ? 50 : 110);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // cellChanged also fires for the window's own setItem and setCheckState calls; CheckEdited drops
  // those through filling_ and the column test.
  connect(grid_, &QTableWidget::cellChanged, this, &TfReconciliationBank::CheckEdited);
  BuildPopup();
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTop());
  layout->addWidget(grid_, 1);
  layout->addWidget(BuildBalances());
  ApplySessionFormDefaults(this, session);
  // From here on, RangeChanged reacts and Reload may move the focus to the grid.
  started_ = true;
  const Result& registers = cash_->CashLookUp();
  // The first register is chosen when there is any; its item data is the account code set in
  // BuildTop. With no register, nothing is loaded and the grid stays empty.
  if (registers.RowCount() > 0) ChooseRegister(register_->itemData(0).toString());
  resize(900, 560);
}

TfReconciliationBank::~TfReconciliationBank() = default;

QWidget* TfReconciliationBank::BuildTop() {
  auto* top = new QWidget(this);
  auto* rows = new QVBoxLayout(top);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* book = new QGroupBox(QStringLiteral("Select Cash Book"), top);
  auto* line = new QHBoxLayout(book);
  register_ = new QComboBox(book);
  register_->setObjectName(QStringLiteral("mJenis"));
  // The combo text is "id  name", and the item data holds the id alone, which ChooseRegister looks
  // up.
  for (Row r : cash_->CashLookUp())
    register_->addItem(ToQString(r.Text("id") + "  " + r.Text("name")), ToQString(r.Text("id")));
  line->addWidget(register_);
  line->addWidget(new QLabel(QStringLiteral("Description"), book));
  name_ = Shown("lblDescription", book);
  line->addWidget(name_, 1);
  line->addWidget(new QLabel(QStringLiteral("Currency"), book));
  currency_ = Shown("lblCurrency", book);
  line->addWidget(currency_);
  // activated fires only on user choice, so the setCurrentIndex in ChooseRegister does not call
  // back into it.
  connect(register_, &QComboBox::activated, this,
          [this](int index) { ChooseRegister(register_->itemData(index).toString()); });
  rows->addWidget(book);

  auto* bar = new QToolBar(top);
  bar->setObjectName(QStringLiteral("tbReconcile"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addAction(QStringLiteral("Refresh"), this, &TfReconciliationBank::Reload)
      ->setObjectName(QStringLiteral("btnRefresh"));
  bar->addSeparator();
  bar->addWidget(new QLabel(QStringLiteral(" Show For "), bar));
  show_for_ = new QComboBox(bar);
  show_for_->setObjectName(QStringLiteral("cbShowFor"));
  show_for_->addItems({QStringLiteral("Current Period"), QStringLiteral("From Date")});
  bar->addWidget(show_for_);
  const QString date_format = QtDateFormat(session_.Formats().short_date_format);
  from_ = new DateEditor(date_format, bar);
  from_->setObjectName(QStringLiteral("dtFrom"));
  to_ = new DateEditor(date_format, bar);
  to_->setObjectName(QStringLiteral("dtTo"));
  from_->SetValue(model_->From());
  to_->SetValue(model_->To());
  // The dates stay disabled until "From Date" is chosen; RangeChanged turns them on and off.
  from_->setEnabled(false);
  to_->setEnabled(false);
  bar->addWidget(from_);
  bar->addWidget(new QLabel(QStringLiteral(" To "), bar));
  bar->addWidget(to_);
  bar->addSeparator();
  bar->addWidget(new QLabel(QStringLiteral(" Reconcile Date "), bar));
  range_ = Shown("lblRange", bar);
  bar->addWidget(range_);
  // The mode and both dates all lead to RangeChanged, so every change to a date reloads the list.
  connect(show_for_, &QComboBox::currentIndexChanged, this, &TfReconciliationBank::RangeChanged);
  connect(from_, &QDateEdit::dateChanged, this, &TfReconciliationBank::RangeChanged);
  connect(to_, &QDateEdit::dateChanged, this, &TfReconciliationBank::RangeChanged);
  rows->addWidget(bar);
  return top;
}

QWidget* TfReconciliationBank::BuildBalances() {
  auto* box = new QWidget(this);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  const char* captions[] = {"Initial Balance", "Debit Amount", "Credit Amount", "Ending Balance"};
  const char* book_names[] = {"edInitBal", "edDebit", "edCredit", "edEndBal"};
  const char* rec_names[] = {"edRecInitBal", "edRecDebit", "edRecCredit", "edRecEndBal"};
  auto* book = new QGroupBox(QStringLiteral(" Balance Info "), box);
  auto* reconcile = new QGroupBox(QStringLiteral(" Reconcile "), box);
  auto* book_form = new QFormLayout(book);
  auto* rec_form = new QFormLayout(reconcile);
  // Index i pairs a caption with its two edit names; 0 to 3 are initial, debit, credit and ending,
  // the order ShowBalances fills.
  for (int i = 0; i < 4; ++i) {
    book_[i] = Figure(book_names[i], book);
    reconciled_[i] = Figure(rec_names[i], reconcile);
    book_form->addRow(QString::fromLatin1(captions[i]), book_[i]);
    rec_form->addRow(QString::fromLatin1(captions[i]), reconciled_[i]);
  }
  line->addWidget(book);
  line->addWidget(reconcile);
  return box;
}

void TfReconciliationBank::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("pmBank"));
  popup_->addAction(QStringLiteral("Change Transaction Date"), this, &TfReconciliationBank::ChangeDateClick)
      ->setObjectName(QStringLiteral("mnuChangeDate"));
  popup_->addSeparator();
  popup_->addAction(QStringLiteral("New Expense Payment"), this, [this] {
    // Nothing is emitted while no register is chosen.
    if (!model_->Register().empty()) emit newVoucherRequested(false, ToQString(model_->Register()));
  })->setObjectName(QStringLiteral("mnuNewExpense"));
  popup_->addAction(QStringLiteral("New Income Receipt"), this, [this] {
    if (!model_->Register().empty()) emit newVoucherRequested(true, ToQString(model_->Register()));
  })->setObjectName(QStringLiteral("mnuNewIncome"));
}

void TfReconciliationBank::Reload() {
  // When Load fails, its message is shown and the screen still repaints from what the model holds.
  RunGuarded(prompter_, [this] { model_->Load(); });
  name_->setText(ToQString(model_->RegisterName()));
  currency_->setText(ToQString(model_->RegisterCurrency()));
  const std::string& format = session_.Formats().short_date_format;
  range_->setText(ToQString(model_->From().Format(format) + "  To  " + model_->To().Format(format)));
  ShowRows();
  ShowBalances();
  // A date being typed reloads the list at every digit: the cursor stays in the date.
  QWidget* typing = window()->focusWidget();
  // A date editor counts as focused when it, or a child such as its inner line edit, has the
  // focus.
  auto in = [typing](QWidget* date) { return typing == date || date->isAncestorOf(typing); };
  if (started_ && (typing == nullptr || (!in(from_) && !in(to_)))) grid_->setFocus();
}

void TfReconciliationBank::ChooseRegister(const QString& account) {
  // findData answers -1 for a code that is not in the combo; the combo then stays as it is, but
  // the model still gets the code and reloads.
  const int index = register_->findData(account);
  if (index >= 0) register_->setCurrentIndex(index);
  model_->SetRegister(ToStdString(account));
  Reload();
}

void TfReconciliationBank::ChooseRange(bool from_date, const Date& from, const Date& to) {
  // started_ is cleared so that setting the dates and the mode does not reload once per signal;
  // the single RangeChanged at the end reloads once.
  started_ = false;
  if (from_date) {
    from_->SetValue(from);
    to_->SetValue(to);
  }
  // For "Current Period", the date editors keep their old values and are only disabled.
  show_for_->setCurrentIndex(from_date ? 1 : 0);
  started_ = true;
  RangeChanged();
}

void TfReconciliationBank::RangeChanged() {
  if (!started_) return;
  // Index 1 is "From Date", following the order of addItems in BuildTop.
  const bool from_date = show_for_->currentIndex() == 1;
  from_->setEnabled(from_date);
  to_->setEnabled(from_date);
  if (from_date) {
    // The model takes the editors' dates; "Current Period" instead resets the model to its own
    // period.
    model_->SetRange(from_->Value(), to_->Value());
  } else {
    model_->SetCurrentPeriod();
  }
  Reload();
}

void TfReconciliationBank::ShowRows() {
  // While filling_ is set, CheckEdited ignores the cellChanged signals raised by setItem.
  filling_ = true;
  const std::vector<ReconciliationRow>& rows = model_->Rows();
  const NumberFormats& formats = session_.Formats();
  // setRowCount drops surplus rows, and every cell is replaced with a new item, so no old text
  // survives.
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ReconciliationRow& r = rows[static_cast<size_t>(i)];
    auto* check = new QTableWidgetItem();
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(r.ischeck ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(i, kCheck, check);
    // cells[0] is an empty placeholder so that the array index matches Column; the check cell is
    // set above and the loop starts at kDate.
    const QString cells[] = {{},
                             ToQString(r.tglbukti.Format(formats.short_date_format)),
                             ToQString(r.nobukti),
                             ToQString(r.keterangan),
                             ToQString(formats.FormatAmount(r.debet)),
                             ToQString(formats.FormatAmount(r.kredit))};
    for (int c = kDate; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c == kDebit || c == kCredit) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(i, c, item);
    }
  }
  // A current row kept from before the reload stays; the first row is picked only when there is
  // none.
  if (!rows.empty() && grid_->currentRow() < 0) grid_->setCurrentCell(0, kCheck);
  filling_ = false;
}

void TfReconciliationBank::ShowBalances() {
  const NumberFormats& formats = session_.Formats();
  // Group 0, the book, pairs with book_, and group 1, the ticked lines, pairs with reconciled_.
  const ReconciliationBalance* groups[] = {&model_->Book(), &model_->Reconciled()};
  QLineEdit* const* edits[] = {book_, reconciled_};
  for (int g = 0; g < 2; ++g) {
    const Decimal figures[] = {groups[g]->initial, groups[g]->debit, groups[g]->credit, groups[g]->ending};
    for (int i = 0; i < 4; ++i) edits[g][i]->setText(ToQString(formats.FormatAmount(figures[i])));
  }
}

// index follows the order initial, debit, credit, ending, as set in BuildBalances.
QString TfReconciliationBank::BookText(int index) const { return book_[index]->text(); }
QString TfReconciliationBank::ReconciledText(int index) const { return reconciled_[index]->text(); }

void TfReconciliationBank::CheckEdited(int row, int column) {
  if (filling_ || column != kCheck || row < 0) return;
  // By the time cellChanged arrives, the check state already holds the state the user asked for.
  const bool checked = grid_->item(row, kCheck)->checkState() == Qt::Checked;
  const bool done = RunGuarded(prompter_, [&] { model_->SetChecked(static_cast<size_t>(row), checked); });
  if (!done) {
    // Refused: the tick shows what is stored.
    filling_ = true;
    // The tick is set back to the opposite of the user's choice, under filling_ so that this does
    // not call back in.
    grid_->item(row, kCheck)->setCheckState(checked ? Qt::Unchecked : Qt::Checked);
    filling_ = false;
  }
  // Both balance groups are repainted whether the tick was stored or refused.
  ShowBalances();
}

void TfReconciliationBank::ChangeDateClick() {
  const int row = grid_->currentRow();
  // Nothing happens without a current row or with a row past the model's list.
  if (row < 0 || static_cast<size_t>(row) >= model_->Rows().size()) return;
  TfChangeDate dialog(*model_, static_cast<size_t>(row), session_.Formats(), prompter_, this);
  // The list is reloaded only after Apply, so that the moved date appears.
  if (dialog.exec() == QDialog::Accepted) Reload();
}

void TfReconciliationBank::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first show is skipped because the constructor has already loaded the list.
  if (shown_once_) Reload();
  shown_once_ = true;
}

}  // namespace tolvek
