#pragma once
// The cash and bank screens attached to the main window: the register list and entry, "Cash
// Opening Balance", and the fund transfer entry and list.
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kRegisterListScreen = 101;
inline constexpr int kRegisterEntryScreen = 24;
inline constexpr int kCashOpeningScreen = 202;
inline constexpr int kFundTransferScreen = 35;
inline constexpr int kFundTransferListScreen = 165;

void RegisterCashScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
