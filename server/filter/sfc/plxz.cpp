/*
 * Sorts a list of codes by odds product and cuts it to a span of places. Both conditions only
 * prepare odds and places in BeforeExecute; the work happens in SelectByOdds, which computes one
 * key per code, orders indices rather than codes, and then swaps in the kept list.
 */
#include "filter/sfc/plxz.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

void SelectByOdds(codes::FCode& set, const Spf& odds, const Range& places, Condition* node) {
  const size_t count = set.List().size();
  // This also covers an empty list with a minimum of 0, and it leaves the node's count unwritten.
  if (places.min >= static_cast<int64_t>(count)) return;
  std::vector<double> key(count);
  for (size_t i = 0; i < count; ++i) key[i] = odds.Plj(set[i]);
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  // Places are 1-based, so a minimum of 0 means the first place. With places 5 to 3 the copy loop
  // never runs and the list ends up empty.
  const int64_t first = std::max<int64_t>(places.min, 1);
  const int64_t last = std::min<int64_t>(places.max, static_cast<int64_t>(count));
  // Ascending, not-a-number last, equal keys in list order: a total order, so sorting only the
  // places up to `last` keeps exactly the codes a whole sort would.
  const auto less = [&key](uint32_t a, uint32_t b) {
    const bool na = std::isnan(key[a]), nb = std::isnan(key[b]);
    if (na != nb) return nb;
    if (!na && key[a] != key[b]) return key[a] < key[b];
    return a < b;
  };
  if (last >= static_cast<int64_t>(count)) {
    std::sort(order.begin(), order.end(), less);
  } else if (last > 0) {
    std::partial_sort(order.begin(), order.begin() + last, order.end(), less);
  }
  codes::CodeList kept;
  // The codes are read from the old list, so it must stay in place until this loop is done.
  for (int64_t p = first; p <= last; ++p) kept.Append(set[order[static_cast<size_t>(p - 1)]]);
  set.List() = std::move(kept);
  if (node != nullptr) node->remain_count.store(set.Count(), std::memory_order_relaxed);
}

void FilterOddsSelect::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  range_ = Range();
  range_.Unmarshal(P());
  // An error thrown by Odds() itself gets no issue prefix, because the call stands outside the
  // try; the same holds for CheckMatches.
  const Json* od = Odds();
  try {
    odds_.Unmarshal(od);
  } catch (const Error& e) {
    throw Error(fmt::format("{}期 无效赔率: {}", Issue(), e.what()));
  }
  features::sfc::CheckMatches(odds_);
}

void FilterPlxzAdv::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  odds_ = features::sfc::LoadOdds(Member(P(), "o"));
  range_ = Range();
  range_.Unmarshal(Member(P(), "p"));
}

}  // namespace kelto::filter::sfc
