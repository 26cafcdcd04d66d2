/*
 * Decodes sport replies (bet counts, odds, matches, parse results and prize rows) into records,
 * writes some of them back, and derives odds ranks, ticket ids and bet multiples. The readers
 * check members through the wire helpers and throw kelto::Error on a shape they do not accept.
 * Prize rows are sorted by descending bonus() after reading, and max, min and optBonus rely on
 * that order. The optimisers share out a number of units through SharePlan, place what is left
 * over, and sort again.
 */
#include "wire/sport_records.h"

#include <algorithm>
#include <cmath>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

std::string QueryCount::toJson() const {
  Json out = Json::object({{"v", v}, {"i", i}, {"o", o}});
  // A null h is left out of the text instead of being written as null.
  if (!h.is_null()) out["h"] = h;
  return DumpJson(out);
}

CountResult CountResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the count result");
  CountResult out;
  out.c = wire::RequireText(map, "c");
  out.m = wire::RequireInt(map, "m");
  out.e = wire::OptText(map, "e");
  // When the reply carries an error text "e", the count n may be missing and reads as 0; without
  // "e" a missing n makes the reply invalid. m is required either way.
  out.n = out.e ? wire::IntOr(map, "n", 0) : wire::RequireInt(map, "n");
  // b and l are optional: absent or null leaves the field empty, while a value of another type
  // throws.
  for (auto [key, field] : {std::pair{"b", &out.b}, std::pair{"l", &out.l}}) {
    const Json* v = wire::Member(map, key);
    if (!v || v->is_null()) continue;
    if (!v->is_number())
      throw Error(std::string("invalid reply: member \"") + key + "\" must be a number");
    *field = v->get<double>();
  }
  return out;
}

Json CountResult::toMap() const {
  Json out = Json::object({{"c", wire::ToStd(c)}, {"n", n}, {"m", m}});
  // Unset members are left out, so a member absent on reading is absent again on writing.
  if (b) out["b"] = *b;
  if (l) out["l"] = *l;
  if (e) out["e"] = wire::ToStd(*e);
  return out;
}

DcCodeCount DcCodeCount::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  if (const Json* e = wire::Member(map, "error")) RpcError::fromMap(*e);
  DcCodeCount out;
  if (wire::Member(map, "result")) {
    out.result =
        wire::List<CountResult>(wire::RequireArrayMember(map, "result"), CountResult::fromMap);
  }
  return out;
}

SplitResult SplitResult::fromJson(std::string_view text) {
  SplitResult out;
  static_cast<RpcResult&>(out) = RpcResult::fromMap(wire::ParseObject(text));
  return out;
}

DcOdds DcOdds::fromMap(const Json& map) {
  wire::RequireObject(map, "the odds");
  // A missing play stays nullopt, which is not the same as an empty array: ok() counts the empty
  // array as present.
  auto opt = [&](const char* key) -> List {
    const Json* v = wire::Member(map, key);
    if (!v) return std::nullopt;
    std::vector<double> out;
    for (const Json& e : wire::RequireArray(*v, key)) {
      if (!e.is_number())
        throw Error(std::string("invalid reply: odds \"") + key + "\" must be numbers");
      out.push_back(e.get<double>());
    }
    return out;
  };
  DcOdds out;
  out.spf = opt("spf");
  out.rsp = opt("rsp");
  out.cbf = opt("cbf");
  out.jqs = opt("jqs");
  out.bqc = opt("bqc");
  out.sxp = opt("sxp");
  out.sf = opt("sf");
  return out;
}

// Returns two lists: the positions of the odds from lowest to highest, and for each position its
// rank. For odds 3.1, 1.8, 2.5 the positions are 1, 2, 0 and the ranks 2, 0, 1.
std::pair<std::vector<int>, std::vector<int>> OddsRanks(const std::vector<double>& odds) {
  std::vector<int> index(odds.size());
  for (size_t i = 0; i < odds.size(); ++i) index[i] = int(i);
  // The stable sort ranks equal odds in their original order, so the result does not vary.
  std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return odds[a] < odds[b]; });
  std::vector<int> color(odds.size());
  for (size_t k = 0; k < index.size(); ++k) color[size_t(index[k])] = int(k);
  return {std::move(index), std::move(color)};
}

