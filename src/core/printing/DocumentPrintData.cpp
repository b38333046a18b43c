/*
 * Fills the named datasets of a PrintDataSource that cash voucher, fund transfer and company
 * templates read, querying the database through the held Connection. LoadFundTransferPrint writes
 * its own transfer row and then calls LoadCashVoucherPrint for the same record, so one source
 * carries both the transfer header and the voucher's line sets. LoadCompanyInfo adds the company
 * row alongside them. Each Put clears earlier rows of the same dataset, so loading twice on one
 * object replaces rather than appends. SayInWords and SettledPartyNames feed the calculated
 * voucher fields, and the amount formatter is used only for the cheque lines.
 */
#include "core/printing/DocumentPrintData.h"

#include <set>

#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/cash/SettledDocuments.h"
#include "core/db/Identifier.h"
#include "core/formats/AmountInWords.h"

namespace tolvek {

namespace {

// An empty text column maps to std::monostate, which PlainText prints as "", so a template shows a
// blank instead of a date made from an empty value.
PrintValue DateOrNothing(const Row& row, const char* column) {
  if (row.Text(column).empty()) return std::monostate{};
  return row.DateValue(column);
}

}  // namespace

DocumentPrintData::DocumentPrintData(Connection& db, std::string user_id, bool report_english,
                                     std::function<std::string(const Decimal&)> format_amount)
    : db_(db),
      user_id_(std::move(user_id)),
      report_english_(report_english),
      format_amount_(std::move(format_amount)) {
  // A null formatter is replaced here so the cheque lines can always call it; the callers shown
  // pass nullptr and so get ToFixed(2).
  if (!format_amount_) format_amount_ = [](const Decimal& d) { return d.ToFixed(2); };
}

std::string DocumentPrintData::SayInWords(const Decimal& amount, const std::string& currency) {
  Result r = db_.Query("select description from currency where currency=?", {currency});
  // An unknown currency gives an empty word, so the amount is still spelled out, only without a
  // currency name.
  const std::string word = r.Empty() ? "" : r.First().Text("description");
  // Without the blank every word carries, so that a right-aligned line ends at the currency.
  return Trim(ToUpper(AmountInWords(amount, word, "sen", report_english_)));
}

std::string DocumentPrintData::SettledPartyNames(int64_t becreff, bool receivable) {
  // The receivable side reaches customer names through icslm, the payable side reaches vendor
  // names through icbym, in both cases via the invoices settled under this record number.
  const char* statement = receivable
                              ? "select p.name from invoice i join icslm d on d.nofaktur=i.nofaktur "
                                "join customer p on p.id=d.custid where i.becreff=? order by i.nofaktur"
                              : "select p.name from invoice i join icbym d on d.nofaktur=i.nofaktur "
                                "join vendor p on p.id=d.suppid where i.becreff=? order by i.nofaktur";
  // Keeps only the first appearance of each exact name in invoice order, and ends each name with
  // CRLF so a multi-line field shows one name per line. For example, invoices to X, Y, X give
  // "X\r\nY\r\n". A voucher that settles nothing gives "".
  std::set<std::string> seen;
  std::string names;
  for (Row row : db_.Query(statement, {becreff})) {
    if (seen.insert(row.Text("name")).second) names += row.Text("name") + "\r\n";
  }
  return names;
}

void DocumentPrintData::AddSettledDocuments(int64_t becreff, bool receiving, bool paying, PrintDataset& detail) {
  // Each settled document becomes one detail row with its kind and number as the description.
  // Notes are printed negative, so a credit note settled for 100 shows -100 where an invoice shows
  // 100. The party goes into CustomerName or VendorName by side, and the other is left empty so
  // both columns exist on every row.
  for (const SettledDocument& d : ReadSettledDocuments(db_, becreff, receiving, paying)) {
    // The payable side's words are in lower case on the printed form.
    const char* kind = d.receivable ? (d.note ? "Credit note; " : "Invoice; ") : (d.note ? "debit note; " : "invoice; ");
    detail.rows.emplace_back()
        .Set("Description", kind + d.nofaktur)
        .Set("GL_Account_Code", d.account)
        .Set("Amount", d.note ? -d.paid : d.paid)
        .Set("CustomerName", d.receivable ? d.party : std::string())
        .Set("VendorName", d.receivable ? std::string() : d.party);
  }
}

void DocumentPrintData::LoadCashVoucherPrint(int64_t becreff, const std::string& type, bool receiving, bool paying,
                                             const Decimal& amount, const std::string& description) {
  PrintDataset voucher{"PrintCashVoucher", {}}, detail{"Print_Cash_Detail", {}}, cheques{"Print_Cash_Cheque_Info", {}};
  // Stored when the function ends, however it ends: a reload never leaves the rows of another voucher.
  struct Store {
    PrintDataSource& data;
    std::vector<PrintDataset*> sets;
    // Put clears a same-named dataset and the move then replaces it whole, name included. Because
    // the datasets are locals declared before store, they are still alive when this destructor
    // runs, since locals are destroyed in reverse order.
    ~Store() {
      for (PrintDataset* set : sets) data.Put(set->name) = std::move(*set);
    }
  } store{data_, {&voucher, &detail, &cheques}};
  Result r = db_.Query("select k.*, g.accname, c.currsymbol from kasbank k left join glacc g on g.acccode=k.jenis "
                       "left join currency c on c.currency=k.currency where k.becreff=?",
                       {becreff});
  // With no voucher row, PrintCashVoucher stays without rows, though the line sets below are still
  // filled when the record number is positive.
  if (!r.Empty()) {
    const Row v = r.First();
    voucher.rows.emplace_back()
        .Set("voucher_no", v.Text("nobukti"))
        .Set("voucher_currency", v.Text("currency"))
        .Set("voucher_account", v.Text("jenis"))
        .Set("voucher_user_id", v.Text("userid"))
        .Set("voucher_amount", v.Dec("jumlah"))
        .Set("voucher_description", v.Text("keterangan"))
        .Set("voucher_rate", v.Dec("rate"))
        .Set("voucher_date", DateOrNothing(v, "tglbukti"))
        .Set("voucher_type", v.Text("cashtype"))
        .Set("voucher_internal_number", v.Text("becreff"))
        .Set("voucher_account_name", v.Text("accname"))
        .Set("voucher_currency_symbol", v.Text("currsymbol"))
        .Set("say_in_word", SayInWords(v.Dec("jumlah"), v.Text("currency")))
        .Set("voucher_receive_from", SettledPartyNames(becreff, true))
        .Set("voucher_pay_to", SettledPartyNames(becreff, false))
        .Set("print_user", user_id_);
  }
  // A record number of 0 or below, such as the one LoadFundTransferPrint passes when no transfer
  // is found, stops here. Store still writes all three sets, with the line sets empty.
  if (becreff <= 0) return;
  Result kind = db_.Query("select transtype from kasbank where becreff=?", {becreff});
  const std::string transtype = kind.Empty() ? "" : Trim(kind.First().Text("transtype"));
  // Transaction types 1, 3 and 5 take CR as the base status, and every other type takes DB. A cost
  // whose status matches the base per EqualsStatus prints as is, otherwise negated. For example,
  // on transtype "1" a CR cost of 50 prints 50 and a DB cost of 50 prints -50.
  const char* base = transtype == "1" || transtype == "3" || transtype == "5" ? "CR" : "DB";
  // These lines carry no party, yet they set both party fields empty so every detail row has the
  // same columns.
  auto line = [&](const std::string& text, const std::string& account, const Decimal& value) {
    detail.rows.emplace_back()
        .Set("Description", text)
        .Set("GL_Account_Code", account)
        .Set("Amount", value)
        .Set("CustomerName", std::string())
        .Set("VendorName", std::string());
  };
  // Types 1 and 3 print the caller's description and amount as one line, and type 2 lists the
  // settled documents. Any other type gets only the cost lines below.
  if (type == "1" || type == "3") line(description, "", amount);
  if (type == "2") AddSettledDocuments(becreff, receiving, paying, detail);
  // Costs follow in dummyfld order, after the main line or the settled documents.
  for (Row cost : db_.Query("select keterangan, status, jumlah, acccode from avncost where becreff=? "
                            "order by dummyfld", {becreff})) {
    const Decimal jumlah = cost.Dec("jumlah");
    line(cost.Text("keterangan"), cost.Text("acccode"), EqualsStatus(cost.Text("status"), base) ? jumlah : -jumlah);
  }
  std::string text;
  // Cheques from both giroin and giroout are joined into one text with one "number = currency
  // amount" line each; the table name is passed as an Ident argument.
  for (const char* table : {"giroin", "giroout"}) {
    for (Row cheque : db_.Query("select nogiro, currency, nilaigiro from ? where becreff=? order by nogiro",
                                {Ident{table}, becreff})) {
      text += cheque.Text("nogiro") + " = " + cheque.Text("currency") + " " + format_amount_(cheque.Dec("nilaigiro")) +
              "\r\n";
    }
  }
  // The cheque set always gets exactly one row, with empty text when there are no cheques.
  cheques.rows.emplace_back().Set("Description", text);
}

void DocumentPrintData::LoadFundTransferPrint(int64_t becreff) {
  // Clearing first means a missing transfer leaves PrintCashTransfer present but without rows,
  // rather than holding an earlier transfer.
  data_.Put("PrintCashTransfer");
  Result r = db_.Query(
      "select k.*, g.accname, c.currsymbol, g2.accname as receiveaccname, g2.currency as receivecurrency, "
      "c2.currsymbol as receivesymbol "
      "from kasbank k left join glacc g on g.acccode=k.jenis left join currency c on c.currency=k.currency "
      "left join glacc g2 on g2.acccode=k.jenis2 left join currency c2 on c2.currency=g2.currency "
      "where k.becreff=?",
      {becreff});
  if (r.Empty()) {
    // With no transfer, the voucher sets are still rebuilt through record 0, so none of them keeps
    // data from an earlier load.
    LoadCashVoucherPrint(0, "1", false, false, Decimal(), "");
    return;
  }
  const Row v = r.First();
  data_.Put("PrintCashTransfer").rows.emplace_back()
      .Set("voucher_no", v.Text("nobukti"))
      .Set("voucher_transfer_currency", v.Text("currency"))
      .Set("voucher_transfer_from_account", v.Text("jenis"))
      .Set("voucher_transfer_amount", v.Dec("jumlah"))
      .Set("voucher_description", v.Text("keterangan"))
      .Set("voucher_transfer_rate", v.Dec("rate"))
      .Set("voucher_date", DateOrNothing(v, "tglbukti"))
      .Set("voucher_transfer_to_account", v.Text("jenis2"))
      .Set("voucher_receive_amount", v.Dec("receiveamt"))
      .Set("voucher_account_name", v.Text("accname"))
      .Set("voucher_currency_symbol", v.Text("currsymbol"))
      .Set("voucher_receive_account_name", v.Text("receiveaccname"))
      .Set("voucher_receive_currency", v.Text("receivecurrency"))
      .Set("voucher_receive_currency_symbol", v.Text("receivesymbol"))
      .Set("voucher_user_id", v.Text("userid"))
      .Set("print_user", user_id_);
  // The voucher sets are then filled from the same record, using the transfer's trimmed type, its
  // amount and its description, with both settlement sides off.
  LoadCashVoucherPrint(becreff, Trim(v.Text("type")), false, false, v.Dec("jumlah"), v.Text("keterangan"));
}

void DocumentPrintData::LoadCompanyInfo() {
  // Put comes before the query, so Company_Info exists without rows even when setup is empty. Only
  // the first setup row is read.
  PrintDataset& company = data_.Put("Company_Info");
  Result r = db_.Query("select company, addr1, addr2 from setup limit 1");
  if (r.Empty()) return;
  company.rows.emplace_back()
      .Set("company_address_1", r.First().Text("addr1"))
      .Set("company_address_2", r.First().Text("addr2"))
      .Set("company_name", r.First().Text("company"));
}

}  // namespace tolvek
