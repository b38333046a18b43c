/*
 * Builds the designer's side panels. DesignerFieldList shows each dataset of the print kind as a
 * top row with its fields beneath. Dragging a field produces "dataset.field" under kFieldMimeType,
 * which DesignerCanvas::DropField splits back. Activating a field emits FieldChosen with the two
 * names. DesignerProperties creates the item editors, wires each change to ApplyItem, builds the
 * band group and loads the current band.
 */
#include "ui/printing/DesignerPanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

#include "core/base/Errors.h"
#include "core/printing/TemplateFile.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerCanvas.h"

namespace tolvek {

namespace {

// Text, and any value not listed, falls through to "text".
const char* FieldTypeName(PrintFieldType type) {
  switch (type) {
    case PrintFieldType::Number: return "number";
    case PrintFieldType::Date: return "date";
    case PrintFieldType::Text: break;
  }
  return "text";
}

// Keyboard tracking off means valueChanged fires on Enter or focus loss rather than on each
// keystroke, so half-typed numbers are never applied.
QDoubleSpinBox* Spin(QWidget* parent, const char* name, double low, double high, double step, int decimals = 1) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  spin->setRange(low, high);
  spin->setSingleStep(step);
  spin->setDecimals(decimals);
  spin->setKeyboardTracking(false);
  return spin;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

DesignerFieldList::DesignerFieldList(const PrintKindInfo* kind, QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("lstFields"));
  setHeaderLabels({QStringLiteral("Field"), QStringLiteral("Type")});
  // The field name column takes the spare width, and the type column sizes to its text.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  setMinimumWidth(290);
  setDragEnabled(true);
  // The list only starts drags and never accepts drops.
  setDragDropMode(QAbstractItemView::DragOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A null kind leaves the list empty.
  if (kind != nullptr) {
    for (const auto& dataset : kind->datasets) {
      auto* top = new QTreeWidgetItem(this, {ToQString(dataset.name), dataset.lines ? QStringLiteral("lines") : QString()});
      // Dataset rows are enabled but neither selectable nor draggable, so only field rows can be
      // chosen or dragged.
      top->setFlags(Qt::ItemIsEnabled);
      for (const auto& field : dataset.fields) {
        new QTreeWidgetItem(top, {ToQString(field.name), QString::fromLatin1(FieldTypeName(field.type))});
      }
    }
  }
  expandAll();
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // Dataset rows have no parent and are ignored.
    if (item->parent() != nullptr) emit FieldChosen(item->parent()->text(0), item->text(0));
  });
}

QStringList DesignerFieldList::mimeTypes() const { return {QLatin1String(kFieldMimeType)}; }

QMimeData* DesignerFieldList::mimeData(const QList<QTreeWidgetItem*>& items) const {
  // Only the first item is used; an empty list or a dataset row gives no mime data, so no drag
  // starts.
  if (items.isEmpty() || items.front()->parent() == nullptr) return nullptr;
  auto* mime = new QMimeData;
  const QString name = items.front()->parent()->text(0) + QLatin1Char('.') + items.front()->text(0);
  mime->setData(QLatin1String(kFieldMimeType), name.toUtf8());
  // Also set as plain text, so targets that take only text receive the name too.
  mime->setText(name);
  return mime;
}

DesignerProperties::DesignerProperties(TemplateDesigner& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("pnlProperties"));
  auto* layout = new QVBoxLayout(this);
  BuildItemGroup();
  layout->addWidget(item_box_);
  BuildBandGroup();
  layout->addStretch();
  // Load comes last because it fills the item, band and page controls, so all of them must exist
  // by then.
  Load(band_);
}

