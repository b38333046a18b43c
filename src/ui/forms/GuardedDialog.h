#pragma once
// A dialog whose commands run guarded: a validation failure (UserError) is shown and the
// dialog stays open; any other failure closes the dialog and is raised again by ExecChecked,
// so no exception ever crosses the window system's event loop.
#include <QDialog>
#include <exception>
#include <functional>

#include "core/base/Prompter.h"

namespace tolvek {

class GuardedDialog : public QDialog {
  Q_OBJECT
 public:
  GuardedDialog(Prompter& prompter, QWidget* parent);
  // Runs the dialog modally; rethrows the failure that ended it, if any.
  int ExecChecked();

 protected:
  void Guard(const std::function<void()>& command);
  Prompter& Messages() { return prompter_; }

 private:
  Prompter& prompter_;
  std::exception_ptr failure_;
};

}  // namespace tolvek
