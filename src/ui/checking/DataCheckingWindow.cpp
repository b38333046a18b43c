/*
 * Shows and drives a data integrity check run over a date period. The dialog reads the period,
 * starts the DataChecking model and passes itself to the model as the progress sink. The model
 * reports back through Overall, Stage, Step, Note and Pause. Those calls update the progress bars,
 * the step caption and the notes, and let the display repaint without accepting user input. While
 * the model is running, closing, Escape and Enter are refused. ShowState re-derives the buttons
 * from the model before and after a run.
 */
#include "ui/checking/DataCheckingWindow.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Errors.h"
#include "core/cash/CashData.h"
#include "core/formats/NumberFormats.h"
#include "ui/base/QtText.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

QLabel* Caption(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QProgressBar* Bar(const char* name, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QString::fromLatin1(name));
  // A 0..1 range with value 0 shows an empty bar until a stage or the overall count sets the real
  // range.
  bar->setRange(0, 1);
  bar->setValue(0);
  bar->setTextVisible(true);
  return bar;
}

// The model's lines end in CR LF, as its messages do.
QString Lines(const std::string& text) { return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

TfDataChecking::TfDataChecking(DataChecking& model, Prompter& prompter, const NumberFormats& formats,
                               QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model) {
  using namespace data_checking;
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QString::fromLatin1(kCaption));
  auto* heading = Caption(kHeading, "lblHeading", this);
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  heading->setFont(big);
  auto* intro = Caption(kIntro, "lblIntro", this);

  auto* period = new QGroupBox(QString::fromLatin1(kPeriodGroup), this);
  period->setObjectName(QStringLiteral("grpPeriod"));
  const QString date_format = QtDateFormat(formats.short_date_format);
  from_ = new DateEditor(date_format, period);
  from_->setObjectName(QStringLiteral("mTgl1"));
  from_->setCalendarPopup(true);
  from_->SetValue(model_.from);
  to_ = new DateEditor(date_format, period);
  to_->setObjectName(QStringLiteral("mTgl2"));
  to_->setCalendarPopup(true);
  to_->SetValue(model_.to);
  auto* dates = new QGridLayout(period);
  dates->addWidget(Caption(kPeriodPrompt, "lblPrompt", period), 0, 0, 1, 3);
  dates->addWidget(from_, 1, 0);
  dates->addWidget(Caption(kTo, "lblTo", period), 1, 1);
  dates->addWidget(to_, 1, 2);
  dates->setColumnStretch(0, 1);
  dates->setColumnStretch(2, 1);

  overall_ = Bar("PBarAll", this);
  // The overall bar counts whole stages, from 0 to kStages.
  overall_->setRange(0, kStages);
  current_ = Bar("PBar", this);
  step_ = Caption("", "lblStep", this);
  // The notes as the run finds them, then its summary; read by the eye, not a stop of Tab.
  summary_ = new QPlainTextEdit(this);
  summary_->setObjectName(QStringLiteral("memSummary"));
  summary_->setReadOnly(true);
  summary_->setFocusPolicy(Qt::NoFocus);
  // Leaves room for about thirteen lines of notes.
  summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 13);

  start_ = new QPushButton(QString::fromLatin1(kStart), this);
  start_->setObjectName(QStringLiteral("btnStart"));
  start_->setDefault(true);
  close_ = new QPushButton(QString::fromLatin1(kClose), this);
  close_->setObjectName(QStringLiteral("btnClose"));
  connect(start_, &QPushButton::clicked, this, &TfDataChecking::StartClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(start_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addWidget(heading);
  layout->addWidget(intro);
  layout->addWidget(period);
  layout->addWidget(Caption(kOverall, "lblOverall", this));
  layout->addWidget(overall_);
  layout->addWidget(Caption(kCurrent, "lblCurrent", this));
  layout->addWidget(current_);
  layout->addWidget(step_);
  layout->addWidget(summary_);
  layout->addLayout(buttons);
  setTabOrder(from_, to_);
  setTabOrder(to_, start_);
  setTabOrder(start_, close_);
  setMinimumWidth(420);
  // Sets the initial enabled states and captions from the model before the dialog is shown.
  ShowState();
}

void TfDataChecking::ShowState() {
  const bool ready = model_.Ready();
  from_->setEnabled(ready);
  to_->setEnabled(ready);
  start_->setEnabled(ready);
  // After a finished run, Start is hidden and Close becomes the default button.
  start_->setVisible(!model_.Done());
  close_->setEnabled(model_.CloseEnabled());
  close_->setText(ToQString(model_.CloseCaption()));
  if (model_.Done()) close_->setDefault(true);
}

void TfDataChecking::StartClick() {
  if (!model_.Ready()) return;
  model_.from = from_->Value();
  model_.to = to_->Value();
  // If either date is empty, the run does not start and the inputs stay enabled for another try.
  if (model_.from.IsNull() || model_.to.IsNull()) {
    Messages().Error(data_checking::kNoRange);
    return;
  }
  // Every control is disabled for the length of the run, since the events processed during the run
  // could otherwise reach them.
  from_->setEnabled(false);
  to_->setEnabled(false);
  start_->setEnabled(false);
  close_->setEnabled(false);
  summary_->clear();
  try {
    model_.Start(*this);
  } catch (const DbError& e) {
    // Database errors also show their server error number; any other exception shows only its
    // message.
    Messages().Error(std::string(e.what()) + "\r\n(server error " + std::to_string(e.Number()) + ")");
  } catch (const std::exception& e) {
    Messages().Error(e.what());
  }
  // Restores the controls from the model's state, whether the run finished or threw.
  ShowState();
  // Replaces the notes gathered during the run with the summary text.
  if (model_.Done()) summary_->setPlainText(Lines(SummaryText(model_.Summary())));
}

void TfDataChecking::closeEvent(QCloseEvent* event) {
  if (model_.Running()) {
    event->ignore();
    return;
  }
  GuardedDialog::closeEvent(event);
}

void TfDataChecking::reject() {
  if (model_.Running()) return;
  GuardedDialog::reject();
}

void TfDataChecking::keyPressEvent(QKeyEvent* event) {
  // Only Return and Enter are handled here; every other key takes the dialog's normal path.
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    GuardedDialog::keyPressEvent(event);
    return;
  }
  if (model_.Running()) return;
  // Enter goes to Close when Close has focus or Start can no longer run, and otherwise starts the
  // run.
  if (close_->hasFocus() || !start_->isEnabled()) {
    if (close_->isEnabled()) close_->click();
  } else {
    start_->click();
  }
}

