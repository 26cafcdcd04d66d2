#pragma once

// Test helper of the game definitions' menus.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "chart/fixture_testing.h"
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

// The keys of a list reply joined by ",".
inline std::string ListKeys(const Json& list) {
  std::string out;
  for (const Json& item : list) out += (out.empty() ? "" : ",") + item["k"].get<std::string>();
  return out;
}

// A help record, "name|memo|tag" ("null" for none); as sent; the help of `key` in a function
// list as sent ("absent" when the key is not listed).
inline std::string HelpText(const Help& h) {
  return h ? h->name + "|" + h->memo + "|" + h->tag : "null";
}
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

// Omission headers: as CheckHeaders, and each label count is its category's length.
inline void CheckOmitHeaders(const Utils& u, std::span<const HeaderCase> cases) {
  CheckHeaders(u.omit_item_config, cases);
  for (const HeaderCase& c : cases) {
    EXPECT_EQ(u.omit_item_config.at(c.key).sub_title.size(), u.omit_f.at(c.key)->Len()) << c.key;
  }
}

// Omission items that carry a table column's header.
struct SharedHeader {
  const char* omission;
  const char* column;
};

inline void CheckSharedHeaders(const Utils& u, std::span<const SharedHeader> cases) {
  for (const SharedHeader& c : cases) {
    EXPECT_EQ(u.omit_item_config.at(c.omission), u.chart_item_config.at(c.column)) << c.omission;
  }
}

// The registry's keys by kind, each list joined by ","; a game with these has no omission lines.
struct KeyLists {
  const char* funcs;
  const char* tables;
  size_t table_count;
  const char* omits;
};

inline void CheckKeyLists(const Utils& u, const KeyLists& want) {
  EXPECT_EQ(Keys(u.GetItem(kKindFunc)), want.funcs);
  EXPECT_EQ(Keys(u.GetItem(kKindTable)), want.tables);
  EXPECT_EQ(u.GetItem(kKindTable).size(), want.table_count);
  EXPECT_EQ(Keys(u.GetItem(kKindOmit)), want.omits);
  EXPECT_TRUE(u.GetItem(kKindOmitLine).empty());
}

// One menu group at `index` (from 0): name, type and its item keys joined by ",".
struct GroupCase {
  size_t index;
  const char* name;
  int type;
  const char* keys;
};

inline void CheckGroups(const Json& set, std::span<const GroupCase> cases) {
  for (const GroupCase& c : cases) {
    const Json& g = set[c.index];
    EXPECT_EQ(g["n"], c.name) << c.index;
    EXPECT_EQ(g["t"], c.type) << c.index;
    EXPECT_EQ(ListKeys(g["l"]), c.keys) << c.index;
  }
}
inline void CheckGroups(const std::vector<Group>& set, std::span<const GroupCase> cases) {
  for (const GroupCase& c : cases) {
    const Group& g = set[c.index];
    EXPECT_EQ(g.name, c.name) << c.index;
    EXPECT_EQ(g.type, c.type) << c.index;
    EXPECT_EQ(Keys(g.list), c.keys) << c.index;
  }
}

// A list reply: its length, the keys at some places and the help records of some keys
// ("name|memo|tag" as HelpText writes them).
struct KeyAt {
  size_t index;
  const char* key;
};
struct HelpCase {
  const char* key;
  const char* text;
};

inline void CheckHelps(const Json& list, std::span<const HelpCase> cases) {
  for (const HelpCase& c : cases) EXPECT_EQ(HelpOf(list, c.key), c.text) << c.key;
}
inline void CheckList(const Json& list, size_t size, std::span<const KeyAt> keys,
                      std::span<const HelpCase> helps) {
  ASSERT_EQ(list.size(), size);
  for (const KeyAt& k : keys) EXPECT_EQ(list[k.index]["k"], k.key) << k.index;
  CheckHelps(list, helps);
}

}  // namespace kelto::chart::testing
