/*
 * Builds the fixed tree of menus and ribbon tabs as CommandEntry values and decides, for one
 * application state, which entries are visible and enabled. The builder helpers only set fields;
 * Evaluation walks the tree, asking each right once per module and right pair (compared in upper
 * case) and the first-user question at most once. ApplyCommandMap evaluates the whole tree into a
 * CommandVisibility; CommandPermitted checks a single command along its path from the top of the
 * tree. CommandMap::Standard builds the tree once and shares it.
 */
#include "core/program/CommandMap.h"

#include <set>
#include <utility>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/CashRegisters.h"
#include "core/payables/VendorParty.h"
#include "core/receivables/CustomerEntry.h"
#include "core/users/Users.h"

namespace tolvek {
namespace {

using Rights = std::vector<RightPair>;

// A container holds no rights of its own: Evaluation::Apply derives its visibility from its
// children.
CommandEntry Container(EntryKind kind, std::string name, std::string caption,
                       std::vector<CommandEntry> children) {
  CommandEntry e;
  e.kind = kind;
  e.name = std::move(name);
  e.caption = std::move(caption);
  e.children = std::move(children);
  return e;
}

CommandEntry Menu(std::string name, std::string caption, std::vector<CommandEntry> children) {
  return Container(EntryKind::Menu, std::move(name), std::move(caption), std::move(children));
}
CommandEntry Submenu(std::string name, std::string caption, std::vector<CommandEntry> children) {
  return Container(EntryKind::Submenu, std::move(name), std::move(caption), std::move(children));
}
CommandEntry Tab(std::string name, std::string caption, std::vector<CommandEntry> children) {
  return Container(EntryKind::Tab, std::move(name), std::move(caption), std::move(children));
}
CommandEntry Group(std::string name, std::string caption, std::vector<CommandEntry> children) {
  return Container(EntryKind::Group, std::move(name), std::move(caption), std::move(children));
}

// A command of the main window itself.
CommandEntry Window(std::string name, std::string caption, Rights rights = {},
                    bool not_read_only = false) {
  // An empty rights list means any logged-in user, as HoldsAny answers true for it.
  CommandEntry e;
  e.name = std::move(name);
  e.caption = std::move(caption);
  e.any_of = std::move(rights);
  e.not_read_only = not_read_only;
  return e;
}

// The screen id tells the screen to open; the action defaults to opening it as a screen.
CommandEntry Screen(std::string name, std::string caption, int id, Rights rights,
                    bool not_read_only = false, CommandAction action = CommandAction::Screen) {
  CommandEntry e = Window(std::move(name), std::move(caption), std::move(rights), not_read_only);
  e.action = action;
  e.screen_id = id;
  return e;
}

// Entry commands always carry exactly one right and are hidden in the read-only state.
CommandEntry NewEntry(std::string name, std::string caption, int id, RightPair right) {
  return Screen(std::move(name), std::move(caption), id, {std::move(right)}, true,
                CommandAction::NewEntry);
}
CommandEntry EditEntry(std::string name, std::string caption, int id, RightPair right) {
  return Screen(std::move(name), std::move(caption), id, {std::move(right)}, true,
                CommandAction::EditEntry);
}

// Reports are never marked read-write, so they stay visible in the read-only state.
CommandEntry Report(std::string name, std::string caption, RightPair right,
                    ReportDates dates = ReportDates::None) {
  CommandEntry e = Window(std::move(name), std::move(caption), {std::move(right)});
  e.action = CommandAction::Report;
  e.dates = dates;
  return e;
}

CommandEntry ReadWrite(CommandEntry e) {
  e.not_read_only = true;
  return e;
}

CommandEntry WithCondition(CommandEntry e, EntryCondition condition) {
  e.condition = condition;
  return e;
}
// An unguarded command shows while logged out; an unguarded container is always visible, whatever
// its children.
CommandEntry Unguarded(CommandEntry e) {
  e.needs_login = false;
  return e;
}
// A command that changes the company or the connection for every workstation: the first user
// and the holders of its right only.
CommandEntry CompanyWide(std::string name, std::string caption, RightPair right) {
  // Visible to holders of the right or to the first user, the first-user question being asked only
  // when the right is not held.
  CommandEntry e = Window(std::move(name), std::move(caption), {std::move(right)});
  e.first_user = true;
  return e;
}

CommandEntry ApplicationMenu() {
  // The company's set-up and the server connection go with the right to set up the
  // application; the backup settings with the right to back up.
  const RightPair kSetApp{"system", "setapp"};
  // The menu itself is unguarded so Login and Exit show while logged out; its other commands still
  // need a login, and the opening-balance submenu shows only in the first period.
  return Unguarded(
      Menu("Aplikasi1", "Application",
           {Unguarded(Window("Login1", "Login")), Unguarded(Window("Logout1", "Logout")),
            Submenu("PreferencesSetup1", "Preferences Setup",
                    {CompanyWide("btnNumDateSetup1", "Numeric and Date Setup", kSetApp),
                     CompanyWide("SetupPerkiraanDefault1", "Default GL Account Setup", kSetApp),
                     CompanyWide("UbahNamaPerusahaan1", "Change Company Name", kSetApp),
                     CompanyWide("BackupPreferences1", "Backup Preferences",
                                 {"system", "backup"}),
                     CompanyWide("SetupSQLConnection1", "Setup mySQL Connection", kSetApp)}),
            WithCondition(Submenu("OpeningBalanceSetup1", "Opening Balance Setup",
                                  {Screen("SetupSaldoAwalGL", "Account Opening Balance", 201,
                                          {{"glacc", "init"}}, true),
                                   Screen("SetupSaldoAwalKas", "Cash Opening Balance", 202,
                                          {{"jenis", "init"}}, true),
                                   Screen("SaldoAwalHutang1", "Vendor Opening Balance", 204,
                                          {{"vendor", "init"}}, true),
                                   Screen("SaldoAwalPiutang1", "Customer Opening Balance", 205,
                                          {{"customer", "init"}}, true),
                                   Window("BackupInitialBalance1", "Backup Opening Balance",
                                          {{"system", "backup"}}, true),
                                   Window("RestoreInitialBalance1", "Restore Opening Balance",
                                          {{"system", "restore"}}, true)}),
                          EntryCondition::FirstPeriod),
            Window("ChangePeriod1", "Change Period", {{"system", "chgprd"}}),
            Window("ClosePeriod1", "Closing Period", {{"system", "closeprd"}}, true),
            Unguarded(Window("KeluarDariAplikasi1", "Exit"))}));
}

CommandEntry MaintainMenu() {
  // "Others..." shows with any one of its six rights; Change Password has none, so every logged-in
  // user sees it.
  return Menu("MasterFile1", "Maintain",
              {Screen("DaftarPerkiraanGL1", "Chart Of Account", 100, {{"glacc", "view"}}),
               Screen("JenisKasBank1", "Cash Book", 101, {{"jenis", "view"}}),
               Screen("Customer1", "Customer List", 102, {{"customer", "view"}}),
               Screen("Vendor1", "Vendor List", 103, {{"vendor", "view"}}),
               Screen("InventoryDefaults1", "Others...", 110,
                      {{"sales", "view"},
                       {"area", "view"},
                       {"currency", "view"},
                       {"tax", "view"},
                       {"bstype", "view"},
                       {"top", "view"}}),
               Window("UserMaintainance1", "User Maintainance", {{"system", "view"}}, true),
               Window("GantiPassword1", "Change Password"),
               Window("DeleteAllUsers1", "Delete All Users", {{"system", "delall"}}, true)});
}

CommandEntry TaskMenu() {
  // The cheque receipt and cheque issued screens share one right.
  return Menu(
      "Task1", "Task",
      {Submenu("AR1", "Account Receivable",
               {Screen("CustomerBalance2", "Customer Balance", 138, {{"customer", "activity"}}),
                Screen("Receivable1", "Receivable", 139, {{"arsal", "view"}}),
                Screen("CreditNote1", "Credit Note", 140, {{"arcn", "view"}}),
                Screen("CustomerPayment", "Customer Payments", 160, {{"kasmsk", "view"}})}),
       Submenu("AP1", "Account Payable",
               {Screen("VendorBalance2", "Vendor Balance", 141, {{"vendor", "activity"}}),
                Screen("Payable1", "Bills", 142, {{"apbuy", "view"}}),
                Screen("DebitNote1", "Debit Note", 143, {{"apdn", "view"}}),
                Screen("PayBill", "Pay Bills", 162, {{"kasklr", "view"}})}),
       Submenu("Finance1", "Finance",
               {Screen("FundTransfer1", "Fund Transfers", 165, {{"fundtransfer", "view"}}),
                Screen("OtherReceipts1", "Other Receipts", 161, {{"otherreceipt", "view"}}),
                Screen("OtherPayments1", "Other Payment", 163, {{"otherpayment", "view"}}),
                Screen("ChequeReceipt1", "Cheque Receipt", 166, {{"giro", "view"}}),
                Screen("ChequeIssued1", "Cheque Issued", 167, {{"giro", "view"}}),
                Screen("BankReconciliation1", "Account Reconciliation", 168,
                       {{"jenis", "reconciliation"}}),
                Screen("JournalTransaction1", "Journal Transactions", 500, {{"gljrl", "view"}})})});
}

CommandEntry ReportsMenu() {
  // Each report carries the kind of dates it asks for; the default is none.
  const ReportDates range = ReportDates::PeriodRange, all = ReportDates::AllRanges,
                    as_of = ReportDates::RangeAndAsOf;
  return Menu(
      "Laporan1", "Reports",
      {Submenu("GLReport1", "GL Report",
               {Report("BukuBesar1", "General Ledger", {"reports", "bukubesar"}, range),
                Report("NeracaSaldo1", "Trial Balance", {"reports", "neracasaldo"}),
                Report("NeracaLajur1", "Work Sheet", {"reports", "neracalajur"}),
                Report("LabaRugi1", "Profit/Loss Statement", {"reports", "labarugi"}),
                Submenu("BalanceSheet1", "Balance Sheet",
                        {Report("BentukStaffel1", "Staffel Form", {"reports", "neraca"}),
                         Report("BentukScontro1", "Scontro Form", {"reports", "neraca"})}),
                Report("DaftarPerkiraan1", "Account List", {"reports", "acc"}),
                Report("JurnalTransaksi1", "Journal List", {"reports", "jurnal"}, range)}),
       Submenu("CashBankReport1", "Cash/Bank Report",
               {Report("SaldoKasBank1", "Cash Book Balance", {"repcb", "saldo"}),
                Report("CetakArusKasBank1", "Cash Book Statement", {"repcb", "aliran"}, range),
                Report("CashDisbJurnals1", "Cash Disbursement Journals", {"repcb", "disbjrnal"}),
                Report("CashReceiptsJournal1", "Cash Receipts Journals", {"repcb", "recpjrnal"}),
                Report("PenerimaanKasBank1", "Cash Receipts", {"repcb", "terima"}),
                Report("PengeluaranKasBank1", "Cash Payments", {"repcb", "keluar"}),
                Report("GiroCair1", "Deposit Cheque", {"repcb", "girocair"}, all),
                Report("GiroTerima1", "Received Cheques", {"repcb", "giroin"}, all),
                Report("GiroTerbit1", "Issued Cheques", {"repcb", "giroout"}, all)}),
       Submenu("APReport1", "Account Payable Report",
               {Report("VendorList1", "Vendor Lists", {"repap", "vendor"}),
                Report("SupplierBalance1", "Payable Balance", {"repap", "saldo"}),
                Report("APayableInvoice1", "Payable Lists", {"repap", "nota"}, as_of),
                Report("AgingReport1", "Payable Aging", {"repap", "umur"}, all)}),
       Submenu(
           "ARReport1", "Account Receivable Report",
           {Report("CustomerList1", "Customer Lists", {"repar", "customer"}),
            Report("CustomerBalance1", "Receivable Balance", {"repar", "saldo"}),
            Report("AReceivableInvoice1", "Receivable List - Customer", {"repar", "nota"}, as_of),
            Report("AReceivableInvoice2", "Receivable List - Sales Rep.", {"repar", "notasales"},
                   as_of),
            Report("AReceivableInvoice3", "Receivable List - Area", {"repar", "notaarea"}, as_of),
            Report("AgingReport2", "Receivable Aging", {"repar", "umur"}, all)})});
}

CommandEntry UtilityMenu() {
  // Reset Accounting Period shows only while both the open and the viewed period are 1.
  return Menu("Maintainance1", "Utility",
              {Window("IndexAllTables1", "Optimizing All Datas", {{"system", "index"}}),
               Window("EmptyAllTables1", "Empty All Datas", {{"system", "empty"}}, true),
               Window("BackupData1", "Backup", {{"system", "backup"}}, true),
               Window("RestoreData1", "Restore", {{"system", "restore"}}, true),
               Window("SystemCheckingIntegrity1", "Audit Trial", {{"system", "checkdata"}}),
               WithCondition(Window("ResetAccountingPeriod1", "Reset Accounting Period",
                                    {{"system", "resetprd"}}),
                             EntryCondition::FirstPeriod)});
}

CommandEntry HelpMenu() {
  // These commands are not unguarded, so the whole menu is hidden while logged out.
  return Menu("Help1", "Help",
              {Window("dxBarButton9", "Help"),
               Window("CheckNewVersion1", "Check New Version", {{"system", "upgrade"}}, true),
               Window("dxBarButton11", "About Us")});
}

std::vector<CommandEntry> RibbonTabs() {
  // The General Ledger tab uses AllChildren: it shows only when each of its three groups shows, so
  // a user without the set-up right who is not the first user loses the whole tab.
  return {
      WithCondition(
          Tab("tabGL", "General Ledger",
              {Group("grpSetting", "Setting",
                     {ReadWrite(CompanyWide("scDefaultAcc", "Default Account", {"system", "setapp"}))}),
               Group("grpAccount", "Account",
                     {NewEntry("scNewAcc", "New Account", 23, {"glacc", "ins"}),
                      EditEntry("scEditAcc", "Edit Account", 23, {"glacc", "edit"})}),
               Group("grpJournal", "Journal Transactions",
                     {NewEntry("scNewJournal", "New Journal", 22, {"gljrl", "ins"}),
                      EditEntry("scEditJournal", "Edit Journal", 22, {"gljrl", "edit"})})}),
          EntryCondition::AllChildren),
      Tab("tabFinance", "Finance",
          {Group("grpCashBook", "Cash Book",
                 {NewEntry("scNewCashBook", "Cash Book", 24, {"jenis", "ins"}),
                  EditEntry("scEditCashBook", "Edit Cash Book", 24, {"jenis", "edit"})}),
           Group("grpTransactions", "Transactions",
                 {NewEntry("scTransFundTransfer", "Fund Transfer", 35, {"fundtransfer", "ins"}),
                  NewEntry("scTransOtherPayment", "Other Payment", 28, {"otherpayment", "ins"}),
                  NewEntry("scTransOtherReceipt", "Other Receipt", 27, {"otherreceipt", "ins"})}),
           Group("grpReconciliation", "Reconciliation",
                 {Screen("scReconciliation", "Account Reconciliation", 168,
                         {{"jenis", "reconciliation"}}, true)})}),
      Tab("tabCustomer", "Customer & Sales",
          {Group("grpCustomers", "Customers",
                 {NewEntry("scNewCustomer", "New Customer", 33, {"customer", "ins"}),
                  EditEntry("scEditCustomer", "Edit Cust. Record", 33, {"customer", "edit"})}),
           Group("grpCustInvoices", "Invoices && Payments",
                 {NewEntry("scARInvoice", "A/R Invoice", 29, {"arsal", "ins"}),
                  NewEntry("scCreditNote", "Credit Note", 30, {"arcn", "ins"}),
                  NewEntry("scCustPayment", "Receive Payment", 25, {"kasmsk", "ins"})})}),
      Tab("tabVendor", "Vendor & Purchase",
          {Group("grpVendors", "Vendors",
                 {NewEntry("scNewVendor", "New Vendor", 34, {"vendor", "ins"}),
                  EditEntry("scEditVendor", "Edit Vendor Rec.", 34, {"vendor", "edit"})}),
           Group("grpVendBills", "Bills && Payments",
                 {NewEntry("scAPBill", "Bills", 31, {"apbuy", "ins"}),
                  NewEntry("scDebitNote", "Debit Note", 32, {"apdn", "ins"}),
                  NewEntry("scPayBill", "Pay Bills", 26, {"kasklr", "ins"})})}),
  };
}

// Depth-first, first match; container names are found as well as commands.
const CommandEntry* FindIn(const std::vector<CommandEntry>& entries, const std::string& name) {
  for (const CommandEntry& e : entries) {
    if (e.name == name) return &e;
    if (const CommandEntry* found = FindIn(e.children, name)) return found;
  }
  return nullptr;
}

// Only leaf commands, in tree order.
void CollectCommands(const std::vector<CommandEntry>& entries,
                     std::vector<const CommandEntry*>& out) {
  for (const CommandEntry& e : entries) {
    if (e.IsContainer())
      CollectCommands(e.children, out);
    else
      out.push_back(&e);
  }
}

// One application of the map; rights are asked once each.
class Evaluation {
 public:
  // The first period holds only when both the open and the viewed period are 1.
  Evaluation(const AppState& state, const RightCheck& has_right, const FirstUserCheck& first_user)
      : state_(state),
        has_right_(has_right),
        first_user_(first_user),
        logged_in_(state.LoggedIn()),
        first_period_(state.open_period == 1 && state.viewed_period == 1) {}

