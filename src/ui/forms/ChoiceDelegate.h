#pragma once
// Edits a grid cell that takes one of a few fixed texts ("sales" / "credit note") in a
// drop-down list: typing a letter chooses the entry starting with it, Up/Down step through the
// list, Tab and Enter hand the choice over and move on as in every entry grid.
#include <QStringList>

#include "ui/forms/GridCells.h"

namespace tolvek {

class ChoiceDelegate : public GridDelegate {
  Q_OBJECT
 public:
  ChoiceDelegate(QStringList choices, QObject* parent);
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

 protected:
  QWidget* CreateCellEditor(QWidget* parent, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  QVariant EditorValue(QWidget* editor) const override;

 private:
  QStringList choices_;
};

}  // namespace tolvek
