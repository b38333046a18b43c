#include "ui/report/ReportPdfWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <stdexcept>

#include "ui/base/QtText.h"
#include "ui/report/ReportPainter.h"

namespace tolvek {
namespace {

// An off-screen application for programs that have none.
class GuiForWriting {
 public:
  GuiForWriting() {
    if (QCoreApplication::instance() != nullptr) return;
    set_platform_ = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (set_platform_) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~GuiForWriting() {
    app_.reset();
    if (set_platform_) qunsetenv("QT_QPA_PLATFORM");
  }
  GuiForWriting(const GuiForWriting&) = delete;
  GuiForWriting& operator=(const GuiForWriting&) = delete;

 private:
  bool set_platform_ = false;
  int argc_ = 1;
  char name_[12] = "tolvek-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace

void WriteReportPdf(const ReportLayout& layout, const QString& path) {
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("Tolvek"));
  writer.setTitle(ToQString(layout.title));
  const bool portrait = layout.page.orientation == PageOrientation::Portrait;
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                   QMarginsF(0, 0, 0, 0)));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) throw std::runtime_error("cannot write " + ToStdString(path));
  const double scale = writer.resolution() / 72.0;
  for (size_t i = 0; i < layout.pages.size(); ++i) {
    if (i > 0) writer.newPage();
    PaintReportPage(painter, layout, i, scale);
  }
  if (!painter.end() || !QFileInfo::exists(path)) throw std::runtime_error("cannot write " + ToStdString(path));
}

void QtReportPdfWriter::WritePdf(const ReportLayout& layout, const std::string& path) {
  GuiForWriting gui;
  WriteReportPdf(layout, ToQString(path));
}

}  // namespace tolvek
