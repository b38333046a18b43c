/*
 * Builds the frame around an entry screen: a menu bar, a toolbar, a body widget for the screen's
 * own controls, and Apply and Cancel buttons, each wired to a slot that runs an EntryScreen
 * command. BindFields pairs each model field with the body control of the same object name and
 * connects that control's change signal to Edited, which writes the value into the model and
 * re-shows the other bindings. Every command goes through Run, which hands it to RunGuarded with
 * the Prompter, then re-shows all values, re-enables the commands and emits recordChanged. The
 * loading_ flag is set while ShowValues writes into controls, so the change signals those writes
 * fire are not taken as user edits.
 */
#include "ui/forms/EntryFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/formats/NumberPicture.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/LookupDialog.h"
#include "ui/base/QtText.h"

namespace tolvek {
namespace {

// Returns the action it was given, so that adding, naming and connecting fit in one expression, as
// the constructor uses it.
QAction* NamedAction(QAction* action, const char* name) {
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  // With auto-default off, the button never becomes the default button, so Enter typed in a field
  // is left to that field.
  button->setAutoDefault(false);
  return button;
}


// Marks a widget disabled by the read-only rule, so that only those are enabled again (a
// widget a screen disabled for its own reason stays so).
constexpr const char* kReadOnlyMark = "tolvekReadOnlyBody";

// WA_ForceDisabled is set on a widget that was itself disabled with setEnabled(false). Such a
// widget is neither marked nor re-enabled here. A later call with the widget already disabled by
// this rule also skips the first branch, so its mark stays true until editing is allowed again.
void MarkEditable(QWidget* widget, bool editable) {
  if (!editable && !widget->testAttribute(Qt::WA_ForceDisabled)) {
    widget->setEnabled(false);
    widget->setProperty(kReadOnlyMark, true);
  } else if (editable && widget->property(kReadOnlyMark).toBool()) {
    widget->setEnabled(true);
    widget->setProperty(kReadOnlyMark, false);
  }
}

// Disables everything around and inside the tab widgets of `parent` but their tab bars.
void SetEditableAroundTabs(QWidget* parent, bool editable) {
  // Only direct children are visited, so that this function decides how far down it goes. A tab
  // widget's pages are marked one by one, while the tab widget and its tab bar stay enabled. A
  // child holding a tab widget deeper down is descended into rather than disabled whole, which
  // would also disable that tab bar.
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
      for (int i = 0; i < tabs->count(); ++i) MarkEditable(tabs->widget(i), editable);
    } else if (child->findChild<QTabWidget*>() != nullptr) {
      SetEditableAroundTabs(child, editable);
    } else {
      MarkEditable(child, editable);
    }
  }
}

// A record that may not be edited stays browsable: its pages can still be turned.
void SetBodyEditable(QWidget* body, bool editable) {
  // With no tab widget anywhere in the body, the whole body is switched in one step.
  if (body->findChild<QTabWidget*>() == nullptr) {
    body->setEnabled(editable);
    return;
  }
  // The body must itself be enabled, or every child would stay disabled whatever its mark; the
  // read-only rule is then applied child by child.
  body->setEnabled(true);
  SetEditableAroundTabs(body, editable);
}

}  // namespace

