#pragma once
// The document model shared by receivables and payables: the document tables `icslm`
// (receivable side) and `icbym` (payable side), what has been paid on them (read from the
// settlement rows in `invoice`, never stored), the balance services the party and cash screens
// call, and the posting of a document to the general ledger. `DocumentData` is the documents'
// data module with its own connection to the working period's database; `BalanceBuilder`
// builds the keyed scratch tables of the lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/PeriodLock.h"
#include "core/state/AppState.h"

namespace tolvek {

enum class DocSide { Receivable = 1, Payable = 2 };

// The terms of payment every new document and party starts on (net 0 days).
inline constexpr const char* kCodTerms = "C.O.D";

// The four kinds of document, two per side.
enum class DocKind { Invoice, CreditNote, Bill, DebitNote };

// What differs between the kinds: data, so that one piece of code serves all four.
struct DocKindInfo {
  DocKind kind;
  DocSide side;
  const char* table;            // "icslm" / "icbym"
  const char* party_column;     // "custid" / "suppid"
  const char* party_table;      // "customer" / "vendor"
  const char* tipe;             // "1" invoice and bill, "2" credit and debit note
  const char* source_id;        // journal source: "receivable", "credit note", "payable", "debit note"
  const char* settlement_type;  // `invoice`.`type`: "F", "K", "F", "D"
  const char* counter;          // record-number counter column: "newsale" / "newpurch"
  const char* paid_message;     // the delete refusal once anything is paid
};

const DocKindInfo& KindInfo(DocKind kind);
// The kind of a stored row of a side by its `tipe` ("1" invoice/bill, anything else a note).
DocKind KindOf(DocSide side, const std::string& tipe);

// Voucher kinds (`kasbank`.`transtype`) of a side, as an SQL list: "('1','3','5','7')" for
// receivables, "('2','4','6')" for payables. Program-written text.
const char* VoucherKindsSql(DocSide side);

// The derived amounts of one document.
struct PaidAmounts {
  Decimal curpaid;    // settled by vouchers of the document's side (credit/debit notes positive once used)
  Decimal amtpaid;    // lastpaid + curpaid
  Decimal balance;    // jlhtotal - amtpaid
  Decimal pctlunas;   // round(amtpaid) / round(jlhtotal) * 100 when both non-zero, else 0
};

// The derived amounts from the stored ones and the settled sum.
PaidAmounts DerivePaid(const Decimal& jlhtotal, const Decimal& lastpaid, const Decimal& curpaid, int decimals);

class DocumentData {
 public:
  explicit DocumentData(const AppState& state);
  ~DocumentData();
  DocumentData(const DocumentData&) = delete;
  DocumentData& operator=(const DocumentData&) = delete;

  // Connects to the working period's database as the logged-in user, sets the read-only flag
  // (working period's generation differs from `setup`.`curgen`), settles the home currency and
  // opens the lookups. Answers true.
  bool ConnectCompany();
  void DisconnectCompany();
  bool Connected() const { return db_.IsOpen(); }
  bool ReadOnly() const { return read_only_; }
  Connection& Db() { return db_; }
  JournalPosting& Posting() { return *posting_; }
  int Decimals() const { return decimals_; }
  // The home currency (property 8105, upper case).
  const std::string& HomeCurrency() const { return home_currency_; }

  // The document row of record number R of a kind (`select * from icslm|icbym where becreff=R`);
  // empty when there is none.
  Result OpenDocument(DocKind kind, int64_t becreff);
  Result OpenCustomer(const std::string& id);
  Result OpenVendor(const std::string& id);

  // Balance services; 0 when nothing matches.
  Decimal GetCustomerBalance(const std::string& custid);
  Decimal GetVendorBalance(const std::string& suppid);
  // Days by which the customer's oldest open invoice is past its grace, at `today`.
  int GetOverDueDays(const std::string& custid, const Date& today);
  // Credit limit left (0 when the customer has no limit: callers show "unlimited"; negative
  // when over the limit).
  Decimal GetCreditRemain(const std::string& custid);
  // Early-payment discount of a document paid on `paydate` (not rounded).
  Decimal GetPaymentDiscount(const std::string& nofaktur, DocSide side, const Date& paydate);

  // What has been paid on one stored document (the calculated fields of the document screens).
  PaidAmounts PaidOf(DocKind kind, const std::string& nofaktur);

  // Posting: marks the document posted and writes its journal (none for opening documents);
  // Unpost removes it. Both do nothing for an unknown record number.
  void Post(DocKind kind, int64_t becreff);
  void Unpost(DocKind kind, int64_t becreff);
  void PostReceivable(int64_t becreff) { Post(DocKind::Invoice, becreff); }
  void UnpostReceivable(int64_t becreff) { Unpost(DocKind::Invoice, becreff); }
  void PostCreditNote(int64_t becreff) { Post(DocKind::CreditNote, becreff); }
  void UnpostCreditNote(int64_t becreff) { Unpost(DocKind::CreditNote, becreff); }
  void PostPayable(int64_t becreff) { Post(DocKind::Bill, becreff); }
  void UnpostPayable(int64_t becreff) { Unpost(DocKind::Bill, becreff); }
  void PostDebitNote(int64_t becreff) { Post(DocKind::DebitNote, becreff); }
  void UnpostDebitNote(int64_t becreff) { Unpost(DocKind::DebitNote, becreff); }
  // Period closing: every document and voucher marked posted.
  void SetAllPosted();

  // Deleting a document: refused with the kind's paid message once anything is paid, else
  // unposts and removes the row, as one unit of work.
  void DeleteDocument(DocKind kind, int64_t becreff);
  // Deleting a party with its contacts (and a customer's prices), as one unit of work.
  void DeleteCustomer(const std::string& id);
  void DeleteVendor(const std::string& id);

  // The list screens' "Lock Record" / "UnLock Record".
  static bool LockRecords(LockDialogRunner& runner, const LockTarget& target);
  static bool UnlockRecords(LockDialogRunner& runner, const LockTarget& target);

 private:
  const AppState& state_;
  Connection db_;
  std::unique_ptr<JournalPosting> posting_;
  std::string home_currency_;
  int decimals_ = 2;
  bool read_only_ = false;
};

// The balance builders: each answers the name of a keyed scratch table (or a base name) built
// with one grouped statement batch; the caller drops it when done.
class BalanceBuilder {
 public:
  explicit BalanceBuilder(Connection& db) : db_(db) {}

  // Per document: nofaktur (key), curpaid, tglbukti (latest settling voucher). Restricted to a
  // party or to one document when given.
  std::string BuildReceivablePaid(const std::string& custid, const std::string& nofaktur);
  std::string BuildPayablePaid(const std::string& suppid, const std::string& nofaktur);
  // Drops one table; nothing for an empty name.
  void DropScratch(const std::string& table);

  // Customer list: base B with id (key), name, currency, areacode, phone, userid, becreff,
  // address, acccode, dpacc, taxcode, overdue, implicit, areaname, salesname, termsid, plafon,
  // curbal, salebal, crbal, paidbal, dpbal, initbal (scratch B1, B2, B3 beside it).
  std::string BuildCustomerBalances(const std::string& custid);
  // Vendor list: the same shape over vendors (buybal, dbbal instead of salebal, crbal).
  std::string BuildVendorBalances();
  // Drops B, B1, B2 and B3.
  void DropBalanceTables(const std::string& base);

 private:
  Connection& db_;
};

}  // namespace tolvek
