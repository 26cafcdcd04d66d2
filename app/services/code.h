#pragma once

#include <QString>
#include <QStringList>

#include "wire/game_id.h"

// The numbers of one draw as the views show them, and the game-name lookups of the draw
// views. Plain values and pure functions, safe from any thread.
namespace kelto::app {

struct Code {
  QStringList front;  // the first (or only) zone, in the order written
  QStringList back;   // after the "+" of a two-zone draw; empty otherwise

  // The two-zone form when the text holds a "+" or a blank after its first character, else
  // the digit form.
  static Code fromString(const QString& text);
  // The draw text of a game: 七星彩 gives its six positions as the front and the seventh
  // number as the back, whether written "783856+12", "4965087" or between blanks; every other
  // game reads as fromString(text).
  static Code fromString(const QString& text, ID game);
  // Split at "+": one part gives the front, two parts front and back (each split at blanks),
  // three or more parts nothing.
  static Code ssq(const QString& text);
  // One front number per character.
  static Code qxc(const QString& text);

  // Exactly two of the first three front numbers are equal; false with fewer than three.
  bool isZ3() const;
  // The first three front numbers are equal; false with fewer than three.
  bool isAAA() const;
};

// The colour kind of a 3D or P3 draw: 2 for three equal numbers, 0 for a pair, 1 otherwise
// (also for a draw with fewer than three numbers).
int DigitColorKind(const Code& code);

// The game of a Chinese game name; IdZc for any other text.
ID getLotID(const QString& name);

// The position or zone names of a game; empty for the games without.
QStringList getLotIndexName(ID game);

// What the draw-number field of a game takes: the characters it keeps (empty: any) and the
// most it holds (0: no limit).
struct CodeInputRule {
  QString allowed;
  int max_length = 0;
};
CodeInputRule CodeInputRuleOf(ID game);
// The text with the characters outside the game's set dropped, cut at its maximum length.
QString FilterCodeInput(ID game, const QString& text);

}  // namespace kelto::app
