/*
 * Converts the football pools' hit-count, batch, media and average-hit records between stored
 * maps, structs and one-line summaries. Reading goes through shared helpers that either fill in a
 * default for a missing key or refuse a value of the wrong type, and writing emits the keys in a
 * fixed order. The factories at the end pick between a stored map and a fresh record, and one
 * function enters them in the module table next to their editors' names.
 */
#include "models/filter/sfc_hit_records.h"

#include <QStringList>

#include "lib/error.h"
#include "models/filter/module_registry.h"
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

// The number of flags in a fresh record made by the factories below, which have no titles to
// count.
constexpr int kPoolPositions = 14;

// A missing list gives no flags, but an entry that is not a bool is refused under the list's key.
// The length is not compared with the number of positions; that is left to the callers.
std::vector<bool> FlagsOr(const Json& map, const char* key) {
  std::vector<bool> out;
  if (const Json* list = Array(map, key)) {
    for (const Json& f : *list) out.push_back(ReadBool(f, key));
  }
  return out;
}

template <typename T>
std::vector<T> ItemsOr(const Json& map, const char* key) {
  std::vector<T> out;
  if (const Json* list = Array(map, key)) {
    for (const Json& item : *list) {
      // Checked before T::fromMap so that the failure names the list's key rather than something
      // inside the item.
      if (!item.is_object()) Fail(key, "a list of records");
      out.push_back(T::fromMap(item));
    }
  }
  return out;
}

// Missing means false, which is why reading {} as a media line gives one that is switched off.
bool BoolOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  return v ? ReadBool(*v, key) : false;
}

ZxError ErrorOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  // A missing tolerance is the zero one, while a present value of another kind is refused.
  if (!v) return {};
  if (!v->is_object()) Fail(key, "a tolerance");
  return ZxError::fromMap(*v);
}

QString TextOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (!v) return {};
  if (!v->is_string()) Fail(key, "a text");
  return wire::ToQ(v->get<std::string>());
}

// Unlike the tolerance, the pair of ranges has no default: a row without "r" cannot be read.
RangeDoubleTwo ReadRanges(const Json& map) {
  const Json& r = Required(map, "r");
  if (!r.is_object()) Fail("r", "a pair of ranges");
  return RangeDoubleTwo::fromMap(r);
}

// Starts from an array, so that no flags are written as [] and not as null.
Json FlagsJson(const std::vector<bool>& flags) {
  Json out = ArrayOf(flags.size());
  for (bool f : flags) out.push_back(f);
  return out;
}

template <typename T>
Json ItemsJson(const std::vector<T>& items) {
  Json out = ArrayOf(items.size());
  for (const T& item : items) out.push_back(item.toMap());
  return out;
}

// The flag selects the wording: true with 0~2 gives 命中个数范围=0~2, false gives 命中范围=0~2.
QString Statistic(bool count, const RangeInt& h) {
  return (count ? QStringLiteral("命中个数") : QStringLiteral("命中")) + QStringLiteral("范围=") +
         h.text();
}

QString Count(size_t n) {
  return QStringLiteral("共有 ") + QString::number(n) + QStringLiteral(" 个条件");
}

// The last field of a media line takes one of these two words when it is written.
const QString kKeep = QStringLiteral("保留");
const QString kRemove = QStringLiteral("删除");
// The remove word lines were once written with; still read as removing.
const QString kRemoveOld = QStringLiteral("滤除");

}  // namespace

// Starts at 1~3, unlike the comparison record below, whose fresh range is 0~0.
MzMaxParams MzMaxParams::zero(int n) {
  return MzMaxParams{std::vector<bool>(size_t(n), true), RangeInt{1, 3}, {}, false};
}

MzMaxParams MzMaxParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a maximum-hit condition");
  return MzMaxParams{FlagsOr(map, "c"), RangeOr(map, "h"), ItemsOr<FileCode>(map, "f"),
                     BoolOr(map, "t")};
}

Json MzMaxParams::toMap() const {
  return Json::object({{"c", FlagsJson(c)}, {"h", h.toMap()}, {"f", ItemsJson(f)}, {"t", t}});
}

QString MzMaxParams::text() const {
  return QStringLiteral("文件=") + QString::number(f.size()) + QStringLiteral(" | ") +
         Statistic(t, h);
}

MzMaxDiffParams MzMaxDiffParams::zero(int n) {
  return MzMaxDiffParams{std::vector<bool>(size_t(n), true), RangeInt{}, {}, {}, false};
}

MzMaxDiffParams MzMaxDiffParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a maximum-hit comparison");
  // The values are matched to the fields by position. Both file lists have the same type, so
  // swapping them would compile and silently exchange the sides A and B.
  return MzMaxDiffParams{FlagsOr(map, "c"), RangeOr(map, "h"), ItemsOr<FileCode>(map, "fa"),
                         ItemsOr<FileCode>(map, "fb"), BoolOr(map, "t")};
}

Json MzMaxDiffParams::toMap() const {
  return Json::object({{"c", FlagsJson(c)},
                       {"h", h.toMap()},
                       {"fa", ItemsJson(fa)},
                       {"fb", ItemsJson(fb)},
                       {"t", t}});
}

