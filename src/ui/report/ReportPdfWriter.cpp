/*
 * Writes report pages into A4 PDF files through QPdfWriter, painting each page at 300 dpi with
 * PaintLayoutPage. Every entry point ends in PaintPdf. The layout overloads wrap the layout in a
 * LayoutPagesView. WriteReportPdf lets QPdfWriter open the path itself, while
 * WriteOwnerOnlyReportPdf opens the file with POSIX calls first and hands the descriptor to a
 * QFile. The QtReportPdfWriter methods first make sure a QGuiApplication exists by keeping a
 * GuiForWriting alive for the whole write.
 */
#include "ui/report/ReportPdfWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "ui/base/QtText.h"
#include "ui/report/ReportPainter.h"

namespace tolvek {
namespace {

// An off-screen application for programs that have none.
class GuiForWriting {
 public:
  // Does nothing when an application already runs, so the destructor then has nothing to undo. The
  // platform is forced to offscreen only when QT_QPA_PLATFORM was empty, and set_platform_ records
  // that, so only a variable set here is later removed.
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
  // Kept as members because QGuiApplication holds on to argc and argv for its whole life; name_
  // gives argv_[0] writable storage.
  int argc_ = 1;
  char name_[12] = "tolvek-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

void PaintPdf(ReportPages& pages, QPdfWriter& writer, const std::string& shown_path) {
  writer.setCreator(QStringLiteral("Tolvek"));
  writer.setTitle(ToQString(pages.Title()));
  const bool portrait = pages.Setup().orientation == PageOrientation::Portrait;
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                   QMarginsF(0, 0, 0, 0)));
  // Set before the painter begins. The scale becomes 300 / 72 ≈ 4.17 device units per point, so a
  // 595-point A4 width spans about 2480 dots.
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) throw std::runtime_error("cannot write " + shown_path);
  const double scale = writer.resolution() / 72.0;
  pages.ForEachPage([&](const LayoutPage& page, size_t i) {
    // The writer already holds the first page, so a new page is added only before the second and
    // later ones.
    if (i > 0) writer.newPage();
    PaintLayoutPage(painter, page, scale);
  });
  if (!painter.end()) throw std::runtime_error("cannot write " + shown_path);
}

}  // namespace

void WriteReportPdf(const ReportLayout& layout, const QString& path) {
  LayoutPagesView pages(layout);
  WriteReportPdf(pages, path);
}

void WriteReportPdf(ReportPages& pages, const QString& path) {
  QPdfWriter writer(path);
  PaintPdf(pages, writer, ToStdString(path));
  if (!QFileInfo::exists(path)) throw std::runtime_error("cannot write " + ToStdString(path));
}

void WriteOwnerOnlyReportPdf(const ReportLayout& layout, const std::string& path) {
  LayoutPagesView pages(layout);
  WriteOwnerOnlyReportPdf(pages, path);
}

void WriteOwnerOnlyReportPdf(ReportPages& pages, const std::string& path) {
  // Created (or truncated) with mode 0600 before anything is written, never through a link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  QFile file;
  // The mode given to open applies only when the file is created, so fchmod also narrows a file
  // that existed with wider rights. With AutoCloseHandle the QFile owns the descriptor once it
  // opens; it is closed by hand only on the failure path.
  if (::fchmod(fd, 0600) != 0 ||
      !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw std::runtime_error("cannot write " + path);
  }
  QPdfWriter writer(&file);
  PaintPdf(pages, writer, path);
  // Closing flushes the buffered PDF data, so error() is checked afterwards to catch a failed
  // final write.
  file.close();
  if (file.error() != QFileDevice::NoError) throw std::runtime_error("cannot write " + path);
}

void QtReportPdfWriter::WritePdf(const ReportLayout& layout, const std::string& path) {
  GuiForWriting gui;
  WriteReportPdf(layout, ToQString(path));
}

void QtReportPdfWriter::WritePdfPages(ReportPages& pages, const std::string& path) {
  GuiForWriting gui;
  WriteReportPdf(pages, ToQString(path));
}

}  // namespace tolvek