  // A container that is not allowed or whose condition fails hides itself and its whole subtree
  // without asking any right. Otherwise each child is applied and counted: AllChildren needs every
  // child visible, any other container at least one, and an unguarded container is always visible.
  bool Apply(const CommandEntry& e, CommandVisibility& out) {
    if (!e.IsContainer()) return ApplyCommand(e, out);
    if (!Allowed(e) || !ConditionHolds(e)) {
      Hide(e, out);  // nothing inside is evaluated
      return false;
    }
    size_t shown = 0;
    for (const CommandEntry& child : e.children)
      if (Apply(child, out)) ++shown;
    bool visible =
        !e.needs_login ||
        (e.condition == EntryCondition::AllChildren ? shown == e.children.size() : shown > 0);
    // For containers enabled always equals visible.
    out.Set(e.name, {visible, visible});
    return visible;
  }

  // A container on the way to a command: open to the user in this state (its children
  // decide the rest).
  bool Opens(const CommandEntry& e) const { return Allowed(e) && ConditionHolds(e); }

 private:
  bool Allowed(const CommandEntry& e) const { return logged_in_ || !e.needs_login; }
  bool ConditionHolds(const CommandEntry& e) const {
    return e.condition != EntryCondition::FirstPeriod || first_period_;
  }

  // Computed on first use only: false while logged out or without a callback, and never asked
  // again.
  bool IsFirstUser() {
    if (!first_user_known_) {
      first_user_held_ = logged_in_ && first_user_ && first_user_();
      first_user_known_ = true;
    }
    return first_user_held_;
  }

