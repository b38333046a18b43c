// Several cashiers at once, each with a connection of its own, entering customer payments
// and bill payments with generated numbers, cheques and down payments against the same
// customer, vendor and documents. Afterwards every number is used once, every voucher has one
// balanced journal, every document is settled by exactly what the cashiers saved and the
// books balance.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

#include "ReceiptFixture.h"

namespace tolvek::test {
namespace {

using namespace receipt_field;

class ManyCashiersTest : public ReceiptFixture {};

// Tallies of what the cashiers saved. Each is added to only after a save returns, under the test's
// mutex.
struct Saved {
  std::map<std::string, Decimal> paid;  // per document
  int receipts = 0, payments = 0, cheques_in = 0, cheques_out = 0;
};

// One payment of 7 on `document` with a new down payment of 3, by cheque on even turns.
void EnterPayment(ReceiptEntry& e, const std::string& document, const std::string& party, bool cheque,
                  const std::string& cheque_number) {
  // The amount of 10 is made up of 7 paid on the document and a new down payment of 3 for the
  // party.
  e.NewRecord();
  // The cheque choice is set first, as it also changes the register (1290 in the customer receipt
  // tests).
  if (cheque) e.SetValue(kCheque, true);
  e.SetValue(kDate, Date(2026, 1, 15));
  e.SetValue(kDescription, std::string("turn ") + cheque_number);
  e.SetValue(kAmount, D("10"));
  e.AddDocuments({document});
  e.SetDocumentPaid(0, D("7"));
  e.AcceptDocument(0);
  e.SetCurrentDocument(0);
  const size_t dp = e.AppendLine(true);
  e.SetLineParty(dp, party);
  e.SetLineAmount(true, dp, D("3"));
  if (cheque) {
    ReceiptCheque c = e.NewChequeDefaults();
    c.nogiro = cheque_number;
    c.owner = "owner";
    e.AcceptCheque(std::nullopt, c);
  }
  // A refusal or database error leaves here and is recorded by the caller for that turn.
  e.Apply();
}

TEST_F(ManyCashiersTest, PaymentsAtTheSameTimeKeepTheBooksWhole) {
  SetPropertyValue(Db(), 9200, "YES");
  SetPropertyValue(Db(), 9201, "KM");
  SetPropertyValue(Db(), 9202, "YES");
  SetPropertyValue(Db(), 9203, "KK");
  const std::vector<std::string> invoices{"INV1", "INV2"}, bills{"BILL1", "BILL2"};
  for (const std::string& n : invoices) AddDocument(true, n, "100000");
  for (const std::string& n : bills) AddDocument(false, n, "100000");
  // 4 cashiers each save 8 receipts and 8 payments, 64 vouchers in all.
  constexpr int kCashiers = 4, kTurns = 8;
  std::mutex mutex;
  Saved saved;
  std::vector<std::string> failures;
  auto cashier = [&](int which) {
    // Each cashier opens its own CashData and DocumentData connections, shared by its two entries.
    AppState& state = company_->Main().State();
    CashData cash(state);
    cash.ConnectCash();
    DocumentData docs(state);
    docs.ConnectCompany();
    ReceiptEntry receipt(CustomerReceiptKind(), cash, docs, formats_, AllRights(), "mm/dd/yyyy");
    ReceiptEntry payment(BillPaymentKind(), cash, docs, formats_, AllRights(), "mm/dd/yyyy");
    for (int turn = 0; turn < kTurns; ++turn) {
      const bool cheque = turn % 2 == 0;
      const std::string tag = std::to_string(which) + "-" + std::to_string(turn);
      const std::string& invoice = invoices[static_cast<size_t>(turn) % invoices.size()];
      // The bill is offset by the cashier, so on one turn cashiers 0 and 1 hit BILL1 and BILL2
      // respectively.
      const std::string& bill = bills[static_cast<size_t>(turn + which) % bills.size()];
      try {
        EnterPayment(receipt, invoice, "C1", cheque, "GI" + tag);
        std::lock_guard<std::mutex> lock(mutex);
        saved.paid[invoice] += D("7");
        ++saved.receipts;
        saved.cheques_in += cheque ? 1 : 0;
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(mutex);
        failures.push_back(std::string("receipt ") + tag + ": " + e.what());
      }
      try {
        EnterPayment(payment, bill, "V1", cheque, "GO" + tag);
        std::lock_guard<std::mutex> lock(mutex);
        saved.paid[bill] += D("7");
        ++saved.payments;
        saved.cheques_out += cheque ? 1 : 0;
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(mutex);
        failures.push_back(std::string("payment ") + tag + ": " + e.what());
      }
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < kCashiers; ++i) threads.emplace_back(cashier, i);
  for (std::thread& t : threads) t.join();
  // The message is streamed only when the expectation fails, so front() is never reached on an
  // empty list.
  EXPECT_TRUE(failures.empty()) << failures.front();

  EXPECT_EQ(saved.receipts + saved.payments, 2 * kCashiers * kTurns);
  EXPECT_EQ(Count("kasbank"), saved.receipts + saved.payments);
  EXPECT_EQ(Db().Query("select count(distinct nobukti) as n from kasbank").First().Int("n"), Count("kasbank"));
  EXPECT_EQ(Db().Query("select count(distinct becreff) as n from kasbank").First().Int("n"), Count("kasbank"));
  EXPECT_EQ(Db().Query("select count(distinct becreff) as n from gljrl").First().Int("n"), Count("gljrl"));
  // One journal per voucher, each balanced.
  EXPECT_EQ(Db().Query("select count(*) as n from kasbank k where (select count(*) from gljrl j where "
                       "j.nojurnal=k.nobukti)<>1").First().Int("n"), 0);
  EXPECT_EQ(Count("gljrl"), Count("kasbank"));
  // Any becreff whose gltrn debits differ from its credits would show up here.
  EXPECT_TRUE(Db().Query("select becreff from gltrn group by becreff having sum(amtdb)<>sum(amtcr)").Empty());
  for (const auto& [document, paid] : saved.paid) {
    // INV1 is paid on turns 0, 2, 4 and 6 by each of the 4 cashiers. If all saves succeed that is
    // 16 × 7 = 112.
    EXPECT_EQ(Db().Query("select sum(paid) as s from invoice where nofaktur=?", {document}).First().Dec("s"), paid)
        << document;
  }
  EXPECT_EQ(Count("giroin"), saved.cheques_in);
  EXPECT_EQ(Count("giroout"), saved.cheques_out);
  // Each saved receipt left a down payment of 3, so 32 receipts give 96.
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kCustomer, "C1"), D("3") * Decimal::FromInt(saved.receipts));
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kVendor, "V1"), D("3") * Decimal::FromInt(saved.payments));
  EXPECT_EQ(TrialBalance(), Decimal());
}

