/*
 * Converts the matching and past-draw records between stored JSON and plain structs, and builds
 * their summary lines. Reading checks that the input is an object, fills in defaults for optional
 * members and throws on unusable ones. Both past-draw records share the helpers for the draw
 * query, the required range and the text, so a change there affects the two alike.
 */
#include "models/filter/match_records.h"

#include "models/filter/editor_records.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter {

using namespace fields;

HmPpV HmPpV::fromMap(const Json& map) {
  wire::RequireObject(map, "a zone pair");
  return {IntsOr(map, "r"), IntsOr(map, "b")};
}

Json HmPpV::toMap() const { return Json::object({{"r", Ints(r)}, {"b", Ints(b)}}); }

HmPpDltParams HmPpDltParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a number match");
  HmPpDltParams p;
  // Without the member, the zone pair keeps its default of two empty lists. The same holds for "c"
  // below.
  if (const Json* v = wire::Member(map, "v")) p.v = HmPpV::fromMap(*v);
  p.d = BoolOr(map, "d", false);
  if (const Json* c = wire::Member(map, "c")) p.c = HmPpV::fromMap(*c);
  return p;
}

Json HmPpDltParams::toMap() const {
  return Json::object({{"v", v.toMap()}, {"d", d}, {"c", c.toMap()}});
}

QString HmPpDltParams::text() const {
  // The text puts the chosen numbers before the accepted counts, the reverse of their order in the
  // JSON.
  return KeepText(d) + u'|' + Join(c.r) + u'+' + Join(c.b) + u'|' + Join(v.r) + u'+' + Join(v.b);
}

HmPpParams HmPpParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a number match");
  HmPpParams p;
  p.v = IntsOr(map, "v");
  p.d = BoolOr(map, "d", false);
  p.c = IntsOr(map, "c");
  return p;
}

Json HmPpParams::toMap() const { return Json::object({{"v", Ints(v)}, {"d", d}, {"c", Ints(c)}}); }

QString HmPpParams::text() const {
  return KeepText(d) + u'|' + Join(c) + u'[' + Join(v) + u']';
}

QueryItem LatestQuery(int n) {
  QueryItem q = QueryItem::origin();
  q.by = 0;
  q.offset = 0;
  q.limit = n;
  return q;
}

// "q" wins over "t". A record with {"t":5} becomes a query with limit 5 and offset 0; since
// toMap() of both records writes "q" and no "t", saving converts the shorter form.
QueryItem StoredQuery(const Json& map) {
  if (const Json* q = wire::Member(map, "q")) return QueryItem::fromMap(*q);
  const Json* t = wire::Member(map, "t");
  // Checked before the read below, so a value such as 2.5 or "3" is refused rather than converted.
  if (t && !t->is_number_integer()) Fail("t", "an integer");
  return LatestQuery(t ? int(t->get<qint64>()) : 3);
}

namespace {

// The caller formats the hits: the one-zone record passes a plain list such as "0,1", the two-zone
// one a form such as "(0,1) + (1)".
QString DrawsText(const QueryItem& q, const QString& hits, const RangeInt& c, bool d) {
  return KeepText(d) + u'|' + q.toString() + QStringLiteral("、命中") + hits +
         QStringLiteral("、出现 ") + QString::number(c.n) + u'~' + QString::number(c.x) +
         QStringLiteral(" 期");
}

// Unlike the query, the range has no default: a record without "c" throws, although zero() starts
// with an empty range.
RangeInt RequiredRange(const Json& map) {
  const Json& c = Required(map, "c");
  wire::RequireObject(c, "the draw count");
  return RangeInt::fromMap(c);
}

}  // namespace

DltLsGlParams DltLsGlParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a past-draw filter");
  DltLsGlParams p;
  p.vr = IntsOr(map, "vr");
  p.vb = IntsOr(map, "vb");
  p.d = BoolOr(map, "d", false);
  p.q = StoredQuery(map);
  p.c = RequiredRange(map);
  return p;
}

Json DltLsGlParams::toMap() const {
  return Json::object(
      {{"vr", Ints(vr)}, {"vb", Ints(vb)}, {"d", d}, {"q", q.toMap()}, {"c", c.toMap()}});
}

QString DltLsGlParams::text() const {
  return DrawsText(q, u'(' + Join(vr) + QStringLiteral(") + (") + Join(vb) + u')', c, d);
}

LsGlParams LsGlParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a past-draw filter");
  LsGlParams p;
  p.v = IntsOr(map, "v");
  p.d = BoolOr(map, "d", false);
  p.q = StoredQuery(map);
  p.c = RequiredRange(map);
  return p;
}

Json LsGlParams::toMap() const {
  return Json::object({{"v", Ints(v)}, {"d", d}, {"q", q.toMap()}, {"c", c.toMap()}});
}

QString LsGlParams::text() const { return DrawsText(q, Join(v), c, d); }

}  // namespace kelto::app::filter
