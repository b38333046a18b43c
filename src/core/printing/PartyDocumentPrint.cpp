/*
 * Prints a customer's credit note, or a vendor's bill or debit note, on a chosen template; the
 * three differ only in their PartyDocumentPrintKind. LoadPartyDocumentPrint takes Company_Info
 * from a DocumentPrintData, copies that source, and adds the kind's dataset with one row built
 * from ReadDocument and SetParty. PrintPartyDocument first checks that the document exists and
 * passes the reprint guard. It then loads that data, lays it over the template, sends it to the
 * output and marks the document printed. The kinds are function-local statics, built once on first
 * use and returned by reference.
 */
#include "core/printing/PartyDocumentPrint.h"

#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/db/Identifier.h"
#include "core/ledger/LedgerData.h"
#include "core/printing/DocumentPrintData.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"
#include "core/state/AppState.h"

namespace tolvek {

const PartyDocumentPrintKind& CreditNotePrintKind() {
  // The fields in order are template prefix cn_, the dataset, field prefix arcreditnote_, table
  // icslm, tipe 2 and receivable. This kind alone has a print batch, with property
  // kPrintBatchCreditNote and kind 11.
  static const PartyDocumentPrintKind kind{"cn_", "PrintARCreditNote", "arcreditnote_", "icslm", "2", true,
                                           kPrintCreditNote, "cn", kPrintBatchCreditNote, 11};
  return kind;
}

const PartyDocumentPrintKind& BillPrintKind() {
  // Bills and debit notes share table icbym and reprint property kPrintPayableDocument, and are
  // told apart by tipe 1 and 2. Batch fields of 0 mean no batch.
  static const PartyDocumentPrintKind kind{"apbuy_", "PrintAPBill", "apbill_", "icbym", "1", false,
                                           kPrintPayableDocument, "apbuy", 0, 0};
  return kind;
}

const PartyDocumentPrintKind& DebitNotePrintKind() {
  static const PartyDocumentPrintKind kind{"apdn_", "PrintAPDebitNote", "apdebitnote_", "icbym", "2", false,
                                           kPrintPayableDocument, "apdn", 0, 0};
  return kind;
}

namespace {

PrintValue DateOrNothing(const Row& row, const char* column) {
  // An empty date column becomes std::monostate, which prints as a blank.
  if (row.Text(column).empty()) return std::monostate{};
  return row.DateValue(column);
}

Result ReadDocument(Connection& db, const PartyDocumentPrintKind& kind, int64_t becreff) {
  // Receivable documents also join area and salesman and read the customer's tax fields. The
  // payable query selects none of these, so areaname, salesname and the p_npwp group may only be
  // read on the receivable path. Both queries filter by record number and tipe, so a record number
  // of another kind returns nothing.
  if (kind.receivable)
    return db.Query(
        "select d.*, p.name as p_name, p.address as p_address, p.city as p_city, p.state as p_state, "
        "p.country as p_country, p.phone as p_phone, p.fax as p_fax, p.zipcode as p_zipcode, "
        "p.bank_name as p_bank_name, p.bank_ac as p_bank_ac, p.bank_acname as p_bank_acname, p.email as p_email, "
        "p.business as p_business, p.npwp as p_npwp, p.ppnname as p_ppnname, p.ppnaddr as p_ppnaddr, "
        "p.acccode as p_acccode, p.areacode as p_areacode, a.areaname, s.name as salesname, c.currsymbol "
        "from icslm d left join customer p on p.id=d.custid left join area a on a.areacode=p.areacode "
        "left join sales s on s.id=d.salesid left join currency c on c.currency=d.currency "
        "where d.becreff=? and d.tipe=?",
        {becreff, std::string(kind.tipe)});
  return db.Query(
      "select d.*, p.name as p_name, p.address as p_address, p.city as p_city, p.state as p_state, "
      "p.country as p_country, p.phone as p_phone, p.fax as p_fax, p.zipcode as p_zipcode, "
      "p.bank_name as p_bank_name, p.bank_ac as p_bank_ac, p.bank_acname as p_bank_acname, p.email as p_email, "
      "p.business as p_business, p.acccode as p_acccode, c.currsymbol "
      "from icbym d left join vendor p on p.id=d.suppid left join currency c on c.currency=d.currency "
      "where d.becreff=? and d.tipe=?",
      {becreff, std::string(kind.tipe)});
}

void SetParty(PrintRow& row, const Row& d, bool receivable) {
  // Party fields are named by side, for example vendor_name from p_name or customer_city from
  // p_city. The fourteen pairs below serve both sides.
  const std::string party = receivable ? "customer_" : "vendor_";
  row.Set(party + "id", d.Text(receivable ? "custid" : "suppid"));
  if (receivable) row.Set("sales_person_id", d.Text("salesid"));
  const std::pair<const char*, const char*> fields[] = {
      {"name", "p_name"},       {"address", "p_address"},         {"city", "p_city"},
      {"state", "p_state"},     {"country", "p_country"},         {"phone", "p_phone"},
      {"fax", "p_fax"},         {"zipcode", "p_zipcode"},         {"bankname", "p_bank_name"},
      {"bank_account_no", "p_bank_ac"}, {"bank_account_name", "p_bank_acname"}, {"email", "p_email"},
      {"business_type", "p_business"}, {"gl_account_no", "p_acccode"}};
  for (const auto& [name, column] : fields) row.Set(party + name, d.Text(column));
  // Vendors stop here, while customers add tax registration and area fields, which only the
  // receivable query selects.
  if (!receivable) return;
  row.Set("customer_tax_number", d.Text("p_npwp"))
      .Set("customer_tax_register_name", d.Text("p_ppnname"))
      .Set("customer_tax_register_address", d.Text("p_ppnaddr"))
      .Set("customer_area_code", d.Text("p_areacode"))
      .Set("customer_area_name", d.Text("areaname"));
}

}  // namespace

PrintDataSource LoadPartyDocumentPrint(Connection& db, const PartyDocumentPrintKind& kind, int64_t becreff,
                                       const std::string& user_id, bool report_english) {
  // Passing nullptr takes the default formatter. Only Company_Info is loaded, and the source is
  // copied out so the Puts that follow go to the copy.
  DocumentPrintData company(db, user_id, report_english, nullptr);
  company.LoadCompanyInfo();
  PrintDataSource data = company.Data();
  // The reference stays valid only while no other dataset is added to data, and nothing after this
  // adds one. Put also makes the dataset exist, without rows, when the document is missing.
  PrintDataset& document = data.Put(kind.dataset);
  const Result r = ReadDocument(db, kind, becreff);
  if (r.Empty()) return data;
  const Row d = r.First();
  // Field names start with the kind's prefix, so a credit note's number becomes arcreditnote_no
  // and its date arcreditnote_date.
  const std::string p = kind.prefix;
  PrintRow& row = document.rows.emplace_back();
  row.Set(p + "no", d.Text("nofaktur")).Set(p + "date", DateOrNothing(d, "tglfaktur"));
  SetParty(row, d, kind.receivable);
  row.Set(p + "user_id", d.Text("userid"))
      .Set(p + "terms_days", d.Dec("terms"))
      .Set(p + "terms_id", d.Text("termsid"));
  // The salesman name and cost center are set only for customer documents, as are the tax
  // reference and sale account below.
  if (kind.receivable) row.Set(p + "sales_name", d.Text("salesname")).Set(p + "cost_center", d.Text("costctr"));
  row.Set(p + "duedate", DateOrNothing(d, "duedate"))
      .Set(p + "currency", d.Text("currency"))
      .Set(p + "currency_symbol", d.Text("currsymbol"))
      .Set(p + "rate", d.Dec("rate"))
      .Set(p + "amount", d.Dec("jlhfaktur"))
      .Set(p + "discount", d.Dec("jlhdisc"))
      .Set(p + "percent_disc", d.Dec("pctdisc"))
      .Set(p + "percent_tax", d.Dec("pctppn"))
      .Set(p + "tax_amount", d.Dec("jlhppn"))
      .Set(p + "amount_beforetax", d.Dec("jlhdpp"))
      .Set(p + "amount_nett", d.Dec("jlhtotal"));
  if (kind.receivable) row.Set(p + "tax_reference_no", d.Text("noseripajak"));
  row.Set(p + "tax_code", d.Text("taxcode"));
  if (kind.receivable) row.Set(p + "account", d.Text("saleacc"));
  // A second DocumentPrintData is made only for SayInWords, which spells the net amount jlhtotal
  // in the document's currency.
  DocumentPrintData words(db, user_id, report_english, nullptr);
  row.Set(p + "already_print", d.Dec("printed"))
      .Set(p + "description", d.Text("uraian"))
      .Set("say_in_word", words.SayInWords(d.Dec("jlhtotal"), d.Text("currency")))
      .Set("print_user", user_id);
  return data;
}

bool PrintPartyDocument(LedgerData& gl, const AppState& state, const PartyDocumentPrintKind& kind,
                        const std::string& title, int64_t becreff, SecurityCodeDialog& dialog,
                        const UserRightCheck& user_has_right, DocumentOutput& output) {
  Connection& db = gl.Db();
  const std::string path = TemplatePathForTitle(db, TemplateFolder(state.app_folder), kind.template_id, title);
  // The printed flag is read with the same table and tipe filter as the data. A missing document,
  // or one of another kind, returns false before any guard or printing.
  const Result r = db.Query("select printed from ? where becreff=? and tipe=?",
                            {Ident{kind.table}, becreff, std::string(kind.tipe)});
  if (r.Empty()) return false;
  // Only a printed value of exactly 1 counts as printed for the guard. A refusal returns false
  // with nothing printed or marked.
  if (!PassReprintGuard(db, {kind.reprint_property, kind.module, "print"}, r.First().Int("printed") == 1, dialog,
                        user_has_right))
    return false;
  const PrintDataSource data = LoadPartyDocumentPrint(db, kind, becreff, state.user_id, state.report_english);
  output.PrintDocument(LayOutTemplate(path, data));
  // Marking comes after the output call and clears isprint and sets printed on the rows with this
  // record number, so a later print meets the reprint guard.
  db.Execute("update ? set isprint=0,printed=1 where becreff=?", {Ident{kind.table}, becreff});
  return true;
}

}  // namespace tolvek
