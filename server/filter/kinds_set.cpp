// The whole-set kinds and their seeded generator.
#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "filter/kinds.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter {

// The multiplication wraps modulo 2^32 by unsigned arithmetic, and reading through unsigned char
// keeps bytes above 127 from sign-extending into the upper bits. Empty input returns the starting
// value.
uint32_t Fnv1(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    h *= 16777619u;
    h ^= c;
  }
  return h;
}

int64_t RandomSeed(const Json* p, int64_t issue) {
  int64_t rs = IntOf(Member(p, "rs"));
  std::string t = TextOf(Member(p, "i"));
  if (!t.empty()) {
    rs ^= static_cast<int64_t>(Fnv1(t));
  } else if (issue > 0) {
    rs ^= issue;
  }
  return rs;
}

// xoshiro256** seeded through splitmix64.
SeededRandom::SeededRandom(int64_t seed) {
  uint64_t x = static_cast<uint64_t>(seed);
  // Spreading the seed through splitmix64 gives well-mixed state even for seed 0; xoshiro would
  // return zeros forever from an all-zero state.
  for (uint64_t& s : s_) {
    x += 0x9e3779b97f4a7c15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    s = z ^ (z >> 31);
  }
}

uint64_t SeededRandom::Next() {
  auto rotl = [](uint64_t v, int k) { return (v << k) | (v >> (64 - k)); };
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// Lemire's multiply-and-reject: unbiased.
uint64_t SeededRandom::Below(uint64_t n) {
  unsigned __int128 m = static_cast<unsigned __int128>(Next()) * n;
  uint64_t low = static_cast<uint64_t>(m);
  if (low < n) {
    // 2^64 mod n, worked out only when low < n: the division is slow, and a low of n or more can
    // never fall below the remainder. For n = 7 it is 2, so draws with low 0 or 1 are repeated.
    uint64_t floor = (0 - n) % n;
    while (low < floor) {
      m = static_cast<unsigned __int128>(Next()) * n;
      low = static_cast<uint64_t>(m);
    }
  }
  return static_cast<uint64_t>(m >> 64);
}

namespace {

// The relaxed store makes the count itself atomic but orders no other memory; a null node is
// skipped.
void StoreCount(Condition* node, const codes::FCode& set) {
  if (node != nullptr) node->remain_count.store(set.Count(), std::memory_order_relaxed);
}

// The pick count "n": a decimal text or a JSON integer, not negative.
int64_t PickCount(const Json* p) {
  const Json* n = Member(p, "n");
  std::optional<int64_t> v;
  if (n != nullptr && n->is_string()) {
    v = ParseDecimal(n->get_ref<const std::string&>());
  } else if (n != nullptr && n->is_number_integer()) {
    // An unsigned value above the int64_t maximum would not survive the conversion, so it leaves v
    // empty and is refused below.
    bool fits = !n->is_number_unsigned() ||
                n->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (fits) v = IntOf(n);
  }
  if (!v || *v < 0) throw Error("选取注数有误");
  return *v;
}

// The positions named by the first `num` entries of a seeded permutation of 0 … c − 1.
template <class Index>
std::vector<bool> KeptPositions(size_t c, int64_t num, int64_t seed) {
  std::vector<Index> perm(c);
  for (size_t i = 0; i < c; ++i) perm[i] = static_cast<Index>(i);
  SeededRandom r(seed);
  r.Shuffle(c, [&](size_t i, size_t j) { std::swap(perm[i], perm[j]); });
  std::vector<bool> keep(c, false);
  // Needs num between 0 and c, which ExecuteMulti checks first; a larger num would read past perm.
  for (size_t i = 0; i < static_cast<size_t>(num); ++i) keep[static_cast<size_t>(perm[i])] = true;
  return keep;
}

}  // namespace

void FilterRandom::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  rs_ = RandomSeed(P(), Issue());
  num_ = PickCount(P());
}

void FilterRandom::ExecuteMulti(codes::FCode& set) {
  const size_t c = set.List().size();
  // A count at or above the set size keeps everything without drawing. The cast keeps the value
  // because PickCount refused negatives.
  if (static_cast<uint64_t>(num_) < c) {
    std::vector<bool> keep = c <= UINT32_MAX ? KeptPositions<uint32_t>(c, num_, rs_)
                                             : KeptPositions<uint64_t>(c, num_, rs_);
    // The loop uses positions from before any deletion, so it relies on Delete leaving them in
    // place until Flush.
    for (size_t i = 0; i < c; ++i) {
      if (!keep[i]) set.Delete(i);
    }
    set.Flush();
  }
  StoreCount(Args(), set);
}

void FilterSimpleSelect::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  range_ = Range();
  range_.Unmarshal(P());
}

void FilterSimpleSelect::ExecuteMulti(codes::FCode& set) {
  const int64_t c = set.Count();
  // A range that starts past the end leaves the set whole: from 6 with five codes keeps all five,
  // while 0~0 deletes all.
  if (range_.min <= c) {
    for (int64_t p = 1; p <= c; ++p) {
      if (p > range_.max || p < range_.min) set.Delete(static_cast<size_t>(p - 1));
    }
    set.Flush();
  }
  StoreCount(Args(), set);
}

void FilterSortAsc::ExecuteMulti(codes::FCode& set) {
  set.Sort(std::make_shared<codes::ByAsc>());
  StoreCount(Args(), set);
}

void FilterSortDesc::ExecuteMulti(codes::FCode& set) {
  set.Sort(std::make_shared<codes::ByDesc>());
  StoreCount(Args(), set);
}

void FilterSortReverse::ExecuteMulti(codes::FCode& set) {
  set.Reverse();
  StoreCount(Args(), set);
}

void FilterSortRandom::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  rs_ = RandomSeed(P(), Issue());
}

void FilterSortRandom::ExecuteMulti(codes::FCode& set) {
  // A new generator for each run makes repeated runs apply the same permutation.
  SeededRandom r(rs_);
  r.Shuffle(set.List().size(), [&](size_t i, size_t j) { set.Swap(i, j); });
  StoreCount(Args(), set);
}

}  // namespace kelto::filter