  bool ApplyCommand(const CommandEntry& e, CommandVisibility& out) {
    // Chosen by name: while logged out Login is enabled and Logout is not, and the reverse once
    // logged in.
    if (e.name == "Login1" || e.name == "Logout1") {
      // Always shown; each one usable in its own state only.
      out.Set(e.name, {true, (e.name == "Login1") != logged_in_});
      return true;
    }
    // The short-circuit asks the first-user question only for a first-user command whose rights
    // are all missing.
    bool visible = Allowed(e) && ConditionHolds(e) && !(e.not_read_only && state_.ReadOnly()) &&
                   (HoldsAny(e.any_of) || (e.first_user && IsFirstUser()));
    out.Set(e.name, {visible, visible});
    return visible;
  }

  bool HoldsAny(const std::vector<RightPair>& rights) {
    if (rights.empty()) return true;
    for (const RightPair& r : rights)
      if (Holds(r)) return true;
    return false;
  }

  bool Holds(const RightPair& r) {
    // Upper-casing the key makes rights that differ only in case share one answer; the callback
    // still gets the names as written.
    auto key = std::make_pair(ToUpper(r.module), ToUpper(r.right));
    auto found = asked_.find(key);
    if (found != asked_.end()) return found->second;
    // Without a callback no right is held.
    bool held = has_right_ && has_right_(r.module, r.right);
    asked_.emplace(key, held);
    return held;
  }

