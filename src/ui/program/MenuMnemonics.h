#pragma once
// Alt-key letters for the main window's menus: every menu of the menu bar, and every item of
// each menu, gets a letter of its own within its row or menu, so that the whole menu tree can
// be walked from the keyboard.
#include <QSet>
#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

namespace tolvek {

// The captions with an "&" before a letter each: a caption that already has one keeps it, the
// others take the first free letter that starts a word, then any free letter or digit. No two
// captions of the list share a letter (case ignored); a caption without a free letter gets none.
// "&&" stands for a visible "&" and is kept as it is. Letters in `taken` are left to others.
QStringList WithMnemonics(const QStringList& captions, const QSet<QChar>& taken = {});

// The letters the captions' mnemonics use (lower case).
QSet<QChar> MnemonicLetters(const QStringList& captions);

// The caption as shown: without its mnemonic marker, "&&" as "&".
QString PlainCaption(const QString& caption);

// Gives the menus of the bar and, menu by menu (submenus too), their items their letters. The
// menus of a screen's bar leave the letters of the window's own bar (`beside`) alone, since
// both answer Alt in the same window.
void AssignMenuMnemonics(QMenuBar* bar, const QMenuBar* beside = nullptr);

}  // namespace tolvek
