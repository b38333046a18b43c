#pragma once
// The data checking window `TfDataChecking` ("Audit Trail") over the DataChecking model: the
// audit period, the overall and current-task bars with the stage label, "Start" and "Close"
// (which reads "done" after a run), and below the bars the notes of what the run leaves alone
// as it finds them, replaced by the run's summary when it is done. The "Audit Trial" command of the main window opens it
// modally (RegisterCheckingScreens).
#include "core/base/Prompter.h"
#include "core/checking/DataChecking.h"
#include "core/program/Session.h"
#include "ui/forms/GuardedDialog.h"
#include "ui/program/MainWindow.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tolvek {

class DateEditor;
struct NumberFormats;

class TfDataChecking : public GuardedDialog, private DataCheckingView {
  Q_OBJECT
 public:
  TfDataChecking(DataChecking& model, Prompter& prompter, const NumberFormats& formats, QWidget* parent = nullptr);

 public slots:
  // Runs the three stages; the notes of what was left alone are shown as they are found and
  // the summary at the end. A failure is shown and leaves the buttons disabled, as the run
  // left them.
  void StartClick();

 protected:
  // The title bar cannot close the window while a run goes on.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // Enter runs Start while the window is ready (from the dates or Start) and closes it when
  // the run is done or "Close" has the focus.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Overall(int position) override;
  void Stage(const std::string& label, int maximum) override;
  void Step(int position) override;
  void Pause(int milliseconds) override;
  void Note(const std::string& text) override;
  void ShowState();

  DataChecking& model_;
  DateEditor* from_;
  DateEditor* to_;
  QProgressBar* overall_;
  QProgressBar* current_;
  QLabel* step_;
  QPlainTextEdit* summary_;
  QPushButton* start_;
  QPushButton* close_;
};

// "Audit Trial": the window over the session's ledger and document modules and a cash module
// of its own.
void RegisterCheckingScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
