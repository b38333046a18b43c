/*
 * Builds the vendor activity window as the shared party activity window over a VendorActivity
 * model that reads the documents connection, with its own form and grid names.
 */
#include "ui/payables/VendorActivityWindow.h"

#include "core/payables/VendorActivity.h"

namespace tolvek {

TfVdrAct::TfVdrAct(Session& session, Prompter& prompter, History history, QWidget* parent)
    : PartyActivityWindow(session, prompter, std::make_unique<VendorActivity>(session.Documents().Db()), "TfVdrAct",
                          "grdVdrAct", std::move(history), parent) {}

}  // namespace tolvek
