/*
 * Reads the results of comparing tickets with past draws and of analysing drawn numbers, and
 * prepares them for display. The three row functions accept an absent or null result as no rows
 * and otherwise read row by row, so an error in one row gives up the whole list. HitText unpacks a
 * row's hit value, MatchPieces splits draw and ticket into zones to colour the common numbers, and
 * HitKey forms keys in the style of an analysed draw's hit flags.
 */
#include "wire/history_records.h"

#include "lib/error.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app::history {

std::string QueryCode::toJson() const {
  return DumpJson(Json::object({{"v", wire::ToStd(v)}, {"i", i}}));
}

A A::fromMap(const Json& map) {
  wire::RequireObject(map, "a prize level");
  A out{wire::RequireInt(map, "i"), wire::RequireText(map, "n")};
  // A number passes here, fractions included, and is dropped. Another kind goes to the integer
  // reader just for its error.
  if (const Json* b = wire::Member(map, "b"); b && !b->is_number()) {
    wire::RequireIntValue(*b, "a fixed prize");
  }
  return out;
}

V V::fromMap(const Json& map) {
  wire::RequireObject(map, "a matching draw");
  V out{wire::RequireInt(map, "i"), wire::RequireText(map, "c"), {}};
  // Missing and null both leave the text empty, and MatchPieces takes an empty text as the sign of
  // a one-ticket match.
  if (const Json* v = wire::Member(map, "v"); v && !v->is_null()) {
    out.v = wire::RequireTextValue(*v, "a matching ticket");
  }
  return out;
}

History History::fromMap(const Json& map) {
  wire::RequireObject(map, "a history row");
  History out;
  out.c = wire::RequireInt(map, "c");
  out.n = wire::RequireInt(map, "n");
  if (const Json* v = wire::Member(map, "v"); v && !v->is_null()) {
    for (const Json& match : wire::RequireArray(*v, "the matches")) {
      out.v.push_back(V::fromMap(match));
    }
  }
  if (const Json* a = wire::Member(map, "a"); a && !a->is_null()) out.a = A::fromMap(*a);
  return out;
}

std::vector<History> HistoryRows(const std::optional<Json>& result) {
  std::vector<History> out;
  if (!result || result->is_null()) return out;
  for (const Json& row : wire::RequireArray(*result, "the history rows")) {
    out.push_back(History::fromMap(row));
  }
  return out;
}

namespace {

QStringList Texts(const Json& map, const char* key) {
  QStringList out;
  const Json* list = wire::Member(map, key);
  if (!list || list->is_null()) return out;
  for (const Json& text : wire::RequireArray(*list, "the neighbouring draws")) {
    out.append(wire::RequireTextValue(text, "a neighbouring draw"));
  }
  return out;
}

}  // namespace

VP3 VP3::fromMap(const Json& map) {
  wire::RequireObject(map, "a 3-digit match");
  // Filled by position: the draws before come ahead of the draws after, as VP3 declares them.
  return VP3{wire::RequireInt(map, "i"), wire::RequireText(map, "c"), Texts(map, "b"),
             Texts(map, "a")};
}

std::vector<VP3> P3Rows(const std::optional<Json>& result) {
  std::vector<VP3> out;
  if (!result || result->is_null()) return out;
  for (const Json& row : wire::RequireArray(*result, "the 3-digit matches")) {
    out.push_back(VP3::fromMap(row));
  }
  return out;
}

QString HitText(int game, qint64 packed) {
  // The low eight bits hold the front hits and the rest the back hits: 262 = 6 + 256 × 1 gives
  // "6+1" for IdSsq. For games not listed below the back part is left out, so the same value gives
  // "6".
  const qint64 front = packed % 256;
  const qint64 back = packed >> 8;
  if (game == Index(ID::IdSsq) || game == Index(ID::IdDlt) || game == Index(ID::IdQxc) ||
      game == Index(ID::IdQlc)) {
    return QStringLiteral("%1+%2").arg(front).arg(back);
  }
  return QString::number(front);
}

QString HitLabel(int game, qint64 packed) { return QStringLiteral("中 ") + HitText(game, packed); }

