/*
 * Shows incoming cheques in three tabbed grids and routes each button or pop-up command either to
 * the cheque list model or to a dialog. The window owns a CashData connection and an
 * IncomingChequeList built over it. The grids are only views, which Reload refills from the
 * model's rows. Handlers that act on a selected cheque first call SyncCurrent to copy the grids'
 * selections into the model, then run their work under RunGuarded, then redraw. Work done by model
 * methods ends in Reload. Work done through separate objects over the CashData (batch deposit,
 * replacement, carried-over cheques) ends in RefreshClick, so the model re-reads its lists first.
 */
#include "ui/cheques/IncomingChequeWindow.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/base/Clock.h"
#include "core/cheques/BatchDeposit.h"
#include "core/cheques/CarriedOverCheques.h"
#include "ui/base/QtText.h"
#include "ui/cheques/CarriedOverDialogs.h"
#include "ui/cheques/ChequeDialogs.h"
#include "ui/cheques/ChequeViewSupport.h"
#include "ui/cheques/ReplacementDialog.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/GridExport.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {
// The tab order here must match the IncomingTab values, because CurrentTab, ShowTab, Grid and the
// info form table all convert between a tab and its page position by casting.
constexpr IncomingTab kTabs[] = {IncomingTab::Outstanding, IncomingTab::Deposited, IncomingTab::Canceled};
// Grid object names, listed in the same order as kTabs and the tab captions.
constexpr const char* kGridNames[] = {"grdOutstanding", "grdDeposit", "grdCanceled"};
}  // namespace

TfGiroIn_List::TfGiroIn_List(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
  setObjectName(QStringLiteral("TfGiroIn_List"));
  setWindowTitle(QString::fromLatin1(IncomingChequeList::kCaption));
  // The CashData is made and connected before the model, which is built over it. Because cash_ is
  // declared before model_, the CashData is also destroyed after the model.
  cash_ = std::make_unique<CashData>(session.Main().State());
  cash_->ConnectCash();
  model_ = std::make_unique<IncomingChequeList>(*cash_, prompter, GiroRights(session));

  info_ = NamedButton(QStringLiteral("Information"), "btnInfo", this);
  deposit_ = NamedButton(QStringLiteral("Deposit Cheque"), "btnDeposit", this);
  cancel_cheque_ = NamedButton(QStringLiteral("Cancel Cheque"), "btnCancelCheque", this);
  batch_ = NamedButton(QStringLiteral("Batch Deposit"), "btnBatchDeposit", this);
  cancel_deposit_ = NamedButton(QStringLiteral("Cancel Deposit"), "btnCancelDeposit", this);
  replace_ = NamedButton(QStringLiteral("Replace Cheque"), "btnReplace", this);
  // Refresh is never hidden or disabled by ShowCommands, so it is not kept as a member.
  QPushButton* refresh = NamedButton(QStringLiteral("Refresh"), "btnRefresh", this);
  export_ = NamedButton(QStringLiteral("Export To Excel"), "btnExport", this);
  connect(info_, &QPushButton::clicked, this, &TfGiroIn_List::InfoClick);
  connect(deposit_, &QPushButton::clicked, this, &TfGiroIn_List::DepositClick);
  connect(cancel_cheque_, &QPushButton::clicked, this, &TfGiroIn_List::CancelChequeClick);
  connect(batch_, &QPushButton::clicked, this, &TfGiroIn_List::BatchDepositClick);
  connect(cancel_deposit_, &QPushButton::clicked, this, &TfGiroIn_List::CancelDepositClick);
  connect(replace_, &QPushButton::clicked, this, &TfGiroIn_List::ReplaceClick);
  connect(refresh, &QPushButton::clicked, this, &TfGiroIn_List::RefreshClick);
  connect(export_, &QPushButton::clicked, this, &TfGiroIn_List::ExportClick);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("pgCheques"));
  for (size_t i = 0; i < 3; ++i) {
    grids_[i] = NewChequeGrid(kGridNames[i], session.Formats(), tabs_);
    tabs_->addTab(grids_[i], QString::fromLatin1(IncomingChequeList::kTabCaptions[i]));
    // Activating a row in any grid opens the same information view as the Information button.
    connect(grids_[i], &DataGrid::rowActivated, this, [this](int) { InfoClick(); });
  }
  // Only the outstanding grid gets the carried-over cheque pop-up; the other grids keep their
  // default context-menu policy.
  grids_[0]->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grids_[0]->View(), &QWidget::customContextMenuRequested, this, &TfGiroIn_List::ShowPopup);
  // Switching tabs re-runs ShowCommands so the buttons match the newly visible tab.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int) { ShowCommands(); });

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {info_, deposit_, cancel_cheque_, cancel_deposit_, replace_, refresh, batch_, export_})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(tabs_, 1);
  ApplySessionFormDefaults(this, session);
  // Reload runs after every button exists because it ends in ShowCommands, which changes the
  // buttons.
  Reload();
  resize(980, 540);
}

