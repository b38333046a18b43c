/*
 * Places Alt-key markers in menu captions so that no two entries of one menu bar or one menu share
 * a letter. VisibleLetters reads a caption's letters and any mark it already has. WithMnemonics
 * picks a letter for each unmarked caption, and AssignTo writes the new captions back into the
 * actions, going down through the submenus.
 */
#include "ui/program/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace tolvek {

namespace {

// at indexes the raw caption, markers included, so an "&" can be inserted there directly.
struct Letter {
  qsizetype at;  // index in the caption's text
  QChar key;     // lower case
  bool starts_word;
};

// The visible letters and digits of a caption; `marked` is set to the key of an existing mnemonic.
QList<Letter> VisibleLetters(const QString& caption, QChar& marked) {
  QList<Letter> out;
  bool word_start = true;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    QChar c = caption[i];
    // A doubled "&" is a shown ampersand and ends a word. A single one records the next character
    // as the mark, and the next step still lists that character as a letter.
    if (c == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        ++i;  // a visible "&"
        word_start = true;
        continue;
      }
      if (i + 1 < caption.size()) marked = caption[i + 1].toLower();
      continue;
    }
    if (c.isLetterOrNumber()) {
      out.push_back({i, c.toLower(), word_start});
      word_start = false;
    } else {
      word_start = true;
    }
  }
  return out;
}

}  // namespace

QStringList WithMnemonics(const QStringList& captions, const QSet<QChar>& taken) {
  QStringList out = captions;
  QSet<QChar> used = taken;
  QList<QList<Letter>> letters;
  QList<bool> has_mark;
  for (const QString& caption : captions) {
    QChar marked;
    letters.push_back(VisibleLetters(caption, marked));
    has_mark.push_back(!marked.isNull());
    if (!marked.isNull()) used.insert(marked);
  }
  // Marks already present are reserved first, so unmarked captions avoid them wherever they stand.
  // For example, "File" then "Find" with nothing taken: "File" gets "f"; "Find" has no free word
  // start and takes "i", giving "F&ind".
  for (qsizetype n = 0; n < captions.size(); ++n) {
    if (has_mark[n]) continue;
    const Letter* chosen = nullptr;
    for (bool word_starts_only : {true, false}) {
      for (const Letter& l : letters[n]) {
        if ((word_starts_only && !l.starts_word) || used.contains(l.key)) continue;
        chosen = &l;
        break;
      }
      if (chosen) break;
    }
    if (!chosen) continue;
    used.insert(chosen->key);
    out[n].insert(chosen->at, u'&');
  }
  return out;
}

QSet<QChar> MnemonicLetters(const QStringList& captions) {
  QSet<QChar> out;
  for (const QString& caption : captions) {
    QChar marked;
    VisibleLetters(caption, marked);
    if (!marked.isNull()) out.insert(marked);
  }
  return out;
}

QString PlainCaption(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "Save && &Exit" becomes "Save & Exit"; a trailing "&" is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

namespace {

QStringList Captions(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* action : actions)
    if (!action->isSeparator()) out.push_back(action->text());
  return out;
}

// Separators are dropped first so each action lines up with its caption. A submenu starts with no
// taken letters and only avoids its own items.
void AssignTo(const QList<QAction*>& all, const QSet<QChar>& taken = {}) {
  QList<QAction*> actions;
  for (QAction* action : all)
    if (!action->isSeparator()) actions.push_back(action);
  const QStringList captions = Captions(actions);
  const QStringList marked = WithMnemonics(captions, taken);
  for (qsizetype i = 0; i < actions.size(); ++i) {
    if (marked[i] != captions[i]) actions[i]->setText(marked[i]);
    if (QMenu* submenu = actions[i]->menu()) AssignTo(submenu->actions());
  }
}

}  // namespace

void AssignMenuMnemonics(QMenuBar* bar, const QMenuBar* beside) {
  if (bar)
    AssignTo(bar->actions(), beside ? MnemonicLetters(Captions(beside->actions())) : QSet<QChar>{});
}

}  // namespace tolvek
