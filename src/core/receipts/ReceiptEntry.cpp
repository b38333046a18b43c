// The receipt and payment entry model: header fields, numbering, registers, loading,
// navigation, lookup, editability and delete.
#include "core/receipts/ReceiptEntry.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/formats/DateFormats.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

namespace {

// The register lists of the three choices: program-written conditions over `glacc`.
const char* RegisterCondition(RegisterChoice choice) {
  // Bank and Cheque both list subtipeacc 20, told apart by `ischeque`. Cash lists subtipeacc 10.
  // None of the lists includes rows with `isgeneral` set.
  switch (choice) {
    case RegisterChoice::Bank: return "subtipeacc=20 and ischeque=0 and isgeneral=0";
    case RegisterChoice::Cheque: return "subtipeacc=20 and ischeque=1 and isgeneral=0";
    case RegisterChoice::Cash: break;
  }
  return "subtipeacc=10 and isgeneral=0";
}

}  // namespace

// Compared trimmed and without case. Any other value, empty included, reads as outstanding.
std::string ChequeStatusText(const std::string& status) {
  const std::string s = ToUpper(Trim(status));
  if (s == "C") return "deposit";
  if (s == "T") return "canceled";
  return "outstanding";
}

// Fields are declared before Clear puts their starting values. Clear's RefreshBalances finds no
// current row and fills the panel with "-".
ReceiptEntry::ReceiptEntry(const ReceiptKind& kind, CashData& cash, DocumentData& docs, const NumberFormats& formats,
                           EntryRights rights, std::string date_format)
    : kind_(kind), cash_(cash), docs_(docs), formats_(formats), rights_(rights), date_format_(std::move(date_format)) {
  DeclareFields();
  ReadNumbering();
  Clear();
}

void ReceiptEntry::DeclareFields() {
  using namespace receipt_field;
  Declare({kRegister, FieldKind::Code});
  Declare({kRegisterName, FieldKind::Text, 0, true});
  Declare({kCash, FieldKind::Flag});
  Declare({kBank, FieldKind::Flag});
  Declare({kCheque, FieldKind::Flag});
  Declare({kNumber, FieldKind::Code});
  Declare({kPrefix, FieldKind::Code});
  Declare({kNumber2, FieldKind::Code, 0, true});
  Declare({kDate, FieldKind::Date});
  Declare({kRate, FieldKind::Number});
  Declare({kCurrency, FieldKind::Code, 0, true});
  Declare({kAmount, FieldKind::Number});
  Declare({kDescription, FieldKind::Text});
  for (const char* info : {kPendingDp, kBalance, kOutstandingCheque, kLastPayment})
    Declare({info, FieldKind::Text, 0, true});
}

// Once KeepNumbering was called and the properties were read, later calls return at once.
// Otherwise the properties are read again on every new or shown voucher, using today's date.
void ReceiptEntry::ReadNumbering() {
  if (numbering_kept_ && numbering_read_) return;
  numbering_read_ = true;
  const VoucherNumbering n = VoucherNumberingFor(cash_.Db(), kind_.transtype, kind_.type, "", Clock::Today());
  auto_number_ = n.auto_number;
  fixed_prefix_ = n.fixed_prefix;
}

// Any one of the blocking flags makes the voucher read-only. Otherwise an unsaved voucher
// (becreff_ 0) needs the "ins" right and a saved one the "edit" right.
bool ReceiptEntry::Editable() const {
  if (cash_.ReadOnly() || replacement_ || from_documents_ || locked_ || !lock_note_.empty()) return false;
  return Mode() == EntryMode::New ? rights_.ins : rights_.edit;
}

// becreff_ is left alone here; NewRecord and ShowRecord set it themselves.
void ReceiptEntry::Clear() {
  using namespace receipt_field;
  for (const char* text : {kRegister, kRegisterName, kNumber, kPrefix, kNumber2, kDescription}) Put(text, std::string());
  Put(kDate, Clock::Today());
  Put(kAmount, Decimal());
  Put(kRate, Decimal::FromInt(1));
  Put(kCurrency, cash_.LocalCurrency());
  documents_.clear();
  lines_.clear();
  down_payments_.clear();
  cheques_.clear();
  current_document_.reset();
  locked_ = from_documents_ = replacement_ = false;
  lock_note_.clear();
  RefreshBalances();
}

