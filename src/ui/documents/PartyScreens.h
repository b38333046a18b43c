#pragma once
// Attaches a side's party list and entry screen to the main window: the list opens the entry
// screen for "New" and "Edit", and a save or delete there reloads the list.
#include <functional>

namespace tolvek {

class Prompter;
class Session;
class TfMain;
class TfPartyEntry;
struct PartyInfo;

struct PartyScreenIds {
  int list, entry;
};

void RegisterPartyScreens(TfMain& window, Session& session, Prompter& prompter,
                          const PartyInfo& info, PartyScreenIds ids,
                          std::function<TfPartyEntry*()> make_entry);

}  // namespace tolvek
