/*
 * Opens the shared party opening-balance window over a CustomerOpening model and a fixed
 * description of the customer side.
 */
#include "ui/receivables/CustomerOpeningWindow.h"

#include "core/receivables/CustomerOpening.h"

namespace tolvek {

namespace {

// Built once on first use; the lookup query returns id, name and currency as data1 to data3,
// ordered by id.
const OpeningScreenSide& CustomerScreen() {
  static const OpeningScreenSide screen{
      "TfInitCustomer", "grdInitCustomer", "mCustID", "mCustName",
      {"select cast(0 as unsigned) as becreff, id as data1, name as data2, currency as data3 from customer "
       "order by id",
       "lookup customer", "customer#", "customer name", "currency"}};
  return screen;
}

}  // namespace

TfInitCustomer::TfInitCustomer(Session& session, Prompter& prompter, QWidget* parent)
    : PartyOpeningWindow(session, prompter,
                         std::make_unique<CustomerOpening>(session.Documents(), session.Main().State(), prompter),
                         CustomerScreen(), parent) {}

}  // namespace tolvek
