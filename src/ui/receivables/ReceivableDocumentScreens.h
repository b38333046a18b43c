#pragma once
// The receivable document screens attached to the main window: the receivable invoice and
// credit note entries (opened by the ribbon's "A/R Invoice" and "Credit Note") and their lists
// "Find Receivables" and "Find Credit Notes" (menu "Receivable" and "Credit Note").
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kInvoiceListScreen = 139;
inline constexpr int kInvoiceEntryScreen = 29;
inline constexpr int kCreditNoteListScreen = 140;
inline constexpr int kCreditNoteEntryScreen = 30;

void RegisterReceivableDocumentScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
