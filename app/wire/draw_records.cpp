/*
 * Turns draw replies into plain records and writes some of them back as JSON. Text readers parse
 * and pass on to the map readers, which check for an object before touching its members; an error
 * thrown on a member leaves the caller without a record. LastCode holds a HisCode and condenses it
 * with WeekdayName into a display row. The text writers dump what toMap builds, so the wire form
 * is settled in one place.
 */
#include "wire/draw_records.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

const QDateTime& DefaultDrawDate() {
  static const QDateTime kDate(QDate(2021, 1, 1), QTime(0, 0));
  return kDate;
}

}  // namespace

HisCode HisCode::fromMap(const Json& map) {
  wire::RequireObject(map, "a draw");
  HisCode out;
  out.issue = wire::RequireInt(map, "i");
  // The fallback covers a missing date, not a malformed one, which goes to the strict reader.
  // There is no toLocalTime here, unlike Issue::fromMap: 01:00+08:00 could otherwise move to the
  // previous day.
  out.date = wire::Member(map, "d") ? wire::RequireDateTime(map, "d") : DefaultDrawDate();
  out.code = wire::TextOr(map, "c");
  return out;
}

HisCode HisCode::fromJson(std::string_view text) { return fromMap(wire::ParseAny(text)); }

Json HisCode::toMap() const {
  Json out = Json::object();
  out["i"] = issue;
  out["d"] = wire::ToStd(wire::DateTimeText(date));
  out["c"] = wire::ToStd(code);
  return out;
}

std::string HisCode::toJson() const { return DumpJson(toMap()); }

LastCode LastCode::fromMap(const Json& map) {
  wire::RequireObject(map, "a latest draw");
  // The range check happens before the conversion to ID, so 29 or -1 ends in the error below,
  // while 0 passes as IdEmpty.
  const std::optional<ID> game = GameFromIndex(wire::RequireInt(map, "i"));
  if (!game) throw Error("invalid reply: member \"i\" is not a game id");
  const Json* draw = wire::Member(map, "v");
  if (!draw) throw Error("invalid reply: member \"v\" must be an object");
  return LastCode{*game, HisCode::fromMap(*draw)};
}

LotInfo LastCode::toInfo() const {
  // Day and weekday come from the same date, as the server wrote it: 2021-01-01 gives "01-01(周五)".
  const QDate day = draw.date.date();
  return LotInfo{game, draw.issue,
                 day.toString(QStringLiteral("MM-dd")) + u'(' + WeekdayName(day.dayOfWeek()) + u')',
                 draw.code, draw.date};
}

Issue Issue::zero() { return Issue{0, QDateTime::currentDateTime()}; }

Issue Issue::fromMap(const Json& map) {
  wire::RequireObject(map, "an issue");
  return Issue{wire::RequireInt(map, "i"), wire::RequireDateTime(map, "d").toLocalTime()};
}

Issue Issue::fromJson(std::string_view text) { return fromMap(wire::ParseAny(text)); }

Json Issue::toMap() const {
  Json out = Json::object();
  out["i"] = issue;
  out["d"] = wire::ToStd(wire::DateTimeText(close_time));
  return out;
}

std::string Issue::toJson() const { return DumpJson(toMap()); }

Json Parse::toMap() const {
  Json out = Json::object();
  out["v"] = wire::ToStd(value);
  out["i"] = Index(game);
  return out;
}

std::string Parse::toJson() const { return DumpJson(toMap()); }

LevelElement LevelElement::fromJson(const Json& map) {
  wire::RequireObject(map, "a prize level");
  LevelElement out;
  out.count = wire::RequireInt(map, "c");
  const Json* prize = wire::Member(map, "b");
  if (!prize || !prize->is_number()) throw Error("invalid reply: member \"b\" must be a number");
  out.prize = prize->get<double>();
  out.name = wire::RequireText(map, "n");
  return out;
}

CodeDetails CodeDetails::fromMap(const Json& map) {
  wire::RequireObject(map, "draw details");
  CodeDetails out;
  out.code = wire::RequireText(map, "c");
  out.date = wire::RequireDateTime(map, "d");
  out.issue = wire::RequireInt(map, "i");
  const Json* levels = wire::Member(map, "l");
  // An "l" that is present wins even when its list is empty; "k" is not consulted then.
  if (!levels) levels = wire::Member(map, "k");
  if (levels) out.levels = wire::List<LevelElement>(*levels, LevelElement::fromJson);
  // -1 keeps "not given" apart from a real amount of 0.
  out.pool = wire::IntOr(map, "b", -1);
  out.sales = wire::IntOr(map, "s", -1);
  return out;
}

DrawTimes DrawTimesFromMap(const Json& map) {
  wire::RequireObject(map, "the draw times");
  DrawTimes out;
  for (const auto& [key, value] : map.items()) {
    out.emplace_back(wire::ToQ(key),
                     wire::RequireDateTimeValue(value, "a draw time").toLocalTime());
  }
  return out;
}

QString WeekdayName(int day_of_week) {
  static const char* const kNames[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
  // QDate::dayOfWeek returns 0 for an invalid date, which would index the table at -1.
  if (day_of_week < 1 || day_of_week > 7) return {};
  return QString::fromUtf8(kNames[day_of_week - 1]);
}

}  // namespace kelto::app
