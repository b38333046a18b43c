#pragma once
// The entry screen of a document: the receivable invoice `TfARSAL_In`, the credit note
// `TfCN_In`, the bill `TfAPBUY_In` and the debit note `TfAPDN_In` share this model, their
// differences being DocumentKind data. It holds one `icslm` or `icbym` row with its field rules, the rule that decides whether the document may
// be edited, the save checks in order, the save (unpost, write, post as one unit of work),
// moves, the lookup, the delete and the information panel.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/formats/NumberFormats.h"
#include "core/forms/EntryModel.h"
#include "core/documents/DocumentKind.h"
#include "core/state/AppState.h"

namespace tolvek {

// Control names: the document's own columns, plus what the screen shows beside them.
namespace document_field {
inline constexpr const char* kNumber = "nofaktur";        // "Reff. No."
inline constexpr const char* kDate = "tglfaktur";         // "Date"
inline constexpr const char* kCustomer = "custid";        // "Customer"
inline constexpr const char* kCustomerName = "custname";  // shown read-only
inline constexpr const char* kCustomerAddress = "custaddress";
inline constexpr const char* kSales = "salesid";          // "Sales Person"
inline constexpr const char* kTermsId = "termsid";        // "Terms" (invoices)
inline constexpr const char* kDueDate = "duedate";        // "DueDate" (read-only)
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kAmount = "jlhfaktur";       // "Amount Before Tax"
inline constexpr const char* kDiscountPct = "pctdisc";
inline constexpr const char* kDiscount = "jlhdisc";
inline constexpr const char* kTaxCode = "taxcode";        // "Tax"
inline constexpr const char* kTaxPct = "pctppn";
inline constexpr const char* kTax = "jlhppn";
inline constexpr const char* kTotal = "jlhtotal";         // "Nett. Amount"
inline constexpr const char* kPaid = "amtpaid";           // "Paid" / "Credit Amount"
inline constexpr const char* kDescription = "uraian";
inline constexpr const char* kSaleAccount = "saleacc";    // "Credit Account" / "Credit Note Acc"
inline constexpr const char* kTaxAccount = "taxacc";
inline constexpr const char* kReceivableAccount = "aracc";
inline constexpr const char* kDiscountAccount = "discacc";
inline constexpr const char* kCostCentre = "costctr";
// The payable side's names of the party, the document's own account and the party's account.
inline constexpr const char* kVendor = "suppid";
inline constexpr const char* kPurchaseAccount = "purchacc";
inline constexpr const char* kPayableAccount = "apacc";
// Information panel.
inline constexpr const char* kCreditBalance = "infoCreditBal";
inline constexpr const char* kPlafonRemains = "infoPlafonRemains";
inline constexpr const char* kOverDue = "infoOverDue";
}  // namespace document_field

// The flags of the stored row that decide whether it may be edited.
struct DocumentFlags {
  bool isarmodul = true, islocked = false, islastnote = false, lastprd = false, iswarranty = false;
  bool iscash = false, isfixedasset = false;
};

class DocumentEntry : public EntryModelBase {
 public:
  DocumentEntry(const DocumentKind& kind, DocumentData& docs, const AppState& state,
                     const NumberFormats& formats, EntryRights rights);

  const DocumentKind& Kind() const { return kind_; }
  DocumentData& Docs() { return docs_; }
  const DocumentFlags& Flags() const { return flags_; }
  int64_t Becreff() const { return becreff_; }

  // Whether the shown document may be changed: entered here, not locked, the "edit" right
  // (or "ins" for a new one), not an opening or carried document, nothing paid, not a
  // warranty document (nor a fixed-asset bill) and a session that is not read-only.
  bool Editable() const;
  // Why a stored document dated on or before the lock date is shown read-only; empty otherwise.
  const std::string& LockNote() const { return lock_note_; }
  // The number stays editable while no settlement row refers to it.
  bool NumberEditable() const { return Editable() && !number_settled_; }
  // Generated numbers: the number field is filled on save.
  bool GeneratesNumber() const;
  // A new document was saved by the last Apply and nothing has been shown since: "Apply"
  // starts a new blank document then.
  bool SavedNew() const { return saved_new_; }

  // The record being shown, by record number: `select * from icslm where becreff=R`.
  EntryMode Mode() const override { return becreff_ > 0 ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override;
  std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  // Every check of Apply in its order, writing nothing (a script's dry run).
  void CheckApply();
  void DeleteRecord() override;
  std::optional<LookupQuery> Lookup() const override;
  // The party picker of the "..." button: id, name and address of the side's parties.
  LookupQuery PartyLookup() const;
  // A refused value (UserError) leaves every field as it was.
  void SetValue(const std::string& field, const FieldValue& value) override;

  // Refills the information panel for the current party; an empty panel while it is
  // collapsed (its figures cost a query each).
  void RefreshInfo();
  void SetInfoShown(bool shown) { info_shown_ = shown; }

 protected:
  void OnChanged(const std::string& field) override;

 private:
  void DeclareFields();
  void LoadRow(const Row& row);
  void ShowParty(bool copy_defaults);
  Result OpenParty(const std::string& id);
  void CheckAccount(const std::string& field);
  void Recompute();
  void CopyTerms();
  void ApplyCurrencyRate();
  void ApplyTaxCode();
  // The codes typed into the document name existing records: the field rules' refusals.
  void CheckFields();
  void CheckBeforeSave();
  void CheckInput();
  void WriteDocument(bool is_new);
  std::vector<std::pair<const char*, SqlArg>> WrittenColumns() const;
  const char* Table() const { return KindInfo(kind_.kind).table; }
  std::string UserField(const char* field) const;

  const DocumentKind& kind_;
  DocumentData& docs_;
  const AppState& state_;
  const NumberFormats& formats_;
  EntryRights rights_;
  int64_t becreff_ = 0;
  DocumentFlags flags_;
  std::string lock_note_;
  bool number_settled_ = false;
  bool saved_new_ = false;
  bool info_shown_ = true;
  Decimal terms_, lastpaid_;
};

// "Plafon Remains": "unlimited" for a customer without a limit, else the amount left on one
// line and "(normal)" or "(over limit)" on the next.
std::string PlafonRemainsText(bool unlimited, const Decimal& remain, const NumberFormats& formats);
// "Over Due": "12 days", or "-" for none.
std::string OverDueText(int days);

}  // namespace tolvek
