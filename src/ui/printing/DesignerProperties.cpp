// The property panel's band and page groups and the binding of all three to the model.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/printing/TemplateFile.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerPanels.h"

namespace tolvek {

// Builds the band group and the page group and wires their signals; both group boxes are added
// through layout(), so the panel's layout must already exist. The band combo lists captions in
// enum order, so a combo index equals the PrintBandKind value, which Load and the activated
// handler both rely on.
void DesignerProperties::BuildBandGroup() {
  auto* band_box = new QGroupBox(QStringLiteral("Band"), this);
  auto* form = new QFormLayout(band_box);
  band_box_ = new QComboBox(band_box);
  band_box_->setObjectName(QStringLiteral("cbBand"));
  for (size_t i = 0; i < kPrintBandCount; ++i) band_box_->addItem(QString::fromLatin1(BandKindCaption(static_cast<PrintBandKind>(i))));
  band_visible_ = new QCheckBox(QStringLiteral("Printed"), band_box);
  band_visible_->setObjectName(QStringLiteral("chkBandVisible"));
  band_height_ = new QDoubleSpinBox(band_box);
  band_height_->setObjectName(QStringLiteral("edtBandHeight"));
  // Band heights may be zero, while page sides below start at 50; both stop at kMaxPageSize.
  band_height_->setRange(0, TemplateLimits::kMaxPageSize);
  band_height_->setDecimals(1);
  // With keyboard tracking off, valueChanged fires when an edit is finished or stepped, not on
  // every keystroke, so ApplyBand does not run once per typed digit.
  band_height_->setKeyboardTracking(false);
  dataset_ = new QComboBox(band_box);
  dataset_->setObjectName(QStringLiteral("cbDataset"));
  // Only datasets with lines are offered as the source of detail rows; with no kind the combo
  // stays empty.
  if (model_.Kind() != nullptr) {
    for (const auto& d : model_.Kind()->datasets) {
      if (d.lines) dataset_->addItem(ToQString(d.name));
    }
  }
  form->addRow(QStringLiteral("Band"), band_box_);
  form->addRow(QString(), band_visible_);
  form->addRow(QStringLiteral("Height"), band_height_);
  form->addRow(QStringLiteral("Detail rows of"), dataset_);
  layout()->addWidget(band_box);

  auto* page_box = new QGroupBox(QStringLiteral("Page"), this);
  auto* page_form = new QFormLayout(page_box);
  title_ = new QLineEdit(page_box);
  title_->setObjectName(QStringLiteral("edtTitle"));
  page_width_ = new QDoubleSpinBox(page_box);
  page_width_->setObjectName(QStringLiteral("edtPageWidth"));
  page_height_ = new QDoubleSpinBox(page_box);
  page_height_->setObjectName(QStringLiteral("edtPageHeight"));
  for (QDoubleSpinBox* spin : {page_width_, page_height_}) {
    spin->setRange(50, TemplateLimits::kMaxPageSize);
    spin->setDecimals(1);
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, this, &DesignerProperties::ApplyPage);
  }
  page_form->addRow(QStringLiteral("Title"), title_);
  page_form->addRow(QStringLiteral("Width (mm)"), page_width_);
  page_form->addRow(QStringLiteral("Height (mm)"), page_height_);
  layout()->addWidget(page_box);

  // activated fires only on a user's choice and not on the setCurrentIndex call in Load, so
  // switching bands reloads the panel once and reports the band through BandChosen.
  connect(band_box_, &QComboBox::activated, this, [this](int index) {
    band_ = static_cast<PrintBandKind>(index);
    Load(band_);
    emit BandChosen(band_);
  });
  connect(band_visible_, &QCheckBox::toggled, this, &DesignerProperties::ApplyBand);
  connect(band_height_, &QDoubleSpinBox::valueChanged, this, &DesignerProperties::ApplyBand);
  connect(dataset_, &QComboBox::activated, this, &DesignerProperties::ApplyBand);
  // The title is applied when editing ends rather than on each change; the spin boxes apply on
  // valueChanged.
  connect(title_, &QLineEdit::editingFinished, this, &DesignerProperties::ApplyPage);
}

