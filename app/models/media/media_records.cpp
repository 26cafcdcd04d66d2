/*
 * Moves the seeded-set records between JSON and structs and builds two display texts from them.
 * Parsing runs from the outer record inwards: a media set hands its "r" object to RandSet and a
 * result hands its "s" object to Stats, so an error in an inner record ends the whole read.
 * Numbers arrive as 64-bit integers, and most of those bound for an int field go through Narrow
 * first.
 */
#include "models/media/media_records.h"

#include <limits>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::media {
namespace {

int Narrow(qint64 n, const char* what) {
  // The range test has to precede the cast, which would otherwise change the value silently:
  // 2147483648 throws here.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    throw Error(std::string(what) + " 超出范围");
  }
  return static_cast<int>(n);
}

int IntOf(const Json& value, const char* what) {
  return Narrow(wire::RequireIntValue(value, what), what);
}

double RequireReal(const Json& object, const char* key) {
  const Json* v = wire::Member(object, key);
  // A missing member and one of another type give the same error; a JSON integer passes, as
  // is_number covers integers and floats.
  if (!v || !v->is_number()) throw Error(std::string("缺少数值 ") + key);
  return v->get<double>();
}

std::vector<qint64> IntList(const Json& object, const char* key) {
  const Json& list = wire::RequireArrayMember(object, key);
  std::vector<qint64> out;
  out.reserve(list.size());
  for (const Json& e : list) out.push_back(wire::RequireIntValue(e, key));
  return out;
}

}  // namespace

Json RandSet::toMap() const { return Json{{"c", c}, {"n", n}, {"v", v}, {"t", t}}; }

RandSet RandSet::fromMap(const Json& map) {
  wire::RequireObject(map, "r");
  RandSet out;
  out.c = Narrow(wire::RequireInt(map, "c"), "c");
  out.n = Narrow(wire::RequireInt(map, "n"), "n");
  for (const Json& e : wire::RequireArrayMember(map, "v")) out.v.push_back(IntOf(e, "v"));
  out.t = static_cast<int>(wire::IntOr(map, "t", 0));
  const std::optional<qint64> n2 = wire::OptInt(map, "n2");
  const std::optional<qint64> n3 = wire::OptInt(map, "n3");
  // This replaces whatever v was read above. With n = 5, no n2 and n3 = 7, v becomes [5, 5, 5, 7].
  if (n2 || n3 || out.v.empty()) {
    out.v = {out.n, out.n, n2 ? static_cast<int>(*n2) : out.n, n3 ? static_cast<int>(*n3) : out.n};
  }
  return out;
}

Json MediaSet::toMap() const { return Json{{"i", i}, {"s", s}, {"r", r.toMap()}}; }

MediaSet MediaSet::fromMap(const Json& map) {
  wire::RequireObject(map, "a media set");
  MediaSet out;
  out.i = wire::IntOr(map, "i", 0);
  out.s = wire::RequireInt(map, "s");
  out.r = RandSet::fromMap(wire::RequireObjectMember(map, "r"));
  return out;
}

QString MediaSet::tag() const {
  // The size test guards the two index reads; an omission set with fewer than two values falls
  // back to its seed.
  if (r.t == 1 && r.v.size() >= 2) {
    return u'#' + QString::number(r.v[0]) + u'~' + QString::number(r.v[1]);
  }
  return u'#' + QString::number(s);
}

Json QueryCode::toMap() const {
  Json list = Json::array();
  // A set's own issue is left out, since the request carries one issue for the whole list.
  for (const MediaSet& set : q) list.push_back(Json{{"s", set.s}, {"r", set.r.toMap()}});
  return Json{{"i", i}, {"q", std::move(list)}, {"r", r}};
}

CodeResult CodeResult::fromMap(const Json& map) {
  CodeResult out;
  out.s = wire::RequireInt(map, "s");
  out.c = wire::RequireText(map, "c");
  out.r = wire::RequireText(map, "r");
  return out;
}

// Commas vanish from the ticket and only the brackets separate its pieces: s = 42, c = "01 02,5"
// and r = "10~20" give K|000000042|(01 02)5|10-20|10-20|保留.
QString CodeResult::zsm() const {
  QString ticket;
  for (const QString& piece : c.split(u',')) {
    ticket += piece.size() >= 2 ? u'(' + piece + u')' : piece;
  }
  QString range = r;
  range.replace(u'~', u'-');
  return QStringLiteral("K|") + QStringLiteral("%1").arg(s, 9, 10, QChar(u'0')) + u'|' + ticket +
         u'|' + range + u'|' + range + QStringLiteral("|保留");
}

std::vector<CodeResult> CodeResults(const Json& result) {
  if (result.is_null()) return {};
  return wire::List<CodeResult>(result, CodeResult::fromMap);
}

Stats Stats::fromMap(const Json& map) {
  wire::RequireObject(map, "s");
  Stats out;
  out.hrr = RequireReal(map, "hrr");
  out.hrb = RequireReal(map, "hrb");
  out.ar = RequireReal(map, "ar");
  out.ab = RequireReal(map, "ab");
  out.rr = wire::RequireText(map, "rr");
  out.rb = wire::RequireText(map, "rb");
  out.n = wire::IntOr(map, "n", 0);
  out.c = wire::RequireInt(map, "c");
  const Json& line = wire::RequireArrayMember(map, "h");
  out.h.reserve(line.size());
  for (const Json& e : line) {
    wire::RequireObject(e, "h");
    // The braces fill Kv by position, so this order must follow its fields k, a, b.
    out.h.push_back({wire::RequireInt(e, "k"), Narrow(wire::RequireInt(e, "a"), "a"),
                     Narrow(wire::RequireInt(e, "b"), "b")});
  }
  out.br = IntList(map, "br");
  out.bb = IntList(map, "bb");
  return out;
}

Result Result::fromMap(const Json& map) {
  wire::RequireObject(map, "result");
  Result out;
  out.v = wire::RequireText(map, "v");
  out.s = Stats::fromMap(wire::RequireObjectMember(map, "s"));
  return out;
}

}  // namespace kelto::app::media
