#pragma once
// The preview of a laid-out print document: page navigation, zoom, printing and saving as
// PDF, drawing the same pages the printer gets.
#include <QDialog>
#include <QString>

#include "core/base/Prompter.h"
#include "core/printing/TemplateRenderer.h"

class QLabel;
class QScrollArea;

namespace tolvek {

class PrintPageView;

class TfPrintPreview : public QDialog {
  Q_OBJECT
 public:
  TfPrintPreview(PlacedDocument doc, Prompter& prompter, QWidget* parent = nullptr);

  const PlacedDocument& Document() const { return doc_; }
  int PageCount() const { return static_cast<int>(doc_.pages.size()); }
  int CurrentPage() const { return page_; }
  double Zoom() const { return zoom_; }

 public slots:
  void ShowPage(int page);
  void SetZoom(double zoom);
  void PrintClick();
  void SaveAsPdfClick();

 private:
  PlacedDocument doc_;
  Prompter& prompter_;
  int page_ = 0;
  double zoom_ = 1.0;
  QScrollArea* scroll_;
  PrintPageView* view_;
  QLabel* page_label_;
};

}  // namespace tolvek