QString MzMaxDiffParams::text() const {
  return Sides(fa.size(), fb.size()) + QStringLiteral(" | ") + Statistic(t, h);
}

MzDiffParams MzDiffParams::zero(int n) {
  MzDiffParams p;
  p.c.assign(size_t(n), true);
  // Counts down to and including 0, so n positions give n + 1 rows; for n = 2 they stand for 2, 1
  // and 0 hits.
  for (int k = n; k >= 0; --k) p.h.push_back(MzDiffHitItem::zero(k));
  return p;
}

MzDiffParams MzDiffParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a hit comparison");
  // The rows are taken as stored; missing hit counts are not filled in.
  return MzDiffParams{FlagsOr(map, "c"), ItemsOr<MzDiffHitItem>(map, "h"),
                      ItemsOr<FileCode>(map, "fa"), ItemsOr<FileCode>(map, "fb"),
                      ErrorOr(map, "e")};
}

Json MzDiffParams::toMap() const {
  return Json::object({{"c", FlagsJson(c)},
                       {"h", ItemsJson(h)},
                       {"fa", ItemsJson(fa)},
                       {"fb", ItemsJson(fb)},
                       {"e", e.toMap()}});
}

QString MzDiffParams::text() const { return Sides(fa.size(), fb.size()); }

MtFbParams MtFbParams::zero(int n) {
  return MtFbParams{std::vector<bool>(size_t(n), true), {}, ZxError{}};
}

MtFbParams MtFbParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a media condition");
  return MtFbParams{FlagsOr(map, "c"), ItemsOr<FileCode>(map, "f"), ErrorOr(map, "e")};
}

Json MtFbParams::toMap() const {
  return Json::object({{"c", FlagsJson(c)}, {"f", ItemsJson(f)}, {"e", e.toMap()}});
}

QString MtFbParams::text() const {
  return QStringLiteral("文件=") + QString::number(f.size()) + QStringLiteral("|容错=") +
         e.toString();
}

MzFbPlParams MzFbPlParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a batch of hit distributions");
  MzFbPlParams p;
  // Each entry is a complete condition with flags, rows and files of its own. The range after it
  // is required, in contrast to the optional tolerances above.
  p.h = ItemsOr<ZxLxParams>(map, "h");
  p.e = ReadRange(Required(map, "e"), "e");
  return p;
}

Json MzFbPlParams::toMap() const { return Json::object({{"h", ItemsJson(h)}, {"e", e.toMap()}}); }

QString MzFbPlParams::text() const { return Count(h.size()); }

// All five keys may be missing, but a key with a value of the wrong type still makes the line
// unreadable.
MtParams MtParams::fromMap(const Json& map) {
  wire::RequireObject(map, "a media line");
  MtParams m;
  m.t = TextOr(map, "t");
  m.c = BoolOr(map, "c");
  m.d = BoolOr(map, "d");
  m.v = TextOr(map, "v");
  m.e = ErrorOr(map, "e");
  return m;
}

Json MtParams::toMap() const {
  return Json::object(
      {{"t", wire::ToStd(t)}, {"c", c}, {"d", d}, {"v", wire::ToStd(v)}, {"e", e.toMap()}});
}

// Writes the six fields in the order that fromText expects. The name and the tickets are not
// escaped, so a "|" inside either would change the number of fields on the next reading.
QString MtParams::text() const {
  return QStringList{c ? QStringLiteral("Y") : QStringLiteral("N"),
                     t,
                     v,
                     e.e.text(),
                     e.s.text(),
                     d ? kRemove : kKeep}
      .join(u'|');
}

MtParams MtParams::fromText(const QString& text) {
  QStringList parts = text.split(u'|');
  // One part means there was no "|", and only then are tabs tried. A text with neither stays one
  // part and falls through to the tickets below.
  if (parts.size() == 1) parts = text.split(u'\t');
  MtParams m;
  if (parts.size() != 6) {
    // Keeps the text whole instead of guessing at fields; the rest stays as in a fresh line,
    // switched on with zero ranges.
    m.v = text;
    return m;
  }
  // Only an exact "Y" switches the line on; "y" or an empty field reads as off.
  m.c = parts[0] == u"Y";
  m.t = parts[1];
  m.v = parts[2];
  m.e = ZxError{RangeInt::fromText(parts[3]), RangeInt::fromText(parts[4])};
  // Anything other than the two remove words counts as keeping, without an error.
  m.d = parts[5] == kRemove || parts[5] == kRemoveOld;
  return m;
}

// Shows the older remove word, so this text differs from the last field of text() and is for
// display only.
QString MtParams::subtitle() const { return e.toString() + u'|' + (d ? kRemoveOld : kKeep); }

// True for exactly the two characters fromText splits at; the list must grow with it if another
// separator is added.
bool IsMtFieldChar(QChar c) { return c == u'|' || c == u'\t'; }

