#pragma once
// The four cash voucher lists on the shared list frame: `TfCustPayment`, `TfPayBill`,
// `TfOtherReceipt` and `TfOtherPayment`, one class over the kind's table of differences. Beside
// the frame's commands: "Print" (with "Print Template" and the list's print templates), "Batch
// Print", and "Lock Record" / "UnLock Record" through the record-lock dialog. Opening the entry
// screen is the registering code's, through the frame's newRequested / editRequested signals.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/cash/CashData.h"
#include "core/program/Session.h"
#include "core/receipts/VoucherList.h"
#include "ui/forms/ListFrame.h"

class QMenu;

namespace tolvek {

class TfVoucherList : public TfListFrame {
  Q_OBJECT
 public:
  TfVoucherList(VoucherListKind kind, Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfVoucherList() override;

  VoucherList& Vouchers() { return *model_; }
  // The "Print" menu: "Print Template", then the titles of the list's print templates.
  QMenu* PrintMenu() const { return print_menu_; }
  QAction* PrintTemplateAction() const { return print_template_; }
  QAction* BatchPrintAction() const { return batch_print_; }
  // The record number of the current row (nullopt for an empty list).
  std::optional<int64_t> CurrentVoucher() const;

  // Prints the current voucher with the template of that title (nothing for an empty list).
  void PrintWith(const std::string& title);
  void PrintTemplateClick();
  void BatchPrintClick();

 private:
  TfVoucherList(std::unique_ptr<CashData> cash, VoucherListKind kind, Session& session, Prompter& prompter,
                QWidget* parent);
  void BuildPrintCommands();
  void FillPrintMenu();
  void RunLock(int row, bool lock);

  std::unique_ptr<CashData> cash_;
  std::unique_ptr<VoucherList> model_;
  Session& session_;
  Prompter& prompter_;
  QMenu* print_menu_ = nullptr;
  QAction* print_template_ = nullptr;
  QAction* batch_print_ = nullptr;
};

}  // namespace tolvek
