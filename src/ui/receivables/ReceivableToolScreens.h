#pragma once
// The receivable tools attached to the main window: "Customer Activity".
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kCustomerActivityScreen = 138;

void RegisterReceivableToolScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
