/*
 * Holds the filter of a history query and turns it into JSON, a request query string and a short
 * label. The mode `by` decides which fields count: queryString and toString read only the fields
 * of the current mode, while toMap writes the fields of every mode, so settings of the other modes
 * survive saving and loading. Defaults that depend on the clock come from the `now` passed in by
 * the caller.
 */
#include "models/query_item.h"

#include <algorithm>
#include <cmath>

#include "lib/error.h"

#include "wire/wire.h"

namespace kelto::app {

namespace {

constexpr qint64 kDaySeconds = 86'400;

// Local ISO-8601 without a zone: date, "T", time with milliseconds.
std::string LocalText(const QDateTime& t) {
  // The text carries no zone, so the time is converted to local first and a reader has to take it
  // as local.
  return wire::ToStd(t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
}

QString DayText(const QDateTime& t) {
  // The day is the local one: 20:00 UTC falls on the next day in a UTC+8 zone.
  return t.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString Digits(const std::vector<int>& digits) {
  QStringList parts;
  for (int d : digits) parts.append(QString::number(d));
  return parts.join(u',');
}

DateTimeRange DaysBefore(const QDateTime& now, int days) {
  // Counts back in blocks of 86400 seconds, not calendar days, so the start can show another clock
  // time across a daylight-saving change. The 64-bit constant makes the product 64-bit too.
  return DateTimeRange{now.addSecs(-days * kDaySeconds), now};
}

int IntMember(const Json& map, const char* key, int fallback) {
  return static_cast<int>(wire::IntOr(map, key, fallback));
}

}  // namespace

DateTimeRange DateTimeRange::fromMap(const Json& map) {
  wire::RequireObject(map, "a date range");
  return DateTimeRange{wire::RequireDateTime(map, "n"), wire::RequireDateTime(map, "x")};
}

Json DateTimeRange::toMap() const {
  Json out = Json::object();
  out["n"] = LocalText(n);
  out["x"] = LocalText(x);
  return out;
}

std::string DateTimeRange::toJson() const { return DumpJson(toMap()); }

const QStringList& WeekRange::name() {
  static const QStringList kNames = {QStringLiteral("周一"), QStringLiteral("周二"),
                                     QStringLiteral("周三"), QStringLiteral("周四"),
                                     QStringLiteral("周五"), QStringLiteral("周六"),
                                     QStringLiteral("周日")};
  return kNames;
}

WeekRange WeekRange::fromMap(const Json& map) {
  wire::RequireObject(map, "a week range");
  WeekRange out;
  const Json* w = wire::Member(map, "w");
  // An absent list leaves the weekdays at their defaults.
  if (!w) return out;
  wire::RequireArray(*w, "the weekdays");
  // Stops at the shorter of the two lists: missing days keep their defaults, and surplus entries
  // are ignored without a type check.
  for (size_t i = 0; i < out.week.size() && i < w->size(); ++i) {
    if (!(*w)[i].is_boolean()) throw Error("invalid value: a weekday must be a boolean");
    out.week[i] = (*w)[i].get<bool>();
  }
  return out;
}

Json WeekRange::toMap() const {
  Json days = Json::array();
  for (bool on : week) days.push_back(on);
  Json out = Json::object();
  out["w"] = std::move(days);
  return out;
}

std::string WeekRange::toJson() const { return DumpJson(toMap()); }

bool WeekRange::checked() const {
  for (bool on : week) {
    if (on) return true;
  }
  return false;
}

// Unchecked days leave an empty part, so each day keeps its place between the commas: with seven
// days, the first and third checked give "1,,3,,,,". Numbering starts at 1 for the first entry.
QString WeekRange::toString() const {
  QStringList parts;
  for (size_t i = 0; i < week.size(); ++i) {
    parts.append(week[i] ? QString::number(i + 1) : QString());
  }
  return parts.join(u',');
}

// A fresh query covers the last 60 days, while fromMap falls back to 30 when a saved one has no
// date.
QueryItem QueryItem::origin(const QDateTime& now) {
  QueryItem q;
  q.date = DaysBefore(now, 60);
  q.year = now.date().year();
  return q;
}

QueryItem QueryItem::fromMap(const Json& map, const QDateTime& now) {
  wire::RequireObject(map, "a query");
  QueryItem q;
  q.by = IntMember(map, "by", 0);
  q.limit = IntMember(map, "limit", 100);
  q.offset = IntMember(map, "offset", 0);
  if (const Json* issue = wire::Member(map, "issue")) q.issue = RangeInt::fromMap(*issue);
  // The default is set first and replaced only if the map has a date, so an absent member still
  // leaves a usable range.
  q.date = DaysBefore(now, 30);
  if (const Json* date = wire::Member(map, "date")) q.date = DateTimeRange::fromMap(*date);
  if (const Json* week = wire::Member(map, "week")) q.week = WeekRange::fromMap(*week);
  q.year = IntMember(map, "year", now.date().year());
  q.issue_same = IntMember(map, "issue_same", 1);
  if (const Json* wei = wire::Member(map, "issue_wei")) {
    wire::RequireArray(*wei, "the issue digits");
    // Cleared so that the saved digits replace the defaults instead of following them. An absent
    // member keeps the defaults; an empty list leaves no digits.
    q.issue_wei.clear();
    for (const Json& d : *wei) {
      q.issue_wei.push_back(static_cast<int>(wire::RequireIntValue(d, "an issue digit")));
    }
  }
  return q;
}

Json QueryItem::toMap() const {
  // The 9 equals the number of members set below.
  Json out = ObjectOf(9);
  out["limit"] = limit;
  out["issue"] = issue.toMap();
  out["year"] = year;
  out["by"] = by;
  out["week"] = week.toMap();
  out["offset"] = offset;
  out["issue_same"] = issue_same;
  Json wei = Json::array();
  for (int d : issue_wei) wei.push_back(d);
  out["issue_wei"] = std::move(wei);
  out["date"] = date.toMap();
  return out;
}

std::string QueryItem::toJson() const { return DumpJson(toMap()); }

// Paging differs by mode: 0 and 3 send limit and offset, 1 and 2 only offset, 6 only limit, 4 and
// 5 neither. Mode 0 with limit 100 and offset 0 gives "by=0&limit=100&offset=0". The values
// consist of digits, commas and signs, so they are appended without percent-encoding. An unknown
// mode gives an empty text.
QString QueryItem::queryString() const {
  const auto n = [](qint64 v) { return QString::number(v); };
  switch (by) {
    case 0:
      return QStringLiteral("by=0&limit=") + n(limit) + QStringLiteral("&offset=") + n(offset);
    case 1:
      return QStringLiteral("by=1&issue_min=") + n(issue.n) + QStringLiteral("&issue_max=") + n(issue.x) + QStringLiteral("&offset=") +
             n(offset);
    case 2:
      return QStringLiteral("by=2&date_min=") + DayText(date.n) + QStringLiteral("&date_max=") + DayText(date.x) +
             QStringLiteral("&offset=") + n(offset);
    case 3:
      return QStringLiteral("by=3&week=") + week.toString() + QStringLiteral("&offset=") + n(offset) + QStringLiteral("&limit=") + n(limit);
    case 4:
      return QStringLiteral("by=4&year=") + n(year);
    case 5:
      return QStringLiteral("by=5&issue_same=") + n(issue_same);
    case 6:
      return QStringLiteral("by=6&issue_wei=") + Digits(issue_wei) + QStringLiteral("&limit=") + n(limit);
    default:
      return {};
  }
}

// Follows the same modes as queryString but leaves out the offset, so every page of a query has
// the same label.
QString QueryItem::toString() const {
  switch (by) {
    case 0:
      return QStringLiteral("最近 ") + QString::number(limit) + QStringLiteral(" 期");
    case 1:
      return QString::number(issue.n) + u'~' + QString::number(issue.x);
    case 2:
      return DayText(date.n) + u'~' + DayText(date.x);
    case 3:
      return week.toString() + u' ' + QString::number(limit) + QStringLiteral(" 期");
    case 4:
      return QString::number(year) + QStringLiteral(" 年");
    case 5:
      return QString::number(issue_same);
    case 6:
      return Digits(issue_wei) + u' ' + QString::number(limit) + QStringLiteral(" 期");
    default:
      return {};
  }
}

std::optional<int> ClampedNumber(const QString& text, int min, int max) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return static_cast<int>(std::trunc(std::clamp(value, double(min), double(max))));
}

}  // namespace kelto::app
