#pragma once

// The keno pair rankings: the omission values or hot counts of the 3,160 number pairs of game
// 22, grouped by value, largest value first. Same contract as omit.h.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/json.h"
#include "tools/omit/omit.h"

namespace kelto::tools::omit {

// The pairs of the numbers 1 … 80 in lexicographic order, each as two two-digit numbers joined
// by one blank, smaller first ("01 02", "01 03" … "79 80"): the item order of the pair category.
const std::vector<std::string>& KenoPairs();

// One group of the ranking: JSON {"c": pair texts in pair order, "v": value}.
struct Item2M {
  std::vector<std::string> code;
  uint32_t value = 0;
  Json ToJson() const;
};

// Pair k goes to the group of values[k]; groups sorted by value, largest first. kBadArgs when
// values holds fewer entries than there are pairs; entries beyond them are not read.
std::vector<Item2M> Rank2M(const std::vector<uint32_t>& values);

// The routes: QueryOmit or QueryHot of game 22 with the body's keys, issue and window, then the
// ranking of the first key's list. kBadArgs for an empty key list.
std::vector<Item2M> CodeOmitKl82m(const Env& env, const CodeOmitArgs& args);
std::vector<Item2M> CodeHotKl82m(const Env& env, const CodeOmitArgs& args);

Json ToJson(const std::vector<Item2M>& groups);

}  // namespace kelto::tools::omit
