/*
 * Applies the store's look, number formats and caption overrides to a Qt form when it is created,
 * and keeps a grid's column widths in the store. ApplyFormDefaults styles the form, loads its
 * overrides once by objectName and suffix, then walks every child widget and action, skipping
 * those whose tag says to leave them alone. ColumnWidthKeeper restores saved widths when built and
 * gathers resizes into a pending map that a single-shot timer writes out.
 */
#include "ui/forms/FormCustomizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "core/base/Text.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/base/QtText.h"

namespace tolvek {
namespace {

constexpr const char* kHouseFont = "Tahoma";
constexpr int kSaveDelayMs = 400;

bool LeftAlone(const QObject* object) { return FormCustomization::LeaveAlone(ControlTag(object)); }

// Unloaded overrides or an unnamed object give nullopt, so a widget without an objectName keeps
// its text.
std::optional<QString> Override(const FormOverrides& overrides, const QObject* object) {
  if (!overrides.loaded || object->objectName().isEmpty()) return std::nullopt;
  if (auto caption = overrides.Caption(ToStdString(object->objectName()))) return ToQString(*caption);
  return std::nullopt;
}

// Push buttons lose auto-default and default, so none becomes a dialog's default button; check
// boxes lose their third state.
void StyleWidget(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setToolTip({});
  }
  if (auto* check = qobject_cast<QCheckBox*>(widget)) check->setTristate(false);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setToolTip({});
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) tabs->setDocumentMode(true);
}

void ApplyCaption(QWidget* widget, const FormOverrides& overrides) {
  // Each tab's text is matched by its page widget's objectName, so tabs are renamed even when the
  // tab widget has no override.
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (auto caption = Override(overrides, tabs->widget(i))) tabs->setTabText(i, *caption);
    }
  }
  const std::optional<QString> caption = Override(overrides, widget);
  if (!caption) return;
  // Only buttons, labels, group boxes and menus take a caption; an override for any other widget
  // type is ignored.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(*caption);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(*caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(*caption);
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    menu->setTitle(*caption);
  }
}

void ApplyToGrid(DataGrid* grid, FormCustomization& store, const FormOverrides& overrides) {
  grid->SetFormats(store.Formats());
  // Formats and the 8-point font are set before the early return, so grids get them even without
  // loaded overrides.
  QFont font(QString::fromLatin1(kHouseFont));
  font.setPointSize(8);
  grid->View()->setFont(font);
  if (!overrides.loaded) return;
  for (const TableColumn& column : grid->Table().columns) {
    if (auto caption = overrides.Caption(column.name)) grid->SetColumnCaption(column.name, *caption);
  }
}

}  // namespace

int ControlTag(const QObject* object) {
  const QVariant tag = object->property("tag");
  return tag.isValid() ? tag.toInt() : 0;
}

FormOverrides ApplyFormDefaults(QWidget* form, FormCustomization& store, const std::string& suffix) {
  // A form left alone still gets the house font family and its overrides; only the white
  // background is skipped.
  if (!LeftAlone(form)) {
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
  }
  QFont font = form->font();
  font.setFamily(QString::fromLatin1(kHouseFont));
  form->setFont(font);

  const FormOverrides overrides = store.LoadOverrides(ToStdString(form->objectName()), suffix);
  if (overrides.form_caption) form->setWindowTitle(ToQString(*overrides.form_caption));

  for (QWidget* widget : form->findChildren<QWidget*>()) {
    if (LeftAlone(widget)) continue;
    StyleWidget(widget);
    ApplyCaption(widget, overrides);
    // A decimal edit's own tag chooses its picture and decimals.
    if (auto* number = qobject_cast<DecimalEdit*>(widget)) {
      const NumericFormat format = store.FormatForTag(ControlTag(number));
      number->SetPicture(format.picture, format.decimals);
    }
    if (auto* grid = qobject_cast<DataGrid*>(widget)) ApplyToGrid(grid, store, overrides);
  }
  for (QAction* action : form->findChildren<QAction*>()) {
    if (LeftAlone(action)) continue;
    if (auto caption = Override(overrides, action)) action->setText(*caption);
  }
  return overrides;
}

ColumnWidthKeeper::ColumnWidthKeeper(DataGrid* grid, FormCustomization& store, std::string form_name)
    : QObject(grid), grid_(grid), store_(store), form_name_(std::move(form_name)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kSaveDelayMs);
  connect(&timer_, &QTimer::timeout, this, &ColumnWidthKeeper::Flush);
  connect(grid, &DataGrid::columnResized, this, &ColumnWidthKeeper::OnResized);
  Restore();
}

void ColumnWidthKeeper::Restore() {
  if (!grid_) return;
  for (const auto& [column, width] : store_.ColumnWidths(form_name_)) grid_->SetColumnWidth(column, width);
}

// Each resize restarts the timer, so a drag emitting 80, 95, 110 for one column saves only 110,
// once the timer ends without further resizes.
void ColumnWidthKeeper::OnResized(const QString& column, int width) {
  pending_[ToStdString(column)] = width;
  timer_.start();
}

void ColumnWidthKeeper::Flush() {
  timer_.stop();
  // Moving the map out first means a resize arriving during SaveColumnWidth lands in a fresh
  // pending_; clear makes the moved-from map surely empty.
  auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& [column, width] : pending) store_.SaveColumnWidth(form_name_, column, width);
}

}  // namespace tolvek
