/*
 * Finds the item and the game's store anew at each call, so the line holds no handle that a
 * cleared store would make stale.
 */
#include "chart/columns/omit_line.h"

#include "lib/error.h"
#include "omit/store.h"

namespace kelto::chart {

OmitFunc NewOmitFunc(const Utils& u, std::string key, omit::List* store) {
  return [&u, key = std::move(key), store](int64_t issue) {
    auto it = u.omit_f.find(key);
    // An item registered as null counts as missing.
    if (it == u.omit_f.end() || !it->second) throw Error("找不到查询的内容");
    omit::List& list = store ? *store : omit::OmitStore();
    return list.Get(static_cast<codes::GameId>(u.id())).Query(*it->second, issue).value;
  };
}

}  // namespace kelto::chart
