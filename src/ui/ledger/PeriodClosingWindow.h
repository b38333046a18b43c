#pragma once
// The year-end closing from the main window: the period dialog `TfTutupBuku` ("Tutup
// Periode") and the "Closing Period" command, which runs the closing inside the session
// (ClosingSession) with its progress in the progress window and ends the program once the
// period is closed.
#include <QDialog>
#include <functional>

#include "core/program/Session.h"
#include "core/ledger/PeriodClosing.h"

class QLabel;

namespace tolvek {

class DocumentArea;

class TfTutupBuku : public QDialog {
  Q_OBJECT
 public:
  explicit TfTutupBuku(const ClosingDialog& periods, QWidget* parent = nullptr);
};

// "Closing Period": the docked screens are closed, the questions asked, the closing run with
// its passes shown; `end_application` ends the program after the final message. True when
// the period was closed.
bool RunClosingPeriod(Session& session, DocumentArea& documents, QWidget* parent,
                      const std::function<void()>& end_application);

}  // namespace tolvek