// Tells whether at least one play has odds and, on the way, fills the index and color lists of the
// plays present. The lists of an absent play are left as they were.
bool DcOdds::ok() const {
  auto fill = [](const List& odds, Ranks& index, Ranks& color) {
    if (!odds) return false;
    auto [i, c] = OddsRanks(*odds);
    index = std::move(i);
    color = std::move(c);
    return true;
  };
  bool any = fill(spf, spfOddsIndex, spfColorId);
  // fill stands before || so that it runs even when any is already true; swapped, the ranks of
  // later plays would not be computed.
  any = fill(cbf, cbfOddsIndex, cbfColorId) || any;
  any = fill(jqs, jqsOddsIndex, jqsColorId) || any;
  any = fill(bqc, bqcOddsIndex, bqcColorId) || any;
  any = fill(sxp, sxpOddsIndex, sxpColorId) || any;
  any = fill(sf, sfOddsIndex, sfColorId) || any;
  any = fill(rsp, rsfOddsIndex, rsfColorId) || any;
  return any;
}

// Gives nullptr for an unknown play as well as for one without odds. The pointer refers into this
// object, so it must not outlive it or a change to that list.
const std::vector<double>* DcOdds::list(const QString& play) const {
  const List* l = play == u"SPF"   ? &spf
                  : play == u"RSP" ? &rsp
                  : play == u"CBF" ? &cbf
                  : play == u"JQS" ? &jqs
                  : play == u"BQC" ? &bqc
                  : play == u"SXP" ? &sxp
                  : play == u"SF"  ? &sf
                                   : nullptr;
  return l && *l ? &**l : nullptr;
}

// Keeps the instant and changes only the offset: 13:30 UTC becomes 21:30 at +08:00.
QDateTime ChinaTime(const QDateTime& time) { return time.toOffsetFromUtc(8 * 3600); }

// The issue day changes after 10:00 China time, to the minute: on 16 March 2023 a time within
// 10:00 still gives "周三 2023-03-15", and from 10:01 on it is "周四 2023-03-16". The time must be
// valid, since the weekday is used as an index.
QString getDcDayIssue(const QDateTime& time) {
  QDateTime t = ChinaTime(time);
  const QTime clock = t.time();
  if (clock.hour() < 10 || (clock.hour() == 10 && clock.minute() == 0)) t = t.addSecs(-86400);
  static const char16_t* const kDays[] = {u"周一", u"周二", u"周三", u"周四",
                                          u"周五", u"周六", u"周日"};
  // dayOfWeek() counts from 1 for Monday to 7 for Sunday, hence the minus 1.
  const QDate d = t.date();
  return QString::fromUtf16(kDays[d.dayOfWeek() - 1]) + u' ' + d.toString(u"yyyy-MM-dd");
}

// A vector of pairs keeps the ids in the order in which the JSON object yields them. One malformed
// odds entry makes the whole reading throw.
OddsMap oddsFromMap(std::string_view text) {
  const Json map = wire::ParseObject(text);
  OddsMap out;
  for (const auto& [id, odds] : map.items()) {
    out.emplace_back(wire::ToQ(id), DcOdds::fromMap(odds));
  }
  return out;
}

DcMatchInfo DcMatchInfo::fromMap(const Json& map) {
  DcMatchInfo out;
  out.id = wire::IntOr(map, "id", 0);
  out.home = wire::OptText(map, "home");
  out.away = wire::OptText(map, "away");
  out.let = wire::OptText(map, "let");
  out.type = wire::OptText(map, "type");
  out.league = wire::TextOr(map, "league");
  const QString color = wire::TextOr(map, "color", QStringLiteral("#336699"));
  // An empty color text means transparent, which is a valid QColor and so passes the check below;
  // a missing member gives #336699 instead.
  out.color = color.isEmpty() ? QColor(Qt::transparent) : QColor::fromString(color);
  if (!out.color.isValid()) throw Error("invalid reply: member \"color\" must be a colour");
  out.lose = wire::OptInt(map, "lose");
  out.time = ChinaTime(wire::RequireDateTime(map, "time"));
  return out;
}

// Absent texts and an absent "lose" are written as null, and "let" and "type" are not written. The
// color is written with its alpha first, and the time has no milliseconds.
Json DcMatchInfo::toMap() const {
  auto text = [](const std::optional<QString>& t) { return t ? Json(wire::ToStd(*t)) : Json(); };
  return Json::object({{"id", id},
                       {"home", text(home)},
                       {"away", text(away)},
                       {"league", wire::ToStd(league)},
                       {"color", wire::ToStd(color.name(QColor::HexArgb))},
                       {"lose", lose ? Json(*lose) : Json()},
                       {"time", wire::ToStd(time.toString(Qt::ISODate))}});
}

std::string DcMatchInfo::toJson() const { return DumpJson(toMap()); }

