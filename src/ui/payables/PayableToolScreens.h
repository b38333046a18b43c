#pragma once
// The payable tools attached to the main window: "Vendor Activity" (command "Vendor Balance")
// and "Vendor Opening Balance".
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kVendorActivityScreen = 141;
inline constexpr int kVendorOpeningScreen = 204;

void RegisterPayableToolScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
