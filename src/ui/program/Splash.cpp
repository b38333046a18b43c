/*
 * Draws the start-up splash window. The constructor places the product and version labels at fixed
 * positions on a fixed 520 by 300 window. paintEvent draws a gradient background, then a ledger
 * and a bar chart from DrawPicture, then a faint border. ShowFor centres the window on its screen,
 * paints it at once and blocks in a local event loop until a timer ends it.
 */
#include "ui/program/Splash.h"

#include <QEventLoop>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {
// All the label and picture coordinates below assume this fixed size. Changing it means moving
// them too.
constexpr int kWidth = 520;
constexpr int kHeight = 300;

// An open ledger with a rising bar chart beside it.
void DrawPicture(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  // The book's two pages meet at x = 136, the centre of this rectangle. Each page is a closed
  // curve bowing up at the top and down at the bottom.
  const QRectF book(36, 70, 200, 130);
  p.setPen(QPen(QColor(20, 50, 80), 2));
  p.setBrush(QColor(250, 248, 240));
  QPainterPath left, right;
  left.moveTo(book.center().x(), book.top() + 8);
  left.quadTo(book.left() + 50, book.top() - 6, book.left(), book.top() + 4);
  left.lineTo(book.left(), book.bottom());
  left.quadTo(book.left() + 50, book.bottom() - 10, book.center().x(), book.bottom() + 4);
  left.closeSubpath();
  right.moveTo(book.center().x(), book.top() + 8);
  right.quadTo(book.right() - 50, book.top() - 6, book.right(), book.top() + 4);
  right.lineTo(book.right(), book.bottom());
  right.quadTo(book.right() - 50, book.bottom() - 10, book.center().x(), book.bottom() + 4);
  right.closeSubpath();
  p.drawPath(left);
  p.drawPath(right);
  p.setPen(QPen(QColor(120, 150, 180), 1));
  for (int i = 1; i <= 8; ++i) {
    // The eight ruled lines fall 13 px apart, from y = 93 to y = 184. An 8 px gap on each side of
    // the centre leaves the spine clear.
    const qreal y = book.top() + 10 + i * 13;
    p.drawLine(QPointF(book.left() + 10, y), QPointF(book.center().x() - 8, y));
    p.drawLine(QPointF(book.center().x() + 8, y), QPointF(book.right() - 10, y));
  }
  // The red lines form a margin column on each page.
  p.setPen(QPen(QColor(200, 60, 60), 1));
  p.drawLine(QPointF(book.center().x() - 30, book.top() + 12),
             QPointF(book.center().x() - 30, book.bottom() - 4));
  p.drawLine(QPointF(book.right() - 40, book.top() + 12), QPointF(book.right() - 40, book.bottom() - 4));

  // The bars stand on y = 200, which is the book's bottom edge.
  const qreal base = 200;
  const qreal heights[] = {40, 62, 55, 88, 110};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 5; ++i) {
    QLinearGradient bar(0, base - heights[i], 0, base);
    bar.setColorAt(0, QColor(255, 196, 60));
    bar.setColorAt(1, QColor(214, 132, 20));
    p.setBrush(bar);
    // The bars start at x = 270 and are spaced 30 px apart with a width of 22. The fifth bar ends
    // at 270 + 120 + 22 = 412, inside the 262 to 426 base line drawn below.
    p.drawRoundedRect(QRectF(270 + i * 30, base - heights[i], 22, heights[i]), 3, 3);
  }
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(262, base + 1), QPointF(426, base + 1));
}
}  // namespace

TfSplash::TfSplash(const std::string& version_label, const std::string& product_label,
                   QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("TfSplash");
  setFixedSize(kWidth, kHeight);
  product_ = new QLabel(ToQString(product_label), this);
  product_->setObjectName("lblProduct");
  QFont font = product_->font();
  font.setBold(true);
  // The product name is drawn at 1.6 times the default point size, in bold.
  font.setPointSizeF(font.pointSizeF() * 1.6);
  product_->setFont(font);
  product_->setStyleSheet("color: white;");
  product_->setGeometry(24, 16, kWidth - 48, 40);
  version_ = new QLabel(ToQString(version_label), this);
  version_->setObjectName("lblVersion");
  version_->setStyleSheet("color: #dce6f0;");
  version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The version label sits 44 px above the bottom, right-aligned.
  version_->setGeometry(24, kHeight - 44, kWidth - 48, 24);
}

void TfSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient background(0, 0, 0, height());
  background.setColorAt(0, QColor(31, 78, 121));
  background.setColorAt(1, QColor(12, 36, 60));
  p.fillRect(rect(), background);
  DrawPicture(p);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.setBrush(Qt::NoBrush);
  // The border rectangle is shrunk by one pixel so that its right and bottom edges fall inside the
  // widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfSplash::ShowFor(int milliseconds) {
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  // repaint paints at once, so the picture is on screen before the loop starts waiting.
  repaint();
  QEventLoop wait;
  // A negative time is clamped to zero, so the loop ends on its first pass. The timer's context is
  // the loop itself, so quit reaches this loop only.
  QTimer::singleShot(std::max(milliseconds, 0), &wait, &QEventLoop::quit);
  // Keyboard and mouse events are held back while the splash waits, but painting and other events
  // still run.
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  close();
}

}  // namespace tolvek
