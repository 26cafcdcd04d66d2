/*
 * Reads, writes and summarises the sum, ratio, shape and formula records, along with two editor
 * configurations and a trial-run result. Strictness differs by record: the sum accepts missing
 * keys, the ratio and shape conditions insist on "v" and "d", and the ratio configuration ignores
 * a value of the wrong container kind. The shape summary also depends on class names that its
 * owner must set after reading, because they are not in the JSON.
 */
#include "models/filter/shape_records.h"

#include "models/filter/editor_records.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter {

using namespace fields;

HzFzParams HzFzParams::zero() {
  HzFzParams p;
  p.v = {1, 2, 3};
  p.r = RangeInt{3, 18};
  return p;
}

HzFzParams HzFzParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a position sum");
  HzFzParams p;
  p.v = IntsOr(map, "v");
  p.d = BoolOr(map, "d", false);
  // Without "r" the range keeps the default of RangeInt, not the 3~18 of zero().
  if (const Json* r = wire::Member(map, "r")) {
    wire::RequireObject(*r, "the sum range");
    p.r = RangeInt::fromMap(*r);
  }
  return p;
}

Json HzFzParams::toMap() const {
  return Json::object({{"v", Ints(v)}, {"d", d}, {"r", r.toMap()}});
}

QString HzFzParams::text() const {
  return KeepText(d) + u'|' + QString::number(r.n) + u'~' + QString::number(r.x) + u'[' +
         Join(v) + u']';
}

// Anything but an object gives an empty configuration, and an "n" or "v" of the wrong kind is
// skipped. The entries inside "v" still go through ReadTexts.
BlConfig BlConfig::fromMap(const Json& map) {
  BlConfig c;
  if (!map.is_object()) return c;
  if (const Json* n = wire::Member(map, "n"); n && n->is_number_integer()) c.n = n->get<qint64>();
  if (const Json* v = wire::Member(map, "v"); v && v->is_array()) c.v = ReadTexts(*v, "v");
  return c;
}

JoBlParams JoBlParams::zero(size_t k) {
  JoBlParams p;
  p.v.assign(k, true);
  return p;
}

// Only the labels are optional; a record without them is summarised as ratios.
JoBlParams JoBlParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a ratio condition");
  JoBlParams p;
  p.v = ReadBools(Required(map, "v"), "v");
  p.d = ReadBool(Required(map, "d"), "d");
  p.t = TextsOr(map, "t");
  return p;
}

Json JoBlParams::toMap() const { return Json::object({{"v", Bools(v)}, {"d", d}, {"t", Texts(t)}}); }

// Lists the allowed items only. Without labels, flags on, off, on, on give "0:3,2:1,3:0" after the
// keep text. With labels, an item past their end shows as "?".
QString JoBlParams::text() const {
  QStringList allowed;
  const qsizetype count = qsizetype(v.size());
  for (qsizetype i = 0; i < count; ++i) {
    if (!v[size_t(i)]) continue;
    if (!t.isEmpty()) {
      allowed.append(i < t.size() ? t[i] : QStringLiteral("?"));
    } else {
      allowed.append(QString::number(i) + u':' + QString::number(count - 1 - i));
    }
  }
  return KeepText(d) + u'|' + allowed.join(u',');
}

// Braced values are evaluated from left to right, so when both keys are missing "v" is the one
// reported.
XtConfig XtConfig::fromMap(const Json& map) {
  wire::RequireObject(map, "a shape configuration");
  return {ReadTexts(Required(map, "v"), "v"), ReadTexts(Required(map, "t"), "t")};
}

JoXtParams JoXtParams::zero(size_t n) {
  JoXtParams p;
  p.v.assign(n, 0);
  return p;
}

// classes stays empty here and has to be filled by the caller before text() is used.
JoXtParams JoXtParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a shape condition");
  JoXtParams p;
  p.v = ReadInts(Required(map, "v"), "v");
  p.d = ReadBool(Required(map, "d"), "d");
  return p;
}

Json JoXtParams::toMap() const { return Json::object({{"v", Ints(v)}, {"d", d}}); }

// Index 0 prints as "*" whatever its class name is. With classes a, b, c the values 0, 2, 5 give
// "*,c,?"; a negative index also gives "?".
QString JoXtParams::text() const {
  QStringList parts;
  for (qint64 k : v) {
    if (k == 0) {
      parts.append(QStringLiteral("*"));
    } else {
      parts.append(k > 0 && k < classes.size() ? classes[qsizetype(k)] : QStringLiteral("?"));
    }
  }
  return KeepText(d) + u'|' + parts.join(u',');
}

JsParams JsParams::zero() {
  JsParams p;
  p.c = QStringLiteral("Sum(...C())");
  return p;
}

// Only "d" must be present. A missing "c" or "r" keeps the member's own default, and the sample
// formula of zero() is not put in.
JsParams JsParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a formula condition");
  JsParams p;
  if (const Json* c = wire::Member(map, "c")) p.c = ReadText(*c, "c");
  p.d = ReadBool(Required(map, "d"), "d");
  if (const Json* r = wire::Member(map, "r")) p.r = RangeDouble::fromMap(*r);
  return p;
}

Json JsParams::toMap() const {
  return Json::object({{"c", wire::ToStd(c)}, {"d", d}, {"r", r.toMap()}});
}

QString JsParams::text() const { return KeepText(d) + u'|' + r.text() + u'|' + c; }

JsResult JsResult::fromMap(const Json& map) {
  wire::RequireObject(map, "a trial run");
  JsResult r;
  r.c = ReadText(Required(map, "c"), "c");
  r.v = ReadText(Required(map, "v"), "v");
  const Json& i = Required(map, "i");
  // Checked before get, which would otherwise cut a fraction down to a whole number silently.
  if (!i.is_number_integer()) Fail("i", "an integer");
  r.i = i.get<qint64>();
  return r;
}

}  // namespace kelto::app::filter
