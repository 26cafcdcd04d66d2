/*
 * Turns JSON configuration documents into plain records, and site entries and their links back
 * into JSON. Each reader takes single-letter members, demanding the required ones and giving
 * optional ones a default or leaving them unset. The list readers parse the text as an array and
 * hand its elements to the record's own reader.
 */
#include "models/doc_records.h"

#include "models/wire.h"

namespace kelto::app {

Help Help::fromMap(const Json& map) {
  Help out;
  out.w = wire::RequireInt(map, "w");
  out.u = wire::RequireText(map, "u");
  out.c = wire::RequireText(map, "c");
  // Only absence is tolerated: a "t" that is present must be a valid date-time.
  if (wire::Member(map, "t")) out.t = wire::RequireDateTime(map, "t");
  return out;
}

Url Url::fromMap(const Json& map) {
  return Url{wire::RequireText(map, "t"), wire::RequireText(map, "u")};
}

Json Url::toMap() const {
  Json out = Json::object();
  out["t"] = wire::ToStd(t);
  out["u"] = wire::ToStd(u);
  return out;
}

std::string Url::toJson() const { return DumpJson(toMap()); }

Links Links::fromMap(const Json& map) {
  Links out;
  out.t = wire::RequireText(map, "t");
  out.u = wire::RequireText(map, "u");
  out.i = wire::TextOr(map, "i");
  if (const Json* c = wire::Member(map, "c")) out.c = wire::List<Url>(*c, Url::fromMap);
  return out;
}

Json Links::toMap() const {
  Json out = Json::object();
  out["t"] = wire::ToStd(t);
  out["u"] = wire::ToStd(u);
  Json links = Json::array();
  for (const Url& link : c) links.push_back(link.toMap());
  // "c" and "i" are written even when empty, so an entry read without them comes back with an
  // empty list and an empty text.
  out["c"] = std::move(links);
  out["i"] = wire::ToStd(i);
  return out;
}

std::string Links::toJson() const { return DumpJson(toMap()); }

std::vector<Links> linksFromJson(std::string_view text) {
  return wire::List<Links>(wire::ParseArray(text), Links::fromMap);
}

News News::fromMap(const Json& map) {
  // The braces fill the fields in declaration order u, t, i, h. All four are texts, so reordering
  // the struct would swap them without a compile error.
  return News{wire::TextOr(map, "u"), wire::TextOr(map, "t"), wire::TextOr(map, "i"),
              wire::TextOr(map, "h")};
}

std::vector<News> newsFromJson(std::string_view text) {
  return wire::List<News>(wire::ParseArray(text), News::fromMap);
}

Notice Notice::fromMap(const Json& map) {
  Notice out;
  out.u = wire::RequireText(map, "u");
  out.c = wire::RequireText(map, "c");
  out.t = wire::RequireText(map, "t");
  // The value is kept as raw JSON, so its type is not checked here.
  if (const Json* v = wire::Member(map, "v")) out.v = *v;
  return out;
}

std::vector<Notice> noticeFromJson(std::string_view text) {
  return wire::List<Notice>(wire::ParseArray(text), Notice::fromMap);
}

VersionLimit VersionLimit::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  return VersionLimit{wire::RequireText(map, "v"), wire::RequireDateTime(map, "t"),
                      wire::RequireBool(map, "a")};
}

}  // namespace kelto::app
