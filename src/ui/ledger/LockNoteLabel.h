#pragma once
// The note an entry screen shows under its header when the record it shows is read-only
// because it is dated on or before the company lock date (the model's LockedDateNote).
#include <string>

class QLabel;
class QWidget;

namespace tolvek {

// A hidden label `lblLockNote` for the note.
QLabel* NewLockNoteLabel(QWidget* parent);
// Shows `note`, or hides the label when it is empty (a null label is left alone).
void ShowLockNote(QLabel* label, const std::string& note);

}  // namespace tolvek
