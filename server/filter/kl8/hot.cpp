#include "filter/kl8/hot.h"

#include <fmt/format.h>

#include <algorithm>

#include "codec/kl8/kl8.h"
#include "features/kl8/hot.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "omit/store.h"

namespace kelto::filter::kl8 {

void FilterShrink::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  const Json* p = P();
  const int64_t n = IntOf(Member(p, "n"));
  num_ = n < 0 ? 1 : static_cast<int>(std::min<int64_t>(n, 255));
  seed_ = static_cast<uint32_t>(static_cast<uint64_t>(IntOf(Member(p, "rs"))));
}

void FilterShrink::ExecuteMulti(codes::FCode& set) {
  // The codec reads both forms; the round trip through the bitmask form writes the survivors'
  // numbers ascending.
  if (set.Count() <= 1) return;  // unchanged, also its number order
  codec::kl8::Shrink(set, num_, seed_);
  set.ToBin();
  set.ToDec();
}

void FilterSortHot::ExecuteMulti(codes::FCode& set) {
  omit::DB& odb = omit::OmitStore().Get(id_);
  const int64_t issue = Previous(id_);
  std::shared_ptr<const omit::Hit> hit = ht_();
  omit::Item item;
  try {
    item = odb.QueryHit(*hit, issue, codec_.get());
  } catch (const Error&) {
    throw Error(fmt::format("{} 期遗漏数据空白", issue));
  }
  features::kl8::HotBy by;
  by.Init(item);
  codes::CodeList& list = set.List();
  std::vector<double> key(list.size());
  // SortByKeyDesc puts the largest key first: the negated score puts the lowest score first.
  for (size_t i = 0; i < list.size(); ++i) key[i] = -by.Score(list[i].B());
  list.SortByKeyDesc(key);
  if (Args() != nullptr) Args()->remain_count.store(set.Count(), std::memory_order_relaxed);
}

}  // namespace kelto::filter::kl8
