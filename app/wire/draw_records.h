#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "wire/game_id.h"

// Records of the draw routes. Plain values; fromMap/fromJson throw kelto::Error on a member of
// the wrong kind.
namespace kelto::app {

// One draw of a game: {"i": issue, "d": date-time, "c": numbers}.
struct HisCode {
  qint64 issue = 0;
  // As written by the server: clock time and offset kept, never turned to local time.
  // Absent or null reads as 2021-01-01 00:00.
  QDateTime date;
  QString code;

  static HisCode fromMap(const Json& map);
  static HisCode fromJson(std::string_view text);
  Json toMap() const;
  std::string toJson() const;
};

// The display row of a latest draw.
struct LotInfo {
  ID game = ID::IdEmpty;
  qint64 issue = 0;
  QString date_text;  // "MM-dd(周x)"
  QString code;
  QDateTime date;  // the draw's date-time as the server wrote it
};

// One item of /v1/fc/last: {"i": game id, "v": draw}.
struct LastCode {
  ID game = ID::IdEmpty;
  HisCode draw;

  // Throws when "i" is not a game id (0 to 28).
  static LastCode fromMap(const Json& map);
  LotInfo toInfo() const;
};

// An issue on sale: {"i": issue, "d": closing date-time}, the time held in local time.
struct Issue {
  qint64 issue = 0;
  QDateTime close_time;

  // Issue 0 at the current local time: the placeholder before the server's list arrives.
  static Issue zero();
  static Issue fromMap(const Json& map);
  static Issue fromJson(std::string_view text);
  Json toMap() const;
  std::string toJson() const;
};

// Body of the parse and prize routes: {"v": text, "i": game id}.
struct Parse {
  QString value;
  ID game = ID::IdEmpty;

  Json toMap() const;
  std::string toJson() const;
};

// One prize level: {"c": winners, "b": prize in yuan per bet, "n": level name}. Keno level
// names read "x<picked>z<hits>" (x10z8: pick 10, 8 hits).
struct LevelElement {
  qint64 count = 0;
  double prize = 0;
  QString name;

  // Every member is required; the prize may be an integer or a real.
  static LevelElement fromJson(const Json& map);
};

// One draw's details, the result of /v1/query?id=..&issue=...: "c", "d" and "i" are required.
struct CodeDetails {
  QString code;
  QDateTime date;
  qint64 issue = 0;
  std::vector<LevelElement> levels;  // from "l", else "k"; empty when neither
  qint64 pool = -1;                  // rollover pool, -1 when the server has none
  qint64 sales = -1;                 // -1 when the server has none

  static CodeDetails fromMap(const Json& map);
};

// /v1/fc/status: game id text -> draw time (local), in the server's order.
using DrawTimes = std::vector<std::pair<QString, QDateTime>>;
DrawTimes DrawTimesFromMap(const Json& map);

// "周一" ... "周日" for Qt's day numbers 1 (Monday) to 7.
QString WeekdayName(int day_of_week);

}  // namespace kelto::app
