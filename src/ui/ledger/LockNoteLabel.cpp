/*
 * Creates the lock note label hidden, and shows it only while a non-empty note is set.
 */
#include "ui/ledger/LockNoteLabel.h"

#include <QLabel>

#include "ui/base/QtText.h"

namespace tolvek {

QLabel* NewLockNoteLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("lblLockNote"));
  label->setStyleSheet(QStringLiteral("color: #a03020;"));
  label->setWordWrap(true);
  label->setVisible(false);
  return label;
}

void ShowLockNote(QLabel* label, const std::string& note) {
  if (!label) return;
  label->setText(ToQString(note));
  // The text is set even when empty, so hiding also clears the old note.
  label->setVisible(!note.empty());
}

}  // namespace tolvek
