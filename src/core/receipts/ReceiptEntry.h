#pragma once
// The voucher entry screens that meet documents with money: the customer receipt
// `TfKasMsk_In`, the other receipt `TfOtherReceipt_In`, the bill payment `TfKasKlr_In` and the
// other payment `TfOtherPayment_In`, one model whose differences are ReceiptKind data. It
// holds one `kasbank` row with its held detail rows (documents settled, income/expense
// lines, down-payment lines, cheques), their row checks, the balances panel, the save steps
// in order and the editability rule. Every save and delete is one unit of work.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/cash/CashData.h"
#include "core/cash/VoucherSave.h"
#include "core/documents/DocumentData.h"
#include "core/formats/NumberFormats.h"
#include "core/forms/EntryModel.h"
#include "core/receipts/ReceiptKind.h"
#include "core/receipts/ReceiptRows.h"

namespace tolvek {

class StatementBatch;

// Control names of the header and the balances panel.
namespace receipt_field {
inline constexpr const char* kRegister = "mJenis";
inline constexpr const char* kRegisterName = "mJenisName";
inline constexpr const char* kCash = "radCash";
inline constexpr const char* kBank = "radBank";
inline constexpr const char* kCheque = "radCheque";
inline constexpr const char* kNumber = "mNoBukti";
inline constexpr const char* kPrefix = "mPreId";
inline constexpr const char* kNumber2 = "mNoBukti2";
inline constexpr const char* kDate = "mTglBukti";
inline constexpr const char* kRate = "mRate";
inline constexpr const char* kCurrency = "mCurrency";
inline constexpr const char* kAmount = "mJumlah";
inline constexpr const char* kDescription = "mKeterangan";
inline constexpr const char* kPendingDp = "infoPendingDP";
inline constexpr const char* kBalance = "infoBalance";
inline constexpr const char* kOutstandingCheque = "infoOutstdCheque";
inline constexpr const char* kLastPayment = "infoLastPayment";
}  // namespace receipt_field

namespace receipt_message {
inline constexpr const char* kNumberFirst = "please enter cash voucher number first !";
inline constexpr const char* kDescriptionFirst = "please enter cash transaction description !";
inline constexpr const char* kNoNumber = "please enter cash voucher no. !";
inline constexpr const char* kBelowFiscal = "do not enter date below accounting fiscal !";
inline constexpr const char* kNoDescription = "please enter transaction description !";
inline constexpr const char* kNoRate = "please enter transaction rate !";
inline constexpr const char* kBeforeInvoice = "payment date smaller than invoice date !";
inline constexpr const char* kNoIncome = "please enter amount of income !";
inline constexpr const char* kNoDownPayment = "please enter amount of down-payment !";
inline constexpr const char* kNoLineDescription = "please enter description !";
inline constexpr const char* kPaymentAmount = "error in payment amount !";
inline constexpr const char* kConfirmDeleteCheque = "are you sure deleting this cheque ?";
}  // namespace receipt_message

// The register choice: "Cash", "Bank", "Cheque " (`cashtype` 0, 1, 2).
enum class RegisterChoice { Cash = 0, Bank = 1, Cheque = 2 };

class ReceiptEntry : public EntryModelBase {
 public:
  // `cash` is the screen's cash data module (connected); `docs` answers balances and discounts.
  ReceiptEntry(const ReceiptKind& kind, CashData& cash, DocumentData& docs, const NumberFormats& formats,
               EntryRights rights, std::string date_format);

  const ReceiptKind& Kind() const { return kind_; }
  CashData& Cash() { return cash_; }
  int64_t Becreff() const { return becreff_; }
  RegisterChoice Choice() const { return choice_; }
  // The registers of the current choice (id, name).
  const std::vector<RegisterLookupEntry>& Registers() const { return registers_; }

  // Number fields: typed only while automatic numbering is off; the prefix box with the
  // number beside it instead of the number while the prefix is not fixed.
  bool NumberEditable() const { return !auto_number_; }
  // The numbering properties read once and kept for the entry's life (a script's run) instead
  // of read again for every new voucher; the save still reads them with its own checks.
  void KeepNumbering() { numbering_kept_ = true; }
  bool ShowsPrefix() const { return auto_number_ && !fixed_prefix_; }
  // The voucher may be changed: writable period, not a cheque-replacement voucher, not made by
  // the documents module, not locked, and "ins" (new) or "edit" (saved).
  bool Editable() const;
  bool Locked() const { return locked_; }
  // Why a stored voucher dated on or before the lock date is shown read-only; empty otherwise.
  const std::string& LockNote() const { return lock_note_; }
  // A new voucher was saved by the last Apply: the screen starts a fresh blank one.
  bool SavedNew() const { return saved_new_; }

