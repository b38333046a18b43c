/*
 * Shows a party activity model in a data grid, with Refresh, History and Export buttons above it.
 * The grid is filled from the model's grid table on construction and again after each refresh.
 * History passes the current row's id, name and currency to the callback supplied by the caller,
 * and Export writes the grid to a spreadsheet file named by the model's side.
 */
#include "ui/documents/PartyActivityWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/GridExport.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

PartyActivityWindow::PartyActivityWindow(Session& session, Prompter& prompter, std::unique_ptr<PartyActivity> model,
                                         const char* form_name, const char* grid_name, History history,
                                         QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter), model_(std::move(model)), history_(std::move(history)) {
  const ActivitySide& side = model_->Side();
  setObjectName(QString::fromLatin1(form_name));
  setWindowTitle(QString::fromLatin1(side.caption));
  QPushButton* refresh = NamedButton(QStringLiteral("Refresh"), "btnRefresh", this);
  QPushButton* history_button = NamedButton(QStringLiteral("History"), "btnHistory", this);
  export_ = NamedButton(QStringLiteral("Export To Excel"), "btnExport", this);
  connect(refresh, &QPushButton::clicked, this, &PartyActivityWindow::RefreshClick);
  connect(history_button, &QPushButton::clicked, this, &PartyActivityWindow::HistoryClick);
  connect(export_, &QPushButton::clicked, this, &PartyActivityWindow::ExportClick);
  // History is enabled only when a callback was supplied.
  history_button->setEnabled(static_cast<bool>(history_));
  // Export needs the side's export right, judged together with the main database's read-only state
  // by PartyActivity::CanExport.
  export_->setEnabled(PartyActivity::CanExport(session.Users().HasRight(side.export_module, "export"),
                                               session.Main().State().ReadOnly()));

  grid_ = new DataGrid(this);
  grid_->setObjectName(QString::fromLatin1(grid_name));
  grid_->SetFormats(session.Formats());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(refresh);
  buttons->addWidget(history_button);
  buttons->addWidget(export_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  ApplySessionFormDefaults(this, session);
  Shown();
  resize(1100, 520);
}

PartyActivityWindow::~PartyActivityWindow() = default;

void PartyActivityWindow::RefreshClick() {
  // The grid is reloaded after the guarded refresh, outside that call.
  RunGuarded(prompter_, [this] { model_->Refresh(); });
  Shown();
}

// The transaction tracing of the party of the current row.
void PartyActivityWindow::HistoryClick() {
  const std::optional<size_t> row = grid_->CurrentRow();
  // Nothing happens without a current row or a callback.
  if (!row || !history_) return;
  const CellTable& t = grid_->Table();
  RunGuarded(prompter_, [&] {
    history_(this, t.At(*row, "id").PlainText(), t.At(*row, "name").PlainText(), t.At(*row, "currency").PlainText());
  });
}

void PartyActivityWindow::ExportClick() {
  // Checked again here so a direct call cannot export while the button is disabled.
  if (!export_->isEnabled()) return;
  ExportGridToExcel(*grid_, this, prompter_, QString::fromLatin1(model_->Side().export_file));
}

// Copies the model's current grid table into the view.
void PartyActivityWindow::Shown() { grid_->SetTable(model_->Grid()); }

}  // namespace tolvek
