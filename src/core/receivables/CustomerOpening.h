#pragma once
// "Customer Opening Balance" `TfInitCustomer`: the receivables of a customer that existed
// before the first accounting period, entered as opening documents (never posted), the
// customer's opening down payment, and "Update", which recomputes the opening balance of every
// receivable account of the chart from the opening documents.
#include <cstdint>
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
  std::string tipe = "1";  // "1" sales, "2" credit note
  std::string nofaktur;
  Date tglfaktur;
  std::string termsid;
  Decimal terms;
  Date duedate;
  std::string salesid;
  Decimal rate = Decimal::FromInt(1);
  Decimal jlhfaktur;  // "Amount"; also the total and the tax base
};

class CustomerOpening {
 public:
  CustomerOpening(DocumentData& docs, const AppState& state, Prompter& prompter)
      : docs_(docs), state_(state), prompter_(prompter) {}

  static constexpr const char* kCaption = "Customer Opening Balance";
  static constexpr const char* kColumns[] = {"Type", "Invoice#", "Date", "Terms", "Sales", "Rate", "Amount"};
  static constexpr const char* kSalesType = "sales";
  static constexpr const char* kCreditNoteType = "credit note";
  static constexpr const char* kNoCustomer = "please enter customer id !";
  static constexpr const char* kWithinPeriod = "do not enter date within accounting period !";
  static constexpr const char* kNoDate = "please enter invoice date !";
  static constexpr const char* kNoDueDate = "please enter invoice duedate !";
  static constexpr const char* kNoAmount = "please enter invoice amount !";
  static constexpr const char* kNoSales = "please enter sales id !";

  // Chooses a customer (unknown id: none chosen) and loads its down payment and documents.
  void ChooseCustomer(const std::string& id);
  bool HasCustomer() const { return !customer_.empty(); }
  const std::string& CustomerName() const { return name_; }
  const std::string& Currency() const { return currency_; }
  // The grid and the down-payment field are editable only with a customer, never read-only.
  bool Editable() const { return HasCustomer() && !docs_.ReadOnly(); }

  // "D/P Balance": replaced at once on every change (debet holds the amount held).
  const Decimal& DownPayment() const { return down_payment_; }
  void SetDownPayment(const Decimal& amount);

  const std::vector<OpeningDocument>& Documents() const { return documents_; }
  // Footer of "Amount": the signed sum of the customer's opening documents' totals.
  Decimal Total() const;
  // "Type" column text of a tipe, and back.
  static const char* TypeText(const std::string& tipe) { return tipe == "1" ? kSalesType : kCreditNoteType; }
  static std::string TipeOfText(const std::string& text) { return text == kCreditNoteType ? "2" : "1"; }

  // Field rules: the terms' net days from a terms id, the due date from date and terms.
  void ApplyTermsId(OpeningDocument& doc);
  static void ApplyTerms(OpeningDocument& doc);
  // Saves a row after the checks in order (UserError, nothing written); answers its record.
  int64_t SaveDocument(OpeningDocument doc);
  void DeleteDocument(int64_t becreff);
  // "Update": every receivable account's opening balance from the opening documents.
  void Update();

 private:
  void CheckWritable() const;
  void LoadDocuments();

  DocumentData& docs_;
  const AppState& state_;
  Prompter& prompter_;
  std::string customer_, name_, currency_, aracc_;
  Decimal down_payment_;
  std::vector<OpeningDocument> documents_;
  std::vector<Decimal> totals_;  // signed, beside documents_
};

}  // namespace tolvek
