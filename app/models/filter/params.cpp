/*
 * Reads and writes the condition nodes, ranges and request payloads as JSON. Reading goes from the
 * outside in: a record first requires its map to be an object, then hands nested objects to the
 * fromMap of their own type, and the first member of a wrong kind throws. Writing runs the same
 * way through toMap, and toJson dumps that map as text. A node's payload is the exception, as it
 * is carried along without being parsed.
 */
#include "models/filter/params.h"

#include <charconv>
#include <cmath>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// Throws kelto::Error by its qualified name, because plain Error in this namespace is the
// tolerance record.
[[noreturn]] void Fail(const char* key, const char* kind) {
  throw kelto::Error(std::string("invalid record: member \"") + key + "\" must be " + kind);
}

double RealOr(const Json& map, const char* key, double fallback) {
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
  // Whole JSON numbers are accepted too, so a bound sent as 2 reads as 2.0.
  if (!v->is_number()) Fail(key, "a number");
  return v->get<double>();
}

bool BoolOr(const Json& map, const char* key, bool fallback) {
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(key, "a truth value");
  return v->get<bool>();
}

// The member as an object, or nullptr when missing; another kind throws.
const Json* ObjectOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (v && !v->is_object()) Fail(key, "an object");
  return v;
}

}  // namespace

QString RealText(double value) {
  char buffer[64];
  // Without a format or precision, to_chars gives the shortest text that reads back to the same
  // double, far below 64 characters.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  QString text = QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
  // 2.0 comes out as "2" and gets ".0"; 100000.0 comes out as "1e+05" and stays, since a suffix
  // after the exponent would break the number. Infinities and NaN are left as they are.
  if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e')) text += u".0";
  return text;
}

RangeDouble RangeDouble::fromMap(const Json& map) {
  wire::RequireObject(map, "a real range");
  return RangeDouble{RealOr(map, "n", 0), RealOr(map, "x", 0)};
}

Json RangeDouble::toMap() const { return Json::object({{"n", n}, {"x", x}}); }

QString RangeDouble::text() const { return RealText(n) + u'~' + RealText(x); }

RangeDoubleTwo RangeDoubleTwo::fromMap(const Json& map) {
  wire::RequireObject(map, "a pair of ranges");
  // The values are matched by position, "e" first as in the struct. Both have the same type, so a
  // swap here or in the declaration would compile and exchange the two ranges.
  return RangeDoubleTwo{RangeDouble::fromMap(wire::RequireObjectMember(map, "e")),
                        RangeDouble::fromMap(wire::RequireObjectMember(map, "s"))};
}

RangeDoubleTwo RangeDoubleTwo::fromJson(std::string_view text) {
  return fromMap(wire::ParseObject(text));
}

Json RangeDoubleTwo::toMap() const {
  return Json::object({{"s", s.toMap()}, {"e", e.toMap()}});
}

IntRangeParams IntRangeParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a range condition");
  return IntRangeParams{RangeInt::fromMap(wire::RequireObjectMember(map, "v")),
                        BoolOr(map, "d", false)};
}

Json IntRangeParams::toMap() const { return Json::object({{"v", v.toMap()}, {"d", d}}); }

std::string IntRangeParams::toJson() const { return DumpJson(toMap()); }

QString IntRangeParams::text() const {
  return (d ? QStringLiteral("删除|") : QStringLiteral("保留|")) + v.text();
}

Info Info::fromMap(const Json& map) {
  wire::RequireObject(map, "a title");
  return Info{wire::TextOr(map, "t")};
}

Json Info::toMap() const { return Json::object({{"t", wire::ToStd(t)}}); }

// Both members are optional: {} gives the empty tolerance, and {"c": true} leaves the range at its
// default.
Error Error::fromMap(const Json& map) {
  wire::RequireObject(map, "a tolerance");
  Error out;
  out.c = BoolOr(map, "c", false);
  if (const Json* r = ObjectOr(map, "r")) out.r = RangeInt::fromMap(*r);
  return out;
}

Error Error::fromJson(std::string_view text) { return fromMap(wire::ParseObject(text)); }

Json Error::toMap() const {
  // Leaving the default range out loses nothing, because fromMap puts it back when "r" is missing.
  if (r == RangeInt{}) return Json::object({{"c", c}});
  return Json::object({{"r", r.toMap()}, {"c", c}});
}

QString Error::text() const { return wire::ToQ(DumpJson(toMap())); }

Params Params::empty(const QString& m) {
  Params out;
  out.m = m;
  return out;
}

Params Params::fromMap(const Json& map) {
  wire::RequireObject(map, "a condition node");
  Params out;
  out.m = wire::TextOr(map, "m");
  // Copied whatever its kind, so child nodes inside it are not checked here; whoever interprets
  // "m" has to read them. Without the member `p` keeps its null.
  if (const Json* p = wire::Member(map, "p")) out.p = *p;
  if (const Json* i = ObjectOr(map, "i")) out.i = Info::fromMap(*i);
  if (const Json* e = ObjectOr(map, "e")) out.e = Error::fromMap(*e);
  return out;
}

Json Params::toMap() const {
  Json out = Json::object({{"m", wire::ToStd(m)}, {"p", p}, {"i", i.toMap()}});
  // Added last to keep the key order. Reading the result back gives an equal tolerance but a new
  // uuid.
  if (!e.empty()) out["e"] = e.toMap();
  return out;
}

std::string Params::toJson() const { return DumpJson(toMap()); }

QString Params::text() const { return wire::ToQ(toJson()); }

Json FilterParams::toMap() const {
  return Json::object({{"co", wire::ToStd(co)},
                       {"cn", cn.toMap()},
                       {"fi", fi.toMap()},
                       {"sp", wire::ToStd(sp)},
                       {"od", wire::ToStd(od)},
                       {"ss", ss}});
}

std::string FilterParams::toJson() const { return DumpJson(toMap()); }

FilterCode FilterCode::fromMap(const Json& map) {
  wire::RequireObject(map, "a filter page argument");
  FilterCode out;
  out.c = wire::TextOr(map, "c");
  out.i = wire::IntOr(map, "i", 0);
  const QString name = wire::RequireText(map, "lt");
  // Finds the game by comparing the text with the value name of each id from 0 up to kGameCount -
  // 1. This relies on the ids being numbered without gaps from 0; a game numbered outside that
  // span would not be found.
  for (int index = 0; index < kGameCount; ++index) {
    const ID game = static_cast<ID>(index);
    if (ValueName(game) == name) {
      out.lt = game;
      return out;
    }
  }
  // Reached when no name matched. Fail does not return, so the function needs no value here; a
  // missing "lt" has already thrown in RequireText.
  Fail("lt", "the name of a game");
}

Json FilterCode::toMap() const {
  return Json::object(
      {{"c", wire::ToStd(c)}, {"i", i}, {"lt", wire::ToStd(ValueName(lt))}});
}

}  // namespace kelto::app::filter
