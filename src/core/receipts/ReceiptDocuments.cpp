// The documents a receipt or payment settles: the picker's refusals, typed numbers with
// their open amounts and early-payment discounts, the row checks and the automatic discount
// line; and the balances panel of the current row's party. The settled sums are read document
// first (straight_join): driven from the vouchers of a side they would grow with every
// voucher ever saved.
#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/documents/PaymentDiscount.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek {

namespace {

// Receiving kinds read the receivable side's voucher kinds and paying kinds the payable side's.
// The settled sums in this file's queries count only vouchers of those kinds.
DocSide SideOf(const ReceiptKind& kind) { return kind.receiving ? DocSide::Receivable : DocSide::Payable; }

// The column of the document table that holds the party: `custid` for receiving kinds, `suppid`
// for paying ones.
const char* PartyColumn(const ReceiptKind& kind) { return kind.receiving ? "custid" : "suppid"; }

}  // namespace

// The number is asked for only while it is typed by hand (automatic numbering off). It is checked
// before the description, so when both are empty the number is reported.
const char* ReceiptEntry::FieldMissingBeforePicker() const {
  using namespace receipt_field;
  if (NumberEditable() && !ShowsPrefix() && Trim(Get<std::string>(kNumber)).empty()) return kNumber;
  if (Trim(Get<std::string>(kDescription)).empty()) return kDescription;
  return nullptr;
}

// The pointer comparison works because FieldMissingBeforePicker returns the receipt_field
// constants themselves, not copies of their text.
void ReceiptEntry::CheckDocumentPicker() const {
  const char* missing = FieldMissingBeforePicker();
  if (missing == nullptr) return;
  throw UserError(missing == receipt_field::kNumber ? receipt_message::kNumberFirst
                                                    : receipt_message::kDescriptionFirst);
}

// All numbers are read with one query before any row is added. A number already in the grid is
// skipped, compared without case. This also drops a repeat within `numbers`, because its first
// copy has already been appended. A refused number has its fresh row erased before the error goes
// on, but rows added earlier in the same call stay. The last row becomes current only when every
// number passed.
void ReceiptEntry::AddDocuments(const std::vector<std::string>& numbers) {
  const DocumentReads found = ReadDocuments(numbers);
  for (const std::string& number : numbers) {
    const bool listed = std::any_of(documents_.begin(), documents_.end(),
                                    [&](const ReceiptDocumentRow& r) { return EqualsNoCase(r.nofaktur, number); });
    if (listed) continue;
    const size_t row = AppendDocument();
    try {
      FillDocument(row, number, found);
      AcceptDocument(row);
    } catch (const UserError&) {
      documents_.erase(documents_.begin() + static_cast<std::ptrdiff_t>(row));
      throw;
    }
  }
  if (!documents_.empty()) SetCurrentDocument(documents_.size() - 1);
}

// The new row is empty. FillDocument or the grid fills it.
size_t ReceiptEntry::AppendDocument() {
  if (!kind_.documents) throw UserError("this voucher kind settles no documents !");
  documents_.push_back({});
  Touch();
  return documents_.size() - 1;
}

// For each listed document, open = jlhtotal - lastpaid - what other vouchers paid. Rows of this
// voucher (becreff_) count 0, and rows of type D or K count negative. Example: jlhtotal 1000,
// lastpaid 200, another voucher's F row 300 and a D row 50 give 1000 - 200 - (300 - 50) = 550. The
// constant columns k, b, c and d give the rows the k/name/a..d shape the re-read expects. Each
// number is rendered as a quoted literal.
std::string ReceiptEntry::OpenAmountsQuery() const {
  Connection& db = cash_.Db();
  std::string numbers;
  for (const ReceiptDocumentRow& d : documents_) numbers += (numbers.empty() ? "" : ",") + db.Render("?", {d.nofaktur});
  return db.Render(
      "select 'open' as k, m.nofaktur as name, m.jlhtotal - m.lastpaid - coalesce((select sum(if(i.becreff=?,0,i.paid * "
      "if(i.type=\"D\" or i.type=\"K\",-1,1))) from invoice i straight_join kasbank kb on kb.becreff=i.becreff "
      "where kb.transtype in ? and i.nofaktur=m.nofaktur),0) as a, 0 as b, 0 as c, 0 as d from ? m "
      "where m.nofaktur in (?)",
      {becreff_, SqlFragment{VoucherKindsSql(SideOf(kind_))}, Ident{kind_.document_table}, SqlFragment{numbers}});
}

