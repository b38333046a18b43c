/*
 * Builds the fixed table of printable document kinds with their datasets and fields, looks kinds
 * up by id or by template file name, and makes preview data. PrintKinds builds the table once;
 * each lookup walks it in order and compares names without regard to case. SamplePrintData fills
 * one row per header dataset and line_count rows per line dataset from SampleValue.
 * MatchSampleTotals then rewrites the header amounts and the amount in words so that they agree
 * with the lines.
 */
#include "core/printing/PrintKinds.h"

#include "core/base/Text.h"
#include "core/formats/AmountInWords.h"

namespace tolvek {

namespace {

using T = PrintFieldType;

// Shorthand for a field entry; a field is text unless a type is given.
PrintFieldInfo F(std::string name, T type = T::Text) { return {std::move(name), type}; }

// Party fields carry the party as prefix ("customer_name"); a customer also gets three tax fields
// and, after the GL account, two area fields that carry no prefix.
std::vector<PrintFieldInfo> PartyFields(const std::string& party, bool customer) {
  std::vector<PrintFieldInfo> f;
  for (const char* name : {"id", "name", "address", "city", "state", "country", "phone", "fax", "zipcode",
                           "bankname", "bank_account_no", "bank_account_name", "email", "business_type"}) {
    f.push_back(F(party + "_" + name));
  }
  if (customer) {
    for (const char* name : {"tax_number", "tax_register_name", "tax_register_address"}) {
      f.push_back(F(party + "_" + name));
    }
  }
  f.push_back(F(party + "_gl_account_no"));
  if (customer) {
    f.push_back(F("customer_area_code"));
    f.push_back(F("customer_area_name"));
  }
  return f;
}

// The document fields of a credit note, debit note or bill with their prefix.
std::vector<PrintFieldInfo> DocumentFields(const std::string& p, bool receivable) {
  std::vector<PrintFieldInfo> f{F(p + "no"), F(p + "date", T::Date)};
  auto party = PartyFields(receivable ? "customer" : "vendor", receivable);
  // Puts sales_person_id right after customer_id, the first party field.
  if (receivable) party.insert(party.begin() + 1, F("sales_person_id"));
  f.insert(f.end(), party.begin(), party.end());
  f.push_back(F(p + "user_id"));
  f.push_back(F(p + "terms_days", T::Number));
  f.push_back(F(p + "terms_id"));
  if (receivable) {
    f.push_back(F(p + "sales_name"));
    f.push_back(F(p + "cost_center"));
  }
  f.push_back(F(p + "duedate", T::Date));
  f.push_back(F(p + "currency"));
  f.push_back(F(p + "currency_symbol"));
  for (const char* name : {"rate", "amount", "discount", "percent_disc", "percent_tax", "tax_amount",
                           "amount_beforetax", "amount_nett"}) {
    f.push_back(F(p + name, T::Number));
  }
  // Only the credit note passes receivable, so the tax reference, account and sales fields appear
  // on it alone.
  if (receivable) f.push_back(F(p + "tax_reference_no"));
  f.push_back(F(p + "tax_code"));
  if (receivable) f.push_back(F(p + "account"));
  f.push_back(F(p + "already_print", T::Number));
  f.push_back(F(p + "description"));
  f.push_back(F("say_in_word"));
  f.push_back(F("print_user"));
  return f;
}

PrintDatasetInfo CompanyInfo() {
  return {"Company_Info", false, {F("company_name"), F("company_address_1"), F("company_address_2")}};
}

std::vector<PrintDatasetInfo> CashVoucherDatasets() {
  PrintDatasetInfo voucher{"PrintCashVoucher", false,
                           {F("voucher_no"), F("voucher_currency"), F("voucher_account"), F("voucher_user_id"),
                            F("voucher_amount", T::Number), F("voucher_description"), F("voucher_rate", T::Number),
                            F("voucher_date", T::Date), F("voucher_type"), F("voucher_internal_number"),
                            F("voucher_account_name"), F("voucher_currency_symbol"), F("say_in_word"),
                            F("voucher_receive_from"), F("voucher_pay_to"), F("print_user")}};
  PrintDatasetInfo detail{"Print_Cash_Detail", true,
                          {F("Description"), F("GL_Account_Code"), F("Amount", T::Number), F("CustomerName"),
                           F("VendorName")}};
  PrintDatasetInfo cheques{"Print_Cash_Cheque_Info", true, {F("Description")}};
  // Every cash voucher kind shares these four datasets; the detail and cheque lists are line
  // datasets, while the voucher header and the company are single rows.
  return {voucher, detail, cheques, CompanyInfo()};
}

std::vector<PrintKindInfo> BuildKinds() {
  PrintDatasetInfo transfer{"PrintCashTransfer", false,
                            {F("voucher_no"), F("voucher_transfer_currency"), F("voucher_transfer_from_account"),
                             F("voucher_transfer_amount", T::Number), F("voucher_description"),
                             F("voucher_transfer_rate", T::Number), F("voucher_date", T::Date),
                             F("voucher_transfer_to_account"), F("voucher_receive_amount", T::Number),
                             F("voucher_account_name"), F("voucher_currency_symbol"), F("voucher_receive_account_name"),
                             F("voucher_receive_currency"),
                             F("voucher_receive_currency_symbol"), F("voucher_user_id"), F("print_user")}};
  // The order matters to PrintKindOfFile, which takes the first id that starts the file name.
  return {
      {"cn_", "Credit Note", {{"PrintARCreditNote", false, DocumentFields("arcreditnote_", true)}, CompanyInfo()}},
      {"apbuy_", "Bill", {{"PrintAPBill", false, DocumentFields("apbill_", false)}, CompanyInfo()}},
      {"apdn_", "Debit Note", {{"PrintAPDebitNote", false, DocumentFields("apdebitnote_", false)}, CompanyInfo()}},
      {"cashin_", "Customer Payment", CashVoucherDatasets()},
      {"cashout_", "Bill Payment", CashVoucherDatasets()},
      {"OTHERIN_", "Other Receipt", CashVoucherDatasets()},
      {"OTHEROUT_", "Other Payment", CashVoucherDatasets()},
      {"TRFUND_", "Fund Transfer", {transfer, CompanyInfo()}},
  };
}

// Values that look like a real document, so that a preview shows what the form will be.
struct SampleText {
  const char* suffix;  // the end of the field's name
  const char* value;
};
// Searched in order, and the first suffix that ends the field's name wins, so longer suffixes
// stand before shorter ones they end with: "voucher_no" before "_no", "currency_symbol" before
// "currency".
constexpr SampleText kSampleTexts[] = {
    {"company_name", "PT Sinar Jaya"},
    {"company_address_1", "Jl. Jend. Sudirman Kav. 5"},
    {"company_address_2", "Jakarta 10220"},
    {"voucher_no", "KM/2026/03/0012"},
    {"_no", "CN/2026/03/0007"},
    {"currency_symbol", "Rp"},
    {"currency", "IDR"},
    {"account_name", "Bank BCA Giro 012-345-6789"},
    {"from_account", "1-1120"},
    {"to_account", "1-1130"},
    {"voucher_account", "1-1120"},
    {"say_in_word", "ONE MILLION TWO HUNDRED FIFTY THOUSAND INDONESIAN RUPIAH"},
    {"receive_from", "PT Maju Bersama\r\n"},
    {"pay_to", "CV Sumber Rejeki\r\n"},
    {"user_id", "ADMIN"},
    {"print_user", "ADMIN"},
    {"customer_name", "PT Maju Bersama"},
    {"vendor_name", "CV Sumber Rejeki"},
    {"CustomerName", "PT Maju Bersama"},
    {"address", "Jl. Gajah Mada 112"},
    {"city", "Jakarta"},
    {"GL_Account_Code", "1-1300"},
    {"internal_number", "1042"},
    {"voucher_type", "2"},
    {"description", "Settlement of March invoices"},
};

PrintValue SampleValue(const PrintDatasetInfo& dataset, const PrintFieldInfo& field, size_t row) {
  switch (field.type) {
    case T::Number:
      // Rates read 1, day counts 30 and names beginning with "percent" 11. Other numbers are
      // amounts: on a line dataset 250000 plus 125000 per row (rows 0 to 3 give 250000, 375000,
      // 500000, 625000), and on a single-row dataset 1250000.
      if (EndsWith(ToLower(field.name), "rate")) return Decimal::FromInt(1);
      if (EndsWith(ToLower(field.name), "days")) return Decimal::FromInt(30);
      if (StartsWith(ToLower(field.name), "percent")) return Decimal::FromInt(11);
      return Decimal::FromInt(static_cast<int64_t>(dataset.lines ? 250000 + 125000 * row : 1250000));
    // The day cycles from 10 to 27 as the row grows, so row 17 gets day 27 and row 18 gets day 10
    // again.
    case T::Date: return Date::Parse("2026/03/" + std::to_string(10 + row % 18));
    case T::Text: break;
  }
  if (dataset.name == "Print_Cash_Detail" && field.name == "Description") {
    return "Invoice; INV/2026/03/" + std::to_string(1001 + row);
  }
  // Every text field of the cheque dataset gets the same cheque line.
  if (dataset.name == "Print_Cash_Cheque_Info") return std::string("BG-778812 = IDR 1,250,000.00\r\n");
  for (const SampleText& sample : kSampleTexts) {
    if (EndsWith(ToLower(field.name), ToLower(sample.suffix))) return std::string(sample.value);
  }
  // A text field that no suffix matches stays empty.
  return std::string();
}

}  // namespace

const PrintFieldInfo* PrintDatasetInfo::Field(std::string_view field) const {
  for (const auto& f : fields) {
    if (EqualsNoCase(f.name, field)) return &f;
  }
  return nullptr;
}

const PrintDatasetInfo* PrintKindInfo::Dataset(std::string_view name) const {
  for (const auto& d : datasets) {
    if (EqualsNoCase(d.name, name)) return &d;
  }
  return nullptr;
}

const std::vector<PrintKindInfo>& PrintKinds() {
  // Built on the first call and kept for the program's life, so the pointers the lookups return
  // stay valid.
  static const std::vector<PrintKindInfo> kinds = BuildKinds();
  return kinds;
}

const PrintKindInfo* FindPrintKind(std::string_view id) {
  for (const auto& kind : PrintKinds()) {
    if (EqualsNoCase(kind.id, id)) return &kind;
  }
  return nullptr;
}

const PrintKindInfo* PrintKindOfFile(std::string_view file_name) {
  // Only the part after the last '/' is compared, so "templates/TRFUND_A.tpl" is matched as
  // "TRFUND_A.tpl" and gives the fund transfer kind.
  const size_t slash = file_name.find_last_of('/');
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  for (const auto& kind : PrintKinds()) {
    if (StartsWith(ToLower(file_name), ToLower(kind.id))) return &kind;
  }
  return nullptr;
}

namespace {

bool IsAmountField(const PrintFieldInfo& field) {
  // "voucher_amount" and "..._tax_amount" count as amounts, but "..._amount_nett" does not.
  return field.type == T::Number && EndsWith(ToLower(field.name), "amount");
}

// The document's amount is the sum of its lines, and its amount in words reads that sum, so
// that a preview adds up as a real document does.
void MatchSampleTotals(const PrintKindInfo& kind, PrintDataSource& source) {
  std::optional<Decimal> total;
  for (const auto& info : kind.datasets) {
    if (!info.lines) continue;
    for (const auto& field : info.fields) {
      if (!IsAmountField(field)) continue;
      const PrintDataset* lines = source.Find(info.name);
      if (!lines) continue;
      Decimal sum;
      for (const PrintRow& row : lines->rows)
        if (const auto* v = row.Find(field.name); v && std::holds_alternative<Decimal>(*v)) sum = sum + std::get<Decimal>(*v);
      // Only Decimal values are added. With several line datasets or amount fields, the last one's
      // sum becomes the total. With the default four cash detail rows this gives 1750000.
      total = sum;
    }
  }
  // Kinds with no amount on their lines keep the single-row sample amount.
  if (!total) total = Decimal::FromInt(1250000);
  const std::string words = Trim(ToUpper(AmountInWords(*total, "indonesian rupiah", "", true)));
  for (const auto& info : kind.datasets) {
    const PrintDataset* header = source.Find(info.name);
    if (info.lines || !header) continue;
    // The header rows are copied, changed and put back, since Find gives read-only access.
    std::vector<PrintRow> rows = header->rows;
    for (PrintRow& row : rows) {
      for (const auto& field : info.fields) {
        // Every amount field of a header, the tax amount included, gets the same total.
        if (IsAmountField(field)) row.Set(field.name, *total);
        if (field.name == "say_in_word") row.Set(field.name, words);
      }
    }
    source.Put(info.name).rows = std::move(rows);
  }
}

}  // namespace

PrintDataSource SamplePrintData(const PrintKindInfo& kind, size_t line_count) {
  PrintDataSource source;
  for (const auto& info : kind.datasets) {
    PrintDataset& dataset = source.Put(info.name);
    const size_t rows = info.lines ? line_count : 1;
    for (size_t r = 0; r < rows; ++r) {
      PrintRow row;
      for (const auto& field : info.fields) row.Set(field.name, SampleValue(info, field, r));
      dataset.rows.push_back(std::move(row));
    }
  }
  // Runs after all rows exist, since it reads the line datasets and rewrites the headers.
  MatchSampleTotals(kind, source);
  return source;
}

}  // namespace tolvek