TfGiroIn_List::~TfGiroIn_List() = default;

// currentIndex() is -1 when the tab widget has no pages; clamping it to 0 keeps the kTabs lookup
// in range and reports the outstanding tab.
IncomingTab TfGiroIn_List::CurrentTab() const { return kTabs[std::max(0, tabs_->currentIndex())]; }

// Casts the enum straight to a page index, so the enum values must follow the kTabs order; for
// example Deposited is listed second and so is expected at page 1.
void TfGiroIn_List::ShowTab(IncomingTab tab) { tabs_->setCurrentIndex(static_cast<int>(tab)); }

// Rebuilds all three grids from the model, not only the visible one, then moves each grid's
// selection back onto the model's current cheque.
void TfGiroIn_List::Reload() {
  for (IncomingTab tab : kTabs) {
    DataGrid* grid = Grid(tab);
    grid->SetTable(IncomingChequeTable(model_->Rows(tab), tab));
    SizeChequeColumns(grid);
    const IncomingCheque* current = model_->Current(tab);
    if (current == nullptr) continue;
    const std::vector<IncomingCheque>& rows = model_->Rows(tab);
    // The row is matched by cheque number rather than position, so the selection survives rows
    // moving after a refresh. The loop has no early exit, so if two rows share a number the last
    // one is selected.
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].nogiro == current->nogiro) grid->SetCurrentRow(i);
  }
  ShowCommands();
}

// Copies each grid's selected row into the model so model commands act on what the user picked. A
// grid without a selection leaves the model's current row for that tab unchanged.
void TfGiroIn_List::SyncCurrent() {
  for (IncomingTab tab : kTabs) {
    const std::optional<size_t> row = Grid(tab)->CurrentRow();
    if (row) model_->SetCurrent(tab, static_cast<int>(*row));
  }
}

// Only the commands of the visible tab are shown.
void TfGiroIn_List::ShowCommands() {
  const IncomingTab tab = CurrentTab();
  const ChequeRights& rights = model_->Rights();
  deposit_->setVisible(tab == IncomingTab::Outstanding);
  cancel_cheque_->setVisible(tab == IncomingTab::Outstanding);
  batch_->setVisible(tab == IncomingTab::Outstanding);
  cancel_deposit_->setVisible(tab == IncomingTab::Deposited);
  replace_->setVisible(tab == IncomingTab::Canceled);
  // Enabling depends on the rights and on the model's read-only state. Depositing and batch
  // deposit need the incair right, cancelling a cheque needs the tolak right, and cancelling a
  // deposit or replacing needs only a writable model. Export depends on its right alone. The
  // Information button is not touched, so it stays usable on every tab.
  const bool writable = !model_->ReadOnly();
  deposit_->setEnabled(rights.incair && writable);
  batch_->setEnabled(rights.incair && writable);
  cancel_cheque_->setEnabled(rights.tolak && writable);
  cancel_deposit_->setEnabled(writable);
  replace_->setEnabled(writable);
  export_->setEnabled(rights.export_);
}

