/*
 * Shows two read-only tracing dialogs over core models. TfPartyHist builds its table once from the
 * party code and offers only Close. TfPartyDPHist opens on today's month and year. Each change of
 * month, year or "All Transaction" goes to the model inside Guard, and Show then repaints the
 * beginning balance, the down-payment balance and the grid from whatever the model holds. Export
 * is enabled only with the module's "export" right while the documents are writable, and it writes
 * the grid under the dialog's caption.
 */
#include "ui/documents/PartyTracingWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/Clock.h"
#include "core/formats/NumberPicture.h"
#include "ui/base/QtText.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/GridExport.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

// A read-only, right-aligned box capped at 160 pixels; callers left-align or widen it when it
// shows text instead of a number.
QLineEdit* Figure(const char* name, QWidget* parent) {
  auto* line = new QLineEdit(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setReadOnly(true);
  line->setAlignment(Qt::AlignRight);
  line->setMaximumWidth(160);
  return line;
}

}  // namespace

TfPartyHist::TfPartyHist(const PartyInfo& info, Session& session, Prompter& prompter,
                         const std::string& id, const std::string& name,
                         const std::string& currency, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(info, session.Documents().Db()) {
  // The form name and captions come from the side's PartyInfo, so one class serves both customers
  // and vendors.
  setObjectName(QString::fromLatin1(info.history.form));
  setWindowTitle(ToQString(PartyHistory::Caption(id, name, currency)));
  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grdHistory"));
  grid_->SetFormats(session.Formats());
  // The table is built once, because the dialog has no control that would change it.
  grid_->SetTable(model_.Build(id));
  QPushButton* close = NamedButton(QStringLiteral("Close"), "btnClose", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(860, 440);
}

TfPartyDPHist::TfPartyDPHist(const PartyInfo& info, Session& session, Prompter& prompter,
                             const std::string& id, const std::string& name, QWidget* parent)
    : GuardedDialog(prompter, parent),
      info_(info),
      session_(session),
      prompter_(prompter),
      model_(info, session.Documents().Db(), id, Clock::Today()) {
  setObjectName(QString::fromLatin1(info.down_payment.form));
  setWindowTitle(QString::fromLatin1(info.down_payment.caption));
  auto* customer = Figure("mCustomer", this);
  customer->setAlignment(Qt::AlignLeft);
  customer->setText(ToQString(id));
  auto* customer_name = Figure("mCustName", this);
  customer_name->setAlignment(Qt::AlignLeft);
  customer_name->setMaximumWidth(QWIDGETSIZE_MAX);
  customer_name->setText(ToQString(name));
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("cbMonth"));
  for (const char* month : kMonthNames) month_->addItem(QString::fromLatin1(month));
  // The model's month is 1-based and the combo's index 0-based: month 3 selects index 2, and
  // Reload adds the 1 back.
  month_->setCurrentIndex(model_.Month() - 1);
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("seYear"));
  year_->setRange(1900, 9999);
  year_->setValue(model_.Year());
  all_ = new QCheckBox(QStringLiteral("All Transaction"), this);
  all_->setObjectName(QStringLiteral("chkAll"));
  beginning_ = Figure("mBeginBal", this);
  balance_ = Figure("mDPBal", this);
  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grdDownPayment"));
  grid_->SetFormats(session.Formats());
  QPushButton* exporting = NamedButton(QStringLiteral("Export To Excel"), "btnExport", this);
  exporting->setEnabled(session.Users().HasRight(info.module, "export") &&
                        !session.Documents().ReadOnly());
  QPushButton* close = NamedButton(QStringLiteral("Close"), "btnClose", this);
  connect(exporting, &QPushButton::clicked, this, &TfPartyDPHist::ExportClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QString::fromLatin1(info.down_payment.party_caption), this), 0, 0);
  head->addWidget(customer, 0, 1);
  head->addWidget(new QLabel(QString::fromLatin1(info.down_payment.name_caption), this), 1, 0);
  head->addWidget(customer_name, 1, 1, 1, 3);
  head->addWidget(new QLabel(QStringLiteral("Period"), this), 2, 0);
  auto* period = new QHBoxLayout;
  period->addWidget(month_);
  period->addWidget(year_);
  period->addWidget(all_);
  period->addStretch();
  head->addLayout(period, 2, 1, 1, 3);
  beginning_caption_ = new QLabel(QString::fromLatin1(info.down_payment.beginning_caption), this);
  head->addWidget(beginning_caption_, 3, 0);
  head->addWidget(beginning_, 3, 1);
  head->addWidget(new QLabel(QStringLiteral("D/P Balance"), this), 3, 2);
  head->addWidget(balance_, 3, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(exporting);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  // These are connected only after the month and year were given their first values, so filling
  // them above does not call Reload.
  connect(month_, &QComboBox::currentIndexChanged, this, &TfPartyDPHist::Reload);
  connect(year_, &QSpinBox::valueChanged, this, &TfPartyDPHist::Reload);
  connect(all_, &QCheckBox::toggled, this, [this](bool on) {
    // Show runs even when Guard reports a failure, repainting what the model holds.
    Guard([&] { model_.SetAllTransactions(on); });
    Show();
  });
  // The first paint, from the period the model started with.
  Show();
  resize(760, 460);
}

void TfPartyDPHist::Reload() {
  // The period is read from both controls at once, so a change to either sends the pair: the third
  // month item (index 2) with 2024 in the spin box gives SetPeriod(3, 2024).
  Guard([this] { model_.SetPeriod(month_->currentIndex() + 1, year_->value()); });
  Show();
}

void TfPartyDPHist::Show() {
  // Both figures are formatted with the picture for tag 0.
  const std::string picture = session_.Formats().PictureForTag(0);
  // The beginning balance and its caption are hidden together whenever the model says the
  // beginning is not shown.
  beginning_caption_->setVisible(model_.BeginningShown());
  beginning_->setVisible(model_.BeginningShown());
  beginning_->setText(ToQString(FormatNumber(picture, model_.BeginningBalance())));
  balance_->setText(ToQString(FormatNumber(picture, model_.Balance())));
  grid_->SetTable(model_.Table());
}

void TfPartyDPHist::ExportClick() {
  ExportGridToExcel(*grid_, this, prompter_, QString::fromLatin1(info_.down_payment.caption));
}

}  // namespace tolvek