  // Held rows.
  const std::vector<ReceiptDocumentRow>& Documents() const { return documents_; }
  const std::vector<VoucherLine>& Lines() const { return lines_; }
  const std::vector<VoucherLine>& DownPayments() const { return down_payments_; }
  const std::vector<ReceiptCheque>& Cheques() const { return cheques_; }
  // The party's name of a down-payment line or cheque (empty when unknown).
  std::string PartyName(const std::string& party_id);
  // `realamount` of a line: +jumlah for the status that adds, -jumlah for the other.
  Decimal RealAmount(const VoucherLine& line) const;

  // Documents ("Invoices" and the grid).
  // Refusals before the picker opens: the number first, the description first.
  void CheckDocumentPicker() const;
  // The header field the picker still waits for (number, then description); nullptr when none.
  const char* FieldMissingBeforePicker() const;
  // Appends one row per picked number (a number already listed is skipped).
  void AddDocuments(const std::vector<std::string>& numbers);
  size_t AppendDocument();
  // A typed number: fills the row from the document (open amount, discount); throws not found.
  void SetDocumentNumber(size_t row, const std::string& nofaktur);
  // Chosen documents read at once (one query for any number of them), by upper-case number:
  // the rows of a whole voucher typed in one go read with one statement, then each filled
  // with SetDocumentNumber(row, number, found) as if typed.
  struct DocumentReads {
    Result rows;
    std::map<std::string, size_t> index;
  };
  DocumentReads ReadDocuments(const std::vector<std::string>& numbers);
  void SetDocumentNumber(size_t row, const std::string& nofaktur, const DocumentReads& found) {
    FillDocument(row, nofaktur, found);
  }
  void SetDocumentPaid(size_t row, const Decimal& nettpaid);
  // A discount typed on an invoice row settled in full comes out of its "Paid": the row stays
  // settled in full instead of being paid beyond its amount.
  void SetDocumentDiscount(size_t row, const Decimal& cashdiscount);
  // The row check when a row is accepted; a paid amount beyond the amount is clipped before
  // the refusal. Then the automatic discount line is refreshed.
  void AcceptDocument(size_t row);
  void DeleteDocument(size_t row);

  // Income/expense lines and down-payment lines (`dp` chooses the grid).
  size_t AppendLine(bool dp);
  // An account typed or chosen; refuses party and register accounts (clearing the value).
  void SetLineAccount(size_t row, const std::string& acccode);
  // A down-payment line's party: sets its account to the party's down-payment account.
  void SetLineParty(size_t row, const std::string& party);
  void SetLineAmount(bool dp, size_t row, const Decimal& jumlah);
  void SetLineStatus(bool dp, size_t row, const std::string& status);
  void SetLineDescription(bool dp, size_t row, const std::string& keterangan);
  void SetLineCostCentre(size_t row, const std::string& costctr);
  // The checks of a kept line: account, description, amount.
  void AcceptLine(bool dp, size_t row);
  void DeleteLine(bool dp, size_t row);

  // The lookups of the grids and the cheque dialog: the kind's parties (customers or vendors)
  // and its documents still open (number, party name, open amount).
  LookupQuery PartyLookup() const;
  LookupQuery OpenDocumentLookup() const;

  // The balances panel of the current document row's party.
  void SetCurrentDocument(std::optional<size_t> row);
  void RefreshBalances();
  // The panel's figures cost a query each: they are read only while a view shows the panel
  // (the pending down payment behind "Debit Now" is always read).
  void SetBalancesShown(bool shown) { balances_shown_ = shown; }
  bool CanUseDownPayment() const { return kind_.documents && pending_dp_.Sign() > 0 && Editable(); }
  // "Debit Now" / "Credit Now": a down-payment line taking the party's pending down payment.
  void UseDownPayment();

