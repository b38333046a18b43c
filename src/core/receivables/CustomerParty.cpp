// The customer's table of differences: what the shared party screens read for customers.
#include "core/database/Properties.h"
#include "core/receivables/CustomerEntry.h"

namespace tolvek {

namespace {

// Builds the customer's editable columns, with the same entries in the same order as
// CustomerColumns() returns; a change made to one list does not carry over to the other.
std::vector<PartyColumn> Columns() {
  using namespace customer_field;
  return {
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
}

// The same columns CustomerList's constructor sets. The last five are hidden, and three of them,
// initbal, salebal and paidbal, are balances that delete_checks names.
std::vector<TableColumn> ListColumns() {
  return {
      TableColumn::Text("id", "Customer", 90),
      TableColumn::Text("name", "Customer's Name", 200),
      TableColumn::Text("address", "Address", 200),
      TableColumn::Text("areaname", "Area", 100),
      TableColumn::Text("salesname", "Sales Person", 120),
      TableColumn::Text("currency", "Currency", 60),
      TableColumn::Number("curbal", "Balance", 120),
      TableColumn::Number("dpbal", "D/P Balance", 110),
      TableColumn::Text("phone", "phone", 100),
      TableColumn::Text("termsid", "Terms", 70),
      TableColumn::Text("acccode", "A/R Acc", 80),
      TableColumn::Text("dpacc", "DownPymnt Acc", 90),
      TableColumn::Text("taxcode", "Tax", 60),
      TableColumn::Text("implicit", "Tax Incl", 60),
      TableColumn::Text("userid", "User", 80),
      TableColumn::Text("areacode", "areacode").Hidden(),
      TableColumn::Text("becreff", "becreff").Hidden(),
      TableColumn::Number("initbal", "initbal").Hidden(),
      TableColumn::Number("salebal", "salebal").Hidden(),
      TableColumn::Number("paidbal", "paidbal").Hidden(),
  };
}

// Matches CustomerImportColumns: the account defaults come from properties 7507 and 7508, which
// are also set as account_property and dp_property below, and the currency default is the home
// currency.
std::vector<ImportColumn> ImportColumns(DocumentData& docs, const std::string& user_id) {
  Connection& db = docs.Db();
  const std::string receivable = PropertyValue(db, 7507);
  const std::string down_payment = PropertyValue(db, 7508);
  // fieldname, datatype (1 text, 2 number), default, required, caption
  return {
      {"id", 1, "", 1, "customer id"},
      {"name", 1, "", 1, "customer name"},
      {"address", 1, "", 0, "customer address"},
      {"city", 1, "", 0, "city"},
      {"state", 1, "", 0, "state"},
      {"country", 1, "", 0, "country"},
      {"phone", 1, "", 0, "phone"},
      {"fax", 1, "", 0, "fax no."},
      {"areacode", 1, "", 0, "area"},
      {"business", 1, "", 0, "business type"},
      {"salesid", 1, "", 0, "sales rep."},
      {"acccode", 1, receivable, 0, "receivable account"},
      {"dpacc", 1, down_payment, 0, "prepaid account"},
      {"pricetype", 1, "1", 0, "selling price category"},
      {"currency", 1, docs.HomeCurrency(), 0, "currency"},
      {"mbshipno", 1, "", 0, "membership no."},
      {"plafon", 2, "0", 0, "credit limit"},
      {"overdue", 2, "0", 0, "overdue"},
      {"bank_ac", 1, "", 0, "bank account"},
      {"bank_acname", 1, "", 0, "bank account name"},
      {"bank_name", 1, "", 0, "bank name"},
      {"userid", 1, user_id, 0, "user"},
  };
}

PartyInfo MakeCustomerParty() {
  using namespace customer_message;
  // Value-initialised, so fields not set below keep their defaults.
  PartyInfo p{};
  p.side = DocSide::Receivable;
  p.table = "customer";
  p.contact_table = "custctt";
  p.counter = "newcust";
  p.module = customer_module::kModule;
  p.dp_tipe = "2";
  p.entry_form = "TfCust_In";
  p.entry_caption = CustomerEntry::kCaption;
  p.new_caption = CustomerEntry::kNewCaption;
  p.id_caption = "Customer#";
  p.contact_form = "TfCustCtt_In";
  p.columns = Columns();
  p.account_property = 7507;
  p.dp_property = 7508;
  p.account_types = {1, 3};
  // A new customer row also gets pricetype '1' and 0 in isautocloseso and validso; the two strings
  // must stay in step, column for value.
  p.new_row_columns = "pricetype,isautocloseso,validso";
  p.new_row_values = "'1',0,0";
  // kNegativeLimit and kOverdueRange are not in this list, because CustomerEntry raises them
  // itself.
  p.messages = {kNoId,
                kNoName,
                kNoCurrency,
                kNoAccount,
                kNotAssetAccount,
                kIdWithoutLetters,
                kIdExists,
                kUnableToDelete,
                kHasOpening,
                kHasTransactions,
                kHasBalance};
  // becreff is selected as the constant 0 for every row, and data1 to data3 carry id, name and
  // address.
  p.lookup = {
      "select 0 as becreff, id as data1, name as data2, address as data3 from customer order by id",
      "lookup customer", "id", "name", "address"};
  p.list_form = "TfCustomer";
  p.list_caption = "Customer List";
  p.list_captions = {"New Customer", "Edit Customer Record", "Delete Customer Record"};
  p.list_columns = ListColumns();
  // The same twenty columns CustomerList::Load selects from the balance tables.
  p.list_select =
      "id, name, currency, areacode, phone, userid, becreff, address, acccode, dpacc, taxcode, "
      "implicit, "
      "areaname, salesname, termsid, curbal, dpbal, initbal, salebal, paidbal";
  // The balances that must all be zero before a delete, the same four CustomerList::DeleteRow
  // checks.
  p.delete_checks = {"initbal", "salebal", "paidbal", "curbal"};
  // Stored as a function pointer, so the property reads happen only when the import asks for its
  // columns.
  p.import_columns = &ImportColumns;
  // The same upper-casing FinishCustomerImport runs, without its becreff=dummyfld step.
  p.import_upper =
      "update customer set id=upper(id), name=upper(name), acccode=upper(acccode), "
      "salesid=upper(salesid), "
      "areacode=upper(areacode)";
  p.picker_form = "TfCustLookUp";
  p.picker_caption = "Lookup Customer";
  // The picker shows name first and id last, unlike the list.
  p.picker_columns = {
      TableColumn::Text("name", "Customer Name", 220), TableColumn::Text("areaname", "Area", 110),
      TableColumn::Text("address", "Address", 220),
      TableColumn::Text("salesname", "Sales Person", 120), TableColumn::Text("id", "Id#", 90)};
  // Left joins keep customers that have no area or salesman, leaving areaname and salesname NULL.
  p.picker_statement =
      "select c.id, c.name, c.address, a.areaname, s.name as salesname from customer c "
      "left join area a on c.areacode=a.areacode left join sales s on c.salesid=s.id order by c.id";
  // History screen settings: the form, the strings "sales" and "sales return", and the columns, of
  // which sales and paid are summed.
  p.history = {"TfCustHist",
               "sales",
               "sales return",
               {TableColumn::DateColumn("tglfaktur", "Date", 80),
                TableColumn::Text("nofaktur", "Invoice#", 110),
                TableColumn::Text("description", "Description", 90),
                TableColumn::Text("salesid", "Sales Person", 90),
                TableColumn::DateColumn("duedate", "DueDate", 80),
                TableColumn::Number("sales", "Sales", 120).Summed(),
                TableColumn::Number("paid", "Paid", 120).Summed()}};
  p.down_payment = {"TfCustDPHist", "Downpayment Tracing", "Customer", "Customer's Name",
                    "Begining Balance"};
  return p;
}

}  // namespace

const PartyInfo& CustomerParty() {
  // Built once, on the first call; every caller shares this instance, and Columns() and
  // ListColumns() run only then.
  static const PartyInfo info = MakeCustomerParty();
  return info;
}

}  // namespace tolvek
