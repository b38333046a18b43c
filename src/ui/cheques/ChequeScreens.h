#pragma once
// The cheque screens attached to the main window: "Receipt Cheques" and "Issued Cheques".
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kChequeReceiptScreen = 166;
inline constexpr int kChequeIssuedScreen = 167;

void RegisterChequeScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
