/*
 * Holds the customer entry screen's column table and two helpers for length checks.
 * CustomerColumns builds its vector once, on the first call, and returns the same reference
 * afterwards. CharacterCount counts UTF-8 characters so a text can be compared with a column's
 * length, and TooLongMessage words the refusal.
 */
#include "core/receivables/CustomerColumns.h"

namespace tolvek {

const std::vector<CustomerColumn>& CustomerColumns() {
  using namespace customer_field;
  // Entries that omit length and upper take 0 and false, so Text columns such as address are not
  // upper-cased; custnote has length 0 and so has no limit.
  static const std::vector<CustomerColumn> columns = {
      {kId, "id", "Customer#", FieldKind::Code, 0, 30, true},
      {kName, "name", "Company", FieldKind::Code, 0, 50, true},
      {kAddress, "address", "Address", FieldKind::Text, 0, 250},
      {kCity, "city", "City", FieldKind::Text, 0, 50},
      {kState, "state", "State", FieldKind::Text, 0, 50},
      {kZipCode, "zipcode", "Zip Code", FieldKind::Text, 0, 30},
      {kCountry, "country", "Country", FieldKind::Text, 0, 30},
      {kBusiness, "business", "Business", FieldKind::Code, 0, 50, true},
      {kPhone, "phone", "Phone", FieldKind::Text, 0, 50},
      {kFax, "fax", "Fax", FieldKind::Text, 0, 50},
      {kPager, "pager", "Telex", FieldKind::Text, 0, 50},
      {kEmail, "email", "Email", FieldKind::Text, 0, 50},
      {kPlafon, "plafon", "Cr. Limit", FieldKind::Number, 0},
      {kOverdue, "overdue", "Over Due", FieldKind::Number, 97},
      {kNpwp, "npwp", "Tax No.", FieldKind::Text, 0, 30},
      {kTaxCode, "taxcode", "Tax Code", FieldKind::Code, 0, 30, true},
      {kImplicit, "implicit", "Inclusive Tax", FieldKind::Flag},
      {kCurrency, "currency", "Currency", FieldKind::Code, 0, 30, true},
      {kMbshipNo, "mbshipno", "Membership No.", FieldKind::Code, 0, 30, true},
      {kMbshipDate, "mbshipdate", "Membership Date", FieldKind::Date},
      {kMbshipExp, "mbshipexp", "Membership Expired", FieldKind::Date},
      {kBankAc, "bank_ac", "Bank Account No.", FieldKind::Code, 0, 200, true},
      {kBankAcName, "bank_acname", "Bank Account Name", FieldKind::Code, 0, 200, true},
      {kBankName, "bank_name", "Bank Name", FieldKind::Code, 0, 200, true},
      {kSalesId, "salesid", "Sales Person", FieldKind::Code, 0, 30, true},
      {kAreaCode, "areacode", "Area Code", FieldKind::Code, 0, 30, true},
      {kTermsId, "termsid", "Terms", FieldKind::Code, 0, 30, true},
      {kAccCode, "acccode", "Receivable Acc No.", FieldKind::Code, 0, 30, true},
      {kDpAcc, "dpacc", "DownPayment Acc", FieldKind::Code, 0, 30, true},
      {kNote, "custnote", "Note", FieldKind::Text, 0, 0},
  };
  return columns;
}

// For example, "City" gives "City is too long !".
std::string TooLongMessage(const std::string& caption) { return caption + " is too long !"; }

size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  // A byte counts unless it matches 10xxxxxx, a UTF-8 continuation byte. For example, "é" is 0xC3
  // 0xA9 and counts 1, while ASCII "ab" counts 2.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace tolvek
