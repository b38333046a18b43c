// The vendor's table of differences: what the shared party screens read for vendors.
#include "core/payables/VendorParty.h"

#include "core/database/Properties.h"

namespace tolvek {

namespace {

// Each entry ties a vendor_field constant to its column and caption. Every Code entry carries a
// trailing true, which the Text and Flag entries omit.
std::vector<PartyColumn> Columns() {
  using namespace vendor_field;
  return {
      {kId, "id", "Vendor Id", FieldKind::Code, 0, 30, true},
      {kName, "name", "Company", FieldKind::Code, 0, 50, true},
      {kAddress, "address", "Address", FieldKind::Text, 0, 250},
      {kCity, "city", "City", FieldKind::Text, 0, 50},
      {kState, "state", "State", FieldKind::Text, 0, 50},
      {kZipCode, "zipcode", "Zip Code", FieldKind::Text, 0, 30},
      {kCountry, "country", "Country", FieldKind::Text, 0, 30},
      {kPhone, "phone", "Phone", FieldKind::Text, 0, 50},
      {kFax, "fax", "Fax", FieldKind::Text, 0, 50},
      {kEmail, "email", "Email", FieldKind::Text, 0, 50},
      {kTermsId, "termsid", "Terms", FieldKind::Code, 0, 30, true},
      {kCurrency, "currency", "Currency", FieldKind::Code, 0, 30, true},
      {kTaxCode, "taxcode", "Tax Code", FieldKind::Code, 0, 30, true},
      {kImplicit, "implicit", "Inclusive Tax", FieldKind::Flag},
      {kAccCode, "acccode", "Payable Account", FieldKind::Code, 0, 30, true},
      {kDpAcc, "dpacc", "DownPayment Acc", FieldKind::Code, 0, 30, true},
      {kBankAc, "bank_ac", "Bank Account No.", FieldKind::Code, 0, 200, true},
      {kBankAcName, "bank_acname", "Bank Account Name.", FieldKind::Code, 0, 200, true},
      {kBankName, "bank_name", "Bank Name.", FieldKind::Code, 0, 200, true},
  };
}

// Columns of the vendor list grid. list_select below names the same seventeen columns in a
// different order, and the hidden balance columns feed delete_checks.
std::vector<TableColumn> ListColumns() {
  return {
      TableColumn::Text("id", "Vendor", 90),
      TableColumn::Text("name", "Vendor's Name", 200),
      TableColumn::Text("address", "Address", 200),
      TableColumn::Text("phone", "phone", 100),
      TableColumn::Text("currency", "Currency", 60),
      TableColumn::Number("curbal", "Balance", 120),
      TableColumn::Number("dpbal", "D/P Balance", 110),
      TableColumn::Text("termsid", "Terms", 70),
      TableColumn::Text("acccode", "A/P Acc", 80),
      TableColumn::Text("dpacc", "DownPymnt Acc", 90),
      TableColumn::Text("taxcode", "Tax", 60),
      TableColumn::Text("implicit", "Tax Incl.", 60),
      TableColumn::Text("userid", "User", 80),
      TableColumn::Text("becreff", "becreff").Hidden(),
      TableColumn::Number("initbal", "initbal").Hidden(),
      TableColumn::Number("buybal", "buybal").Hidden(),
      TableColumn::Number("paidbal", "paidbal").Hidden(),
  };
}

// The account defaults are read from the company properties each time this runs, using the same
// numbers that account_property and dp_property hold. The currency defaults to the home currency,
// and the user to the caller's id.
std::vector<ImportColumn> ImportColumns(DocumentData& docs, const std::string& user_id) {
  Connection& db = docs.Db();
  const std::string payable = PropertyValue(db, 7505);
  const std::string down_payment = PropertyValue(db, 7506);
  // fieldname, datatype (1 text, 2 number), default, required, caption
  return {
      {"id", 1, "", 1, "vendor id"},
      {"name", 1, "", 1, "vendor name"},
      {"address", 1, "", 0, "vendor address"},
      {"city", 1, "", 0, "city"},
      {"state", 1, "", 0, "state"},
      {"country", 1, "", 0, "country"},
      {"phone", 1, "", 0, "phone"},
      {"fax", 1, "", 0, "fax no."},
      {"acccode", 1, payable, 0, "payable account"},
      {"dpacc", 1, down_payment, 0, "prepaid account"},
      {"currency", 1, docs.HomeCurrency(), 0, "currency"},
      {"bank_ac", 1, "", 0, "bank account"},
      {"bank_acname", 1, "", 0, "bank account name"},
      {"bank_name", 1, "", 0, "bank name"},
      {"userid", 1, user_id, 0, "user"},
  };
}

PartyInfo MakeVendorParty() {
  using namespace vendor_message;
  // Value-initialized, so any field not set below starts empty or zero.
  PartyInfo p{};
  p.side = DocSide::Payable;
  p.table = "vendor";
  p.contact_table = "vdrctt";
  p.counter = "newvendor";
  p.module = vendor_module::kModule;
  p.dp_tipe = "1";
  p.entry_form = "TfVendor_In";
  p.entry_caption = kVendorEntryCaption;
  p.new_caption = kVendorNewCaption;
  p.id_caption = "Vendor Id";
  p.contact_form = "TfVdrContactPrsn";
  p.columns = Columns();
  p.account_property = 7505;
  p.dp_property = 7506;
  p.account_types = {4, 5, 6};
  // These are parallel comma lists: isautoclosepo gets 0 and validpo gets 0. A column added to one
  // needs a value in the other.
  p.new_row_columns = "isautoclosepo,validpo";
  p.new_row_values = "0,0";
  // The messages are positional, running from a missing id to a nonzero balance, and must keep the
  // order PartyInfo expects.
  p.messages = {kNoId,
                kNoName,
                kNoCurrency,
                kNoAccount,
                kNotLiabilityAccount,
                kIdWithoutLetters,
                kIdExists,
                kUnableToDelete,
                kHasOpening,
                kHasTransactions,
                kHasBalance};
  // Returns a constant becreff of 0, with id, name and address as data1 to data3, sorted by id.
  p.lookup = {
      "select 0 as becreff, id as data1, name as data2, address as data3 from vendor order by id",
      "lookup vendor", "id", "name", "address"};
  p.list_form = "TfVendor";
  p.list_caption = "Vendor List";
  p.list_captions = {"New Vendor", "Edit Vendor Record", "Delete Vendor Record"};
  p.list_columns = ListColumns();
  p.list_select =
      "id, name, phone, currency, termsid, userid, becreff, address, acccode, dpacc, taxcode, "
      "implicit, curbal, "
      "initbal, dpbal, buybal, paidbal";
  // All four columns appear in list_select above.
  p.delete_checks = {"initbal", "buybal", "paidbal", "curbal"};
  // Stored as a function, so the property defaults and the home currency are read when the import
  // runs, not when this table is built.
  p.import_columns = &ImportColumns;
  // The update has no where clause, so it upper-cases id, name and acccode in every vendor row,
  // not only the imported ones.
  p.import_upper = "update vendor set id=upper(id), name=upper(name), acccode=upper(acccode)";
  p.picker_form = "TfVendorLookUp";
  p.picker_caption = "Vendor LookUp";
  p.picker_columns = {TableColumn::Text("name", "Vendor's Name", 240),
                      TableColumn::Text("address", "Address", 260),
                      TableColumn::Text("id", "Vendor", 100)};
  // Selects just the three shown columns, ordered by id even though the name is shown first.
  p.picker_statement = "select id, name, address from vendor order by id";
  p.history = {"TfVendorHist",
               "purchasing",
               "purchase return",
               {TableColumn::DateColumn("tglfaktur", "Date", 80),
                TableColumn::Text("nofaktur", "Invoice#", 110),
                TableColumn::Text("description", "Description", 110),
                TableColumn::DateColumn("duedate", "DueDate", 80),
                TableColumn::Number("purchasing", "Purchasing", 120).Summed(),
                TableColumn::Number("payment", "Payment", 120).Summed()}};
  p.down_payment = {"TfVdrDPHist", "Downpayment", "Vendor", "Vendor's Name", "Begining Bal."};
  return p;
}

}  // namespace

const PartyInfo& VendorParty() {
  // MakeVendorParty runs only on the first call, even when calls overlap; every caller, including
  // the payable document kinds, shares this one object.
  static const PartyInfo info = MakeVendorParty();
  return info;
}

}  // namespace tolvek
