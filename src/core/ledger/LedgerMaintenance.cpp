/*
 * Runs fixed maintenance steps when a company database is opened. RunCompanyOpenMaintenance opens
 * its own connection and reads the local currency and decimals. It then runs the ledger repair,
 * the pruning of the rights catalogue and the view script, in that order. The repair and the
 * pruning send each statement separately through RunIgnoringErrors, so a failing statement is
 * skipped and the next one still runs.
 */
#include "core/ledger/LedgerMaintenance.h"

#include "core/base/Errors.h"
#include "core/ledger/JournalPosting.h"
#include "core/database/Properties.h"
#include "core/ledger/ViewScript.h"

namespace tolvek {

namespace {

void RunIgnoringErrors(Connection& db, const std::vector<std::string>& statements) {
  for (const std::string& statement : statements) {
    try {
      // Only DbError is swallowed; any other exception ends the list and propagates to the caller.
      db.Execute(statement);
    } catch (const DbError&) {
      // A failing repair step leaves that part as it was; the open goes on.
    }
  }
}

}  // namespace

void RunLedgerRepair(Connection& db, const std::string& local_currency, int decimals) {
  const std::string l = local_currency;
  std::string cheque_in, cheque_out;
  // The cheque accounts are read before the batch because its last two statements copy them into
  // giroin and giroout.
  try {
    cheque_in = PropertyValue(db, property::kChequeReceiptAccount);
    cheque_out = PropertyValue(db, property::kChequeIssuedAccount);
  } catch (const DbError&) {
    // Without the properties table the cheque accounts stay as they are.
  }
  // Order matters here. Blank kasbank currencies are set to the local one before rate=1 is applied
  // to local-currency rows, so those rows also get rate 1. NULL amounts become 0 before zero lines
  // are deleted, so lines with no amounts at all are removed. Real values are copied from the
  // amounts only for lines on local-currency accounts whose real value is still 0.
  RunIgnoringErrors(db, {
      db.Render("update glacc set initrealvalue=initbal where currency=?", {l}),
      db.Render("update gltrn n, glacc g set n.dbrealvalue=n.amtdb where n.acccode=g.acccode and "
                "g.currency=? and n.dbrealvalue=0 and n.amtdb<>0", {l}),
      db.Render("update gltrn n, glacc g set n.crrealvalue=n.amtcr where n.acccode=g.acccode and "
                "g.currency=? and n.crrealvalue=0 and n.amtcr<>0", {l}),
      db.Render("update giroin set currency=? where currency is null or currency=''", {l}),
      db.Render("update giroout set currency=? where currency is null or currency=''", {l}),
      db.Render("update kasbank set currency=? where currency is null or currency=''", {l}),
      "update kasbank k, glacc g set k.currency=g.currency where k.jenis=g.acccode and "
      "k.transtype=\"2\" and k.type=\"1\"",
      db.Render("update kasbank set rate=1 where currency=?", {l}),
      "delete from gltrn where becreff not in (select becreff from gljrl)",
      "update gltrn set amtdb=0 where amtdb is null",
      "update gltrn set amtcr=0 where amtcr is null",
      "update glacc set initbal=0 where (initbal is null) or (lower(acctype)=\"Income Statement\")",
      db.Render("update glacc set currency=? where currency='' or currency is null", {l}),
      "delete from invoice where becreff not in (select becreff from kasbank)",
      "delete from avncost where becreff not in (select becreff from kasbank)",
      "delete from gltrn where amtdb=0 and amtcr=0",
      // Only lines that are not rounded yet are rewritten: the result is the same.
      db.Render("update gltrn set amtdb=round(amtdb,?), amtcr=round(amtcr,?) "
                "where amtdb<>round(amtdb,?) or amtcr<>round(amtcr,?)", {decimals, decimals, decimals, decimals}),
      "update glacc set acctype=\"Balance Sheet\" where acctype=\"balance sheet\"",
      "update glacc set acctype=\"Income Statement\" where acctype=\"income statement\"",
      db.Render("update giroin set nobukti=nogiro, giroacccode=?", {cheque_in}),
      db.Render("update giroout set nobukti=nogiro, giroacccode=?", {cheque_out}),
  });
}

// (SYSTEM, SECURITY) stays: this system issues security codes (user maintenance, tolvek-cli).
void PruneRightsCatalogue(Connection& db) {
  // The last statement removes user rights whose module entries were deleted above, so it must
  // stay after them.
  RunIgnoringErrors(db, {
      "delete from module where moduleid=\"SYSTEM\" and rightid in (\"IMPORT\",\"IMPORTSUB\")",
      "delete from module where moduleid=\"GENERAL LEDGER\" and rightid in "
      "(\"COSTLR\",\"COSTHISTORY\",\"COSTANALYS\")",
      "delete from module where groupmod in (\"SERVICE MANAGER\",\"MANUFACTURING\",\"ANALYS\","
      "\"PURCHASING\",\"SALES\",\"CONSIGNMENT\",\"INVOICE MANAGER\",\"FIXED ASSET\")",
      "delete from module where groupmod=\"INVENTORY\" and moduleid in (\"GROUP\",\"BRAND\","
      "\"WAREHOUSE\",\"SHIPPER\",\"PRODUCT\",\"SETPRICE\",\"ICUSM\",\"ICBLM\",\"ICBOM\",\"ICMVM\","
      "\"ICADM\",\"REPST\")",
      "update module set groupmod=\"MASTER FILE\" where groupmod=\"INVENTORY\"",
      "delete from userright where nourut not in (select nourut from module)",
  });
}

void RunCompanyOpenMaintenance(const AppState& state) {
  // A connection of its own, separate from the ledger module's.
  Connection db(state.ServerParams(state.company_db));
  std::string local_currency;
  try {
    // Without a properties table the currency stays empty and the repair still runs.
    local_currency = LocalCurrency(db);
  } catch (const DbError&) {
    // A company without properties yet: nothing is in a currency to repair.
  }
  int decimals = 2;
  try {
    // A failing read keeps 2 decimals for the rounding step.
    decimals = CompanyDecimals(db);
  } catch (const DbError&) {
    // keep the default
  }
  RunLedgerRepair(db, local_currency, decimals);
  PruneRightsCatalogue(db);
  // It is not wrapped in a try block here, so whatever it throws reaches the caller.
  RunViewScript(db);
}

}  // namespace tolvek
