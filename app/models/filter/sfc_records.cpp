/*
 * Moves the pool condition records between stored JSON and plain structs. The local readers at the
 * top keep two cases apart: an absent key gives the caller's fallback, while a present value of
 * the wrong kind fails under that key's name. The factories at the end choose between two starting
 * points: a null pointer gives the record's zero preset, anything else goes through fromMap. These
 * starting points differ, because the fallbacks inside fromMap are often not the values the preset
 * shows. Nothing is shared between calls.
 */
#include "models/filter/sfc_records.h"

#include "lib/error.h"
#include "models/filter/num_fields.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

using fields::Fail;
using fields::Ints;
using fields::Join;
using fields::ReadRange;

// The fallback covers absence alone. A value that is present goes to ReadRange even when
// malformed, so damaged data is not quietly replaced by a default.
RangeInt RangeOr(const Json& map, const char* key, RangeInt fallback) {
  const Json* v = wire::Member(map, key);
  return v ? ReadRange(*v, key) : fallback;
}

// The object check comes before RangeDouble::fromMap so that a wrong kind is reported under this
// key's name.
RangeDouble RealRangeOr(const Json& map, const char* key, RangeDouble fallback) {
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
  if (!v->is_object()) Fail(key, "a range");
  return RangeDouble::fromMap(*v);
}

// The kind is tested first because the JSON library's get would cut 1.5 down to 1 without
// complaint. A number stored as 3.0 counts as a float and is refused too.
qint64 ReadInt(const Json& value, const char* key) {
  if (!value.is_number_integer()) Fail(key, "an integer");
  return value.get<qint64>();
}

qint64 IntOr(const Json& map, const char* key, qint64 fallback) {
  const Json* v = wire::Member(map, key);
  return v ? ReadInt(*v, key) : fallback;
}

// An absent key gives an empty list, not a row of set flags, and the length is not compared with
// any position count here.
std::vector<bool> FlagsOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  return v ? fields::ReadBools(*v, key) : std::vector<bool>{};
}

// An absent key and an empty array both come out as no files. One entry that is not an object
// fails the whole list, so a caller does not get part of it. Stored order is kept.
std::vector<FileCode> Files(const Json& map, const char* key) {
  std::vector<FileCode> out;
  const Json* list = wire::Member(map, key);
  if (!list) return out;
  if (!list->is_array()) Fail(key, "a list");
  out.reserve(list->size());
  for (const Json& item : *list) {
    if (!item.is_object()) Fail(key, "a list of records");
    out.push_back(FileCode::fromMap(item));
  }
  return out;
}

Json FilesToJson(const std::vector<FileCode>& files) {
  Json out = ArrayOf(files.size());
  for (const FileCode& f : files) out.push_back(f.toMap());
  return out;
}

// The clamp comes before the cast: a negative n turned into size_t would wrap to an enormous
// length. AllSet(-1) is empty, AllSet(14) holds 14 true flags.
std::vector<bool> AllSet(int n) { return std::vector<bool>(size_t(std::max(n, 0)), true); }

QString Count(size_t n) { return QString::number(qint64(n)); }

}  // namespace

QString PxTypeText(qint64 t) { return t != 0 ? QStringLiteral("赔序") : QStringLiteral("场序"); }

// The upper end uses the same clamp as AllSet, so flags and range agree: 14 gives 14 flags and
// 0~14, while -1 gives no flags and 0~0.
FzMzParams FzMzParams::zero(int n) {
  return FzMzParams{AllSet(n), RangeInt{0, std::max(n, 0)}, {}};
}

// The braces fill the struct by position, so this order must follow the declaration of c, h and f.
// A missing "h" becomes a default RangeInt, not the 0~n of zero().
FzMzParams FzMzParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a peak-hit record");
  return FzMzParams{FlagsOr(map, "c"), RangeOr(map, "h", {}), Files(map, "f")};
}

Json FzMzParams::toMap() const {
  return Json::object({{"c", fields::Bools(c)}, {"h", h.toMap()}, {"f", FilesToJson(f)}});
}

QString FzMzParams::text() const {
  return QStringLiteral("文件=") + Count(f.size()) + QStringLiteral("|峰值=") + h.text();
}

FzMzDiffParams FzMzDiffParams::zero(int n) { return FzMzDiffParams{AllSet(n), {}, {}, {}}; }

// "fa" and "fb" are filled by position and have the same type, so swapping them would still
// compile and would reverse the sign of A minus B.
FzMzDiffParams FzMzDiffParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a peak-hit comparison");
  return FzMzDiffParams{FlagsOr(map, "c"), RangeOr(map, "h", {}), Files(map, "fa"),
                        Files(map, "fb")};
}

Json FzMzDiffParams::toMap() const {
  return Json::object({{"c", fields::Bools(c)},
                       {"h", h.toMap()},
                       {"fa", FilesToJson(fa)},
                       {"fb", FilesToJson(fb)}});
}

QString FzMzDiffParams::text() const {
  return QStringLiteral("A(") + Count(fa.size()) + QStringLiteral(") - B(") + Count(fb.size()) +
         QStringLiteral(") =") + h.text();
}

TdTcParams TdTcParams::zero(int n) {
  return TdTcParams{0, AllSet(n), RangeInt{0, std::max(n, 0)}, {}, {}};
}

