/*
 * Builds a list screen's toolbar, grid and pop-up menu, and routes each user choice through
 * ListScreen before redrawing the grid from the model's table. The constructor only builds
 * widgets; Start then resets the choices and loads once, and until Start sets started_ the change
 * handlers ignore the signals that setup itself fires. After each command, ShowRows hands the
 * model's table to the grid and re-enables the actions from the screen's rights and whether rows
 * exist. Edit, new, lock and unlock only emit signals carrying the current row, while delete,
 * refresh and filtering act on the screen directly, each call wrapped in RunGuarded with the
 * prompter.
 */
#include "ui/forms/ListFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "core/base/Clock.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/GridExport.h"
#include "ui/base/QtText.h"

namespace tolvek {
namespace {

// Gives the action a Latin-1 object name and returns it, so creating and naming fit in one
// expression.
QAction* Named(QAction* action, const char* name) {
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QLabel* Label(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setContentsMargins(6, 0, 4, 0);
  return label;
}

// The filter value drop-down fills itself each time it opens.
class FilterValueBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Called just before the list opens so the values can be refilled on demand; when it is empty
  // the box opens unchanged.
  std::function<void()> before_popup;
  void showPopup() override {
    if (before_popup) before_popup();
    QComboBox::showPopup();
  }
};

}  // namespace

TfListFrame::TfListFrame(ListModel& model, Prompter& prompter, ListRights rights, const NumberFormats& formats,
                         QWidget* parent)
    : QWidget(parent), model_(model), prompter_(prompter), screen_(model, prompter, rights), formats_(formats) {
  tool_bar_ = new QToolBar(this);
  tool_bar_->setObjectName(QStringLiteral("tbList"));
  tool_bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grdList"));
  grid_->SetFormats(formats_);
  // The frame watches the grid view's key presses (see eventFilter) for Enter, "-" and ".".
  grid_->View()->installEventFilter(this);
  grid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The row index from the signal is ignored because EditClick reads the grid's current row
  // itself.
  connect(grid_, &DataGrid::rowActivated, this, [this](int) { EditClick(); });
  BuildToolBar();
  BuildPopup();
  // The request position is relative to the view's viewport, so it is mapped from the viewport to
  // global coordinates for QMenu::popup.
  connect(grid_->View(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(grid_->View()->viewport()->mapToGlobal(at)); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tool_bar_);
  layout->addWidget(grid_, 1);
  // ShowRows calls UpdateCommands, which uses every toolbar and pop-up action, so it must run
  // after both builders; started_ is still false here, so the grid does not take focus during
  // construction.
  ShowRows();
}

// The fixed commands always exist; the Show For group is built only when the model has it, and the
// filter group only when the model offers choices, so widgets that are not built stay null and
// every handler checks for that.
void TfListFrame::BuildToolBar() {
  new_ = Named(tool_bar_->addAction(tr("New")), "btnNew");
  edit_ = Named(tool_bar_->addAction(tr("Edit")), "btnEdit");
  delete_ = Named(tool_bar_->addAction(tr("Delete")), "btnDelete");
  QAction* refresh = Named(tool_bar_->addAction(tr("Refresh")), "btnRefresh");
  connect(new_, &QAction::triggered, this, &TfListFrame::NewClick);
  connect(edit_, &QAction::triggered, this, &TfListFrame::EditClick);
  connect(delete_, &QAction::triggered, this, &TfListFrame::DeleteClick);
  connect(refresh, &QAction::triggered, this, &TfListFrame::RefreshClick);

  if (model_.HasShowFor()) {
    tool_bar_->addSeparator();
    tool_bar_->addWidget(Label(tr("Show For"), tool_bar_));
    show_for_ = new QComboBox(tool_bar_);
    show_for_->setObjectName(QStringLiteral("cbShowFor"));
    // Each item stores its ShowFor value as int data, which ShowForChanged casts back.
    for (ShowFor choice : screen_.ShowForChoices()) {
      show_for_->addItem(QString::fromLatin1(ShowForCaption(choice)), static_cast<int>(choice));
    }
    tool_bar_->addWidget(show_for_);
    const QString date_format = QtDateFormat(formats_.short_date_format);
    from_ = new DateEditor(date_format, tool_bar_);
    from_->setObjectName(QStringLiteral("dtFrom"));
    to_ = new DateEditor(date_format, tool_bar_);
    to_->setObjectName(QStringLiteral("dtTo"));
    // The date boxes and the "To" label are always created and set by Start, but are shown only
    // with the all_active right; hiding the QAction that addWidget returns hides the widget on the
    // toolbar.
    const bool all_active = screen_.Rights().all_active;
    tool_bar_->addWidget(from_)->setVisible(all_active);
    tool_bar_->addWidget(Label(tr("To"), tool_bar_))->setVisible(all_active);
    tool_bar_->addWidget(to_)->setVisible(all_active);
    // All three signals share one handler, which uses sender() to tell the combo apart from the
    // date boxes.
    connect(show_for_, &QComboBox::currentIndexChanged, this, &TfListFrame::ShowForChanged);
    connect(from_, &QDateEdit::dateChanged, this, &TfListFrame::ShowForChanged);
    connect(to_, &QDateEdit::dateChanged, this, &TfListFrame::ShowForChanged);
  }

  const std::vector<std::string> filters = model_.FilterChoices();
  // Without filter choices, filter_by_, filter_value_ and filter_text_ all stay null.
  if (filters.empty()) return;
  tool_bar_->addSeparator();
  tool_bar_->addWidget(Label(tr("Filter By"), tool_bar_));
  filter_by_ = new QComboBox(tool_bar_);
  filter_by_->setObjectName(QStringLiteral("cbFilterBy"));
  for (const std::string& choice : filters) filter_by_->addItem(ToQString(choice));
  tool_bar_->addWidget(filter_by_);
  connect(filter_by_, &QComboBox::currentIndexChanged, this, &TfListFrame::FilterByChanged);
  // Listed values get a drop-down that is refilled each time it opens; otherwise a free text box
  // is applied on Return.
  if (model_.FilterValuesListed()) {
    auto* values = new FilterValueBox(tool_bar_);
    values->setObjectName(QStringLiteral("cbFilterValue"));
    values->setMinimumContentsLength(12);
    values->before_popup = [this, values] {
      // The shown value is kept across the refill; findText gives -1 when that value no longer
      // appears, which leaves no item selected.
      const QString current = values->currentText();
      values->clear();
      // If loading the values fails, the box keeps whatever was added before the failure.
      RunGuarded(prompter_, [&] {
        for (const std::string& value : model_.FilterValues(model_.FilterChoice())) values->addItem(ToQString(value));
      });
      values->setCurrentIndex(values->findText(current));
    };
    // activated fires only for a user's choice, so the clear and setCurrentIndex inside
    // before_popup never apply a filter.
    connect(values, &QComboBox::activated, this, [this, values](int index) { FilterValueChosen(values->itemText(index)); });
    filter_value_ = values;
    tool_bar_->addWidget(values);
  } else {
    filter_text_ = new QLineEdit(tool_bar_);
    filter_text_->setObjectName(QStringLiteral("edtFilterText"));
    // The text applies only on Return, not on each keystroke.
    connect(filter_text_, &QLineEdit::returnPressed, this, [this] { FilterValueChosen(filter_text_->text()); });
    tool_bar_->addWidget(filter_text_);
  }
}

void TfListFrame::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("pmList"));
  // The pop-up's new, edit and delete entries take the list's own captions, while the toolbar uses
  // fixed words.
  const ListCaptions captions = model_.Captions();
  pop_lock_ = Named(popup_->addAction(tr("Lock Record")), "mnuLock");
  pop_unlock_ = Named(popup_->addAction(tr("UnLock Record")), "mnuUnlock");
  popup_->addSeparator();
  pop_new_ = Named(popup_->addAction(ToQString(captions.new_record)), "mnuNew");
  pop_edit_ = Named(popup_->addAction(ToQString(captions.edit_record)), "mnuEdit");
  pop_delete_ = Named(popup_->addAction(ToQString(captions.delete_record)), "mnuDelete");
  popup_->addSeparator();
  pop_export_ = Named(popup_->addAction(tr("Export To Excel")), "mnuExport");
  QAction* refresh = Named(popup_->addAction(tr("Refresh")), "mnuRefresh");
  connect(pop_lock_, &QAction::triggered, this, &TfListFrame::LockClick);
  connect(pop_unlock_, &QAction::triggered, this, &TfListFrame::UnlockClick);
  connect(pop_new_, &QAction::triggered, this, &TfListFrame::NewClick);
  connect(pop_edit_, &QAction::triggered, this, &TfListFrame::EditClick);
  connect(pop_delete_, &QAction::triggered, this, &TfListFrame::DeleteClick);
  connect(pop_export_, &QAction::triggered, this, &TfListFrame::ExportClick);
  connect(refresh, &QAction::triggered, this, &TfListFrame::RefreshClick);
}