// The three flags are put so exactly one is set. The cached list is copied into registers_ so the
// screen's lookup shows the current choice.
void ReceiptEntry::ChooseRegisters(RegisterChoice choice, bool keep_register) {
  using namespace receipt_field;
  choice_ = choice;
  Put(kCash, choice == RegisterChoice::Cash);
  Put(kBank, choice == RegisterChoice::Bank);
  Put(kCheque, choice == RegisterChoice::Cheque);
  // Each choice's list is read once for the life of the entry.
  RegisterList& list = register_lists_[static_cast<size_t>(choice)];
  if (!list.read) {
    const Result rows = cash_.Db().Query(
        "select acccode as id, accname as name, currency from glacc where ? order by acccode",
        {SqlFragment{RegisterCondition(choice)}});
    for (Row row : rows) {
      list.entries.push_back({row.Text("id"), row.Text("name")});
      list.currencies.push_back(ToUpper(Trim(row.Text("currency"))));
    }
    list.read = true;
  }
  registers_ = list.entries;
  // ShowRecord passes true and puts the stored register itself. Otherwise the list's first
  // register is chosen along with its name and currency, then its rate. An empty list clears the
  // register.
  if (!keep_register) {
    Put(kRegister, registers_.empty() ? std::string() : registers_.front().id);
    if (registers_.empty()) {
      ShowRegister();
    } else {  // the list's first row is the register's own row
      Put(kRegisterName, registers_.front().name);
      Put(kCurrency, list.currencies.front());
    }
    ApplyCurrencyRate();
  }
}

// A register outside the current choice's list, such as the register of a loaded voucher, is still
// named from `glacc`. An unknown code clears the name and leaves the currency as it was.
void ReceiptEntry::ShowRegister() {
  using namespace receipt_field;
  const std::string id = Get<std::string>(kRegister);
  // A register of the current choice's list is shown from the list read with it.
  const RegisterList& list = register_lists_[static_cast<size_t>(choice_)];
  for (size_t i = 0; i < list.entries.size(); ++i) {
    if (list.entries[i].id != id) continue;
    Put(kRegisterName, list.entries[i].name);
    Put(kCurrency, list.currencies[i]);
    return;
  }
  Result r = cash_.Db().Query("select accname, currency from glacc where acccode=?", {id});
  Put(kRegisterName, r.Empty() ? std::string() : r.First().Text("accname"));
  if (!r.Empty()) Put(kCurrency, ToUpper(Trim(r.First().Text("currency"))));
}

// An empty or local currency gets rate 1. Any other currency gets its rate from the `currency`
// table, or 1 when that currency has no row there.
void ReceiptEntry::ApplyCurrencyRate() {
  using namespace receipt_field;
  const std::string currency = Get<std::string>(kCurrency);
  if (currency.empty() || EqualsNoCase(currency, cash_.LocalCurrency())) {
    Put(kRate, Decimal::FromInt(1));
    return;
  }
  Result r = cash_.Db().Query("select currrate from currency where currency=?", {currency});
  Put(kRate, r.Empty() ? Decimal::FromInt(1) : r.First().Dec("currrate"));
}

// becreff_ 0 stands for a voucher not yet saved.
std::optional<RecordKey> ReceiptEntry::CurrentKey() const {
  if (becreff_ == 0) return std::nullopt;
  return RecordKey(becreff_);
}

// Navigation covers only this kind's transtype and type, so replacement vouchers (transtype "7")
// are never stepped to, though ShowRecord accepts them.
std::optional<RecordKey> ReceiptEntry::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  const std::string condition = std::string("transtype=\"") + kind_.transtype + "\" and type=\"" + kind_.type + "\"";
  return KeyNavigator(cash_.Db(), "kasbank", "becreff", condition).Find(move, from);
}

std::optional<RecordKey> ReceiptEntry::FindAfterDelete(const RecordKey& deleted) {
  const std::string condition = std::string("transtype=\"") + kind_.transtype + "\" and type=\"" + kind_.type + "\"";
  return KeyNavigator(cash_.Db(), "kasbank", "becreff", condition).AfterDelete(deleted);
}

// SetModified(false) comes last because Clear and ChooseRegisters put values into the fields.
void ReceiptEntry::NewRecord() {
  ReadNumbering();
  becreff_ = 0;
  saved_new_ = false;
  Clear();
  ChooseRegisters(RegisterChoice::Cash, false);
  SetModified(false);
}