// screen_ is built from the same model and prompter together with the rights, and it decides which
// commands are allowed.
TfEntryFrame::TfEntryFrame(EntryModel& model, Prompter& prompter, EntryRights rights, Connection* lookup_db,
                           const NumberFormats& formats, QWidget* parent)
    : QWidget(parent), model_(model), prompter_(prompter), screen_(model, prompter, rights),
      lookup_db_(lookup_db), formats_(formats) {
  menu_bar_ = new QMenuBar(this);
  QMenu* file = menu_bar_->addMenu(tr("File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  connect(NamedAction(file->addAction(tr("Close")), "mnuClose"), &QAction::triggered, this, &QWidget::close);
  record_menu_ = menu_bar_->addMenu(tr("Record"));
  record_menu_->setObjectName(QStringLiteral("mnuRecord"));
  connect(NamedAction(record_menu_->addAction(tr("First")), "mnuFirst"), &QAction::triggered, this,
          &TfEntryFrame::FirstClick);
  connect(NamedAction(record_menu_->addAction(tr("Prior")), "mnuPrior"), &QAction::triggered, this,
          &TfEntryFrame::PriorClick);
  connect(NamedAction(record_menu_->addAction(tr("Next")), "mnuNext"), &QAction::triggered, this,
          &TfEntryFrame::NextClick);
  connect(NamedAction(record_menu_->addAction(tr("Last")), "mnuLast"), &QAction::triggered, this,
          &TfEntryFrame::LastClick);

  tool_bar_ = new QToolBar(this);
  tool_bar_->setObjectName(QStringLiteral("tbRecord"));
  tool_bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // New, Delete and Lookup are kept as members because UpdateCommands enables them by rule. Prior
  // and Next stay local and are never disabled; First and Last exist only in the Record menu.
  new_ = NamedAction(tool_bar_->addAction(tr("New")), "btnNew");
  delete_ = NamedAction(tool_bar_->addAction(tr("Delete")), "btnDelete");
  lookup_ = NamedAction(tool_bar_->addAction(tr("Lookup")), "btnLookup");
  QAction* prior = NamedAction(tool_bar_->addAction(tr("Prior")), "btnPrior");
  QAction* next = NamedAction(tool_bar_->addAction(tr("Next")), "btnNext");
  connect(new_, &QAction::triggered, this, &TfEntryFrame::NewClick);
  connect(delete_, &QAction::triggered, this, &TfEntryFrame::DeleteClick);
  connect(lookup_, &QAction::triggered, this, &TfEntryFrame::LookupClick);
  connect(prior, &QAction::triggered, this, &TfEntryFrame::PriorClick);
  connect(next, &QAction::triggered, this, &TfEntryFrame::NextClick);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("pnlBody"));
  // Both buttons sit in a row under the body, pushed to the right by the stretch.
  save_ = NamedButton(tr("Apply"), "btnSave", this);
  cancel_ = NamedButton(tr("Cancel"), "btnCancel", this);
  connect(save_, &QPushButton::clicked, this, &TfEntryFrame::ApplyClick);
  connect(cancel_, &QPushButton::clicked, this, &TfEntryFrame::CancelClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  // setMenuBar puts the menu bar above every other item of the layout.
  layout->setMenuBar(menu_bar_);
  layout->addWidget(tool_bar_);
  layout->addWidget(body_, 1);
  layout->addLayout(buttons);
}

// A field with no body control of its name is skipped. findChild searches the body's whole
// subtree, so controls inside pages and group boxes are found too. Refresh at the end shows the
// model's current values in the new bindings.
void TfEntryFrame::BindFields() {
  bindings_.clear();
  for (const EntryField& field : model_.Fields()) {
    QWidget* widget = body_->findChild<QWidget*>(ToQString(field.name));
    if (widget != nullptr) Bind(field, widget);
  }
  Refresh();
}

// DecimalEdit derives from QLineEdit, so it has to be tested before the plain line edit, or it
// would be bound as text. The field name is copied into each lambda. valueEdited and textEdited
// are emitted only for user edits, so those two connections need no loading_ check. The other
// signals also fire when Show sets the control, which is why their lambdas test loading_.
void TfEntryFrame::Bind(const EntryField& field, QWidget* widget) {
  bindings_.push_back({field, widget});
  const std::string name = field.name;
  if (auto* number = qobject_cast<DecimalEdit*>(widget)) {
    number->SetPicture(formats_.PictureForTag(field.tag), formats_.DecimalsForTag(field.tag));
    connect(number, &DecimalEdit::valueEdited, this,
            [this, name, number](const Decimal& value) { Edited(name, value, number); });
  } else if (auto* date = qobject_cast<DateEditor*>(widget)) {
    connect(date, &QDateEdit::dateChanged, this, [this, name, date] {
      if (!loading_) Edited(name, date->Value(), date);
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    connect(check, &QCheckBox::toggled, this, [this, name, check](bool on) {
      if (!loading_) Edited(name, on, check);
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo, &QComboBox::currentTextChanged, this, [this, name, combo](const QString& text) {
      if (!loading_) Edited(name, ToStdString(text), combo);
    });
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // Fields of kind Code take only upper-case text.
    if (field.kind == FieldKind::Code) ForceUpperCase(line);
    connect(line, &QLineEdit::textEdited, this,
            [this, name, line](const QString& text) { Edited(name, ToStdString(text), line); });
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    connect(text, &QPlainTextEdit::textChanged, this, [this, name, text] {
      if (!loading_) Edited(name, ToStdString(text->toPlainText()), text);
    });
  }
}

void TfEntryFrame::Edited(const std::string& field, const FieldValue& value, QWidget* widget) {
  // accepted is false when RunGuarded reports that SetValue failed. ShowValues then also rewrites
  // the edited control with the value the model kept, and it re-shows every other binding from the
  // model.
  const bool accepted = RunGuarded(prompter_, [&] { model_.SetValue(field, value); });
  // The edited control keeps its text (and cursor) unless the model refused the value.
  ShowValues(accepted ? widget : nullptr);
  UpdateCommands();
}

// The text depends on which alternative the value holds: a string as it stands, a Decimal through
// the picture of the field's tag, a Date through the formats, and otherwise a bool as "1" or "0".
QString TfEntryFrame::FieldText(const Binding& binding) const {
  const FieldValue value = model_.Value(binding.field.name);
  if (const auto* text = std::get_if<std::string>(&value)) return ToQString(*text);
  if (const auto* number = std::get_if<Decimal>(&value)) {
    return ToQString(FormatNumber(formats_.PictureForTag(binding.field.tag), *number));
  }
  if (const auto* date = std::get_if<Date>(&value)) return ToQString(formats_.FormatDate(*date));
  return std::get<bool>(value) ? QStringLiteral("1") : QStringLiteral("0");
}

// Number, date and check controls change only when the value holds their own type; any other type
// leaves the control as it was. For a combo box that is not editable, findText gives -1 when no
// item matches, and that clears the selection.
void TfEntryFrame::Show(const Binding& binding) {
  QWidget* widget = binding.widget;
  const FieldValue value = model_.Value(binding.field.name);
  if (auto* number = qobject_cast<DecimalEdit*>(widget)) {
    if (const auto* v = std::get_if<Decimal>(&value)) number->SetValue(*v);
  } else if (auto* date = qobject_cast<DateEditor*>(widget)) {
    if (const auto* v = std::get_if<Date>(&value)) date->SetValue(*v);
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    if (const auto* v = std::get_if<bool>(&value)) check->setChecked(*v);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QString text = FieldText(binding);
    if (combo->isEditable()) {
      combo->setEditText(text);
    } else {
      combo->setCurrentIndex(combo->findText(text));
    }
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const QString text = FieldText(binding);
    // The text is written only when it differs, so a control that already shows the value keeps
    // its cursor and selection.
    if (line->text() != text) line->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString text = FieldText(binding);
    if (plain->toPlainText() != text) plain->setPlainText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(FieldText(binding));
  }
}

void TfEntryFrame::Refresh() {
  ShowValues(nullptr);
  UpdateCommands();
}

// loading_ is true for the whole loop, so the dateChanged, toggled, currentTextChanged and
// textChanged signals fired by Show do not come back through Edited. The read-only rule is applied
// on every pass: a line edit is made read-only rather than disabled, and any other control is
// disabled.
void TfEntryFrame::ShowValues(QWidget* except) {
  loading_ = true;
  for (const Binding& binding : bindings_) {
    if (binding.widget != except) Show(binding);
    if (binding.field.read_only) {
      if (auto* line = qobject_cast<QLineEdit*>(binding.widget)) {
        // Shown figures stay selectable with the mouse, but Tab passes them by.
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::ClickFocus);
      } else {
        binding.widget->setEnabled(false);
      }
    }
  }
  loading_ = false;
}

void TfEntryFrame::UpdateCommands() {
  // Cancel follows the same CanApply rule as Apply. Lookup needs both a connection and a lookup
  // query from the model.
  SetBodyEditable(body_, screen_.CanEdit());
  new_->setEnabled(screen_.CanNew());
  delete_->setEnabled(screen_.CanDelete());
  lookup_->setEnabled(lookup_db_ != nullptr && model_.Lookup().has_value());
  save_->setEnabled(screen_.CanApply());
  cancel_->setEnabled(screen_.CanApply());
}

// Refresh and recordChanged follow even when the command failed, so the controls always return to
// what the model holds after the command.
void TfEntryFrame::Run(const std::function<void()>& command) {
  RunGuarded(prompter_, command);
  Refresh();
  emit recordChanged();
}

// The focus is set after Run, so that it lands on a field the refresh has just enabled.
void TfEntryFrame::NewClick() {
  Run([this] { screen_.New(); });
  FocusFirstField();
}

void TfEntryFrame::StartNewRecord() {
  Run([this] { screen_.StartNew(); });
  FocusFirstField();
}

void TfEntryFrame::OpenRecord(const LookupChoice& choice) {
  // Capturing by reference is enough here because Run calls the command before it returns.
  Run([&] { screen_.Show(model_.LookupKey(choice.becreff, choice.data1)); });
}

void TfEntryFrame::DeleteClick() {
  Run([this] { screen_.Delete(); });
}

void TfEntryFrame::LookupClick() {
  const std::optional<LookupQuery> lookup = model_.Lookup();
  // Lookup does nothing when there is no connection or no query. This covers a call made while the
  // action is disabled.
  if (lookup_db_ == nullptr || !lookup) return;
  std::optional<LookupChoice> chosen;
  // A failed dialog and a dialog closed without a choice both leave the current record as it is.
  if (!RunGuarded(prompter_, [&] { chosen = LookupDialog::Choose(*lookup_db_, *lookup, this); }) || !chosen) return;
  OpenRecord(*chosen);
}

void TfEntryFrame::Move(EntryMove move) {
  Run([this, move] { screen_.Move(move); });
}

void TfEntryFrame::ApplyClick() {
  // A cell still in edit belongs to the record being saved.
  for (EntryGrid* grid : body_->findChildren<EntryGrid*>()) {
    // findChildren also finds grids nested in pages. The first grid that refuses its open cell
    // stops the save, and nothing is applied.
    if (!grid->CommitOpenEditor()) return;
  }
  Run([this] { screen_.Apply(); });
}

void TfEntryFrame::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is ignored, but any other extra modifier, such as Shift, keeps this from
  // matching. The key is taken even when Apply is disabled.
  if (event->key() == Qt::Key_S && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    if (save_->isEnabled()) ApplyClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfEntryFrame::CancelClick() {
  Run([this] { screen_.Cancel(); });
}

void TfEntryFrame::closeEvent(QCloseEvent* event) {
  // A cell still in edit is part of the unsaved edits the question is about.
  for (EntryGrid* grid : body_->findChildren<EntryGrid*>()) {
    // A grid that refuses its open cell keeps the frame open, and no question is asked.
    if (!grid->CommitOpenEditor()) {
      event->ignore();
      return;
    }
  }
  bool may_close = false;
  // An error during ConfirmClose counts like a "no". Refresh then shows the model as it stands
  // after the question, and the close is ignored.
  if (!RunGuarded(prompter_, [this, &may_close] { may_close = screen_.ConfirmClose(); }) || !may_close) {
    Refresh();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void TfEntryFrame::FocusFirstField() {
  // Bindings are searched in the order BindFields added them, which follows the model's field
  // order. Read-only fields, disabled controls and labels are passed over; with none left, the
  // focus stays where it was.
  for (const Binding& binding : bindings_) {
    if (binding.field.read_only || !binding.widget->isEnabled() || qobject_cast<QLabel*>(binding.widget)) continue;
    binding.widget->setFocus();
    return;
  }
}

}  // namespace tolvek
