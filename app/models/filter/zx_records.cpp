/*
 * Turns the parameters of file-hit conditions from JSON into C++ values, back into JSON, and into
 * short display texts. Control enters at the factories at the end: a null pointer selects the zero
 * record, anything else goes through the record's fromMap. Reading runs from the record down
 * through Items to each row, range and number, and the first bad value throws, so a half-read
 * record does not reach the caller. Writing mirrors that path through ItemsToJson and each
 * element's toMap. No state is shared between calls.
 */
#include "models/filter/zx_records.h"

#include "lib/error.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

using fields::Array;
using fields::Fail;
using fields::RangeOr;
using fields::ReadBool;
using fields::ReadRange;
using fields::Required;

// Takes only JSON integers: 3 passes, while 3.0 and "3" fail rather than being rounded or
// converted.
qint64 ReadInt(const Json& value, const char* key) {
  if (!value.is_number_integer()) Fail(key, "an integer");
  return value.get<qint64>();
}

// A null list stands for a missing key and gives no flags. A bad element is reported under the
// list's key, without its position.
std::vector<bool> Flags(const Json* list, const char* key) {
  std::vector<bool> out;
  if (!list) return out;
  for (const Json& f : *list) out.push_back(ReadBool(f, key));
  return out;
}

// T must supply a static fromMap that takes a JSON object. Like Flags, this treats a null list as
// an empty one.
template <typename T>
std::vector<T> Items(const Json* list, const char* key) {
  std::vector<T> out;
  if (!list) return out;
  for (const Json& item : *list) {
    // Checked before fromMap so that the failure carries the list's key, which T::fromMap does not
    // know.
    if (!item.is_object()) Fail(key, "a list of records");
    out.push_back(T::fromMap(item));
  }
  return out;
}

std::vector<FileCode> Files(const Json& map, const char* key) {
  return Items<FileCode>(Array(map, key), key);
}

Json FlagsToJson(const std::vector<bool>& flags) {
  Json out = ArrayOf(flags.size());
  // The loop copies into a plain bool because std::vector<bool> hands out proxy objects, not
  // references to bool.
  for (bool f : flags) out.push_back(f);
  return out;
}

template <typename T>
Json ItemsToJson(const std::vector<T>& items) {
  Json out = ArrayOf(items.size());
  for (const T& item : items) out.push_back(item.toMap());
  return out;
}

// Gives n + 1 rows, highest count first, since zero hits is a row too: n = 3 yields ids 3, 2, 1,
// 0. A negative n yields no rows.
std::vector<ZxHitItem> Rows(int n) {
  std::vector<ZxHitItem> out;
  for (int k = n; k >= 0; --k) out.push_back(ZxHitItem::zero(k));
  return out;
}

// The active rows as "命中=<row>" joined by "|", "未设置" without one.
QString HitPart(const std::vector<ZxHitItem>& rows) {
  QStringList parts;
  for (const ZxHitItem& row : rows) {
    if (row.c) parts.append(QStringLiteral("命中=") + row.toString());
  }
  return parts.isEmpty() ? QStringLiteral("未设置") : parts.join(u'|');
}

// Overload for the display text, picked by its count argument; the two-argument Files above reads
// file records.
QString Files(qsizetype count) { return QStringLiteral("文件=") + QString::number(count); }

}  // namespace

QString Sides(size_t a, size_t b) {
  return QStringLiteral("A(") + QString::number(a) + QStringLiteral(") - B(") +
         QString::number(b) + u')';
}

ZxError ZxError::fromMap(const Json& map) {
  wire::RequireObject(map, "a tolerance");
  return ZxError{ReadRange(Required(map, "e"), "e"), ReadRange(Required(map, "s"), "s")};
}

ZxError ZxError::fromJson(std::string_view text) { return fromMap(wire::ParseAny(text)); }

Json ZxError::toMap() const { return Json::object({{"e", e.toMap()}, {"s", s.toMap()}}); }

