#pragma once
// What runs each time a company database is opened, before any screen: the ledger repair
// batch, the pruning of rights this system does not have, and the balance views.
#include <string>

#include "core/db/Connection.h"
#include "core/state/AppState.h"

namespace tolvek {

// The repair batch on the given connection; each step's error is ignored so that one bad
// table never stops a company from opening.
void RunLedgerRepair(Connection& db, const std::string& local_currency, int decimals);
// Removes the feature groups this system does not have from the rights catalogue.
void PruneRightsCatalogue(Connection& db);
// The lookup module's connect: its own connection to the state's company database, the
// repair batch, the pruning, then the view script (whose errors are reported).
void RunCompanyOpenMaintenance(const AppState& state);

}  // namespace tolvek
