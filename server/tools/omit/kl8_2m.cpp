/*
 * Both routes run the general omission or hot query for keno and hand its lists to Ranked, which
 * passes the first key's list to Rank2M. There, list entry k belongs to pair text k of KenoPairs,
 * and pairs with equal values are collected in one group. The groups are then sorted and turned
 * into the reply's JSON array.
 */
#include "tools/omit/kl8_2m.h"

#include <algorithm>
#include <unordered_map>

#include "features/kl8/omit.h"
#include "lib/error.h"
#include "lot/id.h"

namespace kelto::tools::omit {
namespace {

constexpr int kNumbers = 80;

// The query has already run when the key list is checked here, and it threw for an unknown key, so
// at() finds the first one.
std::vector<Item2M> Ranked(const Lists& lists, const CodeOmitArgs& args) {
  if (args.fun.empty()) throw Error(kBadArgs);
  return Rank2M(lists.at(args.fun.front()));
}

}  // namespace

const std::vector<std::string>& KenoPairs() {
  static const std::vector<std::string> pairs = features::kl8::Code2M(2, kNumbers);
  return pairs;
}

Json Item2M::ToJson() const { return Json{{"c", code}, {"v", value}}; }

std::vector<Item2M> Rank2M(const std::vector<uint32_t>& values) {
  const std::vector<std::string>& pairs = KenoPairs();
  if (values.size() < pairs.size()) throw Error(kBadArgs);
  std::vector<Item2M> groups;
  std::unordered_map<uint32_t, size_t> group_of;
  for (size_t k = 0; k < pairs.size(); ++k) {
    // A new value gets the index of the group appended next, a known one keeps its own: values 9,
    // 4, 9 give group 9 with pairs 0 and 2, then group 4 with pair 1.
    auto [it, fresh] = group_of.try_emplace(values[k], groups.size());
    if (fresh) groups.push_back(Item2M{{}, values[k]});
    groups[it->second].code.push_back(pairs[k]);
  }
  // Group values are distinct, so no tie can make the order vary. Sorting has to wait until here
  // because group_of holds positions in groups.
  std::sort(groups.begin(), groups.end(),
            [](const Item2M& a, const Item2M& b) { return b.value < a.value; });
  return groups;
}

std::vector<Item2M> CodeOmitKl82m(const Env& env, const CodeOmitArgs& args) {
  return Ranked(QueryOmit(env, lot::kKl8, args.fun, args.issue, args.top), args);
}

std::vector<Item2M> CodeHotKl82m(const Env& env, const CodeOmitArgs& args) {
  return Ranked(QueryHot(env, lot::kKl8, args.fun, args.issue, args.top), args);
}

Json ToJson(const std::vector<Item2M>& groups) {
  Json out = Json::array();
  for (const Item2M& g : groups) out.push_back(g.ToJson());
  return out;
}

}  // namespace kelto::tools::omit
