#pragma once
// The list screens of cash and bank: the register list `TfJenis` ("Cash/Bank Book") with its
// search box, and the fund transfer list `TfFundTransfer` with its lock commands and its
// print menu. Opening the entry screens is the registering code's, through the frame's
// newRequested / editRequested signals.
#include <memory>
#include <optional>

#include "core/cash/FundTransferList.h"
#include "core/cash/RegisterList.h"
#include "core/program/Session.h"
#include "ui/forms/ListFrame.h"

class QLineEdit;
class QMenu;

namespace tolvek {

// "Lock Record" / "UnLock Record" of a cash voucher list: the record-lock dialog over the
// target (nothing for none); a refusal is shown. The list reloads afterwards.
void RunVoucherLock(Connection& db, Prompter& prompter, const NumberFormats& formats, QWidget* owner,
                    const std::optional<LockTarget>& target, bool lock);

class TfJenis : public TfListFrame {
  Q_OBJECT
 public:
  TfJenis(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  RegisterList& Registers() { return *model_; }
  QLineEdit* SearchBox() const { return search_; }

 protected:
  // The list is read again each time the screen comes back to the front.
  void showEvent(QShowEvent* event) override;

 private:
  TfJenis(std::unique_ptr<RegisterList> model, Session& session, Prompter& prompter, QWidget* parent);

  std::unique_ptr<RegisterList> model_;
  QLineEdit* search_ = nullptr;
  bool shown_once_ = false;
};

class TfFundTransfer : public TfListFrame {
  Q_OBJECT
 public:
  TfFundTransfer(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  FundTransferList& Transfers() { return *model_; }
  // "Print": the print templates of fund transfers (none until templates are set up).
  QMenu* PrintMenu() const { return print_menu_; }

 private:
  TfFundTransfer(std::unique_ptr<FundTransferList> model, Session& session, Prompter& prompter, QWidget* parent);
  void RunLock(int row, bool lock);

  std::unique_ptr<FundTransferList> model_;
  Session& session_;
  Prompter& prompter_;
  QMenu* print_menu_ = nullptr;
};

}  // namespace tolvek
