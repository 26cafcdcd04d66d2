#pragma once

// Test helper of the game definitions' menus.

#include <string>

#include "chart/utils.h"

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

}  // namespace kelto::chart::testing