PjMzHitItem PjMzHitItem::fromMap(const Json& map) {
  wire::RequireObject(map, "an average-hit row");
  // The row's flag is required and is a bool, although the enclosing record uses the same key "e"
  // for a range.
  return PjMzHitItem{ReadRanges(map), ItemsOr<FileCode>(map, "f"),
                     ReadBool(Required(map, "e"), "e")};
}

Json PjMzHitItem::toMap() const {
  return Json::object({{"r", r.toMap()}, {"f", ItemsJson(f)}, {"e", e}});
}

PjMzDiffHitItem PjMzDiffHitItem::fromMap(const Json& map) {
  wire::RequireObject(map, "an average-hit comparison row");
  return PjMzDiffHitItem{ReadRanges(map), ItemsOr<FileCode>(map, "fa"),
                         ItemsOr<FileCode>(map, "fb"), ReadBool(Required(map, "e"), "e")};
}

Json PjMzDiffHitItem::toMap() const {
  return Json::object({{"r", r.toMap()}, {"fa", ItemsJson(fa)}, {"fb", ItemsJson(fb)}, {"e", e}});
}

PjMzParams PjMzParams::fromMap(const Json& map) {
  wire::RequireObject(map, "an average-hit condition");
  PjMzParams p;
  p.h = ItemsOr<PjMzHitItem>(map, "h");
  // Without this range the whole record is refused, even when its list of rows is empty.
  p.e = ReadRange(Required(map, "e"), "e");
  return p;
}

Json PjMzParams::toMap() const { return Json::object({{"h", ItemsJson(h)}, {"e", e.toMap()}}); }

QString PjMzParams::text() const { return Count(h.size()); }

PjMzDiffParams PjMzDiffParams::fromMap(const Json& map) {
  wire::RequireObject(map, "an average-hit comparison");
  PjMzDiffParams p;
  p.h = ItemsOr<PjMzDiffHitItem>(map, "h");
  p.e = ReadRange(Required(map, "e"), "e");
  return p;
}

Json PjMzDiffParams::toMap() const { return Json::object({{"h", ItemsJson(h)}, {"e", e.toMap()}}); }

QString PjMzDiffParams::text() const { return Count(h.size()); }

// A null pointer means nothing is stored and gives the fresh record; a stored map that cannot be
// read throws instead of falling back to it. The second argument is ignored here and in the
// factories below, so the number of flags does not follow a configuration.
std::unique_ptr<ModParams> newMzMaxParams(const Json* p, const Json&) {
  return HoldParams(p ? MzMaxParams::fromMap(*p) : MzMaxParams::zero(kPoolPositions));
}

std::unique_ptr<ModParams> newMzMaxDiffParams(const Json* p, const Json&) {
  return HoldParams(p ? MzMaxDiffParams::fromMap(*p) : MzMaxDiffParams::zero(kPoolPositions));
}

std::unique_ptr<ModParams> newMzDiffParams(const Json* p, const Json&) {
  return HoldParams(p ? MzDiffParams::fromMap(*p) : MzDiffParams::zero(kPoolPositions));
}

std::unique_ptr<ModParams> newMtFbParams(const Json* p, const Json&) {
  return HoldParams(p ? MtFbParams::fromMap(*p) : MtFbParams::zero(kPoolPositions));
}

// Batches and average hits start as empty lists, so no number of positions is needed.
std::unique_ptr<ModParams> newMzFbPlParams(const Json* p, const Json&) {
  return HoldParams(p ? MzFbPlParams::fromMap(*p) : MzFbPlParams::zero());
}

std::unique_ptr<ModParams> newPjMzParams(const Json* p, const Json&) {
  return HoldParams(p ? PjMzParams::fromMap(*p) : PjMzParams::zero());
}

std::unique_ptr<ModParams> newPjMzDiffParams(const Json* p, const Json&) {
  return HoldParams(p ? PjMzDiffParams::fromMap(*p) : PjMzDiffParams::zero());
}

// Registers the rows without naming a game, so they apply wherever no game-specific row is found
// first.
void AddFootballHitEditors(ModuleTable& table) {
  struct Row {
    const char* id;
    const char* widget;
    ParamsFactory factory;
  };
  for (const Row& row :
       {Row{"mzfb.max", "MzMaxWidget", newMzMaxParams},
        Row{"mzfb.max.diff", "MzMaxDiffWidget", newMzMaxDiffParams},
        Row{"mzdb", "MzDiffWidget", newMzDiffParams}, Row{"mtfb", "MtFbWidget", newMtFbParams},
        Row{"mzfb.pl", "MzFbPlWidget", newMzFbPlParams}, Row{"pjmz", "PjMzWidget", newPjMzParams},
        Row{"pjmz.diff", "PjMzDiffWidget", newPjMzDiffParams}}) {
    // The editor and the factory are separate entries under one id and both are needed: the first
    // names the widget to open, the second makes the record behind the summary.
    table.addEditor(QString::fromLatin1(row.id), QString::fromLatin1(row.widget));
    table.addParams(QString::fromLatin1(row.id), row.factory);
  }
  // Every game but keno (whose game-refined row comes first) edits "mzfb" here.
  table.addEditor(QStringLiteral("mzfb"), QStringLiteral("MzFbWidget"));
}

}  // namespace kelto::app::filter
