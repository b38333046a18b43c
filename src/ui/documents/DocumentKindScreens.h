#pragma once
// Attaches one kind of document to the main window: its list screen (whose "New" and "Edit"
// open the entry screen, a fixed-asset bill refused) and its entry screen (whose saves refresh
// an open list).
namespace tolvek {

class Prompter;
class Session;
class TfMain;
struct DocumentKind;

void RegisterDocumentKindScreens(TfMain& window, Session& session, Prompter& prompter, const DocumentKind& kind,
                                 int list_screen, int entry_screen);

}  // namespace tolvek
