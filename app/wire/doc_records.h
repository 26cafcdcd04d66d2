#pragma once

#include <QDateTime>
#include <QString>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/json.h"
#include "wire/semver.h"

// Records of the documents under /v1/cfg/. Plain values; readers throw kelto::Error.
namespace kelto::app {

// One help entry: {"w": weight, "u": address, "c": caption, "t": date-time (optional)}.
struct Help {
  qint64 w = 0;
  QString u;
  QString c;
  std::optional<QDateTime> t;

  static Help fromMap(const Json& map);
};

// One link of a site group: {"t": title, "u": address}; the address "-" marks a row heading.
struct Url {
  QString t;
  QString u;

  static Url fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// One site entry: {"t", "u" (an address, or "fc" / "tc" for the two lottery groups),
// "i" (icon address, "" when absent), "c": the group's links (empty when absent)}.
struct Links {
  QString t;
  QString u;
  QString i;
  std::vector<Url> c;

  static Links fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};
std::vector<Links> linksFromJson(std::string_view text);

// Whether a message is shown at `now`: always when its start or its end is missing, else only
// strictly between the two.
bool InValidityWindow(const std::optional<QDateTime>& s, const std::optional<QDateTime>& e,
                      const QDateTime& now);

// One news banner: {"u": link ("" for none), "t": title, "i": picture address ("" for none),
// "h" (read, not kept), "s" and "e" (optional): the validity window}.
struct News {
  QString u;
  QString t;
  QString i;
  std::optional<QDateTime> s;
  std::optional<QDateTime> e;

  static News fromMap(const Json& map);
  bool validAt(const QDateTime& now) const { return InValidityWindow(s, e, now); }
};
std::vector<News> newsFromJson(std::string_view text);

// The program versions a notice is for: {"n": lowest, "x": highest}, both optional and
// inclusive. A bound that is not a semantic version makes the record unreadable.
struct VersionRange {
  std::optional<SemVer> n;
  std::optional<SemVer> x;

  static VersionRange fromMap(const Json& map);
  bool ok(const SemVer& version) const;
};

// One notice: {"u": link, "c": text, "t": title ("" for none), "s", "e" (optional): the
// validity window, "v" (optional): the VersionRange}.
struct Notice {
  QString u;
  QString c;
  QString t;
  std::optional<QDateTime> s;
  std::optional<QDateTime> e;
  std::optional<VersionRange> v;

  static Notice fromMap(const Json& map);
  // Inside its window at `now` and meant for `version`.
  bool shownFor(const SemVer& version, const QDateTime& now) const;
};
std::vector<Notice> noticeFromJson(std::string_view text);

// /v1/cfg/version.beta: the offered update {"v": version, "c": changelog address, "u":
// download address, "f": forced, "t": release time}, every member required.
struct VersionInfo {
  SemVer v;
  QString c;
  QString u;
  bool f = false;
  QDateTime t;

  static VersionInfo fromJson(std::string_view text);
};

// /v1/cfg/version: the lowest supported version {"v", "t", "a": policy active}.
struct VersionLimit {
  QString v;
  QDateTime t;
  bool a = false;

  static VersionLimit fromJson(std::string_view text);
};

}  // namespace kelto::app