std::string ZxError::toJson() const { return DumpJson(toMap()); }

QString ZxError::toString() const { return e.text() + u',' + s.text(); }

ZxHitItem ZxHitItem::fromMap(const Json& map) {
  wire::RequireObject(map, "a hit row");
  const Json& hit = Required(map, "hit");
  // Tested here so that the failure names "hit"; the object check inside ZxError::fromMap knows
  // only "a tolerance".
  if (!hit.is_object()) Fail("hit", "a tolerance");
  return ZxHitItem{ZxError::fromMap(hit), ReadInt(Required(map, "id"), "id"),
                   ReadBool(Required(map, "c"), "c")};
}

Json ZxHitItem::toMap() const {
  return Json::object({{"hit", hit.toMap()}, {"id", id}, {"c", c}});
}

QString ZxHitItem::toString() const {
  return QString::number(id) + u'[' + hit.toString() + u']';
}

MzDiffHitItem MzDiffHitItem::fromMap(const Json& map) {
  wire::RequireObject(map, "a hit row");
  const Json& hit = Required(map, "hit");
  if (!hit.is_object()) Fail("hit", "a tolerance");
  // The values fill the struct in declaration order. ha and hb have the same type, so swapping
  // them would still compile and would exchange the two files' counts.
  return MzDiffHitItem{ZxError::fromMap(hit), ReadInt(Required(map, "ha"), "ha"),
                       ReadInt(Required(map, "hb"), "hb"), ReadBool(Required(map, "c"), "c")};
}

Json MzDiffHitItem::toMap() const {
  return Json::object({{"hit", hit.toMap()}, {"ha", ha}, {"hb", hb}, {"c", c}});
}

QString MzDiffHitItem::toString() const {
  return QString::number(ha) + QStringLiteral(" - ") + QString::number(hb) + u'[' +
         hit.toString() + u']';
}

ZxValue ZxValue::fromMap(const Json& map) {
  wire::RequireObject(map, "a hit value");
  return ZxValue{ReadInt(Required(map, "h"), "h"), ReadRange(Required(map, "r"), "r")};
}

Json ZxValue::toMap() const { return Json::object({{"h", h}, {"r", r.toMap()}}); }

QString ZxValue::toString() const { return QString::number(h) + u':' + r.text(); }

ZxHitDiffItem ZxHitDiffItem::zero(qint64 n) {
  // Default construction also runs the initializer of id, which gives the row its own identity;
  // copies of the row keep that id.
  ZxHitDiffItem row;
  row.a = ZxValue::zero(n);
  row.b = ZxValue::zero(n);
  return row;
}

ZxHitDiffItem ZxHitDiffItem::fromMap(const Json& map) {
  wire::RequireObject(map, "a comparison row");
  ZxHitDiffItem row;
  const Json& a = Required(map, "a");
  const Json& b = Required(map, "b");
  if (!a.is_object()) Fail("a", "a hit value");
  if (!b.is_object()) Fail("b", "a hit value");
  row.a = ZxValue::fromMap(a);
  row.b = ZxValue::fromMap(b);
  row.r = ReadRange(Required(map, "r"), "r");
  return row;
}

Json ZxHitDiffItem::toMap() const {
  return Json::object({{"a", a.toMap()}, {"b", b.toMap()}, {"r", r.toMap()}});
}

QString ZxHitDiffItem::toString() const {
  return u'(' + a.toString() + QStringLiteral(")-(") + b.toString() + QStringLiteral(")=") +
         r.text();
}

ZxDiffConfig ZxDiffConfig::fromMap(const Json& map) {
  ZxDiffConfig c;
  // Unlike the other readers here, this one accepts a value that is not an object and returns an
  // empty configuration. A title that is not text still throws.
  if (!map.is_object()) return c;
  if (const Json* t = Array(map, "t")) {
    for (const Json& title : *t) {
      if (!title.is_string()) Fail("t", "a list of texts");
      c.t.append(wire::ToQ(title.get<std::string>()));
    }
  }
  return c;
}

