// The template designer with a shipped template open and a field selected, the preview of
// that template, and the first page of every shipped template filled with a document of the
// screenshot company (sample values only where the company has no document of the kind).
#include <QFileInfo>
#include <QImage>
#include <iostream>
#include <optional>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateRenderer.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerCanvas.h"
#include "ui/printing/PrintOutput.h"
#include "ui/printing/PrintPreview.h"
#include "ui/printing/TemplateDesignerWindow.h"
#include "ui/tools/Screens.h"
#include "core/cash/CashRegisters.h"
#include "core/cash/FundTransfer.h"
#include "core/ledger/RecordNumbers.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/PartyDocumentPrint.h"
#include "core/receipts/ReceiptKind.h"
#include "core/receipts/ReceiptPrint.h"
#include "core/printing/PrintBatch.h"
#include "core/printing/TemplateSetup.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/printing/PrintBatchWindow.h"
#include "ui/users/UserWindows.h"

namespace tolvek::screens {

namespace {

// Opens the template in the designer, selects the first detail-band field when there is one, and
// saves the designer and then a preview of its model. A UserError from the preview is recorded as
// a failure, so the designer is still closed afterwards.
void ShootDesigner(Program& p, Shooter& shots, const std::string& path) {
  TfTemplateDesigner* designer = OpenTemplateDesigner(path, "", p.prompter, p.window.get());
  if (designer == nullptr) return shots.Fail("the designer did not open " + path);
  designer->resize(1500, 950);
  // The first field of the detail band selected, as a user picking it would.
  auto& model = designer->Model();
  // Selecting index 0 is only valid when the detail band has at least one item; otherwise the
  // designer is shot with nothing selected.
  if (!model.Template().Band(PrintBandKind::Detail).items.empty()) {
    model.Select({PrintBandKind::Detail, 0});
    designer->Canvas()->SetCurrentBand(PrintBandKind::Detail);
  }
  designer->Canvas()->SetZoom(1.0);
  // The signal is emitted directly so that whatever listens to the canvas's selection updates for
  // the selection just set on the model.
  emit designer->Canvas()->SelectionChanged();
  shots.Save(designer, "print_designer");
  try {
    TfPrintPreview preview(model.Preview(), p.prompter, designer);
    preview.resize(1000, 1100);
    preview.show();
    shots.Save(&preview, "print_designer_preview");
  } catch (const UserError& e) {
    shots.Fail(e.what());
  }
  // A No is queued before closing so that any question the close asks is answered by script
  // instead of waiting on a user.
  p.prompter.Answers({Answer::No});
  designer->close();
  Settle();
}

// A fund transfer saved through its screen's model between the first two registers.
std::optional<int64_t> SaveTransfer(Program& p) {
  // At least two registers are needed because the transfer runs from registers[0] to registers[1];
  // with fewer, nullopt makes the caller record a failure.
  const std::vector<CashRegister> registers = ReadCashRegisters(p.session.Ledger().Db());
  if (registers.size() < 2) return std::nullopt;
  using namespace transfer_field;
  FundTransfer t(p.session.Ledger(), p.main.State(), p.session.Formats().short_date_format);
  t.NewRecord();
  t.SetValue(kNumber, std::string("FT/2026/0001"));
  t.SetValue(kFrom, registers[0].id);
  t.SetValue(kTo, registers[1].id);
  t.SetValue(kRate, Decimal::Parse("1"));
  t.SetValue(kAmount, Decimal::Parse("2500000"));
  t.SetValue(kDescription, std::string("Cash deposit to the bank account"));
  // Apply saves the record; its record number is then read back from kasbank by the document
  // number set above, giving nullopt if no such row exists.
  t.Apply();
  Result r = p.session.Ledger().Db().Query("select becreff from kasbank where nobukti='FT/2026/0001'");
  if (r.Empty()) return std::nullopt;
  return r.First().Int("becreff");
}

// Ticks and titles the first TRFUND_ template, shoots the reshown setup dialog, then renders the
// transfer's data on the template found by that title. The title lookup depends on the title saved
// here, so both steps must stay in this order.
void ShootTemplateDialog(Program& p, Shooter& shots, const std::string& app_folder, int64_t transfer) {
  Connection& db = p.session.Ledger().Db();
  TfSetupForm dialog(std::make_unique<TemplateSetup>(db, TemplateFolder(app_folder), "TRFUND_"), nullptr,
                     p.prompter, p.window.get());
  dialog.show();
  Settle();
  // Only when the folder has at least one TRFUND_ template row; otherwise nothing is ticked or
  // titled.
  if (!dialog.Model().Rows().empty()) {
    dialog.Model().SetSelected(0, true);
    dialog.Model().SetTitle(0, "Fund Transfer");
    dialog.Model().SavePending();
  }
  // The model is opened again after SavePending, so that the dialog shown next reflects what was
  // saved.
  dialog.Model().Open();
  dialog.close();
  dialog.show();  // shown again with the saved tick and title
  Settle();
  shots.Save(&dialog, "print_template_dialog");
  dialog.close();
  // The formatter lambda captures p by reference, so data must not outlive p.
  DocumentPrintData data(db, p.main.State().user_id, true,
                         [&p](const Decimal& d) { return p.session.Formats().FormatAmount(d); });
  data.LoadFundTransferPrint(transfer);
  data.LoadCompanyInfo();
  try {
    const std::string path = TemplatePathForTitle(db, TemplateFolder(app_folder), "TRFUND_", "Fund Transfer");
    // Only the first page, index 0, is drawn.
    shots.SaveImage(RenderPageImage(LayOutTemplate(path, data.Data()), 0, 110), "print_fund_transfer");
  } catch (const UserError& e) {
    shots.Fail(e.what());
  }
}

// Inserts three other-receipt vouchers on the first register, dated at the period start. It then
// ticks and titles the first cashin_ template "Receipt Voucher" and opens the print batch with all
// rows selected.
void ShootPrintBatch(Program& p, Shooter& shots, const std::string& app_folder) {
  Connection& db = p.session.Ledger().Db();
  const std::vector<CashRegister> registers = ReadCashRegisters(db);
  if (registers.empty()) return shots.Fail("no cash register for the print batch");
  // Other receipts waiting for their print (their entry screen comes with the receipts).
  const char* receipts[][3] = {{"OR/2026/0001", "Office rent received", "4500000"},
                               {"OR/2026/0002", "Sale of scrap materials", "350000"},
                               {"OR/2026/0003", "Refund of insurance premium", "1200000"}};
  // n numbers the vouchers as they are inserted: n runs 1, 2, 3, so ++n == 3 gives printed values
  // 0, 0, 1. Only the third voucher is marked as printed, while all three carry isprint=1.
  int64_t n = 0;
  for (const auto& r : receipts) {
    // A fresh record number is drawn for each insert, so the three rows never share a becreff.
    const int64_t becreff = NextRecordNumber(db, "kasbank", "invoice", "newcashbank");
    db.Execute("insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,currency,rate,keterangan,"
               "userid,isprint,printed) values (?,'1','4',?,?,?,?,?,1,?,?,1,?)",
               {becreff, r[0], p.main.State().period_start, registers[0].id, Decimal::Parse(r[2]), registers[0].currency,
                r[1], p.main.State().user_id, ++n == 3 ? 1 : 0});
  }
  TemplateSetup setup(db, TemplateFolder(app_folder), "cashin_");
  setup.Open();
  if (!setup.Rows().empty()) {
    setup.SetSelected(0, true);
    setup.SetTitle(0, "Receipt Voucher");
    setup.SavePending();
  }
  QtSecurityCodeDialog codes(p.window.get());
  TfPrintBatch batch(std::make_unique<PrintBatch>(db, p.main.State(), 52, 1520, "otherreceipt", "print"), codes,
                     nullptr, app_folder, p.session.Formats().short_date_format, p.prompter, p.window.get());
  batch.show();
  Settle();
  // Settle runs both before and after the click, so the screen is laid out before selecting and
  // the shot shows the selection.
  batch.SelectAllClick();
  Settle();
  shots.Save(&batch, "print_batch");
  batch.close();
}

// The newest document of the company that a template of `file` prints, through the print
// flow's own loaders; nullopt when the company has none.
std::optional<PrintDataSource> CompanyDocumentData(Program& p, const std::string& file) {
  Connection& db = p.session.Documents().Db();
  const AppState& state = p.main.State();
  // Returns the becreff of the statement's first row, or nullopt when it finds no row.
  auto newest = [&db](const char* statement) -> std::optional<int64_t> {
    Result r = db.Query(statement);
    if (r.Empty()) return std::nullopt;
    return r.First().Int("becreff");
  };
  // Loads the print data of the newest document a statement finds, in the given party kind;
  // nullopt passes through when there is none.
  auto party = [&](const PartyDocumentPrintKind& kind, const char* statement) -> std::optional<PrintDataSource> {
    const std::optional<int64_t> b = newest(statement);
    if (!b) return std::nullopt;
    return LoadPartyDocumentPrint(db, kind, *b, state.user_id, state.report_english);
  };
  // A voucher of the first kind that has one: the payment forms also print the other kinds.
  auto voucher = [&](std::initializer_list<const ReceiptKind*> kinds) -> std::optional<PrintDataSource> {
    // Kinds are tried in the order given, and the first with any row wins. For example, a cashin_
    // template in a company with no customer receipts prints its newest other receipt.
    for (const ReceiptKind* kind : kinds) {
      Result r = db.Query("select becreff from kasbank where transtype=? and type=? order by becreff desc limit 1",
                          {std::string(kind->transtype), std::string(kind->type)});
      if (!r.Empty()) return ReceiptPrintData(db, state, *kind, r.First().Int("becreff"), nullptr);
    }
    return std::nullopt;
  };
  // Prefixes are matched on the lowercased name, so "CashIn_x" and "cashin_x" pick the same
  // loader.
  const std::string lower = ToLower(file);
  if (StartsWith(lower, "cn_"))
    return party(CreditNotePrintKind(), "select becreff from icslm where tipe='2' order by becreff desc limit 1");
  if (StartsWith(lower, "apbuy_"))
    return party(BillPrintKind(), "select becreff from icbym where tipe='1' and isapmodul=1 order by becreff desc limit 1");
  if (StartsWith(lower, "apdn_"))
    return party(DebitNotePrintKind(), "select becreff from icbym where tipe='2' order by becreff desc limit 1");
  if (StartsWith(lower, "cashin_")) return voucher({&CustomerReceiptKind(), &OtherReceiptKind()});
  if (StartsWith(lower, "cashout_")) return voucher({&BillPaymentKind(), &OtherPaymentKind()});
  if (StartsWith(lower, "otherin_")) return voucher({&OtherReceiptKind()});
  if (StartsWith(lower, "otherout_")) return voucher({&OtherPaymentKind()});
  // Built like the fund transfer in ShootTemplateDialog, but with nullptr in place of the amount
  // formatter.
  if (StartsWith(lower, "trfund_")) {
    const std::optional<int64_t> b =
        newest("select becreff from kasbank where transtype=\"2\" and type=\"1\" order by becreff desc limit 1");
    if (!b) return std::nullopt;
    DocumentPrintData data(db, state.user_id, state.report_english, nullptr);
    data.LoadFundTransferPrint(*b);
    data.LoadCompanyInfo();
    return data.Data();
  }
  // A prefix with no loader here gives nullopt, and the caller then fills the page with sample
  // values.
  return std::nullopt;
}

}  // namespace

// Each file of a known kind is loaded, filled with the company's newest document of its kind or
// with SamplePrintData, and saved as print_page_<base name>. The designer later opens the first
// such file; any cashin_ file replaces it, so the last cashin_ file in list order is used when
// there is one.
void ShootPrintScreens(Program& p, Shooter& shots, const std::string& app_folder) {
  const std::string folder = TemplateFolder(app_folder);
  const std::vector<std::string> files = ListTemplateFiles(folder);
  if (files.empty()) return shots.Fail("no print templates in " + folder);
  std::string designer_file;
  for (const std::string& file : files) {
    const std::string path = folder + "/" + file;
    const PrintKindInfo* kind = PrintKindOfFile(file);
    if (kind == nullptr) continue;  // a file of no document kind is not printed
    // A UserError from one template is recorded, and the loop goes on with the next file.
    try {
      const PrintTemplate t = LoadTemplateFile(path);
      std::optional<PrintDataSource> data = CompanyDocumentData(p, file);
      if (!data) std::cout << "  " << file << ": no document of its kind, sample values\n";
      const PlacedDocument doc = RenderTemplate(t, data ? *data : SamplePrintData(*kind, 5), file);
      // baseName drops the folder and everything from the first dot: "cashin_a.rpt" gives
      // "print_page_cashin_a".
      const QString name = QStringLiteral("print_page_") + QFileInfo(ToQString(file)).baseName();
      shots.SaveImage(RenderPageImage(doc, 0, 110), name);
      // StartsWith here is case-sensitive, unlike the lowercased match in CompanyDocumentData.
      if (designer_file.empty() || StartsWith(file, "cashin_")) designer_file = path;
    } catch (const UserError& e) {
      shots.Fail(e.what());
    }
  }
  if (!designer_file.empty()) ShootDesigner(p, shots, designer_file);
  // A std::exception thrown by SaveTransfer or ShootTemplateDialog skips ShootPrintBatch as well,
  // and is recorded with the "print flows:" prefix.
  try {
    if (const std::optional<int64_t> transfer = SaveTransfer(p)) {
      ShootTemplateDialog(p, shots, app_folder, *transfer);
    } else {
      shots.Fail("no fund transfer for the template dialog");
    }
    ShootPrintBatch(p, shots, app_folder);
  } catch (const std::exception& e) {
    shots.Fail(std::string("print flows: ") + e.what());
  }
}

}  // namespace tolvek::screens