// Numbers are trimmed before they go into the IN list. The index is keyed by the trimmed,
// upper-cased number, so FillDocument finds a row whatever case was typed. When the list is empty
// nothing is queried, and every later lookup reports not found.
ReceiptEntry::DocumentReads ReceiptEntry::ReadDocuments(const std::vector<std::string>& numbers) {
  DocumentReads found;
  std::string list;
  Connection& db = cash_.Db();
  for (const std::string& n : numbers) list += (list.empty() ? "" : ",") + db.Render("?", {Trim(n)});
  if (list.empty()) return found;
  // Each document with its party, what other vouchers paid on it and its terms' discount.
  found.rows = db.Query(
      "select m.nofaktur, m.? as party, c.name, m.tglfaktur, m.duedate, m.tipe, m.uraian, m.lastpaid, m.jlhtotal, ("
      "select sum(if(i.becreff=?,0,i.paid * if(i.type=\"D\" or i.type=\"K\",-1,1))) from invoice i "
      "straight_join kasbank kb on kb.becreff=i.becreff where kb.transtype in ? and i.nofaktur=m.nofaktur) as curpaid, "
      "m.jlhfaktur - m.jlhdisc as baseval, m.termsid, t.discday, t.discpct "
      "from ? m left join ? c on m.?=c.id left join deftop t on t.termsid=m.termsid where m.nofaktur in (?)",
      {Ident{PartyColumn(kind_)}, becreff_, SqlFragment{VoucherKindsSql(SideOf(kind_))}, Ident{kind_.document_table},
       Ident{kind_.party_table}, Ident{PartyColumn(kind_)}, SqlFragment{list}});
  for (size_t i = 0; i < found.rows.RowCount(); ++i)
    found.index.emplace(ToUpper(Trim(found.rows.At(i).Text("nofaktur"))), i);
  return found;
}

// FillDocument throws before it resets the row, so a refused number leaves the row as it was.
// Unlike AddDocuments, this does not accept the row.
void ReceiptEntry::SetDocumentNumber(size_t row, const std::string& typed) {
  FillDocument(row, typed, ReadDocuments({typed}));
}

// The not-found check and the duplicate check run before the row is reset. The duplicate check
// compares without case against every other row.
void ReceiptEntry::FillDocument(size_t row, const std::string& typed, const DocumentReads& found) {
  ReceiptDocumentRow& doc = documents_.at(row);
  const std::string nofaktur = Trim(typed);
  const auto at = found.index.find(ToUpper(nofaktur));
  if (at == found.index.end()) throw UserError(kind_.not_found);
  for (size_t i = 0; i < documents_.size(); ++i) {
    if (i != row && EqualsNoCase(documents_[i].nofaktur, nofaktur))
      throw UserError("document " + nofaktur + " is listed twice !");
  }
  // For an invoice (tipe "1"), open = jlhtotal - (lastpaid + curpaid), and the amount is positive.
  // For other documents the kind's note type is used and the amount is negated, so a note with 300
  // open gets amount -300.
  const Row m = found.rows.At(at->second);
  const Decimal open = m.Dec("jlhtotal") - (m.Dec("lastpaid") + m.Dec("curpaid"));
  // The row is rebuilt from scratch, so nothing from the document it held before (a discount, for
  // instance) carries over.
  doc = ReceiptDocumentRow{};
  doc.nofaktur = nofaktur;
  doc.party = m.Text("party");
  doc.party_name = m.Text("name");
  doc.tglfaktur = m.DateValue("tglfaktur");
  doc.jthtmp = m.DateValue("duedate");
  doc.uraian = m.Text("uraian");
  if (Trim(m.Text("tipe")) == "1") {
    doc.type = "F";
    doc.amount = open;
    // The early-payment discount is figured on jlhfaktur - jlhdisc against the voucher's date and
    // rounded to the register's decimals. Only invoices get one.
    doc.cashdiscount = EarlyPaymentDiscount(m.Dec("baseval"), doc.tglfaktur, m.Text("termsid"), m.Dec("discday"),
                                            m.Dec("discpct"), Get<Date>(receipt_field::kDate))
                           .Round(cash_.Decimals());
  } else {
    doc.type = kind_.note_type;
    doc.amount = -open;
  }
  // A fresh row settles the whole amount: open 1000 with discount 20 gives nettpaid 980 and paid
  // 1000.
  doc.nettpaid = doc.amount - doc.cashdiscount;
  doc.paid = doc.nettpaid + doc.cashdiscount;
  Touch();
}

