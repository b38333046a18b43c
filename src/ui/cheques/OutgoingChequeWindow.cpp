/*
 * Shows issued cheques in two tabbed grids, outstanding and drawn, and routes the buttons and the
 * outstanding grid's pop-up either to an OutgoingChequeList or to dialogs. The window owns a
 * CashData connected at construction and the list built over it. Reload refills the grids from the
 * model's rows and reselects each tab's current cheque by number. Selection-based handlers first
 * call SyncCurrent, then run their work under RunGuarded, then redraw. Drawing and cancelling a
 * draw go through the model and end in Reload. Carried-over edits go through OutgoingCarriedOver
 * over the CashData and end in RefreshClick, so the model re-reads its lists.
 */
#include "ui/cheques/OutgoingChequeWindow.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/cheques/CarriedOverCheques.h"
#include "ui/base/QtText.h"
#include "ui/cheques/CarriedOverDialogs.h"
#include "ui/cheques/ChequeDialogs.h"
#include "ui/cheques/ChequeViewSupport.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/GridExport.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {
// The order must match the OutgoingTab values, because CurrentTab, ShowTab and Grid cast between a
// tab and its page position.
constexpr OutgoingTab kTabs[] = {OutgoingTab::Outstanding, OutgoingTab::Drawn};
constexpr const char* kGridNames[] = {"grdOutstanding", "grdDrawn"};
}  // namespace

TfGiroOut_List::TfGiroOut_List(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
  setObjectName(QStringLiteral("TfGiroOut_List"));
  setWindowTitle(QString::fromLatin1(OutgoingChequeList::kCaption));
  // Created and connected before the model, which is built over it. Because cash_ is declared
  // first, it is destroyed after the model.
  cash_ = std::make_unique<CashData>(session.Main().State());
  cash_->ConnectCash();
  model_ = std::make_unique<OutgoingChequeList>(*cash_, prompter, GiroRights(session));

  // Information and Refresh stay local: ShowCommands never changes them, so they remain usable on
  // both tabs and in read-only mode.
  QPushButton* info = NamedButton(QStringLiteral("Information"), "btnInfo", this);
  drawn_ = NamedButton(QStringLiteral("Drawn"), "btnDrawn", this);
  cancel_drawn_ = NamedButton(QStringLiteral("Cancel Drawn"), "btnCancelDrawn", this);
  QPushButton* refresh = NamedButton(QStringLiteral("Refresh"), "btnRefresh", this);
  export_ = NamedButton(QStringLiteral("Export To Excel"), "btnExport", this);
  connect(info, &QPushButton::clicked, this, &TfGiroOut_List::InfoClick);
  connect(drawn_, &QPushButton::clicked, this, &TfGiroOut_List::DrawnClick);
  connect(cancel_drawn_, &QPushButton::clicked, this, &TfGiroOut_List::CancelDrawnClick);
  connect(refresh, &QPushButton::clicked, this, &TfGiroOut_List::RefreshClick);
  connect(export_, &QPushButton::clicked, this, &TfGiroOut_List::ExportClick);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("pgCheques"));
  // Two grids, one for each entry of kTabs and kGridNames, added as pages in that order.
  for (size_t i = 0; i < 2; ++i) {
    grids_[i] = NewChequeGrid(kGridNames[i], session.Formats(), tabs_);
    tabs_->addTab(grids_[i], QString::fromLatin1(OutgoingChequeList::kTabCaptions[i]));
    connect(grids_[i], &DataGrid::rowActivated, this, [this](int) { InfoClick(); });
  }
  // Only the outstanding grid carries the carried-over cheque pop-up.
  grids_[0]->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grids_[0]->View(), &QWidget::customContextMenuRequested, this, &TfGiroOut_List::ShowPopup);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int) { ShowCommands(); });

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {info, drawn_, cancel_drawn_, refresh, export_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(tabs_, 1);
  ApplySessionFormDefaults(this, session);
  Reload();
  resize(980, 540);
}

TfGiroOut_List::~TfGiroOut_List() = default;

// currentIndex() is -1 with no pages; clamping it keeps the lookup in range and reports the
// outstanding tab.
OutgoingTab TfGiroOut_List::CurrentTab() const { return kTabs[std::max(0, tabs_->currentIndex())]; }