MatchInfo MatchInfo::fromMap(const Json& map) {
  MatchInfo out;
  out.a_cn = wire::RequireText(map, "a_cn");
  out.h_cn = wire::RequireText(map, "h_cn");
  out.full = wire::RequireText(map, "full");
  out.a_goals = wire::OptText(map, "a_goals");
  out.result = wire::OptText(map, "result");
  out.date = wire::TextOr(map, "date");
  out.league = wire::TextOr(map, "league");
  out.mid = wire::TextOr(map, "mid");
  out.time = wire::TextOr(map, "time");
  return out;
}

namespace {

// "#" optional; six hex digits get alpha ff.
QColor HexColor(const QString& text) {
  const QString hex = text.startsWith(u'#') ? text.mid(1) : text;
  const QColor c = QColor::fromString(u'#' + hex);
  // QColor also accepts shorter and longer hex forms such as #fff; the length test limits them to
  // six digits, or eight with the alpha first.
  if (!c.isValid() || (hex.size() != 6 && hex.size() != 8))
    throw Error("invalid reply: member \"bgcolor\" must be a colour");
  return c;
}

// The bits lie two places apart, which leaves the next higher bit free for NotOnSaleBit: 0x1 and
// 0x2 for SPF, 0x4 and 0x8 for JQS. A new play must keep that gap.
constexpr std::pair<const char*, qint64> kPlayBits[] = {
    {"SPF", 0x1}, {"JQS", 0x4}, {"BQC", 0x10}, {"CBF", 0x40}, {"RSP", 0x100}};

}  // namespace

qint64 JcZqMatchInfo::SingleBit(const QString& play) {
  for (const auto& [code, bit] : kPlayBits) {
    if (play == QLatin1String(code)) return bit;
  }
  return 0;
}

// An unknown play gives 0 here too, so masking flags with it yields nothing.
qint64 JcZqMatchInfo::NotOnSaleBit(const QString& play) { return SingleBit(play) << 1; }

// Joins the draw number without its first two digits and the item number padded to three: 20230316
// and 5 give "230316" and "005", so 230316005. The result is 0 when either number is missing or
// the joined text is no qint64.
qint64 JcZqMatchInfo::TicketId(std::optional<qint64> drawno, std::optional<qint64> itemid) {
  if (!drawno || !itemid) return 0;
  const QString text =
      QString::number(*drawno).mid(2) + QStringLiteral("%1").arg(*itemid, 3, 10, QChar(u'0'));
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  return ok ? id : 0;
}

JcZqMatchInfo JcZqMatchInfo::fromJson(const Json& map) {
  wire::RequireObject(map, "the match");
  JcZqMatchInfo out;
  out.awayteam = wire::OptText(map, "awayteam");
  const Json* color = wire::Member(map, "bgcolor");
  // An absent or null color falls back to an opaque default; a color that is present but malformed
  // throws.
  out.bgcolor = color && !color->is_null() ? HexColor(wire::RequireTextValue(*color, "bgcolor"))
                                           : QColor::fromRgba(0xFFE91E63);
  out.disableflag = wire::RequireInt(map, "disableflag");
  out.drawno = wire::OptInt(map, "drawno");
  out.hometeam = wire::OptText(map, "hometeam");
  out.itemid = wire::OptInt(map, "itemid");
  out.leaguename = wire::TextOr(map, "leaguename");
  out.let = wire::IntOr(map, "let", 0);
  out.matchid = wire::IntOr(map, "matchid", 0);
  out.time = ChinaTime(wire::RequireDateTime(map, "time"));
  // "b_date", "itemid_cn" and "salestatus" are read just to check them; their values are not kept.
  // Of the date, the first ten characters count, so a time may follow.
  if (const Json* day = wire::Member(map, "b_date"); day && !day->is_null()) {
    const QString text = wire::RequireTextValue(*day, "b_date");
    if (!QDate::fromString(text.left(10), Qt::ISODate).isValid())
      throw Error("invalid reply: member \"b_date\" must be a date");
  }
  (void)wire::OptText(map, "itemid_cn");
  if (const Json* s = wire::Member(map, "salestatus"); s && !s->is_null() && !s->is_boolean())
    throw Error("invalid reply: member \"salestatus\" must be true or false");
  // Derived from drawno and itemid, so it has to come after both are read.
  out.ticketId = TicketId(out.drawno, out.itemid);
  return out;
}

