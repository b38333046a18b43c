#pragma once
// "Issued Cheques" `TfGiroOut_List`: the outgoing cheques on two tabs (outstanding, drawn)
// with "Drawn" and "Cancel Drawn".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/cash/CashData.h"
#include "core/cheques/IncomingCheques.h"

namespace tolvek {

struct OutgoingCheque {
  std::string nogiro, bankgiro, nobukti, currency, suppid, kepada, keterangan, giroacccode, status, userid, lastedit;
  Date tglgiro, jatuhtmp, tglcair;
  Decimal nilaigiro, rate;
  int64_t becreff = 0;
  bool lastprd = false;
};

bool ReadOutgoingCheque(Connection& db, const std::string& nogiro, OutgoingCheque& out);

// What "Cheque Drawn" asks.
struct DrawnEntry {
  std::string bankgiro;  // "Cheque Drawn Bank"
  Date tglcair;          // "Cheque Drawn At Date"
};

enum class OutgoingTab { Outstanding = 0, Drawn = 1 };

class OutgoingChequeList {
 public:
  OutgoingChequeList(CashData& cash, Prompter& prompter, ChequeRights rights);

  static constexpr const char* kCaption = "Issued Cheques";
  static constexpr const char* kTabCaptions[] = {"Outstanding Cheque", "Drawn Cheque"};
  static constexpr const char* kColumns[] = {"Drawee", "Cheque No.", "Issue Date", "DueDate", "Curr",
                                             "Amount", "Vendor",     "Description", "Last Update", "User"};
  static constexpr const char* kNoDrawnBank = "please enter drawn bank !";

  void Refresh();
  const std::vector<OutgoingCheque>& Rows(OutgoingTab tab) const { return rows_[Index(tab)]; }
  void SetCurrent(OutgoingTab tab, int row);
  // Makes cheque `nogiro` the current row of a tab; false when the tab does not list it.
  bool Select(OutgoingTab tab, const std::string& nogiro);
  const OutgoingCheque* Current(OutgoingTab tab) const;
  // The current cheque for a command that needs one; throws kNoChequeInList on an empty list.
  const OutgoingCheque& Listed(OutgoingTab tab) const;
  const ChequeRights& Rights() const { return rights_; }
  bool ReadOnly() const { return cash_.ReadOnly(); }
  bool PopupAvailable() const;
  std::string EditCaption() const;
  std::string DeleteCaption() const;
  std::vector<std::string> DrawnBanks();

  bool CanDraw() const;
  // Before the "Drawn" dialog opens: kNoChequeInList on an empty list, NoBankRegisterIn when
  // no bank register holds the cheque's currency.
  void CheckDrawPossible() const;
  // "Drawn": checks (UserError, nothing written), stores bank and date, clears the cheque, as
  // one unit of work; refreshes.
  void Drawn(const DrawnEntry& entry);
  // The checks of Drawn alone, writing nothing: UserError for a refused entry; false when
  // there is nothing to draw (no right, read-only, or the cheque moved meanwhile).
  bool CheckDrawn(const DrawnEntry& entry);
  // "Cancel Drawn": asks, removes the journal, makes the cheque outstanding again.
  bool CancelDrawn();
  // The check of CancelDrawn alone: a drawn cheque whose journal was reconciled (locked) stays.
  void CheckCancelDrawn() const;

 private:
  static size_t Index(OutgoingTab tab) { return static_cast<size_t>(tab); }
  void Load(OutgoingTab tab);

  CashData& cash_;
  Prompter& prompter_;
  ChequeRights rights_;
  std::array<std::vector<OutgoingCheque>, 2> rows_;
  std::array<int, 2> current_{0, 0};
};

}  // namespace tolvek
