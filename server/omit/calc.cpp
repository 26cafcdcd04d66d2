/*
 * Runs each draw's hit vector, where 0 marks an element that appeared, through either the shared
 * omission fold or a plain count, in list order.
 */
#include "omit/calc.h"

#include "lib/error.h"
#include "omit/fold.h"

namespace kelto::omit {

Item CalcOmitByCode(std::span<const CodeItem> list, const Hit& hit) {
  if (list.empty()) return Item{};
  Item it;
  detail::Reset(it, hit, false);
  const size_t n = hit.Len();
  // These 64-bit lists stand in for the item's own issue lists, which Reset leaves empty here.
  std::vector<int64_t> hc_i(n, 0), hc_i2(n, 0), record_first(n, 0);
  // Setting record_first defers the issue texts and count2, so Finish must follow the last Draw.
  detail::Fold<int64_t> fold{it, hc_i.data(),        hc_i2.data(), it.cycle.data(), it.cycle.data(),
                             n,  record_first.data()};
  int64_t k = 0;
  for (const CodeItem& draw : list) {
    OmitBuffer hits = hit.Hits(draw.value);
    KELTO_ASSERT(hits.size() == n);
    fold.Draw(hits.data(), draw.issue, draw.since, ++k);
  }
  fold.Finish(k);
  it.draws = k;
  // Both are running values the fold needs until its end.
  it.lc_n.clear();
  it.hc_mum.clear();
  return it;
}

HotItem CalcHotByCode(std::span<const CodeItem> list, const Hit& hit) {
  HotItem hot;
  const size_t n = hit.Len();
  hot.count.assign(n, 0);
  if (list.empty()) return hot;
  for (const CodeItem& draw : list) {
    OmitBuffer hits = hit.Hits(draw.value);
    KELTO_ASSERT(hits.size() == n);
    for (size_t j = 0; j < n; ++j) hot.count[j] += hits[j] == 0;
  }
  hot.since = list.back().since;
  return hot;
}

}  // namespace kelto::omit
