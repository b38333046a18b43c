// The data checking window before and after a run over the sample books, and the lock-date
// history.
#include <QAbstractButton>
#include <QDialog>

#include "core/ledger/LockDate.h"
#include "ui/ledger/LockDateHistoryWindow.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

using test::ModalScript;

void ShootCheckingScreens(Program& p, Shooter& shots) {
  ModalScript script;
  // The data checking window is modal, so its handler is set before the command runs: it is shot,
  // started, shot again and rejected.
  script.On("TfDataChecking", [&](QWidget* window) {
    shots.Save(window, "data-checking");
    if (auto* start = test::Child<QAbstractButton>(window, "btnStart")) start->click();
    shots.Save(window, "data-checking-done");
    qobject_cast<QDialog*>(window)->reject();
  });
  p.Run("SystemCheckingIntegrity1");
  Settle();
  // A handler that never ran or recorded problems fails the shot.
  if (!script.Finished() || !script.Problems().empty())
    shots.Fail("SystemCheckingIntegrity1: " + script.Problems());

  Connection& db = p.session.Ledger().Db();
  // Two lock-date moves, to the day before the period start and then to a default Date, give the
  // history two entries to show.
  MoveLockDate(db, p.first.user, p.main.State().period_start.AddDays(-1));
  MoveLockDate(db, p.first.user, Date());
  TfLockDateHistory history(db, p.session.Formats().short_date_format, p.window.get());
  history.show();
  Settle();
  shots.Save(&history, "lock-date-history");
}

}  // namespace tolvek::screens
