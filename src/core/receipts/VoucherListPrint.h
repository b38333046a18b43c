#pragma once
// Printing a voucher from one of the four voucher lists: the template file, the list's
// reprint guard (property 1520, with the security code of property 1590), the voucher's print
// data and lines, the output and the list's print mark.
#include <cstdint>
#include <string>

#include "core/printing/PrintFlow.h"
#include "core/receipts/VoucherList.h"

namespace tolvek {

// Prints voucher R with the list's template of the given title. Throws UserError "template
// file not found !" before anything is marked. Answers whether something was printed (false
// when the guard refused, silently with property 1590 "NO").
bool PrintListVoucher(CashData& cash, const VoucherListKindInfo& info, const std::string& app_folder,
                      const std::string& title, int64_t becreff, SecurityCodeDialog& dialog,
                      const UserRightCheck& user_has_right, DocumentOutput& output);

}  // namespace tolvek
