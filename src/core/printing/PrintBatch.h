#pragma once
// The print batch `TfPrintBatch` ("Print Batch"): the waiting documents of one kind, filtered
// by number, user and print state, ticked (reprints through the reprint guard), then printed
// with one template or dismissed with "Will Not Print". Kinds of cash vouchers: 50 customer
// payments, 51 bill payments, 52 other receipts, 53 other payments.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/printing/PrintFlow.h"

namespace tolvek {

struct AppState;

struct PrintBatchRow {
  bool ticked = false;
  std::string number;  // "Reff. No."
  Date date;
  std::string description;
  int64_t printed = 0;
  int64_t becreff = 0;
  std::string type;
  Decimal amount;
};

class PrintBatch {
 public:
  // Throws std::invalid_argument for a kind the batch does not know.
  PrintBatch(Connection& db, const AppState& state, int kind, unsigned property, std::string module,
             std::string right);

  static constexpr const char* kCaption = "Print Batch";
  static constexpr const char* kAllUsers = "<all users>";

  int Kind() const { return kind_; }
  const std::string& TemplateId() const { return template_id_; }

  // On show: empty number fields, "Do Not Display Invoices Already Printed" ticked, the
  // template and user lists filled (first entries chosen), the list displayed.
  void Open();
  const std::vector<std::string>& Templates() const { return templates_; }
  const std::vector<std::string>& Users() const { return users_; }

  std::string template_title;
  std::string number_from, number_to;
  std::string user = kAllUsers;
  bool only_unprinted = true;

  void Display();
  const std::vector<PrintBatchRow>& Rows() const { return rows_; }

  // Ticking a printed row runs the reprint guard; a refusal leaves it unticked. Answers the tick.
  bool Tick(size_t row, bool ticked, SecurityCodeDialog& dialog, const UserRightCheck& user_has_right);
  void SelectAll(SecurityCodeDialog& dialog, const UserRightCheck& user_has_right);
  void ResetAll();

  // Only with a template chosen and a non-empty list (else nothing happens, 0). "Print" checks
  // the template's file ("template file not found !"), prints every ticked row in list order
  // and marks it; "Will Not Print" marks them without printing. Both display the list again and
  // answer how many rows they handled.
  size_t Print(DocumentOutput& output);
  size_t WillNotPrint();

 private:
  bool Ready() const { return !template_title.empty() && !rows_.empty(); }

  Connection& db_;
  const AppState& state_;
  int kind_;
  ReprintGuard guard_;
  std::string template_id_, transtype_, type_;
  bool receiving_ = false, paying_ = false;
  std::vector<std::string> templates_, users_;
  std::vector<PrintBatchRow> rows_;
};

}  // namespace tolvek