void TfGiroIn_List::InfoClick() {
  SyncCurrent();
  const IncomingTab tab = CurrentTab();
  const IncomingCheque* c = nullptr;
  // If fetching the listed cheque fails under the guard, the method returns without showing
  // anything.
  if (!RunGuarded(prompter_, [&] { c = &model_->Listed(tab); })) return;
  const NumberFormats& f = session_.Formats();
  // Four fields are common to every tab, then the tab-specific fields follow, then the shared
  // currency, amount, description and owner fields. Canceled cheques end with the reason. For
  // example, a deposited cheque shows 4 + 3 + 4 = 11 rows.
  std::vector<std::pair<std::string, std::string>> fields{{"Cheque No :", c->nogiro},
                                                          {"Cheque Voucher No :", c->nobukti},
                                                          {"Receive Date :", DateText(f, c->tglgiro)},
                                                          {"DueDate :", DateText(f, c->jatuhtmp)}};
  if (tab == IncomingTab::Outstanding) {
    fields.push_back({"Deposit Date :", DateText(f, c->tglsetor)});
    fields.push_back({"Deposit to Bank :", c->bankid});
  } else if (tab == IncomingTab::Deposited) {
    fields.push_back({"Deposit Date :", DateText(f, c->tglsetor)});
    fields.push_back({"Deposit To Bank :", c->bankid});
    fields.push_back({"Recorded Date in Bank :", DateText(f, c->tglcair)});
  }
  fields.push_back({"Currency :", c->currency});
  fields.push_back({"Cheque Amount :", AmountText(f, c->nilaigiro)});
  fields.push_back({"Description :", c->keterangan});
  fields.push_back({"Cheque Owner :", c->pemilik});
  if (tab == IncomingTab::Canceled) fields.push_back({"Reason", c->kettolak});
  // Indexed by tab value, in the kTabs order: outstanding, deposited, canceled.
  static constexpr const char* kForms[] = {"TfGiroIn_Info", "TfGiroIn_InfoCair", "TfGiroIn_InfoTolak"};
  ShowChequeInfo(kForms[static_cast<size_t>(tab)],
                 QString::fromLatin1(IncomingChequeList::kTabCaptions[static_cast<size_t>(tab)]), fields, this);
}

void TfGiroIn_List::DepositClick() {
  SyncCurrent();
  // The slot is public, so it re-checks the same right and read-only state that enable the button
  // before doing anything.
  if (!model_->Rights().incair || model_->ReadOnly()) return;
  RunGuarded(prompter_, [this] {
    // The possibility check runs inside the guard, before the dialog is built.
    model_->CheckDepositPossible();
    // The dialog calls back into the model with each confirmed entry; the window itself applies
    // nothing.
    DepositDialog dialog(prompter_, model_->DepositBanks(), session_.Formats().short_date_format,
                         [this](const DepositEntry& entry) { model_->Deposit(entry); }, this);
    dialog.ExecChecked();
  });
  // Reload runs even if the guarded step failed or the dialog was cancelled, so the grids show the
  // model's state afterwards.
  Reload();
}

void TfGiroIn_List::CancelChequeClick() {
  SyncCurrent();
  // The model acts on the selection that SyncCurrent just handed over.
  RunGuarded(prompter_, [this] { model_->CancelCheque(); });
  Reload();
}

// There is no SyncCurrent here: the batch deposit is built from the CashData and today's date, not
// from the selected row.
void TfGiroIn_List::BatchDepositClick() {
  if (!model_->Rights().incair || model_->ReadOnly()) return;
  RunGuarded(prompter_, [this] {
    BatchDeposit batch(*cash_, Clock::Today());
    TfDepoBatch dialog(batch, prompter_, session_.Formats(), this);
    dialog.ExecChecked();
  });
  // The batch writes through the CashData rather than the model, so RefreshClick re-reads the
  // model's lists before redrawing.
  RefreshClick();
}

void TfGiroIn_List::CancelDepositClick() {
  SyncCurrent();
  RunGuarded(prompter_, [this] { model_->CancelDeposit(); });
  Reload();
}

void TfGiroIn_List::ReplaceClick() {
  SyncCurrent();
  // Only a canceled cheque can be replaced; with none selected, the command does nothing.
  const IncomingCheque* c = model_->Current(IncomingTab::Canceled);
  if (c == nullptr) return;
  // The number is copied so the guarded step does not hold a pointer into the model's rows.
  const std::string number = c->nogiro;
  RunGuarded(prompter_, [this, number] {
    ChequeReplacement replacement(*cash_, prompter_, number, Clock::Today());
    // The replacement object is built first; in read-only mode the step stops before the dialog
    // opens.
    if (cash_->ReadOnly()) return;
    TfAlasanTlkGiro dialog(replacement, prompter_, session_.Formats(), this);
    dialog.ExecChecked();
  });
  RefreshClick();
}

