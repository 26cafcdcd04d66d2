#pragma once

#include <QDateTime>
#include <QString>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/json.h"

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

// One news banner: {"u", "t", "i", "h"}; absent members read as "".
struct News {
  QString u;
  QString t;
  QString i;
  QString h;

  static News fromMap(const Json& map);
};
std::vector<News> newsFromJson(std::string_view text);

// One notice: {"u", "c", "t", "v" (optional)}.
struct Notice {
  QString u;
  QString c;
  QString t;
  std::optional<Json> v;

  static Notice fromMap(const Json& map);
};
std::vector<Notice> noticeFromJson(std::string_view text);

// /v1/cfg/version: the lowest supported version {"v", "t", "a": policy active}.
struct VersionLimit {
  QString v;
  QDateTime t;
  bool a = false;

  static VersionLimit fromJson(std::string_view text);
};

}  // namespace kelto::app
