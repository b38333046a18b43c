#pragma once
// The company of the voucher list and reconciliation tests: the cash company of the print
// flow tests (2026, IDR, today 15 March 2026) with the cash data module connected, and
// vouchers written straight into `kasbank`.
#include <memory>
#include <string>

#include "core/base/Errors.h"
#include "core/cash/CashData.h"
#include "core/printing/PrintFlowFixture.h"

namespace tolvek::test {

class VoucherListTest : public PrintFlowTest {
 protected:
  explicit VoucherListTest(const char* name = "vlists") : PrintFlowTest(name) {
    cash_ = std::make_unique<CashData>(State());
    cash_->ConnectCash();
  }

  struct VoucherRow {
    const char* transtype;
    const char* type;
    std::string number;
    Date date = Date(2026, 3, 15);
    std::string owner = "ADMIN";
    int cashtype = 0;
    std::string jenis = "1101";
    std::string currency = "IDR";
  };
  // A voucher row without lines or journal; answers its record number.
  int64_t AddVoucher(const VoucherRow& v) {
    const int64_t r = ++last_becreff_;
    db().Execute(
        "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,currency,rate,keterangan,userid,"
        "dbowner,cashtype) values (?,?,?,?,?,?,100,?,1,?,?,?,?)",
        {r, v.transtype, v.type, v.number, v.date, v.jenis, v.currency, "voucher " + v.number, v.owner, v.owner,
         v.cashtype});
    return r;
  }

  bool HasJournal(const std::string& number) {
    return !db().Query("select 1 from gljrl where nojurnal=?", {number}).Empty();
  }

  CashData& Cash() { return *cash_; }
  std::unique_ptr<CashData> cash_;
  int64_t last_becreff_ = 1000;
};

}  // namespace tolvek::test
