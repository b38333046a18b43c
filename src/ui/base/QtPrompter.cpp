/*
 * Shows the core's messages and progress on Qt. Inform, Error and Ask all go through ShowBox,
 * which runs a modal plain-text QMessageBox and returns the standard button that was clicked; Ask
 * converts the core's Buttons and Answer to Qt buttons and back. QtProgress creates its
 * TfLibProgress on the first Start and reuses it, updates it on Step and hides it on Finish,
 * processing pending events each time.
 */
#include "ui/base/QtPrompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {

QString Caption(const std::string& caption) {
  // An empty caption falls back to the application name.
  return caption.empty() ? QApplication::applicationName() : ToQString(caption);
}

QMessageBox::StandardButton ToButton(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
  }
  // Reached only for an Answer value outside the four cases.
  return QMessageBox::Cancel;
}

Answer FromButton(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other button, NoButton included, counts as Cancel.
    default: return Answer::Cancel;
  }
}

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
            const std::string& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton default_button, QMessageBox::StandardButton escape) {
  QMessageBox box(icon, caption, DisplayText(text), buttons, parent);
  box.setTextFormat(Qt::PlainText);  // messages may hold "<" and must show as written
  box.setDefaultButton(default_button);
  box.setEscapeButton(escape);
  box.exec();
  // If the box closes with no button clicked, clickedButton() is null and the result is NoButton,
  // which Ask maps to its escape answer.
  return box.standardButton(box.clickedButton());
}

}  // namespace

void QtPrompter::Inform(const std::string& text, const std::string& caption) {
  ShowBox(parent_, QMessageBox::Information, Caption(caption), text, QMessageBox::Ok,
          QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompter::Error(const std::string& text, const std::string& caption) {
  ShowBox(parent_, QMessageBox::Critical, ToQString(caption.empty() ? "error" : caption), text,
          QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtPrompter::Ask(const std::string& text, const std::string& caption, Buttons buttons,
                       Answer default_answer) {
  QMessageBox::StandardButtons set;
  // Escape means Cancel, except with Yes/No, which has no Cancel; there Escape answers No.
  QMessageBox::StandardButton escape = QMessageBox::Cancel;
  switch (buttons) {
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      escape = QMessageBox::No;
      break;
    case Buttons::YesCancel: set = QMessageBox::Yes | QMessageBox::Cancel; break;
    case Buttons::YesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  const int clicked = ShowBox(parent_, QMessageBox::Question, Caption(caption), text, set,
                              ToButton(default_answer), escape);
  if (clicked == QMessageBox::NoButton) return FromButton(escape);
  return FromButton(static_cast<QMessageBox::StandardButton>(clicked));
}

TfLibProgress::TfLibProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("TfLibProgress");
  // Keeps the title bar but leaves out the system buttons, including the close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  setMinimumWidth(380);
  caption_ = new QLabel(this);
  caption_->setObjectName("lblCaption");
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  title_ = new QLabel(this);
  title_->setObjectName("lblTitle");
  detail_ = new QLabel(this);
  detail_->setObjectName("lblDetail");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("PBar");
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(title_),
                     static_cast<QWidget*>(detail_), static_cast<QWidget*>(bar_)})
    layout->addWidget(w);
}

void TfLibProgress::SetLines(const QString& caption, const QString& title) {
  setWindowTitle(caption);
  caption_->setText(caption);
  title_->setText(title);
  // Cleared so the detail line of an earlier stage does not stay under new lines.
  detail_->clear();
}

void TfLibProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

void TfLibProgress::SetDetail(const QString& detail) { detail_->setText(detail); }

void TfLibProgress::SetRange(int maximum) {
  // A negative maximum becomes 0. A range of 0..0 makes QProgressBar show a busy indicator instead
  // of a percentage.
  bar_->setRange(0, std::max(maximum, 0));
  bar_->setValue(0);
}

void TfLibProgress::SetPosition(int position) {
  // Out-of-range positions are pinned to the bar's range; with a maximum of 10, a position of 12
  // shows as 10.
  bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
}

// If the parent already deleted the window, the QPointer reads null and the delete does nothing.
QtProgress::~QtProgress() { delete window_.data(); }

void QtProgress::Start(const std::string& caption, const std::string& line2, int maximum) {
  if (!window_) window_ = new TfLibProgress(parent_);
  window_->SetLines(DisplayText(caption), DisplayText(line2));
  window_->SetRange(maximum);
  window_->show();
  window_->raise();
  // Processes pending events so the window is painted before the caller's work blocks the loop.
  QApplication::processEvents();
}

void QtProgress::Step(const std::string& line3, int position) {
  // A Step before any Start, or after the parent has taken the window with it, does nothing.
  if (!window_) return;
  window_->SetDetail(DisplayText(line3));
  window_->SetPosition(position);
  QApplication::processEvents();
}

void QtProgress::Finish() {
  if (window_) window_->hide();
  QApplication::processEvents();
}

}  // namespace tolvek
