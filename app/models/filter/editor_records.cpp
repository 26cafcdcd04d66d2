/*
 * Converts the stored parameters and catalogue configurations of the condition editors between
 * JSON and plain structs, and renders the one-line summaries. A fromMap checks the outer value
 * first and then reads key by key through helpers that throw, so a bad record never comes back
 * half filled. The two range configurations are the exception: they fall back to zeros instead of
 * throwing. Each toMap writes its keys in a fixed order that reaches the saved text, and each
 * text() opens with the keep or delete word.
 */
#include "models/filter/editor_records.h"

#include <algorithm>

#include "lib/error.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

using fields::BoolOr;
using fields::Fail;
using fields::ReadBool;
using fields::ReadInts;
using fields::ReadTexts;
using fields::Required;

// A real range that also takes whole numbers as bounds ({"n":0,"x":14} in a configuration).
RangeDouble LenientReal(const Json& map) {
  // The bounds are read independently, so {"n":1} sets n and leaves x at its default. A bound that
  // is not a number counts as missing rather than as an error.
  RangeDouble r;
  if (!map.is_object()) return r;
  if (const Json* n = wire::Member(map, "n"); n && n->is_number()) r.n = n->get<double>();
  if (const Json* x = wire::Member(map, "x"); x && x->is_number()) r.x = x->get<double>();
  return r;
}

// Goes through double, so a fraction is cut toward zero: 2.9 gives 2. A missing key and a
// non-number both give 0.
qint64 LenientInt(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  return v && v->is_number() ? qint64(v->get<double>()) : 0;
}

}  // namespace

QString KeepText(bool d) { return d ? QStringLiteral("删除") : QStringLiteral("保留"); }

HzParams HzParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a value set");
  HzParams p;
  // Only absence is forgiven here: a "v" that is present still has to pass ReadInts.
  if (const Json* v = wire::Member(map, "v")) p.v = ReadInts(*v, "v");
  p.d = BoolOr(map, "d", false);
  return p;
}

Json HzParams::toMap() const { return Json::object({{"v", fields::Ints(v)}, {"d", d}}); }

QString HzParams::text() const { return KeepText(d) + u'|' + fields::Join(v, u','); }

DwParams DwParams::zero(int n) {
  DwParams p;
  // The clamp matters because a negative n cast to size_t would ask for an enormous vector.
  p.v.resize(size_t(std::max(n, 0)));
  p.r = RangeInt{n, n};
  return p;
}

DwParams DwParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a position record");
  DwParams p;
  const Json& v = Required(map, "v");
  if (!v.is_array()) Fail("v", "a list of lists");
  for (const Json& position : v) p.v.push_back(ReadInts(position, "v"));
  p.d = ReadBool(Required(map, "d"), "d");
  if (const Json* r = wire::Member(map, "r")) {
    if (!r->is_object()) Fail("r", "a range");
    p.r = RangeInt::fromMap(*r);
  } else {
    // Without a stored range, the hit range demands each position that has picks. It counts
    // positions, not values: [[1],[],[2,3]] gives 2~2.
    qint64 picked = 0;
    for (const auto& position : p.v) picked += position.empty() ? 0 : 1;
    p.r = RangeInt{picked, picked};
  }
  return p;
}

Json DwParams::toMap() const {
  Json lists = ArrayOf(v.size());
  for (const auto& position : v) lists.push_back(fields::Ints(position));
  // "r" is written even when the record was read without one, so the computed range becomes
  // explicit on the next save.
  return Json::object({{"v", std::move(lists)}, {"d", d}, {"r", r.toMap()}});
}

QString DwParams::text() const {
  QStringList positions;
  for (const auto& position : v) {
    positions.append(position.empty() ? QStringLiteral("*") : fields::Join(position, u' '));
  }
  return KeepText(d) + u'|' + positions.join(u',') + u'|' + QString::number(r.n) + u'~' +
         QString::number(r.x);
}

DwConfig DwConfig::fromMap(const Json& map) {
  wire::RequireObject(map, "a position configuration");
  DwConfig c;
  c.titles = ReadTexts(Required(map, "t"), "t");
  // When "c" is present, "v" is not looked at, not even to check its kind.
  if (const Json* lists = wire::Member(map, "c")) {
    if (!lists->is_array()) Fail("c", "a list of lists");
    for (const Json& position : *lists) c.values.push_back(ReadInts(position, "c"));
  } else {
    const Json& ranges = Required(map, "v");
    if (!ranges.is_array()) Fail("v", "a list of ranges");
    for (const Json& range : ranges) {
      if (!range.is_object()) Fail("v", "a list of ranges");
      const RangeInt r = RangeInt::fromMap(range);
      std::vector<qint64> values;
      // Both bounds are included, so 1~11 offers eleven values. A range with n above x offers
      // none, but still adds its empty list, which keeps the later positions aligned with their
      // titles.
      for (qint64 i = r.n; i <= r.x; ++i) values.push_back(i);
      c.values.push_back(std::move(values));
    }
  }
  return c;
}