Json ZxDiffConfig::toMap() const {
  // The local t hides the member of the same name, hence this->t for the titles.
  Json t = ArrayOf(size_t(this->t.size()));
  for (const QString& title : this->t) t.push_back(wire::ToStd(title));
  return Json::object({{"t", std::move(t)}});
}

ZxLxParams ZxLxParams::zero(int n) {
  ZxLxParams p;
  // The clamp matters because a negative n cast to size_t would become a huge length; with it, n =
  // -1 gives no flags, in step with the empty result of Rows.
  p.c.assign(size_t(std::max(n, 0)), true);
  p.h = Rows(n);
  return p;
}

ZxLxParams ZxLxParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a vertical-hit record");
  ZxLxParams p;
  p.c = Flags(Array(map, "c"), "c");
  p.h = Items<ZxHitItem>(Array(map, "h"), "h");
  p.f = Files(map, "f");
  // A missing "e" keeps the zero tolerance, but one that is present must be an object holding both
  // of its ranges.
  if (const Json* e = wire::Member(map, "e")) {
    if (!e->is_object()) Fail("e", "a tolerance");
    p.e = ZxError::fromMap(*e);
  }
  return p;
}

Json ZxLxParams::toMap() const {
  return Json::object(
      {{"c", FlagsToJson(c)}, {"h", ItemsToJson(h)}, {"f", ItemsToJson(f)}, {"e", e.toMap()}});
}

QString ZxLxParams::text() const {
  return Files(qsizetype(f.size())) + u'|' + HitPart(h) + QStringLiteral("|容错=") + e.toString();
}

ZxDiffParams ZxDiffParams::zero(int n) {
  ZxDiffParams p;
  p.c.assign(size_t(std::max(n, 0)), true);
  p.h = Rows(n);
  return p;
}

ZxDiffParams ZxDiffParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a vertical-comparison record");
  ZxDiffParams p;
  p.c = Flags(Array(map, "c"), "c");
  p.h = Items<ZxHitItem>(Array(map, "h"), "h");
  p.fa = Files(map, "fa");
  p.fb = Files(map, "fb");
  p.e = RangeOr(map, "e");
  return p;
}

Json ZxDiffParams::toMap() const {
  return Json::object({{"c", FlagsToJson(c)},
                       {"h", ItemsToJson(h)},
                       {"fa", ItemsToJson(fa)},
                       {"fb", ItemsToJson(fb)},
                       {"e", e.toMap()}});
}

QString ZxDiffParams::text() const { return Sides(fa.size(), fb.size()); }

ZxZsParams ZxZsParams::zero(int n) {
  ZxZsParams p;
  p.c.assign(size_t(std::max(n, 0)), true);
  p.h = Rows(n);
  return p;
}

ZxZsParams ZxZsParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a vertical-group record");
  ZxZsParams p;
  // Each key pair is decided on its own and by presence, not content: an empty "c" still wins over
  // a filled "ck". With neither present, the lookup of "ck" finds nothing and the list stays
  // empty. Records written by toMap come back through the second names.
  const bool has_c = wire::Member(map, "c") != nullptr;
  p.c = Flags(Array(map, has_c ? "c" : "ck"), has_c ? "c" : "ck");
  const bool has_h = wire::Member(map, "h") != nullptr;
  p.h = Items<ZxHitItem>(Array(map, has_h ? "h" : "hit"), has_h ? "h" : "hit");
  p.f = Files(map, "f");
  p.e = wire::Member(map, "e") ? RangeOr(map, "e") : RangeOr(map, "err");
  return p;
}

Json ZxZsParams::toMap() const {
  // "err1" is derived from e on every write and ignored by fromMap, so it can't drift from the
  // range: e = 0~2 writes 1~1, e = 0~0 writes 0~0.
  const bool tolerant = !(e == RangeInt{});
  return Json::object({{"ck", FlagsToJson(c)},
                       {"hit", ItemsToJson(h)},
                       {"f", ItemsToJson(f)},
                       {"err", e.toMap()},
                       {"err1", (tolerant ? RangeInt{1, 1} : RangeInt{}).toMap()}});
}

