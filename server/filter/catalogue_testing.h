#pragma once

// Test helpers of the games' catalogues: reading a module list (ModulesHelp) and one run of a
// condition tree over a request.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filter/group.h"
#include "filter/module.h"
#include "lib/error.h"
#include "lib/json.h"

namespace kelto::filter {

// The "k" of every entry of a module list, in order.
inline std::vector<std::string> ModuleIds(const Json& list) {
  std::vector<std::string> ids;
  for (const Json& e : list) ids.push_back(e["k"].get<std::string>());
  return ids;
}

// The entry of the list whose "k" is id; null when there is none.
inline Json FindModule(const Json& list, const std::string& id) {
  for (const Json& e : list) {
    if (e["k"] == id) return e;
  }
  return Json();
}

// The untouched default condition of every range editor (kinds 5 and 6, whole and real) of the
// game's catalogue, and every value set (kind 2) with all the values it offers chosen: one node
// {"m", "p"} per entry whose configuration has a range "r", but those named in `skip`.
inline Json RangeDefaultNodes(codes::GameId game, const std::vector<std::string>& skip = {}) {
  Json nodes = Json::array();
  const Json help = ModulesHelp(game);
  for (const Json& e : help["i"]) {
    const int w = e["w"].get<int>();
    if ((w != 2 && w != 5 && w != 6) || !e.contains("c") || !e["c"].contains("r")) continue;
    if (std::find(skip.begin(), skip.end(), e["k"].get<std::string>()) != skip.end()) continue;
    const Json& r = e["c"]["r"];
    Json v = r;
    if (w == 2) {
      v = Json::array();
      for (int64_t x = r["n"].get<int64_t>(); x <= r["x"].get<int64_t>(); ++x) v.push_back(x);
    }
    nodes.push_back({{"m", e["k"]}, {"p", {{"v", v}, {"d", false}}}});
  }
  return nodes;
}

// The nodes in one group under the root, with "ss" when not 0.
inline Json GroupRequest(const Json& nodes, int64_t ss = 0) {
  Json r = Json::object();
  if (ss != 0) r["ss"] = ss;
  r["cn"] = {{"p", Json::array({{{"p", nodes}}})}};
  return r;
}

// One run of a condition tree of the game: built from the request on construction, finished
// (AfterExecute) on destruction; the request lives as long as the run.
struct TreeRun {
  TreeRun(codes::GameId game, Json request) : params(std::move(request)), root(game) {
    FilterParams fp;
    fp.Unmarshal(params);
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
  }
  ~TreeRun() { root.AfterExecute(); }
  Json params;
  FilterRoot root;
};

// The nodes that drop a code of the set `space` makes, each "<node> keeps k of n"; empty when
// every node keeps every code. One run of all the nodes in a group, and each alone only when
// the group drops a code. `request` holds what else the run reads (the pools' odds "od").
inline std::vector<std::string> Dropping(codes::GameId game, const Json& nodes,
                                         const std::function<codes::FCode()>& space,
                                         Json request = Json::object()) {
  auto kept = [&](const Json& group, int64_t& all) {
    codes::FCode set = space();
    all = set.Count();
    Json r = request;
    r["cn"] = GroupRequest(group)["cn"];
    TreeRun run(game, std::move(r));
    run.root.ExecuteMulti(set);
    return set.Count();
  };
  std::vector<std::string> out;
  int64_t all = 0;
  if (kept(nodes, all) == all) return out;
  for (const Json& node : nodes) {
    const int64_t k = kept(Json::array({node}), all);
    if (k != all) out.push_back(node.dump() + " keeps " + std::to_string(k) + " of " +
                                std::to_string(all));
  }
  return out;
}

// The error of building the tree of the one top-level node for the game; "" when it builds.
inline std::string TreeError(codes::GameId game, const Json& node) {
  try {
    TreeRun run(game, Json{{"cn", {{"p", Json::array({node})}}}});
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace kelto::filter
