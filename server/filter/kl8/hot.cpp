#include "filter/kl8/hot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "codec/kl8/kl8.h"
#include "filter/json_util.h"
#include "lib/error.h"
#include "omit/store.h"

namespace kelto::filter::kl8 {

namespace {

double Term(double x) { return x > 0 ? x * std::log2(x) : 0.0; }

}  // namespace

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

void HotBy::Init(const omit::Item& item) {
  constexpr size_t kNumbers = kSize - 1;
  auto at = [](const auto& list, size_t i) -> double {
    return i < list.size() ? static_cast<double>(list[i]) : 0.0;
  };
  double cmax = 0;
  double mmax = 0;
  double vmax = 0;
  for (size_t i = 0; i < kNumbers; ++i) {
    cmax = std::max(cmax, at(item.count, i));
    vmax = std::max(vmax, at(item.value, i));
    const double m = at(item.mean, i);
    if (std::isfinite(m)) mmax = std::max(mmax, m);
  }
  count.fill(0);
  avg.fill(0);
  value.fill(0);
  for (size_t i = 0; i < kNumbers; ++i) {
    const size_t n = i + 1;
    const double m = at(item.mean, i);
    const double v = at(item.value, i);
    count[n] = cmax > 0 ? at(item.count, i) / cmax : 0.0;
    avg[n] = mmax > 0 && std::isfinite(m) ? m / mmax : 0.0;
    value[n] = v == 0 ? 0.03 : (vmax > 0 ? v / vmax : 0.0);
  }
  Finish();
}

double HotBy::Ratio(size_t number) const {
  if (number == 0 || number >= kSize) return 0.0;
  return -(Term(count[number]) + Term(avg[number]) + Term(value[number]));
}

void HotBy::Finish() {
  for (size_t n = 0; n < kSize; ++n) ratio_[n] = Ratio(n);
}

double HotBy::Score(std::span<const uint8_t> code) const {
  double s = 0;
  for (uint8_t v : code) s += v < kSize ? ratio_[v] : 0.0;
  return s;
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
  HotBy by;
  by.Init(item);
  codes::CodeList& list = set.List();
  std::vector<double> key(list.size());
  // SortByKeyDesc puts the largest key first: the negated score puts the lowest score first.
  for (size_t i = 0; i < list.size(); ++i) key[i] = -by.Score(list[i].B());
  list.SortByKeyDesc(key);
  if (Args() != nullptr) Args()->remain_count.store(set.Count(), std::memory_order_relaxed);
}

}  // namespace kelto::filter::kl8
