#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "wire/rpc.h"

// Records of the football routes as the shared client reads and sends them. The selection
// screens own their full form; readers throw kelto::Error.
namespace kelto::app {

// Body of /v1/tools/code/count and /v1/tools/code/split: {"v", "i", "o"}.
struct QueryCount {
  Json v, i, o;
  std::string toJson() const;
};

// Reply of /v1/tools/code/count. An "error" member must be an error object; it is checked but
// not kept. "result" (optional) is the list of count results.
struct DcCodeCount {
  std::optional<std::vector<Json>> result;

  static DcCodeCount fromJson(std::string_view text);
};

// Reply of /v1/tools/code/split: an envelope with optional error and result.
struct SplitResult : RpcResult {
  static SplitResult fromJson(std::string_view text);
};

// Odds of one single match per play; each play optional.
struct DcOdds {
  std::optional<Json> spf, rsp, cbf, jqs, bqc, sxp, sf;

  static DcOdds fromMap(const Json& map);
};

// Match id -> odds, in the server's order.
using OddsMap = std::vector<std::pair<QString, DcOdds>>;
OddsMap oddsFromMap(std::string_view text);

// One single match of /v1/c/query/m for game 19.
struct DcMatchInfo {
  qint64 id = 0;
  std::optional<QString> home, away, let, type;
  QString league;
  QColor color;  // "#336699" when absent
  std::optional<qint64> lose;
  QDateTime time;  // local time

  static DcMatchInfo fromMap(const Json& map);
};

// One match of a pool game's /v1/c/query/m.
struct MatchInfo {
  QString a_cn, h_cn, full;
  std::optional<QString> a_goals, result;
  QString date, league, mid, time;  // "" when absent
  QString odds_win = QStringLiteral("0.00");
  QString odds_draw = QStringLiteral("0.00");
  QString odds_lose = QStringLiteral("0.00");

  static MatchInfo fromMap(const Json& map);
};

// One match of competitive football (game 20); kept as the server's object.
struct JcZqMatchInfo {
  Json value;
};
std::vector<JcZqMatchInfo> jcZqMatchInfoFromJson(std::string_view text);

// Reply of the odds parse and the user-odds save: optional "error" and a required text.
struct ParseResult {
  std::optional<RpcError> error;
  QString result;

  static ParseResult fromMap(const Json& map);
  static ParseResult fromJson(std::string_view text);
};

// Body of POST /v1/c/query/o: {"v", "i", "k"}.
struct UserOddsArgs {
  Json v, i, k;
  std::string toJson() const;
};

// Reply of /v1/tools/code/prize: an envelope with optional error and result.
struct Prize : RpcResult {
  static Prize fromRawJson(std::string_view text);
};

}  // namespace kelto::app
