#pragma once
// The receivable tools attached to the main window: "Customer Activity" and "Customer Opening Balance".
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kCustomerActivityScreen = 138;
inline constexpr int kCustomerOpeningScreen = 205;

void RegisterReceivableToolScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
