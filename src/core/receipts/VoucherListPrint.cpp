/*
 * Prints one cash voucher from a voucher list. It resolves the template path, opens the receipt or
 * payment voucher by its reference and passes the reprint guard. It then fills DocumentPrintData
 * with the voucher's and the company's data, lays the template out to the output, and finally
 * marks the voucher printed.
 */
#include "core/receipts/VoucherListPrint.h"

#include "core/database/Properties.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"

namespace tolvek {

bool PrintListVoucher(CashData& cash, const VoucherListKindInfo& info, const std::string& app_folder,
                      const std::string& title, int64_t becreff, SecurityCodeDialog& dialog,
                      const UserRightCheck& user_has_right, DocumentOutput& output) {
  Connection& db = cash.Db();
  const std::string path = TemplatePathForTitle(db, TemplateFolder(app_folder), info.Entry().print_id, title);
  const bool receiving = info.Side() == VoucherSide::Receiving;
  const Result voucher = receiving ? cash.OpenReceiptVoucher(becreff) : cash.OpenPaymentVoucher(becreff);
  // An unknown reference prints nothing and marks nothing.
  if (voucher.Empty()) return false;
  const Row row = voucher.First();
  // A list without the printed-only guard treats every print as a reprint; a list with it treats
  // only vouchers whose printed count is at least 1 as reprints.
  const bool reprint = !info.GuardsPrintedOnly() || row.Int("printed") >= 1;
  if (!PassReprintGuard(db, {property::kPrintCashVoucher, info.Module(), "print"}, reprint, dialog, user_has_right))
    return false;
  const AppState& state = cash.State();
  DocumentPrintData data(db, state.user_id, state.report_english, nullptr);
  data.LoadCashVoucherPrint(becreff, row.Text("type"), receiving, !receiving, row.Dec("jumlah"),
                            row.Text("keterangan"));
  data.LoadCompanyInfo();
  output.PrintDocument(LayOutTemplate(path, data.Data()));
  // Reached only after the document went to the output, so a refusal or an exception while
  // printing leaves the mark unchanged.
  MarkVoucherPrinted(db, becreff, info.count_prints);
  return true;
}

}  // namespace tolvek
