/*
 * Supplies the drop-down editor for cells that take fixed texts. The editor lists the delegate's
 * choices, opens on the cell's current text and hands the chosen text back as the cell's value.
 */
#include "ui/forms/ChoiceDelegate.h"

#include <QComboBox>

namespace tolvek {

ChoiceDelegate::ChoiceDelegate(QStringList choices, QObject* parent)
    : GridDelegate(parent), choices_(std::move(choices)) {}

QWidget* ChoiceDelegate::CreateCellEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cmbChoice"));
  combo->setEditable(false);
  combo->addItems(choices_);
  return combo;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const int at = combo->findText(index.data(Qt::EditRole).toString());
  // A cell text that is not among the choices, including an empty one, opens the list on its first
  // entry.
  combo->setCurrentIndex(at < 0 ? 0 : at);
}

QVariant ChoiceDelegate::EditorValue(QWidget* editor) const { return static_cast<QComboBox*>(editor)->currentText(); }

}  // namespace tolvek
