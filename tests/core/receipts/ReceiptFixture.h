#pragma once
// The cash company of the cash tests (registers, party, income and expense accounts, IDR
// local, USD at 15000) with discount accounts for both sides, the documents model, and
// helpers that enter receipts and payments through the entry model as a cashier would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/Clock.h"
#include "core/cash/CashFixture.h"
#include "core/documents/DocumentData.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek::test {

class ReceiptFixture : public CashFixture {
 protected:
  static void SetUpTestSuite() { CreateCompany("receipts"); }

  void SetUp() override {
    CashFixture::SetUp();
    AppState& state = company_->Main().State();
    state.open_period = state.viewed_period = 1;
    state.period_start = Date(2026, 1, 1);
    state.period_end = Date(2026, 12, 31);
    state.user_id = "ADMIN";
    Db().Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
                 "('4301','Sales discount',0,'IDR',0,0),('5301','Purchase discount',0,'IDR',0,0)");
    SetPropertyValue(Db(), 7504, "4301");
    SetPropertyValue(Db(), 7516, "5301");
    cash_.reset();
    cash_ = std::make_unique<CashData>(state);
    cash_->ConnectCash();
    docs_ = std::make_unique<DocumentData>(state);
    docs_->ConnectCompany();
  }
  void TearDown() override {
    docs_.reset();
    CashFixture::TearDown();
  }

  static EntryRights AllRights() { return EntryRights{true, true, true, false}; }
  std::unique_ptr<ReceiptEntry> Entry(const ReceiptKind& kind, EntryRights rights = AllRights()) {
    auto entry = std::make_unique<ReceiptEntry>(kind, Cash(), *docs_, formats_, rights, "mm/dd/yyyy");
    entry->SetBalancesShown(true);
    entry->NewRecord();
    return entry;
  }

  // An open document of `total` on a side: receivable (icslm) or payable (icbym).
  void AddDocument(bool receivable, const std::string& number, const char* total, const char* tipe = "1",
                   const std::string& party = "") {
    const std::string who = party.empty() ? (receivable ? "C1" : "V1") : party;
    if (receivable) {
      Db().Execute("insert into icslm(nofaktur,tipe,custid,rate,currency,aracc,tglfaktur,jlhtotal,lastpaid,termsid) "
                   "values (?,?,?,1,'IDR','1301','2026/01/02',?,0,'C.O.D')",
                   {number, std::string(tipe), who, D(total)});
    } else {
      Db().Execute("insert into icbym(nofaktur,tipe,suppid,rate,currency,apacc,tglfaktur,jlhtotal,lastpaid,termsid) "
                   "values (?,?,?,1,'IDR','2101','2026/01/02',?,0,'C.O.D')",
                   {number, std::string(tipe), who, D(total)});
    }
  }

  // Header of a voucher typed on the screen: number, date 15 January, description, amount.
  static void Header(ReceiptEntry& e, const std::string& number, const char* amount,
                     const std::string& description = "payment") {
    using namespace receipt_field;
    e.SetValue(kNumber, number);
    e.SetValue(kDate, Date(2026, 1, 15));
    e.SetValue(kDescription, description);
    e.SetValue(kAmount, D(amount));
  }

  // Rows of every table a voucher save writes, to show that a refusal changed nothing.
  std::string Snapshot() {
    std::string out;
    for (const char* table : {"kasbank", "invoice", "avncost", "dptrans", "giroin", "giroout", "gljrl", "gltrn"})
      out += std::string(table) + "=" + std::to_string(Count(table)) + " ";
    return out;
  }

  // Debits minus credits over every journal line: zero when the books balance.
  Decimal TrialBalance() {
    return Db().Query("select sum(amtdb)-sum(amtcr) as d from gltrn").First().Dec("d");
  }

  ScopedClock clock_{std::make_shared<FixedClock>(Date(2026, 1, 20))};
  NumberFormats formats_;
  std::unique_ptr<DocumentData> docs_;
};

}  // namespace tolvek::test