namespace {

struct Zones {
  QStringList front;
  QStringList back;
  bool has_back = false;
};

Zones Split(const QString& text) {
  Zones out;
  // Cuts at the first plus; without one the whole text is front. "01 02+" has a back zone with no
  // numbers in it, which has_back tells apart from "01 02". Skipping empty parts lets repeated
  // blanks pass.
  const qsizetype plus = text.indexOf(u'+');
  out.front = text.left(plus < 0 ? text.size() : plus).split(u' ', Qt::SkipEmptyParts);
  if (plus >= 0) {
    out.has_back = true;
    out.back = text.mid(plus + 1).split(u' ', Qt::SkipEmptyParts);
  }
  return out;
}

}  // namespace

std::vector<Piece> MatchPieces(const QString& ticket, const V& match, bool always_back,
                               bool colour) {
  const bool file = !match.v.isEmpty();
  const Zones shown = Split(file ? match.v : match.c);
  // The two sides swap roles: a file match is checked against its draw and does not use `ticket`,
  // a one-ticket match is checked against `ticket`.
  const Zones against = file ? Split(match.c) : Split(ticket);
  std::vector<Piece> out;
  // Numbers are compared as text, so "1" does not match "01". Each zone is checked against its own
  // counterpart: with ticket "01 02+03" and draw "01 05+03" the kinds are 0 for "01 ", -1 for "05
  // " and "+ ", and 1 for "03 ".
  const auto add = [&](const QStringList& numbers, const QStringList& zone, int kind) {
    for (const QString& number : numbers) {
      out.push_back({number + u' ', colour && zone.contains(number) ? kind : -1});
    }
  };
  add(shown.front, against.front, 0);
  // With `always_back` and no plus in the text, the "+ " is written and no numbers follow it.
  if (shown.has_back || always_back) {
    out.push_back({QStringLiteral("+ "), -1});
    add(shown.back, against.back, 1);
  }
  return out;
}

}  // namespace kelto::app::history

namespace kelto::app::analysis {

C C::fromMap(const Json& map) {
  wire::RequireObject(map, "a number property");
  return C{wire::RequireText(map, "t"), wire::RequireInt(map, "c")};
}

Result Result::fromMap(const Json& map) {
  wire::RequireObject(map, "an analysed draw");
  Result out;
  out.i = wire::RequireInt(map, "i");
  for (const Json& entry : wire::RequireArrayMember(map, "c")) {
    // A fresh map per drawn number keeps the position in the outer list equal to the number's
    // position in the reply.
    std::map<QString, C> properties;
    for (const auto& [key, value] : wire::RequireObject(entry, "a drawn number").items()) {
      properties.emplace(wire::ToQ(key), C::fromMap(value));
    }
    out.c.push_back(std::move(properties));
  }
  for (const auto& [key, value] : wire::RequireObjectMember(map, "v").items()) {
    // 0 and 1 are refused as well; there is no conversion from numbers.
    if (!value.is_boolean()) throw Error("invalid value: a hit flag must be a boolean");
    out.v.emplace(wire::ToQ(key), value.get<bool>());
  }
  out.t = wire::RequireDateTime(map, "t");
  return out;
}

std::vector<Result> ResultRows(const std::optional<Json>& result) {
  std::vector<Result> out;
  if (!result || result->is_null()) return out;
  for (const Json& row : wire::RequireArray(*result, "the analysed draws")) {
    out.push_back(Result::fromMap(row));
  }
  return out;
}

const QStringList& ZonePrefixes(int game) {
  static const QStringList kNone;
  // One entry per column, so the list length is the number of prefixed columns: IdSsq has six of
  // zone 0 and one of zone 1, while IdP5 and IdQxc make each position its own zone. The lists are
  // static, so the returned reference stays valid.
  static const std::map<int, QStringList> kZones = {
      {Index(ID::IdSsq), {"0", "0", "0", "0", "0", "0", "1"}},
      {Index(ID::IdDlt), {"0", "0", "0", "0", "0", "1", "1"}},
      {Index(ID::IdQlc), {"0", "0", "0", "0", "0", "0", "0", "1"}},
      {Index(ID::IdP5), {"0", "1", "2", "3", "4"}},
      {Index(ID::IdQxc), {"0", "1", "2", "3", "4", "5", "6"}},
  };
  const auto it = kZones.find(game);
  return it == kZones.end() ? kNone : it->second;
}

QString HitKey(int game, int column, const QString& title) {
  const QStringList& zones = ZonePrefixes(game);
  // For IdSsq, column 6 with title "03" gives "1.03"; column 7 or -1 lies outside the prefixes and
  // gives "03". A game without prefixes has size 0 and always ends here.
  if (column < 0 || column >= zones.size()) return title;
  return zones[column] + u'.' + title;
}

}  // namespace kelto::app::analysis
