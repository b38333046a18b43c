#pragma once
// The entry screen of a customer or vendor (`TfCust_In`, `TfVendor_In`): one party row with
// its contact persons, the defaults of a new party, which fields may change, the save checks
// in their order, moves in id order, the lookup and the delete. What differs between the
// sides is the side's PartyInfo; a side with fields of its own overrides the hooks below.
#include <optional>
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/documents/PartyContacts.h"
#include "core/documents/PartySide.h"
#include "core/forms/EntryModel.h"
#include "core/state/AppState.h"

namespace tolvek {

// What a code list of the screen offers: the code and its description.
struct PartyChoice {
  std::string code, description;
};

class PartyEntry : public EntryModelBase {
 public:
  PartyEntry(const PartyInfo& info, DocumentData& docs, const AppState& state);

  const PartyInfo& Info() const { return info_; }
  // The window caption: the new-record caption while the record is new.
  const char* Caption() const {
    return Mode() == EntryMode::New ? info_.new_caption : info_.entry_caption;
  }

  // The code lists: tax codes, currencies (home currency first), terms.
  std::vector<PartyChoice> TaxCodes();
  std::vector<PartyChoice> Currencies();
  std::vector<PartyChoice> Terms();

  // Editability beyond the frame's rights: id and currency only for a new party; "Inclusive
  // Tax" while a tax code is set; the down-payment account while the party holds no
  // down-payment rows.
  bool IdEditable() const { return !stored_id_.has_value(); }
  bool CurrencyEditable() const { return !stored_id_.has_value(); }
  bool ImplicitEnabled() const { return !Get<std::string>(party_field::kTaxCode).empty(); }
  bool DownPaymentAccountEditable() const { return !has_down_payments_; }
  // Whether the last "Apply" saved a new party (the screen then shows its first tab).
  bool SavedNew() const { return saved_new_; }
  int64_t RecordNumber() const { return becreff_; }
  std::string Becreff() const { return std::to_string(becreff_); }

  // The contact persons and their pending changes; any change marks the record modified.
  const PartyContacts& Contacts() const { return contacts_; }
  void AppendContact(PartyContact contact);
  void UpdateContact(size_t row, PartyContact contact);
  void RemoveContact(size_t row);

  EntryMode Mode() const override { return stored_id_ ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override;
  std::optional<RecordKey> FindRecord(EntryMove move,
                                      const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  // Every check of Apply in its order, writing nothing (a script's dry run).
  void CheckApply();
  void DeleteRecord() override;
  std::optional<LookupQuery> Lookup() const override { return info_.lookup; }

 protected:
  void OnChanged(const std::string& field) override;
  DocumentData& Docs() { return docs_; }
  Connection& Db() { return docs_.Db(); }

  // The side's own fields: blanked for a new record, shown from a stored row, checked after
  // the shared checks, kept when typed where they may not change, and the value written.
  virtual void NewSideFields() {}
  virtual void ShowSideFields(const Row& /*row*/) {}
  virtual void CheckSideFields() {}
  virtual void OnSideChanged(const std::string& /*field*/) {}
  virtual SqlArg WriteValue(const PartyColumn& column) const;

 private:
  void CheckBeforePost();
  void CheckTexts();
  void Write();
  void WriteRow(bool is_new, const std::vector<std::string>& names, std::vector<SqlArg> values);

  const PartyInfo& info_;
  DocumentData& docs_;
  const AppState& state_;
  std::optional<std::string> stored_id_;
  int64_t becreff_ = 0;
  Decimal terms_;
  std::string stored_dpacc_;
  bool has_down_payments_ = false;
  bool saved_new_ = false;
  PartyContacts contacts_;
};

// A choice list from a two-column statement (program-written).
std::vector<PartyChoice> PartyChoices(Connection& db, const char* statement);

}  // namespace tolvek
