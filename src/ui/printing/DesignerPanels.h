#pragma once
// The designer's side panels: the field list of the template's kind (drag a field onto a
// band, or press Enter on it to put it on the current band) and the property panel of the
// selected items, the current band and the page.
#include <QTreeWidget>
#include <QWidget>

#include "core/printing/TemplateDesigner.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tolvek {

class DesignerFieldList : public QTreeWidget {
  Q_OBJECT
 public:
  DesignerFieldList(const PrintKindInfo* kind, QWidget* parent = nullptr);

 signals:
  void FieldChosen(const QString& dataset, const QString& field);

 protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
};

class DesignerProperties : public QWidget {
  Q_OBJECT
 public:
  DesignerProperties(TemplateDesigner& model, QWidget* parent = nullptr);

  // Shows the current item, band and page again.
  void Load(PrintBandKind band);

 signals:
  void Changed();
  void BandChosen(PrintBandKind band);

 private:
  void BuildItemGroup();
  void BuildBandGroup();
  void ApplyItem();
  void ApplyBand();
  void ApplyPage();

  TemplateDesigner& model_;
  PrintBandKind band_ = PrintBandKind::Detail;
  bool loading_ = false;
  QGroupBox* item_box_;
  QLabel* kind_;
  QLineEdit* text_;
  QLineEdit* mask_;
  QFontComboBox* font_;
  QDoubleSpinBox* size_;
  QCheckBox *bold_, *italic_, *underline_, *wrap_;
  QComboBox* align_;
  QCheckBox *border_left_, *border_top_, *border_right_, *border_bottom_;
  QDoubleSpinBox* border_width_;
  QDoubleSpinBox *x_, *y_, *width_, *height_;
  QComboBox* band_box_;
  QCheckBox* band_visible_;
  QDoubleSpinBox* band_height_;
  QComboBox* dataset_;
  QLineEdit* title_;
  QDoubleSpinBox *page_width_, *page_height_;
};

}  // namespace tolvek
