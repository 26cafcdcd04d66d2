/*
 * Turns the JSON reply of a replay into plain records and back, and formats percentages. Reading
 * starts at Replay::fromMap and goes down through the draws, prizes and figures; a throw at any
 * depth gives up the whole reply, so no half-read Replay comes out. Writing takes the same path
 * through the toMap methods.
 */
#include "models/filter/replay_records.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// The list member as records; missing or null reads as empty.
template <typename T>
std::vector<T> ListOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (!v) return {};
  return wire::List<T>(*v, [](const Json& item) { return T::fromMap(item); });
}

template <typename T>
Json Maps(const std::vector<T>& items) {
  // Starts as an array, since a default Json is null and an empty list has to be written as [].
  Json out = Json::array();
  for (const T& item : items) out.push_back(item.toMap());
  return out;
}

double RequireNumber(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  // Whole and fractional numbers both pass, and 1040 is stored as 1040.0; text and booleans throw.
  if (!v || !v->is_number()) {
    throw kelto::Error(std::string("invalid reply: member \"") + key + "\" must be a number");
  }
  return v->get<double>();
}

}  // namespace

ReplayPrize ReplayPrize::fromMap(const Json& map) {
  wire::RequireObject(map, "a prize");
  // The values fill the fields in their declared order i, c, m, so reordering the struct would mix
  // them up.
  return {wire::RequireInt(map, "i"), wire::RequireInt(map, "c"), RequireNumber(map, "m")};
}

Json ReplayPrize::toMap() const { return Json::object({{"i", i}, {"c", c}, {"m", m}}); }

std::string ReplayPrize::toJson() const { return toMap().dump(); }

ReplayIssue ReplayIssue::fromMap(const Json& map) {
  wire::RequireObject(map, "a replayed draw");
  ReplayIssue out;
  out.i = wire::RequireInt(map, "i");
  out.h = ListOr<ReplayPrize>(map, "h");
  out.n = wire::RequireInt(map, "n");
  out.c = wire::RequireText(map, "c");
  return out;
}

Json ReplayIssue::toMap() const {
  return Json::object({{"i", i}, {"h", Maps(h)}, {"n", n}, {"c", wire::ToStd(c)}});
}

std::string ReplayIssue::toJson() const { return toMap().dump(); }

ReplayLevel ReplayLevel::fromMap(const Json& map) {
  wire::RequireObject(map, "a level");
  // All three fields have the same type, so the compiler would not notice a changed field order.
  return {wire::RequireInt(map, "i"), wire::RequireInt(map, "c"), wire::RequireInt(map, "n")};
}

Json ReplayLevel::toMap() const { return Json::object({{"i", i}, {"c", c}, {"n", n}}); }

ReplayStats ReplayStats::fromMap(const Json& map) {
  wire::RequireObject(map, "the replay figures");
  ReplayStats out;
  out.c = wire::RequireInt(map, "c");
  out.h = wire::RequireInt(map, "h");
  out.d = ListOr<ReplayLevel>(map, "d");
  return out;
}

Json ReplayStats::toMap() const { return Json::object({{"c", c}, {"h", h}, {"d", Maps(d)}}); }

Replay Replay::fromMap(const Json& map) {
  wire::RequireObject(map, "a replay");
  Replay out;
  out.i = ListOr<ReplayIssue>(map, "i");
  // The server writes an empty list as null.
  if (map.contains("l") && map["l"].is_null()) {
    // no levels
  } else {
    // Reached with "l" missing too, which throws here: a null list is accepted, an absent one is
    // not.
    const Json& names = wire::RequireArrayMember(map, "l");
    out.l.reserve(names.size());
    for (const Json& name : names) out.l.push_back(wire::RequireTextValue(name, "a level name"));
  }
  out.s = ReplayStats::fromMap(wire::RequireObjectMember(map, "s"));
  return out;
}

Json Replay::toMap() const {
  Json names = Json::array();
  for (const QString& name : l) names.push_back(wire::ToStd(name));
  return Json::object({{"i", Maps(i)}, {"l", names}, {"s", s.toMap()}});
}

QString Replay::level(qint64 index) const {
  // The indexes in prizes and levels are not checked against the names while reading, so the range
  // is checked here. With three names, index 2 gives the last and 3 an empty text.
  return index >= 0 && index < qint64(l.size()) ? l[size_t(index)] : QString();
}

QString RateText(qint64 part, qint64 whole) {
  // Tested before dividing, so 3 of 0 gives "0.00" rather than infinity.
  if (whole == 0) return QStringLiteral("0.00");
  return QString::number(double(part) / double(whole) * 100.0, 'f', 2);
}

}  // namespace kelto::app::filter
