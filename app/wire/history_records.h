#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/json.h"

// Records of the draw comparison routes (/v1/tools/code/history/*) and of the number analysis
// route (/v1/tools/code/analysis/kl8). Readers throw kelto::Error on a missing key or a value
// of another kind.
namespace kelto::app::history {

// Body of the one-ticket comparison and analysis routes: {"v" ticket text, "i" game}.
struct QueryCode {
  QString v;
  int i = 0;

  std::string toJson() const;
};

// A prize level: rank "i" (0 the first prize) and name "n"; "b" is read and dropped.
struct A {
  qint64 i = 0;
  QString n;

  static A fromMap(const Json& map);
};

// One matching draw: issue "i", the draw's numbers "c", the file's ticket "v" ("" when absent).
struct V {
  qint64 i = 0;
  QString c;
  QString v;

  static V fromMap(const Json& map);
};

// One row: packed hit value "c" (front + 256 × back), distinct draws "n" (0 on the one-ticket
// routes), the matches "v" and the prize level "a" (none when null).
struct History {
  qint64 c = 0;
  qint64 n = 0;
  std::vector<V> v;
  std::optional<A> a;

  qint64 front() const { return c % 256; }
  qint64 back() const { return c >> 8; }

  static History fromMap(const Json& map);
};

// The rows of a reply's result; null or absent gives none.
std::vector<History> HistoryRows(const std::optional<Json>& result);

// One 3-digit match: issue "i", its numbers "c", the draws before "b" and after "a" it, nearest
// first.
struct VP3 {
  qint64 i = 0;
  QString c;
  QStringList b;
  QStringList a;

  static VP3 fromMap(const Json& map);
};

std::vector<VP3> P3Rows(const std::optional<Json>& result);

// The hit count of a packed value as written for the game: "front+back" for the two-zone
// lotto, 7-of-30 (basic+special) and 7-star games, the plain count otherwise.
QString HitText(int game, qint64 packed);

// The chart label of a row: "中 " and its hit text.
QString HitLabel(int game, qint64 packed);

// One number of a match's details: its text and its colour kind (0 front, 1 back, -1 none).
struct Piece {
  QString text;
  int kind = -1;
};

// The numbers of a match as the details show them, each followed by a blank, the back zone
// after "+ ". A one-ticket match (empty "v") shows the draw, coloured where `ticket` holds
// the number in the same zone; a file match shows its ticket, coloured where the draw holds it.
// `always_back` writes the "+ " even when the text has no back zone; `colour` false colours
// nothing.
std::vector<Piece> MatchPieces(const QString& ticket, const V& match, bool always_back,
                               bool colour);

}  // namespace kelto::app::history

namespace kelto::app::analysis {

// One property of one drawn number: title "t" and colour number "c".
struct C {
  QString t;
  qint64 c = 0;

  static C fromMap(const Json& map);
};

// One analysed draw: issue "i", one property map per drawn number "c", the hit keys "v" and
// the draw time "t".
struct Result {
  qint64 i = 0;
  std::vector<std::map<QString, C>> c;
  std::map<QString, bool> v;
  QDateTime t;

  static Result fromMap(const Json& map);
};

std::vector<Result> ResultRows(const std::optional<Json>& result);

// The zone prefix of every column of the game's table; none for keno.
const QStringList& ZonePrefixes(int game);

// The hit key of column `column` whose number title is `title`: "zone.title", the title alone
// for keno (and beyond the game's prefixes).
QString HitKey(int game, int column, const QString& title);

}  // namespace kelto::app::analysis