void TfGiroOut_List::ShowTab(OutgoingTab tab) { tabs_->setCurrentIndex(static_cast<int>(tab)); }

// Refills both grids and reselects each by cheque number. With duplicate numbers the last match
// wins, since the loop has no early exit.
void TfGiroOut_List::Reload() {
  for (OutgoingTab tab : kTabs) {
    DataGrid* grid = Grid(tab);
    grid->SetTable(OutgoingChequeTable(model_->Rows(tab)));
    SizeChequeColumns(grid);
    const OutgoingCheque* current = model_->Current(tab);
    if (current == nullptr) continue;
    const std::vector<OutgoingCheque>& rows = model_->Rows(tab);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].nogiro == current->nogiro) grid->SetCurrentRow(i);
  }
  ShowCommands();
}

// Copies each grid's selected row into the model; a grid with no selection leaves that tab's
// current row unchanged.
void TfGiroOut_List::SyncCurrent() {
  for (OutgoingTab tab : kTabs) {
    const std::optional<size_t> row = Grid(tab)->CurrentRow();
    if (row) model_->SetCurrent(tab, static_cast<int>(*row));
  }
}

// Drawn shows only on the outstanding tab and Cancel Drawn only on the drawn tab. Drawn also needs
// the outcair right and a writable model, Cancel Drawn needs only a writable model, and export
// needs only its right.
void TfGiroOut_List::ShowCommands() {
  const OutgoingTab tab = CurrentTab();
  drawn_->setVisible(tab == OutgoingTab::Outstanding);
  cancel_drawn_->setVisible(tab == OutgoingTab::Drawn);
  drawn_->setEnabled(model_->Rights().outcair && !model_->ReadOnly());
  cancel_drawn_->setEnabled(!model_->ReadOnly());
  export_->setEnabled(model_->Rights().export_);
}

void TfGiroOut_List::InfoClick() {
  SyncCurrent();
  const OutgoingTab tab = CurrentTab();
  const OutgoingCheque* c = nullptr;
  // If fetching the listed cheque fails under the guard, nothing is shown.
  if (!RunGuarded(prompter_, [&] { c = &model_->Listed(tab); })) return;
  const NumberFormats& f = session_.Formats();
  // Nine fields are common to both tabs; a drawn cheque adds its drawn date, giving ten rows.
  std::vector<std::pair<std::string, std::string>> fields{
      {"Cheque No :", c->nogiro},           {"Cheque Voucher No :", c->nobukti},
      {"Issue Date :", DateText(f, c->tglgiro)}, {"DueDate :", DateText(f, c->jatuhtmp)},
      {"Currency :", c->currency},          {"Cheque Amount :", AmountText(f, c->nilaigiro)},
      {"Description :", c->keterangan},     {"Drawee Bank :", c->bankgiro},
      {"Pay To :", c->suppid}};
  if (tab == OutgoingTab::Drawn) fields.push_back({"Drawn Date :", DateText(f, c->tglcair)});
  // The form name and caption are picked by tab here rather than taken from the model's tab
  // captions.
  ShowChequeInfo(tab == OutgoingTab::Drawn ? "TfGiroOut_InfoCair" : "TfGiroOut_Info",
                 tab == OutgoingTab::Drawn ? QStringLiteral("Drawn Cheque") : QStringLiteral("Cheque Issued"), fields,
                 this);
}

void TfGiroOut_List::DrawnClick() {
  SyncCurrent();
  // The public slot re-checks the right and read-only state that enable the button.
  if (!model_->Rights().outcair || model_->ReadOnly()) return;
  RunGuarded(prompter_, [this] {
    // The check runs inside the guard, before the dialog is built.
    model_->CheckDrawPossible();
    // The dialog passes each confirmed entry back to the model's Drawn; Reload then runs whatever
    // the outcome.
    DrawnDialog dialog(prompter_, model_->DrawnBanks(), session_.Formats().short_date_format,
                       [this](const DrawnEntry& entry) { model_->Drawn(entry); }, this);
    dialog.ExecChecked();
  });
  Reload();
}