Zone Zone::fromMap(const Json& map) {
  wire::RequireObject(map, "a zone");
  const Json& t = Required(map, "t");
  const Json& i = Required(map, "i");
  if (!t.is_string()) Fail("t", "a text");
  // Stricter than LenientInt: a number written as 3.0 is a real in JSON and is refused here.
  if (!i.is_number_integer()) Fail("i", "an integer");
  return Zone{wire::ToQ(t.get<std::string>()), i.get<qint64>()};
}

Json Zone::toMap() const { return Json::object({{"t", wire::ToStd(t)}, {"i", i}}); }

ZoneParams ZoneParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a zone record");
  ZoneParams p;
  p.z = Zone::fromMap(Required(map, "z"));
  p.v = ReadInts(Required(map, "v"), "v");
  p.t = ReadTexts(Required(map, "t"), "t");
  p.d = ReadBool(Required(map, "d"), "d");
  return p;
}

Json ZoneParams::toMap() const {
  return Json::object(
      {{"v", fields::Ints(v)}, {"t", fields::Texts(t)}, {"d", d}, {"z", z.toMap()}});
}

QString ZoneParams::text() const {
  QStringList shown;
  for (qint64 index : v) {
    // "v" is not checked against "t" on reading, so the bounds are tested here. With texts a, b
    // and picks 1, 7 the summary shows [b], while toMap still writes both picks.
    if (index >= 0 && index < t.size()) shown.append(t[qsizetype(index)]);
  }
  return KeepText(d) + QStringLiteral("| ") + z.t + QStringLiteral(" [") + shown.join(u',') +
         u']';
}

ZoneConfig ZoneConfig::fromMap(const Json& map) {
  wire::RequireObject(map, "a zone configuration");
  ZoneConfig c;
  const Json& titles = Required(map, "t");
  if (!titles.is_array()) Fail("t", "a list of lists");
  for (const Json& scheme : titles) c.t.push_back(ReadTexts(scheme, "t"));
  const Json& zones = Required(map, "z");
  if (!zones.is_array()) Fail("z", "a list of zones");
  for (const Json& zone : zones) c.z.push_back(Zone::fromMap(zone));
  return c;
}

Json ZoneConfig::toMap() const {
  Json titles = ArrayOf(t.size());
  for (const QStringList& scheme : t) titles.push_back(fields::Texts(scheme));
  Json zones = ArrayOf(z.size());
  for (const Zone& zone : z) zones.push_back(zone.toMap());
  return Json::object({{"t", std::move(titles)}, {"z", std::move(zones)}});
}

SpHzParams SpHzParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a real range condition");
  const Json& v = Required(map, "v");
  if (!v.is_object()) Fail("v", "a range");
  // "v" must be an object, but its bounds are read leniently: {"n":0,"x":1.5} accepts the whole
  // number 0, and {} gives 0.0~0.0.
  return SpHzParams{LenientReal(v), BoolOr(map, "d", false)};
}

Json SpHzParams::toMap() const { return Json::object({{"v", v.toMap()}, {"d", d}}); }

QString SpHzParams::text() const { return KeepText(d) + u'|' + v.text(); }

IntRangeConfig IntRangeConfig::fromMap(const Json& map) {
  IntRangeConfig c;
  // A module without a configuration arrives as null, which must give 0~0 and not an exception.
  if (!map.is_object()) return c;
  if (const Json* r = wire::Member(map, "r"); r && r->is_object()) {
    c.r = RangeInt{LenientInt(*r, "n"), LenientInt(*r, "x")};
  }
  return c;
}

Json IntRangeConfig::toMap() const { return Json::object({{"r", r.toMap()}}); }

SpHzConfig SpHzConfig::fromMap(const Json& map) {
  SpHzConfig c;
  // The object test comes before the key lookup. An "r" of another kind needs no test here, since
  // LenientReal returns the default range for it.
  if (const Json* r = map.is_object() ? wire::Member(map, "r") : nullptr) c.r = LenientReal(*r);
  return c;
}

Json SpHzConfig::toMap() const { return Json::object({{"r", r.toMap()}}); }

}  // namespace kelto::app::filter
