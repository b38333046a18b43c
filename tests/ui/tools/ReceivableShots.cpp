// The receivable tools over the sample company: customer activity.
#include "ui/receivables/ReceivableToolScreens.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

void ShootReceivableToolScreens(Program& p, Shooter& shots) {
  p.Run("CustomerBalance2");
  Settle();
  if (p.window->Documents().DockedInstance(kCustomerActivityScreen) == nullptr) {
    shots.Fail("CustomerBalance2 docked no screen");
  } else {
    shots.Save(p.window.get(), "receivables-customer-activity");
  }
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
