#pragma once
// The steps every print command of a document screen shares: the reprint guard, laying the
// chosen template over the document's data, handing the pages to the output, and the print
// mark. The fund transfer screens print through PrintFundTransfer.
#include <cstdint>
#include <string>

#include "core/printing/PrintData.h"
#include "core/printing/TemplateRenderer.h"
#include "core/users/ReprintPermission.h"

namespace tolvek {

class LedgerData;
struct AppState;

// Where laid-out documents go: the printer, or a PDF file when there is none.
class DocumentOutput {
 public:
  virtual ~DocumentOutput() = default;
  virtual void PrintDocument(const PlacedDocument& doc) = 0;
};

// The reprint guard of one kind of document: its property (1520 for cash vouchers ...) and
// the module and right a security code's user must hold.
struct ReprintGuard {
  unsigned property = 0;
  std::string module;
  std::string right = "print";
};

// Whether a print may go ahead. `reprint` says whether this print counts as a reprint for the
// guard. When the guard's property reads "YES" and it does: with property 1590 "NO" it is
// refused silently; otherwise a security code of a user holding the right decides.
bool PassReprintGuard(Connection& db, const ReprintGuard& guard, bool reprint, SecurityCodeDialog& dialog,
                      const UserRightCheck& user_has_right);

// "update kasbank set isprint=0,printed=printed+1 where becreff=R" when counting, else
// "... printed=1 ...".
void MarkVoucherPrinted(Connection& db, int64_t becreff, bool count);

// Lays the template file over the data; throws UserError for a file that cannot be read.
PlacedDocument LayOutTemplate(const std::string& path, const PrintDataSource& data);

// Prints a fund transfer with the template of the given title (Algorithms of the fund
// transfer screens): the file must exist ("template file not found !"); the guard of
// property 1520 with module "fundtransfer" applies to every print from the entry screen and
// to reprints from the list; then the transfer's print data and the company are laid out,
// printed and the print count raised. Answers whether something was printed.
bool PrintFundTransfer(LedgerData& gl, const AppState& state, const std::string& title, int64_t becreff,
                       bool from_list, SecurityCodeDialog& dialog, const UserRightCheck& user_has_right,
                       DocumentOutput& output);

}  // namespace tolvek