  // Cheques: the dialog's starting values for "New", the refusals of "Edit"/"Delete", and a
  // cheque accepted from the dialog (its row checks; `row` nullopt appends).
  ReceiptCheque NewChequeDefaults() const;
  Decimal ChequeTotal() const;
  void CheckChequeChange(size_t row) const;
  void AcceptCheque(std::optional<size_t> row, ReceiptCheque cheque);
  void DeleteCheque(size_t row);
  // The registers a payment cheque can be drawn on (`qCashLookUp`: id, name).
  std::vector<RegisterLookupEntry> ChequeRegisters();

  // The sum T the amount must equal: document rows' paid amounts, lines and down payments by
  // their status (the save checks it against the amount).
  Decimal RowsTotal() const;
  // The amount equals T at the register's decimals (the save's "error in payment amount !").
  bool AmountMatchesRows() const;

  // The voucher as the store saves it, the settled amounts with it (after the save checks).
  VoucherDocument ToVoucher() const;

  // EntryModel.
  EntryMode Mode() const override { return becreff_ > 0 ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override;
  bool NewRestartsNewRecord() const override { return false; }
  std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  // Every check of Apply in its order, writing nothing (a script's dry run).
  void CheckApply();
  void DeleteRecord() override;
  std::optional<LookupQuery> Lookup() const override;
  // A refused value (UserError) leaves every field as it was.
  void SetValue(const std::string& field, const FieldValue& value) override;

 protected:
  void OnChanged(const std::string& field) override;

 private:
  void DeclareFields();
  void ReadNumbering();
  void Clear();
  void ChooseRegisters(RegisterChoice choice, bool keep_register);
  void ShowRegister();
  void ApplyCurrencyRate();
  void LoadDetails();
  void RefreshDiscountLine();
  void FillDocument(size_t row, const std::string& typed, const DocumentReads& found);
  std::vector<VoucherLine>& LinesOf(bool dp) { return dp ? down_payments_ : lines_; }
  void Touch() { SetModified(true); }
  // The save steps before the first write, in order; answers the voucher to store.
  VoucherDocument CheckSave();
  // CheckSave in two halves around its number check: the rows dropped and the number asked
  // for, then every check after the number's.
  void CheckSaveNumber();
  VoucherDocument CheckSaveRest();
  void CheckSums(const VoucherDocument& v);
  void CheckChequeRow(const ReceiptCheque& cheque) const;
  void CheckChequeFields(const ReceiptCheque& cheque) const;
  // Whether a cheque's number is used (rows of k, name, a..d: as a cheque, a payable, a
  // receivable, a voucher number), and the refusals in that order.
  std::string ChequeUseQuery(const ReceiptCheque& cheque) const;
  void CheckChequeUse(const Row& used) const;
  // What is still open on each listed document, its rows on this voucher aside (positive for
  // notes too): rows of k "open", name the number, a the amount.
  std::string OpenAmountsQuery() const;
  // The open amounts of the chosen documents and the use of each new cheque number, in one
  // statement: what the save reads again under its lock.
  std::string RecheckQuery() const;
  // The lock's re-read: the open amounts (k "open") and the new cheques' numbers (k "cheque").
  void CheckOpenAmounts(const Result& reread);
  void CheckNewCheques(const Result& reread) const;
  void AddCheques(StatementBatch& batch, const VoucherDocument& v, const SavedVoucher& saved);
  std::string CurrentParty() const;

  const ReceiptKind& kind_;
  CashData& cash_;
  DocumentData& docs_;
  const NumberFormats& formats_;
  EntryRights rights_;
  std::string date_format_;
  bool auto_number_ = false, fixed_prefix_ = true, numbering_kept_ = false, numbering_read_ = false;
  int64_t becreff_ = 0;
  bool locked_ = false, from_documents_ = false, replacement_ = false, saved_new_ = false;
  std::string lock_note_;
  RegisterChoice choice_ = RegisterChoice::Cash;
  std::vector<RegisterLookupEntry> registers_;
  struct RegisterList {
    bool read = false;
    std::vector<RegisterLookupEntry> entries;
    std::vector<std::string> currencies;  // by entry
  };
  std::array<RegisterList, 3> register_lists_;  // by RegisterChoice
  std::vector<ReceiptDocumentRow> documents_;
  std::vector<VoucherLine> lines_, down_payments_;
  std::vector<ReceiptCheque> cheques_;
  std::optional<size_t> current_document_;
  Decimal pending_dp_;
  bool balances_shown_ = false;
};

}  // namespace tolvek