// The mode has no fallback: Required deals with its absence and ReadInt with its kind, both before
// the other keys are looked at.
TdTcParams TdTcParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a same-right record");
  TdTcParams p;
  p.t = ReadInt(fields::Required(map, "t"), "t");
  p.c = FlagsOr(map, "c");
  p.h = RangeOr(map, "h", {});
  p.fa = Files(map, "fa");
  p.fb = Files(map, "fb");
  return p;
}

Json TdTcParams::toMap() const {
  return Json::object({{"t", t},
                       {"c", fields::Bools(c)},
                       {"h", h.toMap()},
                       {"fa", FilesToJson(fa)},
                       {"fb", FilesToJson(fb)}});
}

QString TdTcParams::text() const {
  return QStringLiteral("文件=") + Count(fa.size()) + QStringLiteral("|峰值=") + h.text();
}

JbPxParams JbPxParams::zero() { return JbPxParams{{1, 2, 3}, false, RangeInt{1, 3}, 1}; }

// A stored record without "r" and "t" reads as 1~1 in match order, not as the 1~3 in odds order
// that zero() offers. Changing the preset therefore leaves old records as they were.
JbPxParams JbPxParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a partial-sort record");
  return JbPxParams{fields::IntsOr(map, "v"), fields::BoolOr(map, "d", false),
                    RangeOr(map, "r", RangeInt{1, 1}), IntOr(map, "t", 0)};
}

Json JbPxParams::toMap() const {
  return Json::object({{"v", Ints(v)}, {"d", d}, {"r", r.toMap()}, {"t", t}});
}

QString JbPxParams::text() const {
  return KeepText(d) + u'|' + r.text() + u'|' + PxTypeText(t) + u'[' + Join(v) + u']';
}

PlFzParams PlFzParams::zero() { return PlFzParams{{1, 2, 3}, false, RangeDouble{1, 6}, 0}; }

// The range is real here, hence RealRangeOr. When it is missing it becomes 1~1, against 1~6 in the
// preset.
PlFzParams PlFzParams::fromMap(const Json& map) {
  wire::RequireObject(map, "an odds-sum record");
  return PlFzParams{fields::IntsOr(map, "v"), fields::BoolOr(map, "d", false),
                    RealRangeOr(map, "r", RangeDouble{1, 1}), IntOr(map, "t", 0)};
}

Json PlFzParams::toMap() const {
  return Json::object({{"v", Ints(v)}, {"d", d}, {"r", r.toMap()}, {"t", t}});
}

QString PlFzParams::text() const {
  return KeepText(d) + u'|' + r.text() + u'|' + PxTypeText(t) + u'[' + Join(v) + u']';
}

PlValueParams PlValueParams::zero() {
  return PlValueParams{{1, 2, 3}, false, RangeInt{1, 3}, RangeDouble{0, 3}, 0};
}

// The match list sits under "c" here, not "v", and there are two ranges: "n" counts occurrences in
// whole numbers, "r" bounds the odds. A missing "n" gives 1~1 rather than the preset's 1~3, while
// a missing "r" gives the preset's own 0~3.
PlValueParams PlValueParams::fromMap(const Json& map) {
  wire::RequireObject(map, "an odds-value record");
  return PlValueParams{fields::IntsOr(map, "c"), fields::BoolOr(map, "d", false),
                       RangeOr(map, "n", RangeInt{1, 1}), RealRangeOr(map, "r", RangeDouble{0, 3}),
                       IntOr(map, "t", 0)};
}

// "c" holds match numbers and so goes through Ints; in the reference-file records the same key
// holds flags and goes through Bools.
Json PlValueParams::toMap() const {
  return Json::object({{"c", Ints(c)}, {"d", d}, {"n", n.toMap()}, {"r", r.toMap()}, {"t", t}});
}

QString PlValueParams::text() const {
  return KeepText(d) + u'[' + Join(c) + u'|' + PxTypeText(t) + u'|' + r.text() + u'|' + n.text() +
         u']';
}

// The 14 sizes a fresh record only; a stored one keeps the number of flags it was saved with. The
// configuration is unnamed because it has no influence on the result.
std::unique_ptr<ModParams> newFzMzParams(const Json* p, const Json&) {
  return HoldParams(p ? FzMzParams::fromMap(*p) : FzMzParams::zero(14));
}

std::unique_ptr<ModParams> newFzMzDiffParams(const Json* p, const Json&) {
  return HoldParams(p ? FzMzDiffParams::fromMap(*p) : FzMzDiffParams::zero(14));
}

std::unique_ptr<ModParams> newTdTcParams(const Json* p, const Json&) {
  return HoldParams(p ? TdTcParams::fromMap(*p) : TdTcParams::zero(14));
}

std::unique_ptr<ModParams> newJbPxParams(const Json* p, const Json&) {
  return HoldParams(p ? JbPxParams::fromMap(*p) : JbPxParams::zero());
}

std::unique_ptr<ModParams> newPlFzParams(const Json* p, const Json&) {
  return HoldParams(p ? PlFzParams::fromMap(*p) : PlFzParams::zero());
}

std::unique_ptr<ModParams> newPlzParams(const Json* p, const Json&) {
  return HoldParams(p ? PlValueParams::fromMap(*p) : PlValueParams::zero());
}

}  // namespace kelto::app::filter