// Paid is always nettpaid plus the discount: net 500 with discount 20 gives paid 520. Limits are
// checked only by AcceptDocument.
void ReceiptEntry::SetDocumentPaid(size_t row, const Decimal& nettpaid) {
  ReceiptDocumentRow& doc = documents_.at(row);
  doc.nettpaid = nettpaid;
  doc.paid = doc.nettpaid + doc.cashdiscount;
  Touch();
}

// On an invoice, a discount that would push nettpaid + discount past the amount lowers nettpaid,
// when the discount lies between 0 and the amount. Example: amount 1000, net 1000, discount 30
// gives net 970 and paid 1000. Outside that range nettpaid is kept, and AcceptDocument judges the
// row.
void ReceiptEntry::SetDocumentDiscount(size_t row, const Decimal& cashdiscount) {
  ReceiptDocumentRow& doc = documents_.at(row);
  doc.cashdiscount = cashdiscount;
  const bool beyond = doc.type == "F" && doc.nettpaid + cashdiscount > doc.amount;
  if (beyond && cashdiscount.Sign() >= 0 && cashdiscount <= doc.amount) doc.nettpaid = doc.amount - cashdiscount;
  doc.paid = doc.nettpaid + doc.cashdiscount;
  Touch();
}

// Paying kinds round the amount and paid to the register's decimals before the checks; receiving
// kinds are checked unrounded.
void ReceiptEntry::AcceptDocument(size_t row) {
  ReceiptDocumentRow& doc = documents_.at(row);
  if (doc.nofaktur.empty()) throw UserError(kind_.not_found);
  if (!kind_.receiving) {
    doc.amount = RoundAmount(doc.amount, cash_.Decimals());
    doc.paid = RoundAmount(doc.paid, cash_.Decimals());
  }
  if (doc.type == "F") {
    if (doc.amount.Sign() < 0 || doc.paid.Sign() < 0) throw UserError("total amount should greater than zero !");
    // The paid amount is clipped before the refusal, so the row keeps the corrected value.
    // Example: amount 1000, discount 20, paid 1100 becomes paid 1000 and net 980.
    if (doc.paid > doc.amount) {
      doc.paid = doc.amount;
      doc.nettpaid = doc.paid - doc.cashdiscount;
      throw UserError("total paid should not greater than total amount !");
    }
  } else {
    // Notes must be zero or negative. A paid amount below the amount, further from zero, is
    // clipped to the amount before the refusal.
    if (doc.amount.Sign() > 0 || doc.paid.Sign() > 0)
      throw UserError("please enter amount of credit note with negative value !");
    if (doc.paid < doc.amount) {
      doc.paid = doc.amount;
      doc.nettpaid = doc.paid - doc.cashdiscount;
      throw UserError("total paid should not smaller than total amount !");
    }
  }
  // A discount needs the kind's discount account property, where the discount line is booked. It
  // also needs a header description, which becomes that line's text.
  if (doc.cashdiscount.Sign() > 0) {
    if (Trim(PropertyValue(cash_.Db(), static_cast<unsigned>(kind_.discount_property))).empty())
      throw UserError(kind_.discount_account_missing);
    if (Trim(Get<std::string>(receipt_field::kDescription)).empty())
      throw UserError(receipt_message::kNoDescription);
  }
  RefreshDiscountLine();
}

