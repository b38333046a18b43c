#pragma once
// The vendor screens attached to the main window: the vendor list (with its tracing dialogs
// and import) and the vendor entry screen of "New Vendor" / "Edit Vendor Rec.".
namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kVendorListScreen = 103;
inline constexpr int kVendorEntryScreen = 34;

void RegisterVendorScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