  static void Hide(const CommandEntry& e, CommandVisibility& out) {
    out.Set(e.name, {false, false});
    for (const CommandEntry& child : e.children) Hide(child, out);
  }

  // The callbacks are held by reference, so an Evaluation must not outlive the arguments it was
  // built from.
  const AppState& state_;
  const RightCheck& has_right_;
  const FirstUserCheck& first_user_;
  bool first_user_known_ = false;
  bool first_user_held_ = false;
  bool logged_in_;
  bool first_period_;
  std::map<std::pair<std::string, std::string>, bool> asked_;
};

}  // namespace

CommandMap::CommandMap()
    : menus_{ApplicationMenu(), MaintainMenu(), TaskMenu(),
             ReportsMenu(),     UtilityMenu(),  HelpMenu()},
      tabs_(RibbonTabs()) {}

const CommandMap& CommandMap::Standard() {
  // A function-local static, built once on first call.
  static const CommandMap map;
  return map;
}

const CommandEntry* CommandMap::Find(const std::string& name) const {
  // Menus are searched before tabs, so a name in both resolves to the menu entry.
  if (const CommandEntry* found = FindIn(menus_, name)) return found;
  return FindIn(tabs_, name);
}

std::vector<const CommandEntry*> CommandMap::Commands() const {
  std::vector<const CommandEntry*> out;
  CollectCommands(menus_, out);
  CollectCommands(tabs_, out);
  return out;
}

// Only the ribbon's edit commands have a lookup; any other name gives nullopt.
std::optional<LookupQuery> CommandMap::EditLookup(const std::string& command) {
  if (command == "scEditAcc") return AccountLookup();
  if (command == "scEditJournal") return JournalLookup();
  if (command == "scEditCashBook") return RegisterLookup();
  if (command == "scEditCustomer") return CustomerLookup();
  if (command == "scEditVendor") return VendorParty().lookup;
  return std::nullopt;
}

EntryState CommandVisibility::State(const std::string& name) const {
  auto found = states_.find(name);
  // A name never set gives a default-constructed state.
  return found == states_.end() ? EntryState{} : found->second;
}

CommandVisibility ApplyCommandMap(const CommandMap& map, const AppState& state,
                                  const RightCheck& has_right, const FirstUserCheck& first_user) {
  CommandVisibility out;
  // One evaluation for menus and tabs, so each right is asked once across both.
  Evaluation evaluation(state, has_right, first_user);
  for (const CommandEntry& menu : map.Menus()) evaluation.Apply(menu, out);
  for (const CommandEntry& tab : map.Tabs()) evaluation.Apply(tab, out);
  return out;
}

namespace {

// Captures the service by reference; the callback must not outlive it.
RightCheck RightsOf(UserService& users) {
  return [&users](const std::string& module, const std::string& right) {
    return users.HasRight(module, right);
  };
}

FirstUserCheck FirstUserOf(UserService& users) {
  return [&users] { return users.IsFirstUser(); };
}

// The containers from the top of the map down to the command, the command last; empty when
// the map has no such entry.
bool PathTo(const std::vector<CommandEntry>& entries, const std::string& name,
            std::vector<const CommandEntry*>& path) {
  // Backtracks on failure, so a failed search leaves path as it was and the tab search at 1146
  // starts empty.
  for (const CommandEntry& e : entries) {
    path.push_back(&e);
    if (e.name == name || PathTo(e.children, name, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

CommandVisibility ApplyCommandMap(const CommandMap& map, const AppState& state,
                                  UserService& users) {
  // The temporary callbacks live until the end of this full expression, which covers the whole
  // evaluation.
  return ApplyCommandMap(map, state, RightsOf(users), FirstUserOf(users));
}

bool CommandPermitted(const CommandMap& map, const std::string& command, const AppState& state,
                      const RightCheck& has_right, const FirstUserCheck& first_user) {
  std::vector<const CommandEntry*> path;
  if (!PathTo(map.Menus(), command, path) && !PathTo(map.Tabs(), command, path)) return false;
  if (path.back()->IsContainer()) return false;
  Evaluation evaluation(state, has_right, first_user);
  // Ancestors are checked only for login and their condition, not for visible children: scNewAcc
  // is permitted to a holder of its right even when the General Ledger tab is hidden by
  // AllChildren.
  for (size_t i = 0; i + 1 < path.size(); ++i)
    if (!evaluation.Opens(*path[i])) return false;
  CommandVisibility out;
  // Only the command itself is applied, so only its own rights are asked.
  evaluation.Apply(*path.back(), out);
  return out.Enabled(command);
}

bool CommandPermitted(const CommandMap& map, const std::string& command, const AppState& state,
                      UserService& users) {
  return CommandPermitted(map, command, state, RightsOf(users), FirstUserOf(users));
}

// The vendor and customer opening-balance screens need at least one vendor or customer; every
// other command passes.
void CheckCommandPrecondition(Connection& db, const std::string& command) {
  if (command == "SaldoAwalHutang1" && db.Query("select id from vendor limit 1").Empty())
    throw UserError("please enter vendor list first !");
  if (command == "SaldoAwalPiutang1" && db.Query("select id from customer limit 1").Empty())
    throw UserError("please enter customer list first !");
}

}  // namespace tolvek
