#pragma once
// The payable document screens attached to the main window: the bill and debit note entries
// (opened by the ribbon's "Bills" and "Debit Note") and their lists "Find Bills" and "Find
// Debit Notes" (menu "Bills" and "Debit Note").
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kBillListScreen = 142;
inline constexpr int kBillEntryScreen = 31;
inline constexpr int kDebitNoteListScreen = 143;
inline constexpr int kDebitNoteEntryScreen = 32;

void RegisterPayableDocumentScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
