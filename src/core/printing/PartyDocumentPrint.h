#pragma once
// Printing the documents of customers and vendors on their templates: credit notes ("cn_"),
// bills ("apbuy_") and debit notes ("apdn_"). One flow serves the three; what differs between
// them is the data of PartyDocumentPrintKind.
#include <cstdint>
#include <string>

#include "core/printing/PrintData.h"
#include "core/printing/PrintFlow.h"

namespace tolvek {

class LedgerData;
struct AppState;

struct PartyDocumentPrintKind {
  const char* template_id;      // the start of the template files' names
  const char* dataset;          // the dataset the template reads
  const char* prefix;           // of the document's field names
  const char* table;            // icslm or icbym
  const char* tipe;             // "1" invoices and bills, "2" credit and debit notes
  bool receivable;              // a customer's document (else a vendor's)
  unsigned reprint_property;    // "YES": a printed document asks for a security code
  const char* module;           // the right ("print") the code's user must hold
  unsigned batch_property;      // the print batch's property (0: the kind has no batch)
  int batch_kind;               // the print batch's kind
};

inline constexpr unsigned kPrintCreditNote = 1503;
inline constexpr unsigned kPrintPayableDocument = 1508;
inline constexpr unsigned kPrintBatchCreditNote = 1512;

const PartyDocumentPrintKind& CreditNotePrintKind();
const PartyDocumentPrintKind& BillPrintKind();
const PartyDocumentPrintKind& DebitNotePrintKind();

// The document's dataset (one row: its fields, the party's, the area and salesman names, the
// currency symbol, the amount in words of the net amount and the printing user) and
// `Company_Info`. A record number without a document of the kind leaves the dataset empty.
PrintDataSource LoadPartyDocumentPrint(Connection& db, const PartyDocumentPrintKind& kind, int64_t becreff,
                                       const std::string& user_id, bool report_english);

// Prints the document with the template of the given title: the file must exist ("template
// file not found !"); a document printed before passes the kind's reprint guard; then it is
// laid out, printed and marked printed. Answers whether something was printed.
bool PrintPartyDocument(LedgerData& gl, const AppState& state, const PartyDocumentPrintKind& kind,
                        const std::string& title, int64_t becreff, SecurityCodeDialog& dialog,
                        const UserRightCheck& user_has_right, DocumentOutput& output);

}  // namespace tolvek