void TfGiroIn_List::RefreshClick() {
  // Selections are synced first so that, after Refresh, Reload can reselect each tab's current
  // cheque by number.
  SyncCurrent();
  RunGuarded(prompter_, [this] { model_->Refresh(); });
  Reload();
}

void TfGiroIn_List::ExportClick() {
  // The export right is re-checked because the slot can be called without the button. Only the
  // visible tab's grid is exported.
  if (!model_->Rights().export_) return;
  ExportGridToExcel(*Grid(CurrentTab()), this, prompter_);
}

void TfGiroIn_List::ShowPopup(const QPoint& at) {
  // Without popup availability no menu appears at all, not even a disabled one.
  if (!model_->PopupAvailable()) return;
  SyncCurrent();
  const ChequeRights& rights = model_->Rights();
  // Edit and delete need a selected outstanding cheque; entering a cheque needs only the ins
  // right.
  const bool has_row = model_->Current(IncomingTab::Outstanding) != nullptr;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("pmLastPeriod"));
  QAction* enter = menu.addAction(QStringLiteral("Enter Last Period Cheque"), this, &TfGiroIn_List::EnterLastPeriodClick);
  enter->setObjectName(QStringLiteral("mnuEnterLast"));
  enter->setEnabled(rights.ins);
  QAction* edit = menu.addAction(ToQString(model_->EditCaption()), this, &TfGiroIn_List::EditChequeClick);
  edit->setObjectName(QStringLiteral("mnuEditCheque"));
  edit->setEnabled(rights.edit && has_row);
  QAction* del = menu.addAction(ToQString(model_->DeleteCaption()), this, &TfGiroIn_List::DeleteChequeClick);
  del->setObjectName(QStringLiteral("mnuDeleteCheque"));
  del->setEnabled(rights.del && has_row);
  // For a tree view the request position is in viewport coordinates, so it is mapped from the
  // viewport to place the menu at the cursor.
  menu.exec(Grid(IncomingTab::Outstanding)->View()->viewport()->mapToGlobal(at));
}

void TfGiroIn_List::EnterLastPeriodClick() {
  // Same checks as the menu item, because the slot is public.
  if (!model_->PopupAvailable() || !model_->Rights().ins) return;
  RunGuarded(prompter_, [this] {
    IncomingCarriedOver lama(*cash_, prompter_);
    // This path passes an empty cheque number, where EditChequeClick passes the selected cheque's
    // number.
    TfGiroInLama dialog(lama, std::string(), *cash_, prompter_, session_.Formats(), this);
    dialog.ExecChecked();
  });
  RefreshClick();
}

void TfGiroIn_List::EditChequeClick() {
  SyncCurrent();
  const IncomingCheque* c = model_->Current(IncomingTab::Outstanding);
  if (c == nullptr || !model_->PopupAvailable() || !model_->Rights().edit) return;
  const std::string number = c->nogiro;
  RunGuarded(prompter_, [this, number] {
    IncomingCarriedOver lama(*cash_, prompter_);
    CarriedOverIncoming probe;
    // Open is tried first into a throwaway record; if it returns false, no dialog opens. The
    // dialog itself is given only the number.
    if (!lama.Open(number, probe)) return;
    TfGiroInLama dialog(lama, number, *cash_, prompter_, session_.Formats(), this);
    dialog.ExecChecked();
  });
  RefreshClick();
}

void TfGiroIn_List::DeleteChequeClick() {
  SyncCurrent();
  const IncomingCheque* c = model_->Current(IncomingTab::Outstanding);
  if (c == nullptr || !model_->PopupAvailable() || !model_->Rights().del) return;
  const std::string number = c->nogiro;
  RunGuarded(prompter_, [this, number] {
    IncomingCarriedOver lama(*cash_, prompter_);
    // Deletion is by cheque number through the carried-over object; the window asks for no
    // confirmation itself, and RefreshClick follows whatever the outcome.
    lama.Delete(number);
  });
  RefreshClick();
}

}  // namespace tolvek
