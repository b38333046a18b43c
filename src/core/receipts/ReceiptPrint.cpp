/*
 * Builds a voucher's print data and prints it with its kind's template. ReceiptPrintData reads the
 * amount and description from kasbank and, when no row matches, loads with becreff 0 and empty
 * values. PrintReceiptVoucher resolves the template path, needs the kasbank row, runs the reprint
 * guard, prints, then marks the voucher printed.
 */
#include "core/receipts/ReceiptPrint.h"

#include "core/database/Properties.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"
#include "core/state/AppState.h"

namespace tolvek {

PrintDataSource ReceiptPrintData(Connection& db, const AppState& state, const ReceiptKind& kind, int64_t becreff,
                                 const std::function<std::string(const Decimal&)>& format_amount) {
  DocumentPrintData data(db, state.user_id, state.report_english, format_amount);
  Result r = db.Query("select jumlah, keterangan from kasbank where becreff=?", {becreff});
  const Decimal amount = r.Empty() ? Decimal() : r.First().Dec("jumlah");
  const std::string description = r.Empty() ? std::string() : r.First().Text("keterangan");
  // The kind's receiving flag is passed both as is and inverted.
  data.LoadCashVoucherPrint(r.Empty() ? 0 : becreff, kind.type, kind.receiving, !kind.receiving, amount, description);
  data.LoadCompanyInfo();
  return data.Data();
}

bool PrintReceiptVoucher(Connection& db, const AppState& state, const ReceiptKind& kind, const std::string& title,
                         int64_t becreff, SecurityCodeDialog& dialog, const UserRightCheck& user_has_right,
                         DocumentOutput& output) {
  const std::string path = TemplatePathForTitle(db, TemplateFolder(state.app_folder), kind.print_id, title);
  Result r = db.Query("select printed from kasbank where becreff=?", {becreff});
  if (r.Empty()) return false;
  // A customer receipt printed for the first time (printed 0) skips the guard; once printed, or
  // for the other vouchers, the guard runs.
  const bool reprint = kind.reprint_every_print || r.First().Int("printed") >= 1;
  if (!PassReprintGuard(db, {property::kPrintCashVoucher, kind.module, "print"}, reprint, dialog, user_has_right))
    return false;
  // The print data is built without an amount formatter.
  output.PrintDocument(LayOutTemplate(path, ReceiptPrintData(db, state, kind, becreff, nullptr)));
  MarkVoucherPrinted(db, becreff, !kind.reprint_every_print);
  return true;
}

}  // namespace tolvek
