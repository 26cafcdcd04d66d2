#include "filter/sfc/extend.h"

#include <algorithm>

#include "filter/json_util.h"

namespace kelto::filter::sfc {

namespace {

// "n" of the node: 0 when absent, 1 when negative.
int64_t Rounds(const Json* p) {
  const int64_t n = IntOf(Member(p, "n"));
  return n < 0 ? 1 : n;
}

}  // namespace

void FilterHmKz::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  num_ = Rounds(P());
}

void FilterHmKz::ExecuteMulti(codes::FCode& set) { set.Extend(num_); }

void FilterShrink::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  num_ = Rounds(P());
  seed_ = static_cast<uint32_t>(static_cast<uint64_t>(IntOf(Member(P(), "rs"))));
}

void FilterShrink::ExecuteMulti(codes::FCode& set) {
  if (set.Count() <= 1) return;
  set.ToBin();
  set.Shrink(static_cast<int>(std::max<int64_t>(matches_ - num_, -1)), seed_);
  set.ToDec();
}

}  // namespace kelto::filter::sfc
