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
#include "wire/dc_codes.h"
#include "wire/rpc.h"

// Records of the football routes as the shared client reads and sends them. The selection
// screens own their full form; readers throw kelto::Error.
namespace kelto::app {

// Body of /v1/tools/code/count and /v1/tools/code/split: {"v", "i", "o"}.
struct QueryCount {
  Json v, i, o, h;  // h: match key -> RSP handicap, left out when null
  std::string toJson() const;
};

// One counted ticket line of /v1/tools/code/count: the line, its bets for one multiple, the
// multiple written in it and its highest ("b") and lowest ("l") bonus at that multiple; no
// bonus when a pick has no odds or the line carries an error ("e").
struct CountResult {
  QString c;
  qint64 n = 0;
  qint64 m = 1;
  std::optional<double> b;
  std::optional<double> l;
  std::optional<QString> e;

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

// One match of competitive football (game 20). `disableflag` holds two bits per play: "not
// sold as a single" and "not on sale" (SPF 0x1/0x2, JQS 0x4/0x8, BQC 0x10/0x20, CBF 0x40/0x80,
// RSP 0x100/0x200). `ticketId` is the match id of tickets and odds: the last six digits of
// `drawno` followed by `itemid` padded to three digits (231214001), 0 without either.
struct JcZqMatchInfo {
  std::optional<QString> awayteam;
  QColor bgcolor;  // Material pink when absent
  qint64 disableflag = 0;
  std::optional<qint64> drawno;
  std::optional<QString> hometeam;
  std::optional<qint64> itemid;
  QString leaguename;
  qint64 let = 0;
  qint64 matchid = 0;
  QDateTime time;  // China time
  qint64 ticketId = 0;

  // The bits of a play code; 0 for any other code.
  static qint64 SingleBit(const QString& play);
  static qint64 NotOnSaleBit(const QString& play);
  static qint64 TicketId(std::optional<qint64> drawno, std::optional<qint64> itemid);

  static JcZqMatchInfo fromJson(const Json& map);
  Json toMap() const;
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

// One single ticket of /v1/tools/code/prize: its code (whose multiple the optimisers set),
// its bets for one multiple and the bonus of one 2-unit bet.
struct JcZqResult {
  JcZqCode c;
  qint64 n = 0;
  double b = 0;

  double bonus() const { return b * double(c.multiple); }
  static JcZqResult fromJson(const Json& map);
};

// Reply of /v1/tools/code/prize, rows sorted by bonus, highest first, and the optimisers that
// share a plan of P multiples (one multiple = one 2-unit bet of one row) among the rows.
struct Prize {
  std::optional<std::vector<JcZqResult>> result;
  std::optional<RpcError> error;

  static Prize fromJson(const Json& map);
  static Prize fromRawJson(std::string_view text);

  // 2 × the bets of every row at its multiple.
  qint64 buy() const;
  // The first and the last row's bonus; 0 without rows.
  double max() const;
  double min() const;
  void sortByBonus();
  void resetMul();
  // Even bonuses: each row's multiple about P / (b × Σ 1/b).
  void optAverage(qint64 plan);
  // Every row but one pays back the plan; the lowest-paying (most probable) row gets the rest.
  void optHot(qint64 plan);
  // As optHot, the highest-paying row getting the rest.
  void optBonus(qint64 plan);

 private:
  std::vector<JcZqResult>& rows();
};

// Reply of /v1/tools/code/prize/range: the highest ("b") and lowest ("l") total of the
// optimiser's rows together, by the joint results of the matches; or an error.
struct JointPrize {
  double b = 0;
  double l = 0;
  std::optional<RpcError> error;

  static JointPrize fromRawJson(std::string_view text);
};

}  // namespace kelto::app