// Copies the current item, the chosen band and the page into the widgets. loading_ is set for the
// whole pass because each setter emits the signals wired to ApplyItem, ApplyBand and ApplyPage;
// without it, half-loaded values would be written back into the model.
void DesignerProperties::Load(PrintBandKind band) {
  loading_ = true;
  band_ = band;
  const PrintItem* item = model_.Current();
  item_box_->setEnabled(item != nullptr);
  // With no current item the widgets show a default PrintItem, and the item box is disabled so it
  // cannot be edited.
  const PrintItem shown = item != nullptr ? *item : PrintItem{};
  static const char* const kKinds[] = {"Text", "Field", "Calculated field", "Line", "Rectangle", "Image"};
  kind_->setText(item != nullptr ? QString::fromLatin1(kKinds[static_cast<int>(shown.kind)]) : QStringLiteral("(none)"));
  // Text is editable only for text-like kinds; Image clears the field, while lines and rectangles
  // still show their stored text, greyed out.
  text_->setEnabled(shown.kind != PrintItemKind::Image && shown.kind != PrintItemKind::Line &&
                    shown.kind != PrintItemKind::Rectangle);
  text_->setText(shown.kind == PrintItemKind::Image ? QString() : ToQString(shown.text));
  mask_->setText(ToQString(shown.mask));
  font_->setCurrentFont(QFont(ToQString(shown.font.family)));
  size_->setValue(shown.font.size);
  bold_->setChecked(shown.font.bold);
  italic_->setChecked(shown.font.italic);
  underline_->setChecked(shown.font.underline);
  wrap_->setChecked(shown.wrap);
  align_->setCurrentIndex(static_cast<int>(shown.align));
  border_left_->setChecked(shown.border.left);
  border_top_->setChecked(shown.border.top);
  border_right_->setChecked(shown.border.right);
  border_bottom_->setChecked(shown.border.bottom);
  // The one width box shows the stroke of lines and rectangles and the border of every other kind;
  // ApplyItem splits it back the same way.
  border_width_->setValue(shown.kind == PrintItemKind::Line || shown.kind == PrintItemKind::Rectangle
                              ? shown.line_width
                              : shown.border.width);
  x_->setValue(shown.x);
  y_->setValue(shown.y);
  width_->setValue(shown.width);
  height_->setValue(shown.height);
  const PrintTemplate& t = model_.Template();
  band_box_->setCurrentIndex(static_cast<int>(band));
  band_visible_->setChecked(t.Band(band).visible);
  band_height_->setValue(t.Band(band).height);
  // The dataset combo is filled for every band but enabled only for Detail.
  dataset_->setEnabled(band == PrintBandKind::Detail);
  dataset_->setCurrentText(ToQString(t.detail_dataset));
  title_->setText(ToQString(t.title));
  page_width_->setValue(t.page_width);
  page_height_->setValue(t.page_height);
  loading_ = false;
}

// Builds the wanted item from the widgets, sends it to the model only when something differs, then
// reloads and emits Changed.
void DesignerProperties::ApplyItem() {
  const PrintItem* current = model_.Current();
  if (loading_ || current == nullptr) return;
  PrintItem wanted = *current;
  // A disabled text field keeps the item's own text, so editing a line or image never overwrites
  // it.
  if (text_->isEnabled()) wanted.text = ToStdString(text_->text());
  wanted.mask = ToStdString(mask_->text());
  wanted.font = PrintFont{ToStdString(font_->currentFont().family()), size_->value(), bold_->isChecked(),
                          italic_->isChecked(), underline_->isChecked()};
  wanted.wrap = wrap_->isChecked();
  wanted.align = static_cast<PrintAlign>(align_->currentIndex());
  // For shapes the width box feeds line_width and border.width is kept: a rectangle with border
  // width 0.5 and line width 2, set to 3, ends with line_width 3 and border width 0.5.
  const bool shape = current->kind == PrintItemKind::Line || current->kind == PrintItemKind::Rectangle;
  wanted.border = PrintBorder{border_left_->isChecked(), border_top_->isChecked(), border_right_->isChecked(),
                              border_bottom_->isChecked(), shape ? current->border.width : border_width_->value()};
  if (shape) wanted.line_width = border_width_->value();
  // When nothing differs, it returns before touching the model, reloading or emitting Changed.
  if (wanted == *current && x_->value() == current->x && y_->value() == current->y &&
      width_->value() == current->width && height_->value() == current->height) {
    return;
  }
  // The look applies to every selected item; the place only to the one shown.
  const bool moved = x_->value() != current->x || y_->value() != current->y || width_->value() != current->width ||
                     height_->value() != current->height;
  if (moved) {
    // When the place changed, only SetGeometry is called, for the last item of the selection.
    model_.SetGeometry(model_.Selection().back(), x_->value(), y_->value(), width_->value(), height_->value());
  } else {
    // Text is copied only to the item at the address of current, so the other selected items keep
    // their own texts while taking the shared mask, font, wrap, alignment, border and line width.
    const bool text_changed = wanted.text != current->text;
    model_.ChangeSelection([&](PrintItem& item) {
      if (text_changed && &item == current) item.text = wanted.text;
      item.mask = wanted.mask;
      item.font = wanted.font;
      item.wrap = wanted.wrap;
      item.align = wanted.align;
      item.border = wanted.border;
      item.line_width = wanted.line_width;
    });
  }
  Load(band_);
  emit Changed();
}

// Calls each band setter only for a value that differs from the template, so a reload that changes
// nothing makes no model edit.
void DesignerProperties::ApplyBand() {
  if (loading_) return;
  const PrintBand& band = model_.Template().Band(band_);
  if (band.visible != band_visible_->isChecked()) model_.SetBandVisible(band_, band_visible_->isChecked());
  if (band.height != band_height_->value()) model_.SetBandHeight(band_, band_height_->value());
  // The dataset is written only for the Detail band and never as an empty name.
  if (band_ == PrintBandKind::Detail && !dataset_->currentText().isEmpty() &&
      ToStdString(dataset_->currentText()) != model_.Template().detail_dataset) {
    model_.SetDetailDataset(ToStdString(dataset_->currentText()));
  }
  // Reloading afterwards makes the widgets show what the model now holds.
  Load(band_);
  emit Changed();
}

// Title and size are compared separately; the size is set as a pair when either side differs.
void DesignerProperties::ApplyPage() {
  if (loading_) return;
  const PrintTemplate& t = model_.Template();
  if (ToStdString(title_->text()) != t.title) model_.SetTitle(ToStdString(title_->text()));
  if (page_width_->value() != t.page_width || page_height_->value() != t.page_height) {
    model_.SetPageSize(page_width_->value(), page_height_->value());
  }
  Load(band_);
  emit Changed();
}

}  // namespace tolvek