// Missing texts and numbers are written as null. ticketId is not written, as it can be derived
// again.
Json JcZqMatchInfo::toMap() const {
  auto text = [](const std::optional<QString>& t) { return t ? Json(wire::ToStd(*t)) : Json(); };
  auto number = [](const std::optional<qint64>& n) { return n ? Json(*n) : Json(); };
  return Json::object({{"awayteam", text(awayteam)},
                       {"bgcolor", wire::ToStd(bgcolor.name(QColor::HexArgb))},
                       {"disableflag", disableflag},
                       {"drawno", number(drawno)},
                       {"hometeam", text(hometeam)},
                       {"itemid", number(itemid)},
                       {"leaguename", wire::ToStd(leaguename)},
                       {"let", let},
                       {"matchid", matchid},
                       {"time", wire::ToStd(time.toString(Qt::ISODateWithMs))}});
}

std::vector<JcZqMatchInfo> jcZqMatchInfoFromJson(std::string_view text) {
  return wire::List<JcZqMatchInfo>(wire::ParseArray(text), JcZqMatchInfo::fromJson);
}

ParseResult ParseResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the parse result");
  ParseResult out;
  if (const Json* e = wire::Member(map, "error"); e && !e->is_null()) {
    out.error = RpcError::fromMap(*e);
    // An error reply carries no result.
    out.result = wire::TextOr(map, "result");
    return out;
  }
  // Without an error the result is required, so an envelope with neither member is refused.
  out.result = wire::RequireText(map, "result");
  return out;
}

ParseResult ParseResult::fromJson(std::string_view text) { return fromMap(wire::ParseAny(text)); }

std::string UserOddsArgs::toJson() const {
  return DumpJson(Json::object({{"v", v}, {"i", i}, {"k", k}}));
}

// The ticket text must parse, and a multiple below 1 is raised to 1, so later sums count the row
// at least once. "b" may be absent or null, which keeps the field's initial value.
JcZqResult JcZqResult::fromJson(const Json& map) {
  wire::RequireObject(map, "the single ticket");
  JcZqResult out;
  const QString text = wire::RequireText(map, "c");
  std::optional<JcZqCode> code = JcZqCode::fromString(text);
  if (!code) throw Error("invalid reply: member \"c\" must be a ticket");
  out.c = std::move(*code);
  if (out.c.multiple < 1) out.c.multiple = 1;
  out.n = wire::RequireInt(map, "n");
  if (const Json* b = wire::Member(map, "b"); b && !b->is_null()) {
    if (!b->is_number()) throw Error("invalid reply: member \"b\" must be a number");
    out.b = b->get<double>();
  }
  // "t" must be present as an array, though its content is not kept.
  wire::RequireArrayMember(map, "t");
  return out;
}

Prize Prize::fromJson(const Json& map) {
  const Rpc<std::vector<JcZqResult>> rpc =
      Rpc<std::vector<JcZqResult>>::fromMap(map, [](const Json& r) {
        return wire::List<JcZqResult>(wire::RequireArray(r, "result"), JcZqResult::fromJson);
      });
  Prize out;
  out.error = rpc.error;
  out.result = rpc.result;
  // Sorting at once lets max() and min() take the ends of the list. An error reply has no rows,
  // and the sort then does nothing.
  out.sortByBonus();
  return out;
}

Prize Prize::fromRawJson(std::string_view text) { return fromJson(wire::ParseObject(text)); }

// An error ends the reading. Otherwise both "b" and "l" must be numbers; here, unlike in
// CountResult, a missing or null one throws.
JointPrize JointPrize::fromRawJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  JointPrize out;
  if (const Json* e = wire::Member(map, "error"); e && !e->is_null()) {
    out.error = RpcError::fromMap(*e);
    return out;
  }
  const Json* r = wire::Member(map, "result");
  if (!r || !r->is_object()) throw Error("invalid reply: member \"result\" must be an object");
  for (auto [key, field] : {std::pair{"b", &out.b}, std::pair{"l", &out.l}}) {
    const Json* v = wire::Member(*r, key);
    if (!v || !v->is_number()) {
      throw Error(std::string("invalid reply: member \"") + key + "\" must be a number");
    }
    *field = v->get<double>();
  }
  return out;
}

// Creates an empty list when there is no result, so after resetMul or an optimiser the result is
// set even if it had been absent.
std::vector<JcZqResult>& Prize::rows() {
  if (!result) result.emplace();
  return *result;
}

// Adds up multiple times n over the rows and counts 2 for each bet: one row with multiple 3 and n
// 4 gives 24.
qint64 Prize::buy() const {
  qint64 bets = 0;
  if (result) {
    for (const JcZqResult& r : *result) bets += r.c.multiple * r.n;
  }
  return 2 * bets;
}

// Relies on the descending order from sortByBonus; code that changes rows directly must sort
// before asking for max or min.
double Prize::max() const { return result && !result->empty() ? result->front().bonus() : 0; }
double Prize::min() const { return result && !result->empty() ? result->back().bonus() : 0; }

