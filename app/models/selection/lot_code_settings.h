#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "models/selection/selection_records.h"
#include "wire/game_id.h"

namespace kelto::app {

// The zone layout of the games whose ticket is one or two zones of distinct numbers (6+1, 5+2,
// 7-of-30, 5-of-15, keno): the numbers offered, how many make a bet, the pad labels and the
// checked flags (index k is number k + 1). A plain value owned by one selection model; not
// thread-safe.
struct LotCodeSettings {
  QStringList omit;
  ID id = ID::IdEmpty;
  QString redName, blueName;
  int redNum = 0, blueNum = 0;  // blueNum 0: a one-zone game
  int redMax = 0, blueMax = 0;
  int redMost = 0;  // the most front numbers a tap may choose (15选5: 13); 0: any
  QStringList redText, blueText;
  std::vector<bool> redFlags, blueFlags;
  std::vector<int> redValue, blueValue;
  std::vector<int> redRndChoices, blueRndChoices;

  static LotCodeSettings ssq();
  static LotCodeSettings dlt();
  static LotCodeSettings qlc();
  static LotCodeSettings x15();
  static LotCodeSettings Kl8();
  // The layout of a zone game; empty (id IdEmpty) for any other game.
  static LotCodeSettings forGame(ID game);

  // Builds the labels, values and unchecked flags from the maxima.
  void init();
  // The current pick: ticket text and C(front, redNum) × C(back, blueNum) bets; play btNone.
  CodeItem code() const;
  // The ticket text alone (front, and "+" back when the game has a back zone).
  QString codeText() const;
  int redChecked() const;
  int blueChecked() const;
};

// One position's digit row: values 0 … L with labels and flags (index k is value k).
// `checkedCount` equals the number of set flags after every operation.
struct CodeSettings {
  QStringList text;
  std::vector<bool> checked;
  std::vector<int> value;
  int checkedCount = 0;

  explicit CodeSettings(int largest = 9);

  int size() const { return static_cast<int>(value.size()); }
  // The checked labels ascending, joined without separator (≤ 10 values) or by blanks.
  QString code() const;
  void onChangedRed(int index, bool on);
  void clean();
  void updateCheck();
  void all();
  void big();
  void small();
  void odd();
  void even();
  // Unchecks the row, then checks k distinct random values (none when k exceeds the row).
  void random(int k);
  // k = max(1, a uniform draw of 0 … size − 1), then random(k).
  void randomSome();
  // "全", "清", "机", "大", "小", "奇", "偶"; any other text does nothing.
  void onFun(const QString& action);
};

// The positional layout of the digit games (7-star, 5-digit, 3-digit, 3D): one digit row per
// position; the seventh position (index 6) offers 0 … 14. Named apart from the zone layout,
// which shares its role. The pad reaches the rows through the model's position operations
// rather than through stored callbacks. A plain value; not thread-safe.
struct PosCodeSettings {
  ID id = ID::IdEmpty;
  QStringList fName;
  QStringList omit;
  int fNum = 0;
  int fMax = 9;
  std::vector<CodeSettings> rowMap;

  static PosCodeSettings qxc();
  static PosCodeSettings pl5();
  static PosCodeSettings pl3();
  static PosCodeSettings td();
  // The layout of a positional game; empty (id IdEmpty) for any other game.
  static PosCodeSettings forGame(ID game);

  void init();
  // The current pick: the texts of the picked positions, their product as bets (0 when a
  // position is empty) and the ticket text.
  PosCodeItem code() const;
};

}  // namespace kelto::app
