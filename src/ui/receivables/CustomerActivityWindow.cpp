#include "ui/receivables/CustomerActivityWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/GridExport.h"
#include "ui/ledger/AccountViewSupport.h"
#include "ui/receivables/CustomerTracingWindows.h"

namespace tolvek {

TfCustAct::TfCustAct(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(prompter),
      model_(std::make_unique<CustomerActivity>(session.Documents().Db())) {
  setObjectName(QStringLiteral("TfCustAct"));
  setWindowTitle(QString::fromLatin1(CustomerActivity::kCaption));
  QPushButton* refresh = NamedButton(QStringLiteral("Refresh"), "btnRefresh", this);
  QPushButton* history = NamedButton(QStringLiteral("History"), "btnHistory", this);
  export_ = NamedButton(QStringLiteral("Export To Excel"), "btnExport", this);
  connect(refresh, &QPushButton::clicked, this, &TfCustAct::RefreshClick);
  connect(history, &QPushButton::clicked, this, &TfCustAct::HistoryClick);
  connect(export_, &QPushButton::clicked, this, &TfCustAct::ExportClick);
  export_->setEnabled(CustomerActivity::CanExport(session.Users().HasRight("customer", "export"),
                                                  session.Main().State().ReadOnly()));

  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grdCustAct"));
  grid_->SetFormats(session.Formats());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(refresh);
  buttons->addWidget(history);
  buttons->addWidget(export_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  ApplySessionFormDefaults(this, session);
  Shown();
  resize(1000, 520);
}

TfCustAct::~TfCustAct() = default;

void TfCustAct::RefreshClick() {
  RunGuarded(prompter_, [this] { model_->Refresh(); });
  Shown();
}

// The transaction tracing of the customer of the current row.
void TfCustAct::HistoryClick() {
  const std::optional<size_t> row = grid_->CurrentRow();
  if (!row) return;
  const CellTable& t = grid_->Table();
  const std::string id = t.At(*row, "id").PlainText();
  RunGuarded(prompter_, [&] {
    TfCustHist dialog(session_, prompter_, id, t.At(*row, "name").PlainText(), t.At(*row, "currency").PlainText(),
                      this);
    dialog.ExecChecked();
  });
}

void TfCustAct::ExportClick() {
  if (!export_->isEnabled()) return;
  ExportGridToExcel(*grid_, this, prompter_, QStringLiteral("CustomerActivity.xlsx"));
}

void TfCustAct::Shown() { grid_->SetTable(model_->Grid()); }

}  // namespace tolvek