void DesignerProperties::BuildItemGroup() {
  item_box_ = new QGroupBox(QStringLiteral("Item"), this);
  auto* form = new QFormLayout(item_box_);
  kind_ = new QLabel(item_box_);
  text_ = new QLineEdit(item_box_);
  text_->setObjectName(QStringLiteral("edtText"));
  mask_ = new QLineEdit(item_box_);
  mask_->setObjectName(QStringLiteral("edtMask"));
  mask_->setPlaceholderText(QStringLiteral("#,##0.00  or  dd/mm/yyyy"));
  font_ = new QFontComboBox(item_box_);
  font_->setObjectName(QStringLiteral("cbFont"));
  // Font size runs from 1 up to the template's limit, in half-point steps.
  size_ = Spin(item_box_, "edtFontSize", 1, TemplateLimits::kMaxFontSize, 0.5);
  bold_ = Check(item_box_, "chkBold", QStringLiteral("Bold"));
  italic_ = Check(item_box_, "chkItalic", QStringLiteral("Italic"));
  underline_ = Check(item_box_, "chkUnderline", QStringLiteral("Underline"));
  wrap_ = Check(item_box_, "chkWrap", QStringLiteral("Word wrap"));
  align_ = new QComboBox(item_box_);
  align_->setObjectName(QStringLiteral("cbAlign"));
  align_->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
  border_left_ = Check(item_box_, "chkBorderLeft", QStringLiteral("L"));
  border_top_ = Check(item_box_, "chkBorderTop", QStringLiteral("T"));
  border_right_ = Check(item_box_, "chkBorderRight", QStringLiteral("R"));
  border_bottom_ = Check(item_box_, "chkBorderBottom", QStringLiteral("B"));
  // Border width runs from 0 to 10 in steps of 0.1, shown with two decimals.
  border_width_ = Spin(item_box_, "edtBorderWidth", 0, 10, 0.1, 2);
  x_ = Spin(item_box_, "edtLeft", 0, TemplateLimits::kMaxPageSize, 0.5);
  y_ = Spin(item_box_, "edtTop", 0, TemplateLimits::kMaxPageSize, 0.5);
  width_ = Spin(item_box_, "edtWidth", 0, TemplateLimits::kMaxPageSize, 0.5);
  height_ = Spin(item_box_, "edtHeight", 0, TemplateLimits::kMaxPageSize, 0.5);
  // Packs widgets into a margin-free horizontal strip, so several controls share one form row.
  auto row = [&](std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget(item_box_);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) line->addWidget(w);
    return box;
  };
  form->addRow(QStringLiteral("Kind"), kind_);
  form->addRow(QStringLiteral("Text / Field"), text_);
  form->addRow(QStringLiteral("Format mask"), mask_);
  form->addRow(QStringLiteral("Font"), font_);
  form->addRow(QStringLiteral("Size"), row({size_, bold_, italic_, underline_}));
  form->addRow(QStringLiteral("Alignment"), row({align_, wrap_}));
  form->addRow(QStringLiteral("Border"), row({border_left_, border_top_, border_right_, border_bottom_, border_width_}));
  form->addRow(QStringLiteral("Left / Top"), row({x_, y_}));
  form->addRow(QStringLiteral("Width / Height"), row({width_, height_}));
  // Text edits apply on Enter or focus loss rather than on each keystroke.
  for (QLineEdit* edit : {text_, mask_}) connect(edit, &QLineEdit::editingFinished, this, &DesignerProperties::ApplyItem);
  for (QDoubleSpinBox* spin : {size_, border_width_, x_, y_, width_, height_}) {
    connect(spin, &QDoubleSpinBox::valueChanged, this, &DesignerProperties::ApplyItem);
  }
  for (QCheckBox* box : {bold_, italic_, underline_, wrap_, border_left_, border_top_, border_right_, border_bottom_}) {
    connect(box, &QCheckBox::toggled, this, &DesignerProperties::ApplyItem);
  }
  // activated fires only when the user makes a choice, so setting these boxes from code does not
  // call ApplyItem.
  connect(align_, &QComboBox::activated, this, &DesignerProperties::ApplyItem);
  connect(font_, &QFontComboBox::activated, this, &DesignerProperties::ApplyItem);
}

}  // namespace tolvek