// A missing voucher opens a blank new one instead of failing.
void ReceiptEntry::ShowRecord(const RecordKey& key) {
  using namespace receipt_field;
  const Result rows = cash_.Db().Query("select * from kasbank where becreff=? and transtype in (?,\"7\") and type=?",
                                       {key.IsNumber() ? SqlArg(key.Number()) : SqlArg(key.Code()),
                                        std::string(kind_.transtype), std::string(kind_.type)});
  if (rows.Empty()) {
    NewRecord();
    return;
  }
  ReadNumbering();
  const Row row = rows.First();
  Clear();
  becreff_ = row.Int("becreff");
  saved_new_ = false;
  const int64_t cashtype = row.Int("cashtype");
  // `cashtype` 1 maps to Bank, 2 to Cheque and any other value to Cash. keep_register stops the
  // list's first register from replacing the stored one.
  ChooseRegisters(cashtype == 1 ? RegisterChoice::Bank : cashtype == 2 ? RegisterChoice::Cheque : RegisterChoice::Cash,
                  true);
  Put(kRegister, row.Text("jenis"));
  ShowRegister();
  // The stored currency and rate overwrite what ShowRegister put, so a saved voucher keeps its own
  // rate rather than the table's current one.
  Put(kCurrency, ToUpper(Trim(row.Text("currency"))));
  Put(kRate, row.Dec("rate"));
  Put(kNumber, row.Text("nobukti"));
  Put(kNumber2, row.Text("nobukti"));
  Put(kPrefix, row.Text("preid"));
  Put(kDate, row.DateValue("tglbukti"));
  Put(kAmount, row.Dec("jumlah"));
  Put(kDescription, row.Text("keterangan"));
  locked_ = row.Int("islocked") == 1;
  // Each flag read here feeds Editable.
  lock_note_ = LockedDateNote(cash_.Db(), row.DateValue("tglbukti"));
  from_documents_ = row.Int("fromts") == 1;
  replacement_ = Trim(row.Text("transtype")) == "7";
  LoadDetails();
  // Making the first document current fills the balances panel for its party.
  if (!documents_.empty()) SetCurrentDocument(0);
  SetModified(false);
}

// The date is formatted by the server in the user's short date format, or the default when none is
// set.
std::optional<LookupQuery> ReceiptEntry::Lookup() const {
  return LookupQuery{
      cash_.Db().Render("select cast(becreff as unsigned) as becreff, nobukti as data1,        "
                        "date_format(tglbukti,?) as data2,        concat(keterangan) as data3 "
                        "from kasbank where ? and type=? order by nobukti",
                        {ServerDatePattern(ShortDateFormatOrDefault(date_format_)), SqlFragment{kind_.lookup_transtypes},
                         std::string(kind_.type)}),
      kind_.lookup_caption, "voucher no.", "date", "description"};
}

// The flags are read again from the database, not from the held ones. A voucher already gone is
// skipped, and becreff_ 0 afterwards turns the entry back into a new voucher.
void ReceiptEntry::DeleteRecord() {
  if (becreff_ == 0) return;
  cash_.CheckWritable();
  Result r = cash_.Db().Query("select fromts, islocked from kasbank where becreff=?", {becreff_});
  if (r.Empty()) return;
  if (r.First().Int("fromts") == 1) throw UserError(kind_.from_sales_message);
  if (r.First().Int("islocked") == 1) throw UserError(kVoucherReadOnlyMessage);
  cash_.DeleteVoucher(kind_.receiving ? VoucherSide::Receiving : VoucherSide::Paying, becreff_);
  becreff_ = 0;
}

// Every field value plus choice_ and registers_ is saved first. On a UserError they are all put
// back before the error goes on. The held rows and the cached register lists are not part of this
// snapshot.
void ReceiptEntry::SetValue(const std::string& field, const FieldValue& value) {
  using namespace receipt_field;
  std::vector<std::pair<std::string, FieldValue>> before;
  for (const EntryField& f : Fields()) before.emplace_back(f.name, Value(f.name));
  const RegisterChoice choice = choice_;
  const auto registers = registers_;
  try {
    EntryModelBase::SetValue(field, value);
  } catch (const UserError&) {
    for (const auto& [name, old] : before) Put(name, old);
    choice_ = choice;
    registers_ = registers;
    throw;
  }
}

void ReceiptEntry::OnChanged(const std::string& field) {
  using namespace receipt_field;
  // Radio buttons cannot be cleared: a cleared flag is set again and the registers are not read.
  if (field == kCash || field == kBank || field == kCheque) {
    if (!Get<bool>(field)) {
      Put(field, true);  // a radio button is chosen, never unchosen
      return;
    }
    ChooseRegisters(field == kCash ? RegisterChoice::Cash : field == kBank ? RegisterChoice::Bank : RegisterChoice::Cheque,
                    false);
  } else if (field == kRegister) {
    ShowRegister();
    ApplyCurrencyRate();
  } else if (field == kRate) {
    // Refusals here depend on SetValue restoring the earlier values. A rate of 0 passes this
    // check.
    if (Get<Decimal>(kRate).Sign() < 0) throw UserError("rate should be greater than 0 !");
  } else if (field == kDate && Get<Date>(kDate).IsNull()) {
    throw UserError("please enter voucher date !");
  }
}

}  // namespace tolvek