QString ZxZsParams::text() const {
  return Files(qsizetype(f.size())) + u'|' + HitPart(h) + QStringLiteral("|容错=") + e.text();
}

ZxZsDiffParams ZxZsDiffParams::zero() {
  ZxZsDiffParams p;
  p.c.assign(3, true);
  p.h.push_back(ZxHitDiffItem::zero(3));
  return p;
}

ZxZsDiffParams ZxZsDiffParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a vertical-comparison record");
  ZxZsDiffParams p;
  p.c = Flags(Array(map, "c"), "c");
  p.h = Items<ZxHitDiffItem>(Array(map, "h"), "h");
  p.fa = Files(map, "fa");
  p.fb = Files(map, "fb");
  p.e = RangeOr(map, "e");
  return p;
}

Json ZxZsDiffParams::toMap() const {
  return Json::object({{"c", FlagsToJson(c)},
                       {"h", ItemsToJson(h)},
                       {"fa", ItemsToJson(fa)},
                       {"fb", ItemsToJson(fb)},
                       {"e", e.toMap()}});
}

QString ZxZsDiffParams::text() const {
  QStringList rows;
  // Comparison rows have no active flag, so every row is listed, whereas HitPart skips inactive
  // ones.
  for (const ZxHitDiffItem& row : h) rows.append(QStringLiteral("命中=") + row.toString());
  return Sides(fa.size(), fb.size()) + u'|' +
         (rows.isEmpty() ? QStringLiteral("未设置") : rows.join(u'|')) +
         QStringLiteral("|容错=") + e.text();
}

// Works on its own copy, so the caller's record keeps its lines. Only entries of the file lists
// are touched; the record's own "c", the position flags, stays.
Json WithoutFileLines(Json map) {
  if (!map.is_object()) return map;
  for (const char* key : {"f", "fa", "fb"}) {
    auto it = map.find(key);
    if (it == map.end() || !it->is_array()) continue;
    for (Json& file : *it) {
      if (file.is_object() && file.contains("c") && file["c"].is_array()) {
        // The count must be taken before the array is replaced. A file with 1200 lines ends up
        // with an empty "c" and "lines" 1200; one without lines gets no "lines" entry.
        const size_t lines = file["c"].size();
        file["c"] = Json::array();
        if (lines > 0) file["lines"] = lines;
      }
    }
  }
  return map;
}

// Without p the result is zero(3): three set flags and inactive rows for 3, 2, 1 and 0 hits. The
// second argument is unused in all five factories, which share one signature. Errors from fromMap
// pass through to the caller.
std::unique_ptr<ModParams> newZxLxParams(const Json* p, const Json&) {
  return HoldParams(p ? ZxLxParams::fromMap(*p) : ZxLxParams::zero(3));
}

std::unique_ptr<ModParams> newZxZsParams(const Json* p, const Json&) {
  return HoldParams(p ? ZxZsParams::fromMap(*p) : ZxZsParams::zero(3));
}

std::unique_ptr<ModParams> newZxDiffParams(const Json* p, const Json&) {
  return HoldParams(p ? ZxDiffParams::fromMap(*p) : ZxDiffParams::zero(3));
}

std::unique_ptr<ModParams> newZxDiffV2Params(const Json* p, const Json&) {
  return HoldParams(p ? ZxZsDiffParams::fromMap(*p) : ZxZsDiffParams::zero());
}

// Builds the same record type as newZxLxParams, so a change to the keys or defaults of ZxLxParams
// affects both conditions.
std::unique_ptr<ModParams> newMzFbParams(const Json* p, const Json&) {
  return HoldParams(p ? ZxLxParams::fromMap(*p) : ZxLxParams::zero(3));
}

}  // namespace kelto::app::filter
