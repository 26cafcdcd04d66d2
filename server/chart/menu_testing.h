#pragma once

// Test helper of the game definitions' menus.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include "chart/help.h"
#include "chart/utils.h"
#include "lib/json.h"

namespace kelto::chart::testing {

// The menu items whose key is not registered under the kind their group's type asks for,
// "group key" joined by ", "; empty when every item is.
inline std::string UnregisteredMenuKeys(const Utils& u) {
  std::string out;
  for (const Group& g : u.chart_set) {
    for (const Item& item : g.list) {
      bool found = false;
      switch (g.type) {
        case kLineGroup:
        case kBarGroup:
        case kScatterGroup:
          found = u.f.contains(item.key);
          break;
        case kTableGroup:
          found = u.chart_f.contains(item.key);
          break;
        case kOmitLineGroup:
          found = u.omit_line_f.contains(item.key);
          break;
        default:
          found = u.omit_f.contains(item.key);
      }
      if (!found) out += (out.empty() ? "" : ", ") + g.name + " " + item.key;
    }
  }
  return out;
}

// A help record as sent, "name|memo|tag" ("null" for none); the help of `key` in a function
// list as sent ("absent" when the key is not listed).
inline std::string HelpText(const Json& h) {
  return h.is_null() ? "null"
                     : h["n"].get<std::string>() + "|" + h["m"].get<std::string>() + "|" +
                           h["t"].get<std::string>();
}
inline std::string HelpOf(const Json& list, const char* key) {
  for (const Json& item : list) {
    if (item["k"] == key) return HelpText(item["h"]);
  }
  return "absent";
}

// The expected look of one header: title, label count with the first and last label, and the
// settings.
struct HeaderCase {
  const char* key;
  const char* title;
  size_t labels;
  const char* first;
  const char* last;
  int stat;
  float width;
  bool line;
  int shape;
};

inline void CheckHeaders(const std::map<std::string, ChartItem>& headers,
                         std::span<const HeaderCase> cases) {
  for (const HeaderCase& c : cases) {
    const ChartItem& h = headers.at(c.key);
    EXPECT_EQ(h.title, c.title) << c.key;
    ASSERT_EQ(h.sub_title.size(), c.labels) << c.key;
    EXPECT_EQ(h.sub_title.front(), c.first) << c.key;
    EXPECT_EQ(h.sub_title.back(), c.last) << c.key;
    EXPECT_EQ(h.stat, c.stat) << c.key;
    EXPECT_EQ(h.width, c.width) << c.key;
    EXPECT_EQ(h.line, c.line) << c.key;
    EXPECT_EQ(h.shape, c.shape) << c.key;
  }
}

}  // namespace kelto::chart::testing
