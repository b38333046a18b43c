// The print-line feed of a voucher being printed: `ItemNote` and `ItemGiro`.
#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/cash/SettledDocuments.h"
#include "core/formats/AmountInWords.h"

namespace tolvek {


// Answers an empty set for a record number of zero or less. Detail lines print positive when their
// status matches the base side and negated otherwise. The base side is "CR" for transtypes 1, 3
// and 5 and "DB" for any other transtype, including when no row is found, so a "DB" line of 50 on
// transtype 1 prints -50.
VoucherPrintLines CashData::BuildVoucherPrintLines(int64_t becreff, const std::string& type, bool receiving,
                                                   bool paying, const Decimal& amount,
                                                   const std::string& description,
                                                   const std::function<std::string(const Decimal&)>& format_amount) {
  VoucherPrintLines out;
  if (becreff <= 0) return out;
  Result voucher = db_.Query("select transtype from kasbank where becreff=?", {becreff});
  const std::string transtype = voucher.Empty() ? "" : Trim(voucher.First().Text("transtype"));
  const char* base = transtype == "1" || transtype == "3" || transtype == "5" ? "CR" : "DB";
  if (type == "1" || type == "3") out.item_note.push_back({description, "", amount});
  if (type == "2") {
    for (const SettledDocument& d : ReadSettledDocuments(db_, becreff, receiving, paying)) {
      // Settled credit and debit notes are labelled as such and print with their paid amount
      // negated; invoices keep theirs.
      const char* kind = !d.note ? "Invoice; " : d.receivable ? "Credit note; " : "Debit note; ";
      out.item_note.push_back({kind + d.nofaktur, d.account, d.note ? -d.paid : d.paid});
    }
  }
  Result lines = db_.Query("select keterangan,status,jumlah,acccode from avncost where becreff=? order by dummyfld",
                           {becreff});
  for (Row line : lines) {
    const Decimal jumlah = line.Dec("jumlah");
    out.item_note.push_back({line.Text("keterangan"), line.Text("acccode"),
                             EqualsStatus(line.Text("status"), base) ? jumlah : -jumlah});
  }
  std::string cheques;
  // Cheques from both tables go into one text, each ending in CR LF, and that text is pushed as a
  // single entry even when it is empty.
  for (const char* table : {"giroin", "giroout"}) {
    Result r = db_.Query("select nogiro,currency,nilaigiro from ? where becreff=? order by nogiro",
                         {Ident{table}, becreff});
    for (Row cheque : r) {
      cheques += cheque.Text("nogiro") + " = " + cheque.Text("currency") + " " + format_amount(cheque.Dec("nilaigiro")) +
                 "\r\n";
    }
  }
  out.item_giro.push_back(cheques);
  return out;
}

std::string CashData::VoucherAmountInWords(int64_t becreff, bool report_english) {
  Result r = db_.Query("select k.jumlah, c.description from kasbank k left join currency c on c.currency=k.currency "
                       "where k.becreff=?", {becreff});
  if (r.Empty()) return "";
  // Empty when no voucher row exists. The currency description comes through a left join, "sen"
  // names the fraction unit, and the words come back in upper case.
  return ToUpper(AmountInWords(r.First().Dec("jumlah"), r.First().Text("description"), "sen", report_english));
}

}  // namespace tolvek