void TfDataChecking::Overall(int position) { overall_->setValue(position); }

// Called at the start of each stage with its number of steps.
void TfDataChecking::Stage(const std::string& label, int maximum) {
  step_->setText(ToQString(label));
  // A stage with nothing to do is complete at once.
  current_->setRange(0, std::max(maximum, 1));
  // Example: maximum 0 gives range 0..1 at value 1, a full bar; maximum 5 gives 0..5 at value 0.
  current_->setValue(maximum == 0 ? 1 : 0);
}

// Positions past the stage's maximum are held at it, for example Step(7) on a 0..5 bar shows 5.
void TfDataChecking::Step(int position) { current_->setValue(std::min(position, current_->maximum())); }

void TfDataChecking::Note(const std::string& text) {
  summary_->appendPlainText(Lines(text));
  // Repaints at once so each note appears while the run continues, without letting clicks or keys
  // through.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfDataChecking::Pause(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  // Always processes events at least once. For milliseconds of 1 or less that single pass is all;
  // for longer pauses it keeps processing until the time has elapsed.
  do {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } while (milliseconds > 1 && waited.elapsed() < milliseconds);
}

void RegisterCheckingScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.SetCommandHandler("SystemCheckingIntegrity1", [&window, &session, &prompter] {
    // The cash data is connected before the model takes it. It, the model and the dialog all live
    // on this handler's stack until the dialog closes.
    CashData cash(session.Main().State());
    cash.ConnectCash();
    DataChecking model(session.Ledger(), session.Documents(), cash, session.Main().State());
    TfDataChecking dialog(model, prompter, session.Formats(), &window);
    ApplySessionFormDefaults(&dialog, session);
    dialog.ExecChecked();
  });
}

}  // namespace tolvek
