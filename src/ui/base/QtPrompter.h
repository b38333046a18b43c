#pragma once
// The desktop program's Prompter (message boxes) and Progress (the progress window).
#include <QDialog>
#include <QPointer>
#include <memory>

#include "core/base/Prompter.h"

class QLabel;
class QProgressBar;

namespace tolvek {

// Message boxes over the given parent window; an empty caption shows the application title
// (errors: "error", as the interface promises).
class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Inform(const std::string& text, const std::string& caption = {}) override;
  void Error(const std::string& text, const std::string& caption = {}) override;
  Answer Ask(const std::string& text, const std::string& caption, Buttons buttons,
             Answer default_answer) override;

 private:
  QPointer<QWidget> parent_;
};

// The progress window: a caption line, a title line, a detail line and a bar. The work it
// shows cannot be stopped from it, so Escape and the close box leave it open: closed, it would
// unblock the windows behind while the work still runs (their commands would then run inside
// it, on disconnected data modules).
class TfLibProgress : public QDialog {
  Q_OBJECT
 public:
  explicit TfLibProgress(QWidget* parent = nullptr);
  void SetLines(const QString& caption, const QString& title);
  void SetDetail(const QString& detail);
  void SetRange(int maximum);
  void SetPosition(int position);
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* caption_;
  QLabel* title_;
  QLabel* detail_;
  QProgressBar* bar_;
};

// Progress shown in TfLibProgress; window events are processed at every step so the
// program stays painted during the long operation.
class QtProgress : public Progress {
 public:
  explicit QtProgress(QWidget* parent = nullptr) : parent_(parent) {}
  ~QtProgress() override;
  void Start(const std::string& caption, const std::string& line2, int maximum) override;
  void Step(const std::string& line3, int position) override;
  void Finish() override;

 private:
  QPointer<QWidget> parent_;
  // Owned here, but a child of parent_: when the parent window goes first it takes the
  // progress window with it, and the pointer reads null.
  QPointer<TfLibProgress> window_;
};

}  // namespace tolvek
