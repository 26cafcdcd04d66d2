/*
 * Scores the codes of a set with a scorer prepared for the condition's issue and reorders the list
 * by those scores.
 */
#include "filter/modules/hot.h"

#include <vector>

namespace kelto::filter::modules {

void FilterSortHot::ExecuteMulti(codes::FCode& set) {
  auto by = std::make_shared<features::HotBy>();
  by->Init(id_, Issue(), *codec_, ht_, n_);
  codes::CodeList& list = set.List();
  std::vector<double> key(list.size());
  // key[i] belongs to list[i], so the list must not change order before the sort.
  for (size_t i = 0; i < list.size(); ++i) key[i] = by->Score(list[i].B());
  list.SortByKeyDesc(key);
  if (Args() != nullptr) Args()->remain_count.store(set.Count(), std::memory_order_relaxed);
}

}  // namespace kelto::filter::modules
