#pragma once

#include <QColor>
#include <QDateTime>
#include <QMap>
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

// One counted ticket line of /v1/tools/code/count: the line, its bets for one multiple, the
// multiple written in it and its maximum bonus at that multiple.
struct CountResult {
  QString c;
  qint64 n = 0;
  qint64 m = 1;
  double b = 0;

  static CountResult fromMap(const Json& map);
  Json toMap() const;
};

// Reply of /v1/tools/code/count. An "error" member must be an error object; it is checked but
// not kept. "result" (optional) is the list of count results.
struct DcCodeCount {
  std::optional<std::vector<CountResult>> result;

  static DcCodeCount fromJson(std::string_view text);
};

// Reply of /v1/tools/code/split: an envelope with optional error and result.
struct SplitResult : RpcResult {
  static SplitResult fromJson(std::string_view text);
};

// Odds of one match per play; each play optional. The position of an odds value in its list is
// fixed by the outcome it belongs to. The rank lists are filled by ok().
struct DcOdds {
  using List = std::optional<std::vector<double>>;
  using Ranks = std::optional<std::vector<int>>;

  List spf, rsp, cbf, jqs, bqc, sxp, sf;
  // OddsIndex: positions ordered by odds, lowest first (ties keep list order). ColorId: the
  // rank of the odds at each position, 0 for the lowest.
  mutable Ranks rsfOddsIndex, rsfColorId, spfOddsIndex, spfColorId, jqsOddsIndex, jqsColorId,
      bqcOddsIndex, bqcColorId, sxpOddsIndex, sxpColorId, cbfOddsIndex, cbfColorId, sfOddsIndex,
      sfColorId;

  static DcOdds fromMap(const Json& map);
  // Fills the rank lists of every list present; true when at least one list is present.
  bool ok() const;
  // The list of a play code ("SF", "SPF", "RSP", "JQS", "BQC", "SXP", "CBF"); null when the
  // code is none of them or the list is absent.
  const std::vector<double>* list(const QString& play) const;
};

// The OddsIndex and ColorId lists of one odds list.
std::pair<std::vector<int>, std::vector<int>> OddsRanks(const std::vector<double>& odds);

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
  QDateTime time;  // China time

  static DcMatchInfo fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// China time (UTC+08:00), in which sale days and match times are read whatever the machine's zone.
QDateTime ChinaTime(const QDateTime& time);

// The selling day of a match start: a start before 10:01 (seconds ignored) belongs to the day
// before. "周三 2023-05-03".
QString getDcDayIssue(const QDateTime& time);

// The match filter of the football selection models: leagues chosen by name, and whether
// matches with and without handicap are kept.
struct MatchFilter {
  QMap<QString, bool> leagues;
  bool showLose = true;
  bool showNoLose = true;

  static MatchFilter def() { return {}; }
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
