#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/json.h"

// Filter records that the shared client reads and sends. The filter workbench owns their full
// form; readers throw kelto::Error.
namespace kelto::app {

// An integer range, on the wire {"n": min, "x": max}.
struct RangeInt {
  qint64 n = 0;
  qint64 x = 0;

  // A missing member counts as 0.
  static RangeInt fromMap(const Json& map);
  // "3~7" or "3-7"; a part that is not an integer counts as 0; anything else is 0~0.
  static RangeInt fromText(const QString& text);
  Json toMap() const;

  bool operator==(const RangeInt&) const = default;
};

// /v1/cfg/shrink: key -> ranges, in the server's order.
using ShrinkList = std::vector<std::pair<QString, std::vector<RangeInt>>>;
ShrinkList ShrinkListFromMap(const Json& map);

// The module catalogue of a game: groups "g" and items "i" (absent lists read as empty).
struct ModuleInfoList {
  Json g = Json::array();
  Json i = Json::array();

  static ModuleInfoList fromJson(std::string_view text);
};

// A code-file request, written {"c", "f", "b", "v"}.
struct FileCode {
  Json c;
  Json f;
  Json b;
  Json v;

  std::string toJson() const;
};

}  // namespace kelto::app
