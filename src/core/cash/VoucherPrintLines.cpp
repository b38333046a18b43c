// The print-line feed of a voucher being printed: `ItemNote` and `ItemGiro`.
#include "core/base/Text.h"
#include "core/cash/CashData.h"
#include "core/formats/AmountInWords.h"

namespace tolvek {

namespace {

void AddSettledDocuments(Connection& db, int64_t becreff, bool receiving, bool paying,
                         std::vector<ItemNoteLine>& lines) {
  Result documents = db.Query("select nofaktur, paid from invoice where becreff=? order by nofaktur", {becreff});
  for (Row document : documents) {
    const std::string number = document.Text("nofaktur");
    const Decimal paid = document.Dec("paid").Abs();
    if (receiving) {
      Result r = db.Query("select tipe, aracc from icslm where nofaktur=?", {number});
      if (r.Empty()) continue;
      const std::string tipe = Trim(r.First().Text("tipe"));
      if (tipe == "1") lines.push_back({"Invoice; " + number, r.First().Text("aracc"), paid});
      if (tipe == "2") lines.push_back({"Credit note; " + number, r.First().Text("aracc"), -paid});
    }
    if (paying) {
      Result r = db.Query("select tipe, apacc from icbym where nofaktur=?", {number});
      if (r.Empty()) continue;
      const std::string tipe = Trim(r.First().Text("tipe"));
      if (tipe == "1") lines.push_back({"Invoice; " + number, r.First().Text("apacc"), paid});
      if (tipe == "2") lines.push_back({"Debit note; " + number, r.First().Text("apacc"), -paid});
    }
  }
}

}  // namespace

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
  if (type == "2") AddSettledDocuments(db_, becreff, receiving, paying, out.item_note);
  Result lines = db_.Query("select keterangan,status,jumlah,acccode from avncost where becreff=? order by dummyfld",
                           {becreff});
  for (Row line : lines) {
    const Decimal jumlah = line.Dec("jumlah");
    out.item_note.push_back({line.Text("keterangan"), line.Text("acccode"),
                             EqualsStatus(line.Text("status"), base) ? jumlah : -jumlah});
  }
  std::string cheques;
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
  return ToUpper(AmountInWords(r.First().Dec("jumlah"), r.First().Text("description"), "sen", report_english));
}

}  // namespace tolvek
