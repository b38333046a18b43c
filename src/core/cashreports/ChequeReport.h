#pragma once
// The received cheques `TfPrGrTerima` ("Received Cheques") and issued cheques `TfPrGrTerbit`
// ("Issued Cheques") reports: the cheques of `giroin` or `giroout` inside the dialog's ranges
// and of the ticked kinds, sorted by the "Print By" key (one report form per key), in runs of
// consecutive rows of the same kind, each closed by its totals per currency. One model serves
// both through their table of differences.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

enum class ChequeKind { Received, Issued };
enum class ChequeKey { Number, Party, Date, Due, Bank };

struct ChequeSort {
  const char* choice;       // "Print By" choice
  const char* form;         // report form name
  const char* heading;
  ChequeKey key;
  const char* total_label;  // followed by the currency on each total line
};

struct ChequeTypeChoice {
  const char* choice;     // "Cheque Type" box
  const char* condition;  // on the cheque's status
};

struct ChequeSide {
  ChequeKind kind;
  const char* dialog;
  const char* caption;       // dialog caption and report title
  const char* table;
  const char* party_column;  // owner or payee
  const char* bank_column;   // deposit or drawee bank
  const char* extra;         // further selected columns
  bool number_range;         // "Cheque No." range
  bool deposit_range;        // "Deposit Date" range
  std::vector<ChequeTypeChoice> types;
  std::vector<ChequeSort> sorts;
  const char* date_caption;   // column captions
  const char* party_caption;
  const char* bank_caption;
};
const ChequeSide& ChequeSideOf(ChequeKind kind);

// The kind letter of a cheque row ("A" outstanding, "B" deposited or drawn, "C" rejected, "D"
// outstanding after a cancelled deposit, "E" pending) and the heading of its run.
std::string ChequeLetter(ChequeKind kind, const std::string& status, const std::string& bank, bool pending);
std::string ChequeRunHeading(ChequeKind kind, const std::string& letter, ChequeKey key);

struct TextRange {
  std::string from;
  std::string to;  // empty: no upper bound
};

class ChequeReportDialog {
 public:
  ChequeReportDialog(Connection& db, const AppState& state, NumberFormats formats, ChequeKind kind);

  TextRange number;  // mGiro1..mGiro2 (received only)
  TextRange party;   // mCust1..mCust2 or mSupp1..mSupp2
  TextRange bank;    // mBank1..mBank2
  Date date_from, date_to;        // "Receive Date" / "Issued Date"; empty: 2000/01/01 to 2099/01/01
  Date due_from, due_to;          // "DueDate"
  Date deposit_from, deposit_to;  // "Deposit Date" (received only)
  bool all_types = true;          // "All Cheque"
  std::vector<bool> types;        // per type of the side, used without "All Cheque"
  int sort = 0;                   // "Print By": index into the side's sorts

  const ChequeSide& Side() const { return side_; }
  Report BuildReport();

 private:
  void Check() const;
  std::string Query(std::vector<SqlArg>& args) const;

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  const ChequeSide& side_;
};

}  // namespace tolvek