void TfGiroOut_List::CancelDrawnClick() {
  SyncCurrent();
  // The model acts on the selection SyncCurrent just handed over; the grids are reloaded even if
  // the step failed.
  RunGuarded(prompter_, [this] { model_->CancelDrawn(); });
  Reload();
}

void TfGiroOut_List::RefreshClick() {
  // Syncing first lets Reload reselect each tab's current cheque by number after Refresh.
  SyncCurrent();
  RunGuarded(prompter_, [this] { model_->Refresh(); });
  Reload();
}

void TfGiroOut_List::ExportClick() {
  // Re-checked because the slot can be called directly; only the visible tab's grid is exported.
  if (!model_->Rights().export_) return;
  ExportGridToExcel(*Grid(CurrentTab()), this, prompter_);
}

void TfGiroOut_List::ShowPopup(const QPoint& at) {
  // With no popup availability, no menu opens at all.
  if (!model_->PopupAvailable()) return;
  SyncCurrent();
  const ChequeRights& rights = model_->Rights();
  // Edit and delete need a selected outstanding cheque; entering a cheque needs only the ins
  // right.
  const bool has_row = model_->Current(OutgoingTab::Outstanding) != nullptr;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("pmLastPeriod"));
  QAction* enter = menu.addAction(QStringLiteral("Enter Last Period Cheque"), this, &TfGiroOut_List::EnterLastPeriodClick);
  enter->setObjectName(QStringLiteral("mnuEnterLast"));
  enter->setEnabled(rights.ins);
  QAction* edit = menu.addAction(ToQString(model_->EditCaption()), this, &TfGiroOut_List::EditChequeClick);
  edit->setObjectName(QStringLiteral("mnuEditCheque"));
  edit->setEnabled(rights.edit && has_row);
  QAction* del = menu.addAction(ToQString(model_->DeleteCaption()), this, &TfGiroOut_List::DeleteChequeClick);
  del->setObjectName(QStringLiteral("mnuDeleteCheque"));
  del->setEnabled(rights.del && has_row);
  // The request position is relative to the tree view's viewport, hence the mapping from the
  // viewport.
  menu.exec(Grid(OutgoingTab::Outstanding)->View()->viewport()->mapToGlobal(at));
}

void TfGiroOut_List::EnterLastPeriodClick() {
  if (!model_->PopupAvailable() || !model_->Rights().ins) return;
  RunGuarded(prompter_, [this] {
    OutgoingCarriedOver lama(*cash_, prompter_);
    // CheckCanEnter runs inside the guard before the entry dialog opens, and the dialog is given
    // an empty number, where the edit path passes the selected one.
    lama.CheckCanEnter();
    TfGiroOutLama dialog(lama, std::string(), *cash_, prompter_, session_.Formats(), this);
    dialog.ExecChecked();
  });
  RefreshClick();
}

void TfGiroOut_List::EditChequeClick() {
  SyncCurrent();
  const OutgoingCheque* c = model_->Current(OutgoingTab::Outstanding);
  if (c == nullptr || !model_->PopupAvailable() || !model_->Rights().edit) return;
  const std::string number = c->nogiro;
  RunGuarded(prompter_, [this, number] {
    OutgoingCarriedOver lama(*cash_, prompter_);
    CarriedOverOutgoing probe;
    // Opening into a throwaway record decides whether the edit dialog opens; the dialog itself
    // receives just the number.
    if (!lama.Open(number, probe)) return;
    TfGiroOutLama dialog(lama, number, *cash_, prompter_, session_.Formats(), this);
    dialog.ExecChecked();
  });
  RefreshClick();
}

void TfGiroOut_List::DeleteChequeClick() {
  SyncCurrent();
  const OutgoingCheque* c = model_->Current(OutgoingTab::Outstanding);
  if (c == nullptr || !model_->PopupAvailable() || !model_->Rights().del) return;
  const std::string number = c->nogiro;
  RunGuarded(prompter_, [this, number] {
    OutgoingCarriedOver lama(*cash_, prompter_);
    // Deleted by number; the window asks for no confirmation itself, and RefreshClick follows
    // whatever the outcome.
    lama.Delete(number);
  });
  RefreshClick();
}

}  // namespace tolvek
