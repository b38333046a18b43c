#pragma once
// The cash data module: its own connection to the working period's database, the register
// and currency lookups, the posting and unposting of vouchers, the down-payment ledger, the
// account-kind checks of the entry screens and the print-line feed of a printed voucher.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/PeriodLock.h"
#include "core/state/AppState.h"

namespace tolvek {

// Side of a voucher: the receiving side (transtype "1", "3", "5", "7") or the paying side.
enum class VoucherSide { Receiving = 1, Paying = 2 };

// The side a stored `transtype` belongs to.
VoucherSide SideOfTransType(const std::string& transtype);

// Down-payment ledger kinds (`dptrans`.`tipe`).
namespace dptipe {
inline constexpr const char* kVendor = "1";
inline constexpr const char* kCustomer = "2";
}  // namespace dptipe

// Whether a detail line's `status` ("CR", "DB") is the one wanted (blanks and case ignored).
bool EqualsStatus(const std::string& status, const char* wanted);

// One entry of the payment-method list `JenisLookUp`.
struct RegisterLookupEntry {
  std::string id;
  std::string name;
};

inline constexpr const char* kPayLater = "PAY LATER";
inline constexpr const char* kDownPayment = "DOWN PAYMENT";

// One print line of `ItemNote`.
struct ItemNoteLine {
  std::string uraian;
  std::string acccode;
  Decimal jumlah;
};

// The print-line tables of a voucher: `ItemNote` lines and the one `ItemGiro` text (empty
// list when the voucher has no record).
struct VoucherPrintLines {
  std::vector<ItemNoteLine> item_note;
  std::vector<std::string> item_giro;
};

class CashData {
 public:
  explicit CashData(const AppState& state) : state_(state) {}
  ~CashData();
  CashData(const CashData&) = delete;
  CashData& operator=(const CashData&) = delete;

  // Connects `mySQLCB` to the working period's database as the logged-in user, sets the
  // read-only flag and opens the lookups. Answers true.
  bool ConnectCash();
  void DisconnectCash();
  bool Connected() const { return db_.IsOpen(); }
  // True while the period worked in is not the company's current one (`setup`.`curgen`):
  // no new voucher, edit, delete, clearing or rejection then.
  bool ReadOnly() const { return read_only_; }
  // Throws UserError(kReadOnlyMessage) while read-only.
  void CheckWritable() const;

  const AppState& State() const { return state_; }
  Connection& Db() { return db_; }
  JournalPosting& Posting() { return *posting_; }
  const std::string& LocalCurrency() const { return local_currency_; }
  int Decimals() const { return decimals_; }

  // Lookups: when active, rebuilds the register lookup, then opens (or closes) `Currency`
  // and `qCashLookUp`.
  void OpenCashLookups(bool active);
  // Refills `JenisLookUp`: "PAY LATER", "DOWN PAYMENT", then every register that is not a
  // cheque account. Call again after a register or account is saved.
  void RebuildRegisterLookup();
  const std::vector<RegisterLookupEntry>& JenisLookUp() const { return jenis_lookup_; }
  // `Currency`: currency, description, userid (empty while closed).
  const Result& CurrencyList() const { return currency_; }
  // `qCashLookUp`: every register as id, name, currency, ordered by id (empty while closed).
  const Result& CashLookUp() const { return cash_lookup_; }

  // `KasMsk` / `KasKlr`: the voucher row of record number R.
  Result OpenReceiptVoucher(int64_t becreff);
  Result OpenPaymentVoucher(int64_t becreff);

  // Posting: side 1 receipts, side 2 payments, any other side nothing.
  void PostVoucher(int side, int64_t becreff);
  void PostReceipt(int64_t becreff);
  void UnpostReceipt(int64_t becreff);
  // Vouchers of type "2" and "4"; any other type (fund transfers) posts elsewhere.
  void PostPayment(int64_t becreff);
  void UnpostPayment(int64_t becreff);

  // The down-payment ledger.
  void DeleteDownPayments(const std::string& voucher_number, const std::string& tipe);
  void AddDownPayment(const std::string& party_id, const std::string& voucher_number, const std::string& tipe,
                      const Date& date, const Decimal& debet, const Decimal& credit, const std::string& order_ref);
  // A party's down-payment balance: sum(debet - credit) of its rows of that tipe.
  Decimal DownPaymentBalance(const std::string& tipe, const std::string& party_id);

  // Deleting a voucher (its guards, unposting and detail rows), as one unit of work.
  void DeleteVoucher(VoucherSide side, int64_t becreff);

  bool IsCustomerAccount(const std::string& account);
  bool IsVendorAccount(const std::string& account);
  bool IsCashBankAccount(const std::string& account);

  // The list screens' "Lock Record" / "UnLock Record".
  static bool LockRecords(LockDialogRunner& runner, const LockTarget& target);
  static bool UnlockRecords(LockDialogRunner& runner, const LockTarget& target);

  // `ItemNote` and `ItemGiro` of a voucher being printed; `format_amount` shows a cheque's
  // amount in the display number format.
  VoucherPrintLines BuildVoucherPrintLines(int64_t becreff, const std::string& type, bool receiving, bool paying,
                                           const Decimal& amount, const std::string& description,
                                           const std::function<std::string(const Decimal&)>& format_amount);

  // `terbilang`: the voucher amount in words in its currency (the currency's description,
  // minor unit "sen"), upper case; empty when the voucher does not exist.
  std::string VoucherAmountInWords(int64_t becreff, bool report_english);

  static constexpr const char* kSalesVoucherMessage =
      "this voucher is auto create from sales module !\r\nyou should remove your sales invoice first !";
  static constexpr const char* kPurchaseVoucherMessage =
      "this voucher is auto create from purchase module !\r\nyou should remove your purchase invoice first !";
  static constexpr const char* kChequesMovedMessage =
      "Unable delete this transaction !\r\nSome cheques already deposited or canceled !";
  static constexpr const char* kReadOnlyMessage =
      "you are working in a closed period !\r\ncash transactions can not be changed !";

 private:
  bool ComputeReadOnly();

  const AppState& state_;
  Connection db_;
  std::unique_ptr<JournalPosting> posting_;
  std::string local_currency_;
  int decimals_ = 2;
  bool read_only_ = false;
  std::vector<RegisterLookupEntry> jenis_lookup_;
  Result currency_;
  Result cash_lookup_;
};

}  // namespace tolvek
