#include "filter/sfc/extend.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "codes/rand.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

namespace {

// "n" of the node: 0 when absent, 1 when negative.
int64_t Rounds(const Json* p) {
  const int64_t n = IntOf(Member(p, "n"));
  return n < 0 ? 1 : n;
}

// One bit per played match, four bits per match (outcome 0 bit 0, 1 bit 1, 3 bit 3), so that
// the agreement of two single codes is the popcount of their AND. False for a code that is
// compound, holds 255 or another byte, or has more than 16 matches.
bool Pack(codes::CodeView code, uint64_t& out) {
  if (code.IsBin() || code.IsFs() || code.Len() > 16) return false;
  out = 0;
  for (size_t i = 0; i < code.Len(); ++i) {
    const uint8_t v = code[i];
    if (v == 254) continue;
    if (v > 3 || v == 2) return false;
    out |= uint64_t{1} << (4 * i + v);
  }
  return true;
}

}  // namespace

bool ShrinkPacked(codes::FCode& set, int k, uint32_t seed) {
  const size_t n = set.List().size();
  std::vector<uint64_t> packed(n);
  for (size_t i = 0; i < n; ++i) {
    if (!Pack(set[i], packed[i])) return false;
  }
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  codes::Rand r;
  r.Seed(seed);
  r.Shuffle(static_cast<int64_t>(n),
            [&order](size_t i, size_t j) { std::swap(order[i], order[j]); });
  std::vector<uint64_t> live(n);
  for (size_t i = 0; i < n; ++i) live[i] = packed[order[i]];
  codes::CodeList kept;
  size_t end = n;
  for (size_t i = 0; i < end; ++i) {
    const uint64_t a = live[i];
    kept.Append(set[order[i]]);
    size_t w = i + 1;
    for (size_t j = i + 1; j < end; ++j) {
      if (std::popcount(a & live[j]) >= k) continue;
      live[w] = live[j];
      order[w++] = order[j];
    }
    end = w;
  }
  set.List() = std::move(kept);
  return true;
}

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
  const int k = static_cast<int>(std::max<int64_t>(matches_ - num_, -1));
  if (ShrinkPacked(set, k, seed_)) return;
  set.ToBin();
  set.Shrink(k, seed_);
  set.ToDec();
}

}  // namespace kelto::filter::sfc