// Document rows add their paid amounts. Each line and down-payment line adds its jumlah when its
// status is the kind's adding one and subtracts it otherwise. Example: invoice paid 1000 with a
// discount line of 20 in the subtracting status gives 980.
Decimal ReceiptEntry::RowsTotal() const {
  Decimal total;
  for (const ReceiptDocumentRow& doc : documents_) total += doc.paid;
  for (const std::vector<VoucherLine>* lines : {&lines_, &down_payments_}) {
    for (const VoucherLine& l : *lines) total += EqualsStatus(l.status, kind_.AddingStatus()) ? l.jumlah : -l.jumlah;
  }
  return total;
}

// Both sides are rounded first, so at 2 decimals 100.004 and 100.001 both become 100.00 and match.
bool ReceiptEntry::AmountMatchesRows() const {
  const int places = cash_.Decimals();
  return RoundAmount(Get<Decimal>(receipt_field::kAmount), places) == RoundAmount(RowsTotal(), places);
}

// With no positive discount total, no line is added or changed.
void ReceiptEntry::RefreshDiscountLine() {
  Decimal sum;
  for (const ReceiptDocumentRow& doc : documents_) sum += doc.cashdiscount;
  if (sum.Sign() <= 0) return;
  const std::string account = Trim(PropertyValue(cash_.Db(), static_cast<unsigned>(kind_.discount_property)));
  // An existing line on the discount account is reused whoever added it. Its status, text and
  // amount are overwritten, so the voucher holds one such line carrying the sum of all rows'
  // discounts.
  auto line = std::find_if(lines_.begin(), lines_.end(),
                           [&](const VoucherLine& l) { return EqualsNoCase(Trim(l.acccode), account); });
  if (line == lines_.end()) {
    lines_.push_back({});
    line = lines_.end() - 1;
    line->acccode = account;
  }
  line->status = kind_.SubtractingStatus();
  line->keterangan = Get<std::string>(receipt_field::kDescription);
  line->jumlah = sum;
  line->isdp = false;
  Touch();
}

// The current index is dropped when it now points past the end. The panel is then refreshed, since
// the current party may have changed.
void ReceiptEntry::DeleteDocument(size_t row) {
  documents_.erase(documents_.begin() + static_cast<std::ptrdiff_t>(row));
  if (current_document_ && *current_document_ >= documents_.size()) current_document_.reset();
  Touch();
  RefreshBalances();
}

LookupQuery ReceiptEntry::PartyLookup() const {
  return LookupQuery{cash_.Db().Render("select 0 as becreff, id as data1, name as data2, '' as data3 from ? order by id",
                                       {Ident{kind_.party_table}}),
                     kind_.receiving ? "lookup customer" : "lookup vendor", "id", "name", ""};
}

// The open amount is computed as in OpenAmountsQuery, but this voucher's own rows are counted too.
// Documents whose open amount is 0 are left out by the `having`.
LookupQuery ReceiptEntry::OpenDocumentLookup() const {
  return LookupQuery{
      cash_.Db().Render(
          "select 0 as becreff, m.nofaktur as data1, c.name as data2, cast(m.jlhtotal-m.lastpaid-coalesce(("
          "select sum(i.paid*if(i.type=\"D\" or i.type=\"K\",-1,1)) from invoice i join kasbank kb on "
          "kb.becreff=i.becreff where kb.transtype in ? and i.nofaktur=m.nofaktur),0) as char) as data3 "
          "from ? m left join ? c on c.id=m.? having data3<>0 order by m.nofaktur",
          {SqlFragment{VoucherKindsSql(SideOf(kind_))}, Ident{kind_.document_table}, Ident{kind_.party_table},
           Ident{PartyColumn(kind_)}}),
      kind_.receiving ? "lookup receivable" : "lookup payable", "number", kind_.party_name_caption, "open"};
}

