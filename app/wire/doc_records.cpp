/*
 * Parses JSON documents into plain records and decides whether a notice applies to a given version
 * and time. The list functions parse the text and run a fromMap reader on each element, while the
 * version records are read straight from the text. An absent optional time or version becomes
 * none, which InValidityWindow and VersionRange::ok take as no limit; Notice::shownFor combines
 * the two. A version text that cannot be parsed throws Error.
 */
#include "wire/doc_records.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

Help Help::fromMap(const Json& map) {
  Help out;
  out.w = wire::RequireInt(map, "w");
  out.u = wire::RequireText(map, "u");
  out.c = wire::RequireText(map, "c");
  if (wire::Member(map, "t")) out.t = wire::RequireDateTime(map, "t");
  return out;
}

Url Url::fromMap(const Json& map) {
  // The values are given by position and both are texts, so swapping them would go unnoticed by
  // the compiler.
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
  // Without links "c" is still written, as an empty array.
  Json links = Json::array();
  for (const Url& link : c) links.push_back(link.toMap());
  out["c"] = std::move(links);
  out["i"] = wire::ToStd(i);
  return out;
}

std::string Links::toJson() const { return DumpJson(toMap()); }

std::vector<Links> linksFromJson(std::string_view text) {
  return wire::List<Links>(wire::ParseArray(text), Links::fromMap);
}

bool InValidityWindow(const std::optional<QDateTime>& s, const std::optional<QDateTime>& e,
                      const QDateTime& now) {
  // A limit needs both ends: with one missing, every time is accepted. The ends themselves are
  // outside, so a window from 10:00 to 12:00 excludes 10:00 exactly.
  if (!s || !e) return true;
  return *s < now && now < *e;
}

namespace {

std::optional<QDateTime> OptDateTime(const Json& map, const char* key) {
  if (!wire::Member(map, key)) return std::nullopt;
  return wire::RequireDateTime(map, key);
}

SemVer VersionOf(const QString& text, const char* key) {
  std::optional<SemVer> v = SemVer::Parse(text);
  if (!v) throw Error(std::string("not a version: ") + key + " = " + wire::ToStd(text));
  return *v;
}

std::optional<SemVer> OptVersion(const Json& map, const char* key) {
  const std::optional<QString> text = wire::OptText(map, key);
  // A version that is present but unreadable throws instead of becoming none, which a VersionRange
  // would take as no limit.
  return text ? std::optional(VersionOf(*text, key)) : std::nullopt;
}

SemVer RequireVersion(const Json& map, const char* key) {
  return VersionOf(wire::RequireText(map, key), key);
}

}  // namespace

News News::fromMap(const Json& map) {
  News out;
  out.u = wire::RequireText(map, "u");
  out.t = wire::RequireText(map, "t");
  out.i = wire::RequireText(map, "i");
  wire::OptText(map, "h");  // checked for its kind, not kept
  out.s = OptDateTime(map, "s");
  out.e = OptDateTime(map, "e");
  return out;
}

std::vector<News> newsFromJson(std::string_view text) {
  return wire::List<News>(wire::ParseArray(text), News::fromMap);
}

VersionRange VersionRange::fromMap(const Json& map) {
  return VersionRange{OptVersion(map, "n"), OptVersion(map, "x")};
}

bool VersionRange::ok(const SemVer& version) const {
  // Both ends are included: with n = 1.2.0 and x = 2.0.0, version 2.0.0 passes and 2.0.1 does not.
  return (!n || *n <= version) && (!x || version <= *x);
}

Notice Notice::fromMap(const Json& map) {
  Notice out;
  out.u = wire::RequireText(map, "u");
  out.c = wire::RequireText(map, "c");
  out.t = wire::RequireText(map, "t");
  out.s = OptDateTime(map, "s");
  out.e = OptDateTime(map, "e");
  // Without "v" the range stays none, and shownFor then accepts every version.
  if (const Json* v = wire::Member(map, "v")) {
    out.v = VersionRange::fromMap(wire::RequireObject(*v, "v"));
  }
  return out;
}

bool Notice::shownFor(const SemVer& version, const QDateTime& now) const {
  return (!v || v->ok(version)) && InValidityWindow(s, e, now);
}

std::vector<Notice> noticeFromJson(std::string_view text) {
  return wire::List<Notice>(wire::ParseArray(text), Notice::fromMap);
}

VersionInfo VersionInfo::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  VersionInfo out;
  out.v = RequireVersion(map, "v");
  out.c = wire::RequireText(map, "c");
  out.u = wire::RequireText(map, "u");
  out.f = wire::RequireBool(map, "f");
  out.t = wire::RequireDateTime(map, "t");
  return out;
}

VersionLimit VersionLimit::fromJson(std::string_view text) {
  const Json map = wire::ParseObject(text);
  // The version is kept as text here, unlike in VersionInfo, so it is not checked for being a
  // readable version.
  return VersionLimit{wire::RequireText(map, "v"), wire::RequireDateTime(map, "t"),
                      wire::RequireBool(map, "a")};
}

}  // namespace kelto::app