void TfListFrame::Start() {
  // With started_ false, the signals raised by setCurrentIndex and SetValue below reach handlers
  // that return at once; the model is set directly instead, and a single Reload follows.
  started_ = false;
  const Date today = Clock::Today();
  if (show_for_ != nullptr) {
    // The model is given ShowFor::Today directly rather than item 0's stored data.
    show_for_->setCurrentIndex(0);
    // The dates span the current month, e.g. any day of a 30-day month gives day 1 to day 30.
    from_->SetValue(today.FirstDayOfMonth());
    to_->SetValue(today.LastDayOfMonth());
    // The date boxes stay disabled until From Date is chosen.
    from_->setEnabled(false);
    to_->setEnabled(false);
    model_.SetShowFor({ShowFor::Today, from_->Value(), to_->Value()});
  }
  if (filter_by_ != nullptr) {
    filter_by_->setCurrentIndex(0);
    // Selects the first filter with an empty value; the value drop-down is enabled only when that
    // filter is not the "all" one.
    model_.SetFilter(0, {});
    if (filter_value_ != nullptr) filter_value_->setEnabled(!model_.FilterIsAll());
  }
  started_ = true;
  Reload();
}

void TfListFrame::Reload() {
  // The wait cursor covers only the refresh; ShowRows runs after it has been restored.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RunGuarded(prompter_, [this] { screen_.Refresh(); });
  QApplication::restoreOverrideCursor();
  ShowRows();
}