// An unset or out-of-range current row gives an empty party, and the panel then shows "-".
std::string ReceiptEntry::CurrentParty() const {
  if (!current_document_ || *current_document_ >= documents_.size()) return {};
  return documents_[*current_document_].party;
}

void ReceiptEntry::SetCurrentDocument(std::optional<size_t> row) {
  current_document_ = row;
  RefreshBalances();
}

// Without a party, the pending down payment is zeroed, which keeps "Debit Now" off. The pending
// down payment is read whenever there is a party. The other three figures are read only while the
// panel is shown; otherwise they keep their previous text.
void ReceiptEntry::RefreshBalances() {
  using namespace receipt_field;
  const std::string party = kind_.documents ? CurrentParty() : std::string();
  pending_dp_ = Decimal();
  if (party.empty()) {
    for (const char* info : {kPendingDp, kBalance, kOutstandingCheque, kLastPayment}) Put(info, std::string("-"));
    return;
  }
  pending_dp_ = cash_.DownPaymentBalance(kind_.dp_tipe, party);
  Put(kPendingDp, formats_.FormatAmount(pending_dp_));
  if (!balances_shown_) return;
  Connection& db = cash_.Db();
  // Sum of the party's cheques whose status is "N".
  const Decimal cheques = db.Query("select sum(nilaigiro) as gtg from ? where status=\"N\" and ?=?",
                                   {Ident{kind_.cheque_table}, Ident{kind_.cheque_party_column}, party})
                              .First().Dec("gtg");
  const Decimal balance = kind_.receiving ? docs_.GetCustomerBalance(party) : docs_.GetVendorBalance(party);
  // The latest type "2" voucher date of this kind's transtype that settled an invoice (tipe "1")
  // of the party. With none, "-" is shown.
  const Date last = db.Query("select max(k.tglbukti) as tgl from kasbank k left join invoice i on k.becreff=i.becreff "
                             "left join ? m on m.nofaktur=i.nofaktur where m.?=? and k.type=\"2\" and k.transtype=? "
                             "and m.tipe=\"1\"",
                             {Ident{kind_.document_table}, Ident{PartyColumn(kind_)}, party,
                              std::string(kind_.transtype)})
                        .First().DateValue("tgl");
  Put(kOutstandingCheque, formats_.FormatAmount(cheques));
  Put(kBalance, formats_.FormatAmount(balance));
  Put(kLastPayment, last.IsNull() ? std::string("-") : formats_.FormatDate(last));
}

// The party's down-payment account is read from the party table. An unknown party gives an empty
// account.
void ReceiptEntry::UseDownPayment() {
  if (!CanUseDownPayment()) return;
  const std::string party = CurrentParty();
  Result r = cash_.Db().Query("select dpacc from ? where id=?", {Ident{kind_.party_table}, party});
  const std::string account = r.Empty() ? std::string() : Trim(r.First().Text("dpacc"));
  // Only one down-payment line per account and party is allowed, compared without case.
  for (const VoucherLine& line : down_payments_) {
    const std::string& line_party = kind_.receiving ? line.custid : line.suppid;
    if (EqualsNoCase(Trim(line.acccode), account) && EqualsNoCase(line_party, party))
      throw UserError("you have already charge this payment to outstanding pre-paid !");
  }
  if (Trim(Get<std::string>(receipt_field::kDescription)).empty()) throw UserError(receipt_message::kNoDescription);
  // The line takes the whole pending down payment in the subtracting status, so RowsTotal lowers
  // the sum by it.
  VoucherLine line;
  line.acccode = account;
  line.jumlah = pending_dp_;
  line.status = kind_.SubtractingStatus();
  line.isdp = true;
  line.keterangan = Get<std::string>(receipt_field::kDescription);
  (kind_.receiving ? line.custid : line.suppid) = party;
  down_payments_.push_back(line);
  Touch();
}

}  // namespace tolvek
