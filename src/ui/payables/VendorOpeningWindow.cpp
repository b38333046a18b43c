/*
 * Describes the vendor side of the shared opening-balance window. It supplies a VendorOpening
 * model built from the session's documents and state, plus a screen description holding object
 * names and a lookup query over the vendor table, ordered by id.
 */
#include "ui/payables/VendorOpeningWindow.h"

#include "core/payables/VendorOpening.h"

namespace tolvek {

namespace {

const OpeningScreenSide& VendorScreen() {
  // Function-local static: built once on the first call, so the returned reference stays valid for
  // the rest of the program.
  static const OpeningScreenSide screen{
      "TfInitVendor", "grdInitVendor", "mVendorID", "mVendorName",
      {"select cast(0 as unsigned) as becreff, id as data1, name as data2, currency as data3 from vendor "
       "order by id",
       "lookup vendor", "vendor id", "vendor name", "currency"}};
  return screen;
}

}  // namespace

TfInitVendor::TfInitVendor(Session& session, Prompter& prompter, QWidget* parent)
    : PartyOpeningWindow(session, prompter,
                         std::make_unique<VendorOpening>(session.Documents(), session.Main().State(), prompter),
                         VendorScreen(), parent) {}

}  // namespace tolvek