void TfListFrame::ShowRows() {
  // Hands the model's current table to the grid, then refreshes which commands are enabled.
  grid_->SetTable(model_.Table());
  UpdateCommands();
  // Focus moves to the grid only after Start, so building the frame does not steal focus.
  if (started_) grid_->View()->setFocus();
}

void TfListFrame::UpdateCommands() {
  // Edit and delete also need at least one row, while new, lock, unlock and export depend only on
  // the screen.
  const bool rows = !screen_.Empty();
  new_->setEnabled(screen_.CanNew());
  edit_->setEnabled(screen_.CanEdit() && rows);
  delete_->setEnabled(screen_.CanDelete() && rows);
  pop_new_->setEnabled(screen_.CanNew());
  pop_edit_->setEnabled(screen_.CanEdit() && rows);
  pop_delete_->setEnabled(screen_.CanDelete() && rows);
  pop_lock_->setEnabled(screen_.CanLock());
  pop_unlock_->setEnabled(screen_.CanUnlock());
  pop_export_->setEnabled(screen_.CanExport());
}

std::optional<size_t> TfListFrame::CurrentRow() const { return grid_->CurrentRow(); }

void TfListFrame::ShowForChanged() {
  if (!started_ || show_for_ == nullptr) return;
  const ShowFor choice = static_cast<ShowFor>(show_for_->currentData().toInt());
  from_->setEnabled(choice == ShowFor::FromDate);
  to_->setEnabled(choice == ShowFor::FromDate);
  // Changing the choice always reloads, but a date change reloads only under From Date: with All
  // selected, editing From just updates enabling, while under From Date editing To reloads.
  if (sender() != show_for_ && choice != ShowFor::FromDate) return;  // the dates count only for From Date
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The dates are passed with every choice, even ones that do not use them.
  RunGuarded(prompter_, [&] { screen_.ChooseShowFor({choice, from_->Value(), to_->Value()}); });
  QApplication::restoreOverrideCursor();
  ShowRows();
}

