#pragma once
// The customer screens attached to the main window: the customer list (with its tracing
// dialogs and import) and the customer entry screen of "New Customer" / "Edit Cust. Record".
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kCustomerListScreen = 102;
inline constexpr int kCustomerEntryScreen = 33;

void RegisterCustomerScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
