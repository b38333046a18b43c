#pragma once
// The Qt side of the form customization store: ApplyFormDefaults walks a form's widgets and
// actions by objectName and applies the house style, the number formats by the dynamic
// property "tag" (97 quantity, 96 discount, amount otherwise; 98 leaves a control, or the
// whole form, alone) and the caption overrides; the column-width keeper restores a grid's
// saved widths for the user and saves them as they are dragged.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>

#include "core/forms/FormCustomization.h"

class QWidget;

namespace tolvek {

class DataGrid;

// The tag of a widget or action: its dynamic property "tag" (0 when unset).
int ControlTag(const QObject* object);

// Run by each screen when it is created. The form's objectName is its defined form name;
// `suffix` distinguishes variants of one form in the store. Overrides apply once the main
// window has been shown. Answers the overrides that were applied.
FormOverrides ApplyFormDefaults(QWidget* form, FormCustomization& store, const std::string& suffix = {});

// Restores the user's saved widths of the grid's columns on the form and saves a width
// (SaveColumnWidth) shortly after the user stops dragging a column. Lives as a child of the
// grid.
class ColumnWidthKeeper : public QObject {
  Q_OBJECT
 public:
  ColumnWidthKeeper(DataGrid* grid, FormCustomization& store, std::string form_name);
  // Applies the saved widths again (after the grid got new columns).
  void Restore();
  // Writes the widths waiting to be saved now.
  void Flush();

 private:
  void OnResized(const QString& column, int width);

  QPointer<DataGrid> grid_;
  FormCustomization& store_;
  std::string form_name_;
  std::map<std::string, int> pending_;
  QTimer timer_;
};

}  // namespace tolvek
