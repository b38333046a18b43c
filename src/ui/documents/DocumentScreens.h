#pragma once
// The documents' shared screens attached to the main window: the master lists window
// "Inventory Item Defaults", and the base-currency dialog the session asks at connect.
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kMasterListsScreen = 110;

void RegisterDocumentScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