void Prize::sortByBonus() {
  if (!result) return;
  // Rows with equal bonus() keep their relative order.
  std::stable_sort(result->begin(), result->end(),
                   [](const JcZqResult& a, const JcZqResult& b) { return a.bonus() > b.bonus(); });
}

void Prize::resetMul() {
  for (JcZqResult& r : rows()) r.c.multiple = 1;
  sortByBonus();
}

namespace {

// The walk of the plan-sharing optimisers over rows in processing order: row i takes
// share(i) while that leaves one unit for every later row, else all but those units. Answers
// the units left once every row was reached (0 when the walk stopped early).
template <typename Share>
qint64 SharePlan(std::vector<JcZqResult>& rows, qint64 plan, Share&& share) {
  // Fewer units than rows would give the first row a multiple below 1: every row keeps 1.
  if (plan < qint64(rows.size())) return 0;
  qint64 left = plan;
  // k is the number of rows from the current one to the last, itself included.
  qint64 k = qint64(rows.size());
  for (size_t i = 0; i < rows.size(); ++i, --k) {
    if (left <= 0) return 0;
    // A share of 0 or less still takes one unit, so no multiple falls below 1.
    const qint64 s = std::max<qint64>(1, share(rows[i]));
    // With plan 10 and shares 5, 4, 1: the first row takes 5, as 5 + 3 < 10. For the second, 4 + 2
    // is not below the 5 left, so it takes 5 - 2 + 1 = 4, leaving one unit for the third.
    if (s + k < left) {
      rows[i].c.multiple = s;
      left -= s;
    } else {
      rows[i].c.multiple = left - k + 1;
      // Ends the walk at the next row; the later rows are not written.
      left = 0;
    }
  }
  return left;
}

// The least multiple at which a row pays back the plan's money.
qint64 BreakEven(const JcZqResult& r, qint64 plan) {
  // A row without a prize can never pay back the plan, and dividing by its b would fail, so it
  // takes the least share.
  if (r.b <= 0) return 1;
  // A unit costs 2, so a plan of 10 costs 20; with b = 7.5 that is 2.67, rounded up to 3.
  return qint64(std::ceil(2.0 * double(plan) / r.b));
}

}  // namespace

// Lets the rows with the lowest bonus() break even first, by sorting in ascending order before the
// walk. Units left after all rows are served go to the first of them, and the descending order is
// restored at the end.
void Prize::optHot(qint64 plan) {
  std::vector<JcZqResult>& list = rows();
  std::stable_sort(list.begin(), list.end(),
                   [](const JcZqResult& a, const JcZqResult& b) { return a.bonus() < b.bonus(); });
  const qint64 left =
      SharePlan(list, plan, [plan](const JcZqResult& r) { return BreakEven(r, plan); });
  if (left > 0 && !list.empty()) list.front().c.multiple += left;
  sortByBonus();
}

// Same walk as optHot, but without sorting first: rows come in the descending order left by the
// last sortByBonus, so the highest bonus() is served first and gets the units left over.
void Prize::optBonus(qint64 plan) {
  std::vector<JcZqResult>& list = rows();
  const qint64 left =
      SharePlan(list, plan, [plan](const JcZqResult& r) { return BreakEven(r, plan); });
  if (left > 0 && !list.empty()) list.front().c.multiple += left;
  sortByBonus();
}

// Shares the units in inverse proportion to b, so that the rows pay about the same. For b = 6 and
// 2 with plan 8 the sum is 2/3 and the shares are 2 and 6, each paying 12.
void Prize::optAverage(qint64 plan) {
  std::vector<JcZqResult>& list = rows();
  double sum = 0;
  // Rows without a prize are left out of the sum; in the walk they ask for one unit.
  for (const JcZqResult& r : list) sum += r.b > 0 ? 1.0 / r.b : 0;
  const qint64 left = SharePlan(list, plan, [plan, sum](const JcZqResult& r) -> qint64 {
    if (r.b <= 0 || sum <= 0) return 1;
    // The tolerance keeps shares that are whole numbers whole despite rounding.
    return qint64(std::floor((1.0 / r.b) * double(plan) / sum + 1e-9));
  });
  if (left > 0 && !list.empty()) {
    // One more each, from the last row towards the first, round after round.
    const qint64 n = qint64(list.size());
    // With 5 units left over 3 rows each gets 1, and the remaining 2 go to the last two rows,
    // making it 1, 2, 2 from first to last.
    for (qint64 i = 0; i < n; ++i) list[size_t(n - 1 - i)].c.multiple += left / n + (i < left % n);
  }
  sortByBonus();
}

}  // namespace kelto::app
