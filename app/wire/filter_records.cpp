/*
 * Reads and writes the records used in filtering: ranges, the module catalogue, the code source of
 * a request and the reply. Each map reader checks for an object first, then takes required members
 * strictly and gives optional ones a default. Lists are built by handing their entries to the
 * reader or writer of the entry type, and the toMap methods mirror the readers so that a written
 * record can be read again.
 */
#include "wire/filter_records.h"

#include <algorithm>

#include "wire/wire.h"

namespace kelto::app {

RangeInt RangeInt::fromMap(const Json& map) {
  wire::RequireObject(map, "a range");
  return RangeInt{wire::IntOr(map, "n", 0), wire::IntOr(map, "x", 0)};
}

RangeInt RangeInt::fromText(const QString& text) {
  // The tilde is tried first because a minus sign is also a dash: "-2~5" splits into -2 and 5,
  // whereas splitting at dashes would leave "" and "2~5". "3-7" has no tilde and falls to the
  // second split; "-2-5" makes three parts there and ends as 0~0.
  QStringList parts = text.split(u'~');
  if (parts.size() != 2) parts = text.split(u'-');
  if (parts.size() != 2) return {};
  return RangeInt{parts[0].trimmed().toLongLong(), parts[1].trimmed().toLongLong()};
}

Json RangeInt::toMap() const { return Json::object({{"n", n}, {"x", x}}); }

QString RangeInt::text() const { return QString::number(n) + u'~' + QString::number(x); }

QString ShrinkListKey(const ShrinkList& list, bool keno, int size, int count) {
  // One key starting with "x" switches the form for the whole list. The wanted key itself is not
  // looked up, so the result may be absent from the list and a lookup with it can miss.
  const bool own = keno && std::any_of(list.begin(), list.end(), [](const auto& entry) {
                     return entry.first.startsWith(u'x');
                   });
  return (own ? QStringLiteral("x") : QString()) + QString::number(size) + u'~' +
         QString::number(count);
}

ShrinkList ShrinkListFromMap(const Json& map) {
  wire::RequireObject(map, "the shrink list");
  ShrinkList out;
  for (const auto& [key, texts] : map.items()) {
    std::vector<RangeInt> ranges;
    for (const Json& text : wire::RequireArray(texts, "a shrink entry")) {
      // A text that is no range becomes 0~0 and keeps its place in the list; an entry that is not
      // text is an error.
      ranges.push_back(RangeInt::fromText(wire::RequireTextValue(text, "a range text")));
    }
    out.emplace_back(wire::ToQ(key), std::move(ranges));
  }
  return out;
}

ModuleInfo ModuleInfo::fromMap(const Json& map) {
  wire::RequireObject(map, "a catalogue entry");
  ModuleInfo out;
  out.k = wire::RequireText(map, "k");
  const Json& help = wire::RequireObjectMember(map, "h");
  // "h" must be there, but its texts may be missing. The braces fill FuncHelp by position, so this
  // order has to follow its declaration.
  out.h = FuncHelp{wire::TextOr(help, "n"), wire::TextOr(help, "t"), wire::TextOr(help, "m")};
  out.w = wire::RequireInt(map, "w");
  // Copied as it stands, without a check of its kind; without it the member stays null, and toMap
  // writes that null.
  if (const Json* c = wire::Member(map, "c")) out.c = *c;
  return out;
}

Json ModuleInfo::toMap() const {
  return Json::object({{"k", wire::ToStd(k)},
                       {"h", Json::object({{"n", wire::ToStd(h.n)},
                                           {"m", wire::ToStd(h.m)},
                                           {"t", wire::ToStd(h.t)}})},
                       {"w", w},
                       {"c", c}});
}

ModuleInfoList ModuleInfoList::fromMap(const Json& map) {
  wire::RequireObject(map, "the catalogue");
  ModuleInfoList out;
  out.g = wire::List<ModuleInfo>(wire::RequireArrayMember(map, "g"), ModuleInfo::fromMap);
  out.i = wire::List<ModuleInfo>(wire::RequireArrayMember(map, "i"), ModuleInfo::fromMap);
  return out;
}

ModuleInfoList ModuleInfoList::fromJson(std::string_view text) {
  return fromMap(wire::ParseObject(text));
}

Json ModuleInfoList::toMap() const {
  // Starting from an array rather than a null value makes an empty list come out as [], which
  // fromMap requires.
  Json groups = Json::array();
  for (const ModuleInfo& m : g) groups.push_back(m.toMap());
  Json items = Json::array();
  for (const ModuleInfo& m : i) items.push_back(m.toMap());
  return Json::object({{"g", std::move(groups)}, {"i", std::move(items)}});
}

namespace {

QStringList TextArray(const Json& array, std::string_view what) {
  QStringList out;
  for (const Json& t : wire::RequireArray(array, what)) out.append(wire::RequireTextValue(t, what));
  return out;
}

Json TextArray(const QStringList& texts) {
  Json out = Json::array();
  for (const QString& t : texts) out.push_back(wire::ToStd(t));
  return out;
}

}  // namespace

FileCode FileCode::fromMap(const Json& map) {
  wire::RequireObject(map, "a code source");
  FileCode out;
  out.b = wire::TextOr(map, "b");
  out.f = wire::TextOr(map, "f");
  if (const Json* c = wire::Member(map, "c")) out.c = TextArray(*c, "member \"c\"");
  out.v = wire::TextOr(map, "v");
  return out;
}

Json FileCode::toMap() const {
  // "c" goes in even when empty. The others are left out when empty, which loses nothing, as
  // fromMap reads a missing text as empty; the order of these lines is the written key order.
  Json out = Json::object({{"c", TextArray(c)}});
  if (!f.isEmpty()) out["f"] = wire::ToStd(f);
  if (!b.isEmpty()) out["b"] = wire::ToStd(b);
  if (!v.isEmpty()) out["v"] = wire::ToStd(v);
  return out;
}

std::string FileCode::toJson() const { return DumpJson(toMap()); }

FilterResult FilterResult::fromMap(const Json& map) {
  wire::RequireObject(map, "a filter reply");
  FilterResult out;
  out.ono = wire::IntOr(map, "ono", 0);
  out.key = wire::TextOr(map, "key");
  out.no = wire::RequireInt(map, "no");
  out.co = TextArray(wire::RequireArrayMember(map, "co"), "member \"co\"");
  return out;
}

Json FilterResult::toMap() const {
  // Unlike FileCode, this writes its members even when they are empty or 0.
  return Json::object(
      {{"ono", ono}, {"key", wire::ToStd(key)}, {"no", no}, {"co", TextArray(co)}});
}

}  // namespace kelto::app
