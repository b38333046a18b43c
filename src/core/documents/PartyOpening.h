#pragma once
// The opening-balance screen shared by "Customer Opening Balance" `TfInitCustomer` and "Vendor
// Opening Balance" `TfInitVendor`: the documents of a party that existed before the first
// accounting period, entered as opening documents (never posted), the party's opening down
// payment, and "Update", which recomputes the opening balance of every account of the side's
// parties from the opening documents. Each side gives its table of differences (OpeningSide).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/documents/DocumentData.h"
#include "core/state/AppState.h"

namespace tolvek {

// One opening document as the grid edits it; becreff 0 for a new one.
struct OpeningDocument {
  int64_t becreff = 0;
  std::string tipe = "1";  // "1" invoice or bill, "2" credit or debit note
  std::string nofaktur;
  Date tglfaktur;
  std::string termsid;
  Decimal terms;
  Date duedate;
  std::string salesid;  // customers only
  Decimal rate = Decimal::FromInt(1);
  Decimal jlhfaktur;  // "Amount"; also the total and the tax base
  bool operator==(const OpeningDocument&) const = default;
};

// The grid's columns; a side without salesmen leaves Sales out.
enum class OpeningColumn { Type, Invoice, Date, Terms, Sales, Rate, Amount };

// The checks of saving a row, run in the side's order.
enum class OpeningCheck { NoNumber, NoDate, WithinPeriod, NoDueDate, NoTerms, NoAmount, NoSales };
struct OpeningRule {
  OpeningCheck check;
  const char* message;
};

// What differs between the customer and the vendor screen: data only.
struct OpeningSide {
  DocSide side;
  const char* caption;
  const char* party_caption;   // "Customer#" / "Vendor Id"
  const char* name_caption;    // "Customer Name" / "Vendor Name"
  const char* module_flag;     // "isarmodul" / "isapmodul"
  const char* account_column;  // "aracc" / "apacc"
  const char* dp_tipe;         // the party's `dptrans` kind
  const char* document_type;   // "Type" text of tipe "1": "sales" / "purchase"
  const char* note_type;       // "Type" text of tipe "2": "credit note" / "debit note"
  const char* no_party;        // refusal of a row without a party
  bool has_sales;              // the Sales column (salesman)
  int account_sign;            // receivable accounts take the total, payable accounts its negation
  std::vector<OpeningRule> checks;
};

class PartyOpening {
 public:
  PartyOpening(DocumentData& docs, const AppState& state, Prompter& prompter, const OpeningSide& side)
      : docs_(docs), state_(state), prompter_(prompter), side_(side) {}
  virtual ~PartyOpening() = default;

  static constexpr const char* kWithinPeriod = "do not enter date within accounting period !";
  static constexpr const char* kNoAmount = "please enter invoice amount !";

  const OpeningSide& Side() const { return side_; }
  // The grid's columns in order, and their captions.
  std::vector<OpeningColumn> Columns() const;
  static const char* ColumnCaption(OpeningColumn column);

  // Chooses a party (unknown id: none chosen) and loads its down payment and documents.
  void ChooseParty(const std::string& id);
  bool HasParty() const { return !party_.empty(); }
  const std::string& PartyName() const { return name_; }
  const std::string& Currency() const { return currency_; }
  // The grid and the down-payment field are editable only with a party, never read-only.
  bool Editable() const { return HasParty() && !docs_.ReadOnly(); }

  // "D/P Balance": replaced at once on every change (debet holds the amount held).
  const Decimal& DownPayment() const { return down_payment_; }
  void SetDownPayment(const Decimal& amount);

  const std::vector<OpeningDocument>& Documents() const { return documents_; }
  // Footer of "Amount": the signed sum of the party's opening documents' totals.
  Decimal Total() const;
  // "Type" column text of a tipe, and back (nullopt for a text of neither type).
  const char* TypeText(const std::string& tipe) const { return tipe == "1" ? side_.document_type : side_.note_type; }
  std::optional<std::string> TipeOfText(const std::string& text) const;

  // Field rules: the terms' net days from a terms id, the due date from date and terms.
  void ApplyTermsId(OpeningDocument& doc);
  static void ApplyTerms(OpeningDocument& doc);
  // Saves a row after the side's checks in order (UserError, nothing written); answers its record.
  int64_t SaveDocument(OpeningDocument doc);
  void DeleteDocument(int64_t becreff);
  // "Update": every account of the side's parties gets its opening balance from the opening documents.
  void Update();

 private:
  void CheckWritable() const;
  void Check(const OpeningDocument& doc) const;
  void StoreDocument(OpeningDocument& doc, const std::string& tipe);
  void LoadDocuments();
  const DocKindInfo& Kind() const;

  DocumentData& docs_;
  const AppState& state_;
  Prompter& prompter_;
  const OpeningSide& side_;
  std::string party_, name_, currency_, account_;
  Decimal down_payment_;
  std::vector<OpeningDocument> documents_;
  std::vector<Decimal> totals_;  // signed, beside documents_
};

}  // namespace tolvek
