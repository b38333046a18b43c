/*
 * Holds the per-kind table that lets one code path serve invoices, credit notes, bills and debit
 * notes. It also maps stored rows to kinds and derives paid amounts from stored and settled sums.
 * DocumentData opens its own company connection and decides whether the period is read-only. It
 * seeds the default terms and then builds the journal posting from the connection's currency and
 * decimals.
 */
#include "core/documents/DocumentData.h"

#include <array>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"

namespace tolvek {

namespace {

// KindInfo indexes this array by the enum's value, so rows must stay in DocKind order.
const std::array<DocKindInfo, 4> kKinds{{
    {DocKind::Invoice, DocSide::Receivable, "icslm", "custid", "customer", "1", "receivable", "F", "newsale",
     "this receivable have been paid !"},
    {DocKind::CreditNote, DocSide::Receivable, "icslm", "custid", "customer", "2", "credit note", "K", "newsale",
     "this credit note have been paid !"},
    {DocKind::Bill, DocSide::Payable, "icbym", "suppid", "vendor", "1", "payable", "F", "newpurch",
     "this invoice have been paid !"},
    {DocKind::DebitNote, DocSide::Payable, "icbym", "suppid", "vendor", "2", "debit note", "D", "newpurch",
     "this debit note had been paid !"},
}};

}  // namespace

// at() throws for a value outside the four kinds.
const DocKindInfo& KindInfo(DocKind kind) { return kKinds.at(static_cast<size_t>(kind)); }

DocKind KindOf(DocSide side, const std::string& tipe) {
  // Only a trimmed "1" is the first kind; empty or any other tipe maps to the note.
  const bool first = Trim(tipe) == "1";
  if (side == DocSide::Receivable) return first ? DocKind::Invoice : DocKind::CreditNote;
  return first ? DocKind::Bill : DocKind::DebitNote;
}

const char* VoucherKindsSql(DocSide side) {
  // The returned list is spliced directly into SQL text by callers.
  return side == DocSide::Receivable ? "('1','3','5','7')" : "('2','4','6')";
}

PaidAmounts DerivePaid(const Decimal& jlhtotal, const Decimal& lastpaid, const Decimal& curpaid, int decimals) {
  PaidAmounts p;
  p.curpaid = curpaid;
  p.amtpaid = lastpaid + curpaid;
  p.balance = jlhtotal - p.amtpaid;
  const Decimal paid = RoundAmount(p.amtpaid, decimals);
  const Decimal total = RoundAmount(jlhtotal, decimals);
  // For example, total 1000, lastpaid 200 and curpaid 300 give amtpaid 500, balance 500 and
  // pctlunas 50. The zero checks use rounded values and avoid dividing by zero, leaving pctlunas
  // at its default.
  if (paid != Decimal() && total != Decimal()) p.pctlunas = paid / total * Decimal::FromInt(100);
  return p;
}

DocumentData::DocumentData(const AppState& state) : state_(state) {}

DocumentData::~DocumentData() { DisconnectCompany(); }

bool DocumentData::ConnectCompany() {
  db_.Close();
  // Closing first lets a second call reconnect, possibly to a different company database.
  db_.Open(state_.ServerParams(state_.company_db));
  // An archive of a closed period stores its own number as `curgen`; only the company's own
  // database at its open period is current.
  read_only_ = state_.ReadOnly() || state_.company_db != state_.BaseCompanyDb();
  if (!read_only_) {
    Result r = db_.Query("select curgen from setup limit 1");
    // A missing setup row leaves the period writable.
    read_only_ = !r.Empty() && r.First().Int("curgen") != state_.viewed_period;
  }
  // New invoices, bills, customers and vendors start on the terms "C.O.D": the terms table
  // always holds them, so that a new document can be saved with its default terms.
  if (!read_only_) {
    db_.Execute("insert into deftop(termsid,netdue,discday,discpct,userid) select ?,0,0,0,? from dual "
                "where not exists (select termsid from deftop where termsid=?)",
                {std::string(kCodTerms), state_.user_id, std::string(kCodTerms)});
  }
  // Decimals and currency must be read before the posting object, which is built from them on
  // every connect.
  home_currency_ = ToUpper(Trim(::tolvek::LocalCurrency(db_)));
  decimals_ = CompanyDecimals(db_);
  posting_ = std::make_unique<JournalPosting>(db_, PostingSettings{decimals_, home_currency_, state_.user_id});
  return true;
}

void DocumentData::DisconnectCompany() {
  // The posting object is released before the connection it was built on is closed.
  posting_.reset();
  db_.Close();
}

Result DocumentData::OpenDocument(DocKind kind, int64_t becreff) {
  return db_.Query("select * from ? where becreff=?", {Ident{KindInfo(kind).table}, becreff});
}

Result DocumentData::OpenCustomer(const std::string& id) {
  return db_.Query("select * from customer where id=?", {id});
}

Result DocumentData::OpenVendor(const std::string& id) { return db_.Query("select * from vendor where id=?", {id}); }

}  // namespace tolvek
