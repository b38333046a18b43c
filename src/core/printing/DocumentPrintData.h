#pragma once
// The document printer's data module (`TPrintData`): fills the datasets a template reads
// (PrintKinds.h names them) from a voucher of `kasbank`, with the calculated fields
// `say_in_word`, `print_user`, `voucher_receive_from` and `voucher_pay_to`.
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/printing/PrintData.h"

namespace tolvek {

class DocumentPrintData {
 public:
  // `user_id` is the logged-in user (`print_user`); `report_english` chooses the language of
  // the amounts in words; `format_amount` shows cheque amounts in the amount format.
  DocumentPrintData(Connection& db, std::string user_id, bool report_english,
                    std::function<std::string(const Decimal&)> format_amount);

  // `PrintCashVoucher` on the voucher R, `Print_Cash_Detail` and `Print_Cash_Cheque_Info`
  // rebuilt from its settled documents, income and expense lines and cheques. An R of 0 or
  // below leaves the voucher empty and the line sets without rows.
  void LoadCashVoucherPrint(int64_t becreff, const std::string& type, bool receiving, bool paying,
                            const Decimal& amount, const std::string& description);
  // `PrintCashTransfer` on the fund transfer R, with its one print line in `Print_Cash_Detail`.
  void LoadFundTransferPrint(int64_t becreff);
  // `Company_Info` from the company row of `setup`.
  void LoadCompanyInfo();

  const PrintDataSource& Data() const { return data_; }

  // The upper-case amount in words ending with the currency's description ("sen" for cents).
  std::string SayInWords(const Decimal& amount, const std::string& currency);

 private:
  void AddSettledDocuments(int64_t becreff, bool receiving, bool paying, PrintDataset& detail);
  std::string SettledPartyNames(int64_t becreff, bool receivable);

  Connection& db_;
  std::string user_id_;
  bool report_english_;
  std::function<std::string(const Decimal&)> format_amount_;
  PrintDataSource data_;
};

}  // namespace tolvek
