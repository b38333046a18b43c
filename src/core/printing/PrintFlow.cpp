/*
 * The shared steps of a document print, and the fund transfer flow built from them.
 * PrintFundTransfer finds the template, checks that the transfer exists, passes the reprint guard,
 * loads the print data, lays it out and hands it to the output, and only then raises the print
 * count, so a refused or failed print leaves the count as it was.
 */
#include "core/printing/PrintFlow.h"

#include <filesystem>

#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/ledger/LedgerData.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"
#include "core/state/AppState.h"

namespace tolvek {

bool PassReprintGuard(Connection& db, const ReprintGuard& guard, bool reprint, SecurityCodeDialog& dialog,
                      const UserRightCheck& user_has_right) {
  // A first print, or a guard whose property is not "YES", needs no permission.
  if (!reprint || PropertyValue(db, guard.property) != "YES") return true;
  if (PropertyValue(db, property::kUsePinToReprint) == "NO") return false;
  return AskReprintPermission(db, dialog, user_has_right, guard.module, guard.right);
}

// Both branches clear isprint; counting keeps a tally of prints, otherwise the count is set to
// exactly 1.
void MarkVoucherPrinted(Connection& db, int64_t becreff, bool count) {
  if (count) {
    db.Execute("update kasbank set isprint=0,printed=printed+1 where becreff=?", {becreff});
  } else {
    db.Execute("update kasbank set isprint=0,printed=1 where becreff=?", {becreff});
  }
}

PlacedDocument LayOutTemplate(const std::string& path, const PrintDataSource& data) {
  const PrintTemplate tmpl = LoadTemplateFile(path);
  return RenderTemplate(tmpl, data, std::filesystem::path(path).filename().string());
}

bool PrintFundTransfer(LedgerData& gl, const AppState& state, const std::string& title, int64_t becreff,
                       bool from_list, SecurityCodeDialog& dialog, const UserRightCheck& user_has_right,
                       DocumentOutput& output) {
  Connection& db = gl.Db();
  const std::string path = TemplatePathForTitle(db, TemplateFolder(state.app_folder), "TRFUND_", title);
  Result r = db.Query("select printed from kasbank where becreff=? and transtype='2' and type='1'", {becreff});
  if (r.Empty()) return false;
  // From the entry screen every print counts as a reprint; from the list only a transfer already
  // printed at least once does.
  const bool reprint = !from_list || r.First().Int("printed") >= 1;
  if (!PassReprintGuard(db, {property::kPrintCashVoucher, "fundtransfer", "print"}, reprint, dialog,
                        user_has_right)) {
    return false;
  }
  DocumentPrintData data(db, state.user_id, state.report_english, nullptr);
  data.LoadFundTransferPrint(becreff);
  data.LoadCompanyInfo();
  output.PrintDocument(LayOutTemplate(path, data.Data()));
  MarkVoucherPrinted(db, becreff, true);
  return true;
}

}  // namespace tolvek
