/*
 * Builds the vendor entry screen on the shared party entry screen, with a vendor-side PartyEntry,
 * and lays out its three tabs. The company page's widgets are made in the order they stand on the
 * page, so Tab follows the layout. The screen also watches focus changes across the whole
 * application. FocusMoved is connected in the constructor and disconnected in the destructor. When
 * the focus leaves this screen for an unrelated top-level window, it cancels the pending edit and
 * schedules a close. The leaving_ flag makes that happen only once.
 */
#include "ui/payables/VendorEntryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "core/payables/VendorParty.h"

namespace tolvek {

TfVendor_In::TfVendor_In(Session& session, Prompter& prompter, QWidget* parent)
    : TfPartyEntry(
          std::make_unique<PartyEntry>(VendorParty(), session.Documents(), session.Main().State()),
          session, prompter, parent) {
  Build();
  // Connected to the application rather than to a widget, so every focus move anywhere reports
  // here. The handle is kept so that the destructor can cut exactly this connection.
  focus_watch_ = connect(qApp, &QApplication::focusChanged, this, &TfVendor_In::FocusMoved);
  resize(820, 500);
}

TfVendor_In::~TfVendor_In() { disconnect(focus_watch_); }

void TfVendor_In::BuildPages() {
  tabs_->setObjectName(QStringLiteral("pgcVendor"));
  tabs_->addTab(BuildCompanyPage(), QStringLiteral("Company"));
  tabs_->addTab(BuildContactPage(), QStringLiteral("Contact Person"));
  tabs_->addTab(BuildOthersPage(), QStringLiteral("Others"));
}

QWidget* TfVendor_In::BuildCompanyPage() {
  using namespace vendor_field;
  QWidget* page = NewPage("tsCompany");
  // Made in the order they stand on the page (left column, then right): Tab follows it.
  QGridLayout* grid = CompanyColumn(page);
  AddLines(grid, 0, 2, {{"Phone", kPhone, 50}, {"Fax", kFax, 50}, {"Email", kEmail, 50}});
  terms_ = CodeBox(kTermsId, page);
  AddRows(grid, 3, 2, {{"Terms", terms_}, {"Currency", CurrencyBox(page)}});
  tax_code_ = CodeBox(kTaxCode, page);
  AddRows(grid, 5, 2, {{"Tax Code", tax_code_}});
  grid->addWidget(ImplicitBox(page), 6, 3);
  AddRows(grid, 7, 2,
          {{"Payable Account", AccountField(kAccCode, "btnAccCode", page)},
           {"DownPayment Acc", AccountField(kDpAcc, "btnDpAcc", page)}});
  // Row 9, below the rows in use, takes all spare height, so the filled rows stay packed at the
  // top of the page.
  grid->setRowStretch(9, 1);
  return page;
}

QWidget* TfVendor_In::BuildOthersPage() {
  using namespace vendor_field;
  QWidget* page = NewPage("tsOthers");
  auto* grid = new QGridLayout(page);
  AddLines(grid, 0, 0,
           {{"Bank Account No.", kBankAc, 200},
            {"Bank Account Name.", kBankAcName, 200},
            {"Bank Name.", kBankName, 200}});
  // Column 1 stretches so the three lines widen with the page; row 3, under them, takes the spare
  // height.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
  return page;
}

// Walks up the parent chain from `widget`: true when the widget is this screen or one of its
// descendants, false for nullptr or any other chain.
bool TfVendor_In::Inside(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == this) return true;
  }
  return false;
}

void TfVendor_In::FocusMoved(QWidget* old, QWidget* now) {
  // Only a move from inside this screen to outside it counts. The handler returns early when
  // either end is null (focus leaving or entering the application), when the focus moves within
  // the screen, or when a close is already under way.
  if (leaving_ || now == nullptr || old == nullptr || !Inside(old) || Inside(now)) return;
  // The screen's own pickers, contact dialog and messages are windows it opened, not others.
  const QWidget* top = now->window();
  if (qobject_cast<const QDialog*>(top) != nullptr || top->windowType() == Qt::Popup ||
      QApplication::activeModalWidget() != nullptr)
    return;
  // Set before CancelClick, so any focus change caused while cancelling or closing finds the flag
  // and returns at once.
  leaving_ = true;
  CancelClick();
  // Closed once the focus change is over: never from inside the signal that reported it.
  QTimer::singleShot(0, this, [this] { close(); });
}

}  // namespace tolvek
