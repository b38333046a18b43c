/*
 * Lists the cash vouchers of one batch kind from kasbank, lets the user tick them, and prints or
 * dismisses the ticked ones. The constructor maps the kind to a template prefix, a transtype, a
 * type and a side. Open resets the filters, fills the template and user lists, and calls Display,
 * which reloads the rows from the public filter fields. Ticks live only in the rows, so every
 * Display clears them; Print and WillNotPrint both end with Display.
 */
#include "core/printing/PrintBatch.h"

#include <stdexcept>

#include "core/base/Text.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"
#include "core/state/AppState.h"

namespace tolvek {

namespace {

struct BatchKind {
  int kind;
  const char* template_id;
  const char* transtype;
  const char* type;
  bool receiving;
};

// Kinds 50 and 52 receive and use cashin_ templates, while 51 and 53 pay and use cashout_. Within
// each transtype, kasbank type 2 or 4 tells the kinds apart.
constexpr BatchKind kKinds[] = {
    {50, "cashin_", "1", "2", true},
    {51, "cashout_", "2", "2", false},
    {52, "cashin_", "1", "4", true},
    {53, "cashout_", "2", "4", false},
};

}  // namespace

PrintBatch::PrintBatch(Connection& db, const AppState& state, int kind, unsigned property, std::string module,
                       std::string right)
    : db_(db), state_(state), kind_(kind), guard_{property, std::move(module), std::move(right)} {
  for (const BatchKind& k : kKinds) {
    if (k.kind != kind) continue;
    template_id_ = k.template_id;
    transtype_ = k.transtype;
    type_ = k.type;
    receiving_ = k.receiving;
    // Paying is always the opposite of receiving, so each batch serves exactly one side.
    paying_ = !k.receiving;
    return;
  }
  throw std::invalid_argument("print batch kind " + std::to_string(kind));
}

void PrintBatch::Open() {
  number_from.clear();
  number_to.clear();
  only_unprinted = true;
  templates_ = TemplateTitles(db_, template_id_);
  template_title = templates_.empty() ? "" : templates_.front();
  // The all-users entry heads the list, followed by each distinct user who has vouchers of this
  // kind.
  users_ = {kAllUsers};
  for (Row row : db_.Query("select distinct userid from kasbank where transtype=? and type=? order by userid",
                           {transtype_, type_})) {
    users_.push_back(row.Text("userid"));
  }
  user = kAllUsers;
  Display();
}

void PrintBatch::Display() {
  // An empty "to" has no upper bound (under the server's collation no single character sorts
  // above every number).
  std::string statement =
      "select becreff, nobukti, tglbukti, keterangan, printed, type, jumlah from kasbank "
      "where transtype=? and type=? and nobukti>=?";
  // An empty "from" still applies nobukti>=?, which every number meets since it sorts at or above
  // the empty string.
  std::vector<SqlArg> args{transtype_, type_, number_from};
  if (!number_to.empty()) {
    statement += " and nobukti<=?";
    args.emplace_back(number_to);
  }
  if (user != kAllUsers) {
    statement += " and userid=?";
    args.emplace_back(user);
  }
  // printed=0 keeps only vouchers never printed; clearing only_unprinted lists them all.
  if (only_unprinted) statement += " and printed=0";
  statement += " order by nobukti";
  rows_.clear();
  for (Row row : db_.Query(statement, args)) {
    rows_.push_back({false, row.Text("nobukti"), row.DateValue("tglbukti"), row.Text("keterangan"),
                     row.Int("printed"), row.Int("becreff"), Trim(row.Text("type")), row.Dec("jumlah")});
  }
}

bool PrintBatch::Tick(size_t row, bool ticked, SecurityCodeDialog& dialog, const UserRightCheck& user_has_right) {
  PrintBatchRow& r = rows_.at(row);
  // The guard runs only when ticking a row whose printed count is 1 or more. Unticking never asks,
  // and a refusal leaves the row unticked.
  r.ticked = ticked && PassReprintGuard(db_, guard_, r.printed >= 1, dialog, user_has_right);
  return r.ticked;
}

void PrintBatch::SelectAll(SecurityCodeDialog& dialog, const UserRightCheck& user_has_right) {
  // The guard is asked separately for each printed row, so selecting all may prompt once per
  // reprint.
  for (size_t i = 0; i < rows_.size(); ++i) Tick(i, true, dialog, user_has_right);
}

void PrintBatch::ResetAll() {
  for (PrintBatchRow& r : rows_) r.ticked = false;
}

size_t PrintBatch::Print(DocumentOutput& output) {
  if (!Ready()) return 0;
  const std::string path = TemplatePathForTitle(db_, TemplateFolder(state_.app_folder), template_id_, template_title);
  // The template file is read once and rendered for every ticked row.
  const PrintTemplate tmpl = LoadTemplateFile(path);
  size_t printed = 0;
  for (const PrintBatchRow& r : rows_) {
    if (!r.ticked) continue;
    // A fresh data object per row keeps one voucher's datasets out of the next.
    DocumentPrintData data(db_, state_.user_id, state_.report_english, nullptr);
    data.LoadCashVoucherPrint(r.becreff, r.type, receiving_, paying_, r.amount, r.description);
    data.LoadCompanyInfo();
    output.PrintDocument(RenderTemplate(tmpl, data.Data(), path));
    // Each voucher is marked right after its output call, so a failure partway leaves the earlier
    // ones marked.
    MarkVoucherPrinted(db_, r.becreff, false);
    ++printed;
  }
  // Reloading clears the ticks and, with only_unprinted set, drops the vouchers just printed.
  Display();
  return printed;
}

size_t PrintBatch::WillNotPrint() {
  if (!Ready()) return 0;
  size_t marked = 0;
  for (const PrintBatchRow& r : rows_) {
    if (!r.ticked) continue;
    MarkVoucherPrinted(db_, r.becreff, false);
    ++marked;
  }
  Display();
  return marked;
}

}  // namespace tolvek
