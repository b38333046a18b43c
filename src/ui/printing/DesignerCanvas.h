#pragma once
// The designer's page: the visible bands stacked down the sheet, each under a caption strip,
// with their items. Items are selected, moved and resized with the mouse or the keyboard,
// a band's height follows its lower edge, and fields dropped from the field list land where
// they are dropped. Every edit goes through the designer's model.
#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/printing/TemplateDesigner.h"

namespace tolvek {

inline constexpr const char* kFieldMimeType = "application/x-tolvek-print-field";

class DesignerCanvas : public QWidget {
  Q_OBJECT
 public:
  DesignerCanvas(TemplateDesigner& model, QWidget* parent = nullptr);

  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  // The band new items go to: the last one clicked.
  PrintBandKind CurrentBand() const { return current_band_; }
  void SetCurrentBand(PrintBandKind band);
  // Puts the field named "dataset.field" where it is dropped (a point of the canvas, in
  // pixels); false when the point is on no band or the field is not one of the kind's.
  bool DropField(const QString& name, QPointF at);
  // Called after the model changed elsewhere: new size, repaint.
  void Refresh();

  struct BandSpan {
    PrintBandKind kind;
    double strip;   // top of the caption strip, millimetres from the top of the sheet
    double top;     // top of the band itself
    double height;  // the band's height
  };
  std::vector<BandSpan> Spans() const;
  // A point of the canvas in millimetres, and back.
  QPointF ToMm(QPointF pixels) const;
  QPointF ToPixels(PrintBandKind band, double x, double y) const;

 signals:
  void Changed();           // the canvas edited the template
  void SelectionChanged();  // or only the selection / current band

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum class Drag { None, Move, Resize, BandHeight };
  double Scale() const;
  double HeightMm() const;
  std::optional<BandSpan> SpanAt(double y) const;
  void PaintBand(QPainter& painter, const BandSpan& span) const;
  void PaintSelection(QPainter& painter, const BandSpan& span) const;
  void FinishDrag(QPointF now);

  TemplateDesigner& model_;
  double zoom_ = 1.0;
  PrintBandKind current_band_ = PrintBandKind::Detail;
  Drag drag_ = Drag::None;
  BandSpan press_span_{};
  QPointF press_, now_;  // millimetres
};

}  // namespace tolvek