// A generated number taken by another cashier at the same moment: the save takes the next
// number instead of failing.
TEST_F(ManyCashiersTest, GeneratedNumbersTakenAtTheSameMomentMoveOn) {
  SetPropertyValue(Db(), 9200, "YES");
  SetPropertyValue(Db(), 9201, "OR");
  constexpr int kSaves = 10;
  // One failure list per thread, so the threads need no lock to record them.
  std::vector<std::string> failures[2];
  auto cashier = [&](int which) {
    CashData cash(company_->Main().State());
    cash.ConnectCash();
    DocumentData docs(company_->Main().State());
    docs.ConnectCompany();
    ReceiptEntry e(OtherReceiptKind(), cash, docs, formats_, AllRights(), "mm/dd/yyyy");
    for (int i = 0; i < kSaves; ++i) {
      try {
        e.NewRecord();
        // With the property values set above the number is generated and cannot be typed.
        EXPECT_FALSE(e.NumberEditable());
        e.SetValue(kDate, Date(2026, 1, 15));
        e.SetValue(kDescription, std::string("other"));
        e.SetValue(kAmount, D("5"));
        const size_t line = e.AppendLine(false);
        e.SetLineAccount(line, "4101");
        e.SetLineAmount(false, line, D("5"));
        e.Apply();
      } catch (const std::exception& ex) {
        failures[which].push_back(ex.what());
      }
    }
  };
  std::thread first(cashier, 0), second(cashier, 1);
  first.join();
  second.join();
  EXPECT_TRUE(failures[0].empty()) << failures[0].front();
  EXPECT_TRUE(failures[1].empty()) << failures[1].front();
  // Both cashiers' 10 saves each got a number of their own.
  EXPECT_EQ(Db().Query("select count(distinct nobukti) as n from kasbank").First().Int("n"), 2 * kSaves);
  // The lowest number saved is expected to be "OR2600001".
  EXPECT_EQ(Db().Query("select min(nobukti) as n from kasbank").First().Text("n"), "OR2600001");
}

}  // namespace
}  // namespace tolvek::test