void TfListFrame::FilterByChanged(int index) {
  // clear() on the combo raises index -1, which is ignored along with any signal raised before
  // Start.
  if (!started_ || index < 0) return;
  // The old value is cleared before the new filter is chosen, so it does not carry over to it.
  if (filter_value_ != nullptr) filter_value_->clear();
  if (filter_text_ != nullptr) filter_text_->clear();
  RunGuarded(prompter_, [&] { screen_.ChooseFilter(static_cast<size_t>(index)); });
  // The value widgets are disabled when the chosen filter is the "all" one.
  if (filter_value_ != nullptr) filter_value_->setEnabled(!model_.FilterIsAll());
  if (filter_text_ != nullptr) filter_text_->setEnabled(!model_.FilterIsAll());
  ShowRows();
}

void TfListFrame::FilterValueChosen(const QString& value) {
  if (!started_) return;
  RunGuarded(prompter_, [&] { screen_.ChooseFilterValue(ToStdString(value)); });
  ShowRows();
}

void TfListFrame::NewClick() {
  // CanNew is checked here as well, because the "-" key calls this slot directly, whatever the
  // action's enabled state.
  if (screen_.CanNew()) emit newRequested();
}

void TfListFrame::EditClick() {
  const std::optional<size_t> row = CurrentRow();
  // EditClick does nothing without a current row; the row is narrowed to int for the signal.
  if (screen_.CanEdit() && row) emit editRequested(static_cast<int>(*row));
}

void TfListFrame::DeleteClick() {
  const std::optional<size_t> row = CurrentRow();
  if (!row) return;
  // There is no CanDelete check here; the current row goes straight to screen_.Delete, and the
  // grid is redrawn whatever the outcome.
  RunGuarded(prompter_, [&] { screen_.Delete(*row); });
  ShowRows();
}

void TfListFrame::LockClick() {
  const std::optional<size_t> row = CurrentRow();
  if (screen_.CanLock() && row) emit lockRequested(static_cast<int>(*row));
}

void TfListFrame::UnlockClick() {
  const std::optional<size_t> row = CurrentRow();
  if (screen_.CanUnlock() && row) emit unlockRequested(static_cast<int>(*row));
}

void TfListFrame::ExportTo(const QString& path) {
  // Writes to a sheet named "Sheet1"; failures go to the prompter.
  RunGuarded(prompter_, [&] { ExportGridToXlsx(*grid_, ToStdString(path), "Sheet1"); });
}

void TfListFrame::ExportClick() {
  if (!screen_.CanExport()) return;
  // The file choice and the writing happen inside ExportGridToExcel, with this frame as the dialog
  // parent.
  ExportGridToExcel(*grid_, this, prompter_);
}

bool TfListFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->View() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Shift and Alt block the keys; Ctrl and the keypad modifier do not, so Ctrl+Enter still
    // edits and the keypad minus also creates.
    if ((key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)) == 0) {
      switch (key->key()) {
        case Qt::Key_Return:
        // Returning true consumes the key, so the view does not also act on it.
        case Qt::Key_Enter: EditClick(); return true;
        case Qt::Key_Minus: NewClick(); return true;
        case Qt::Key_Period: DeleteClick(); return true;
        default: break;
      }
    }
  }
  // Every other event takes the normal QWidget path.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tolvek
