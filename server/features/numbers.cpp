#include "features/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdlib>
#include <utility>

namespace kelto::features {

namespace {

// Class bits of every byte value: numbers of 100 or more have none.
constexpr uint8_t kOdd = 1, kEven = 2, kPrime = 4, kLu0 = 8, kLu1 = 16, kLu2 = 32;

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> t{};
  for (int k = 0; k < 100; ++k) {
    uint8_t c = k % 2 ? kOdd : kEven;
    bool prime = k >= 1;
    for (int d = 2; d * d <= k; ++d) {
      if (k % d == 0) prime = false;
    }
    if (prime) c |= kPrime;
    c |= k % 3 == 0 ? kLu0 : k % 3 == 1 ? kLu1 : kLu2;
    t[static_cast<size_t>(k)] = c;
  }
  return t;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

int64_t CountIf(Numbers x, uint8_t cls) {
  int64_t n = 0;
  for (uint8_t v : x) n += (kClasses[v] & cls) != 0;
  return n;
}

int64_t SumIf(Numbers x, uint8_t cls) {
  int64_t s = 0;
  for (uint8_t v : x) s += (kClasses[v] & cls) != 0 ? v : 0;
  return s;
}

int64_t Gap(uint8_t a, uint8_t b) { return a > b ? a - b : b - a; }

}  // namespace

bool IsOdd(uint8_t k) { return kClasses[k] & kOdd; }
bool IsEven(uint8_t k) { return kClasses[k] & kEven; }
bool IsPrime(uint8_t k) { return kClasses[k] & kPrime; }

int64_t Sum(Numbers x) {
  int64_t s = 0;
  for (uint8_t v : x) s += v;
  return s;
}

int64_t SumWei(Numbers x) { return Sum(x) % 10; }

int64_t SumBy(Numbers x, std::span<const bool> flags) {
  int64_t s = 0;
  size_t n = std::min(x.size(), flags.size());
  for (size_t i = 0; i < n; ++i) s += flags[i] ? x[i] : 0;
  return s;
}

int64_t WeiSum(Numbers x) {
  int64_t s = 0;
  for (uint8_t v : x) s += v % 10;
  return s;
}

int64_t Mean(Numbers x) { return x.empty() ? 0 : Sum(x) / static_cast<int64_t>(x.size()); }

int64_t Min(Numbers x) { return x.empty() ? 0 : *std::min_element(x.begin(), x.end()); }

int64_t Max(Numbers x) { return x.empty() ? 0 : *std::max_element(x.begin(), x.end()); }

int64_t Kd(Numbers x) { return Max(x) - Min(x); }

int64_t CountOdd(Numbers x) { return CountIf(x, kOdd); }
int64_t CountPrime(Numbers x) { return CountIf(x, kPrime); }
int64_t SumOdd(Numbers x) { return SumIf(x, kOdd); }
int64_t SumEven(Numbers x) { return SumIf(x, kEven); }
int64_t SumPrime(Numbers x) { return SumIf(x, kPrime); }

int64_t SumDiv3(Numbers x) {
  int64_t s = 0;
  for (uint8_t v : x) s += v % 3;
  return s;
}

int64_t Count0Lu(Numbers x) { return CountIf(x, kLu0); }
int64_t Count1Lu(Numbers x) { return CountIf(x, kLu1); }
int64_t Count2Lu(Numbers x) { return CountIf(x, kLu2); }

// The bit count compiles to the CPU instruction where there is one.
[[gnu::target_clones("popcnt", "default")]] int64_t Ac(Numbers x) {
  if (x.size() < 2) return 0;
  const auto ac = [&](int64_t distinct) {
    return std::max<int64_t>(0, distinct - (static_cast<int64_t>(x.size()) - 1));
  };
  // Numbers below 64 (every lotto game) as one word: shifting it down by each of its members
  // lays every difference from that member up, so the differences are one shift per number.
  uint64_t members = 0;
  bool small = true;
  for (const uint8_t v : x) {
    if (v >= 64) {
      small = false;
      break;
    }
    members |= uint64_t{1} << v;
  }
  if (small) {
    uint64_t gaps = 0;
    for (uint64_t rest = members; rest != 0; rest &= rest - 1) {
      gaps |= members >> std::countr_zero(rest);
    }
    gaps &= ~uint64_t{1};                                                 // a member minus itself
    if (std::cmp_less(std::popcount(members), x.size())) gaps |= 1;  // equal numbers differ by 0
    return ac(std::popcount(gaps));
  }
  // Wider numbers: every pair, differences below 64 in one word and the others in a wider set
  // counted only when one occurs.
  uint64_t low = 0;
  std::bitset<256> high;
  bool wide = false;
  for (size_t i = 0; i < x.size(); ++i) {
    for (size_t j = i + 1; j < x.size(); ++j) {
      const uint64_t g = static_cast<uint64_t>(Gap(x[i], x[j]));
      if (g < 64) {
        low |= uint64_t{1} << g;
      } else {
        high.set(g);
        wide = true;
      }
    }
  }
  return ac(std::popcount(low) + (wide ? static_cast<int64_t>(high.count()) : int64_t{0}));
}

int64_t FCh(Numbers x) {
  std::array<uint8_t, 256> count{};
  int64_t n = 0;
  for (uint8_t v : x) {
    if (count[v] < 2 && ++count[v] == 2) ++n;
  }
  return n;
}

int64_t FDd(Numbers x) {
  int64_t n = 0;
  for (size_t i = 1; i < x.size(); ++i) n += x[i] != x[i - 1];
  return n;
}

int64_t FDdJo(Numbers x) {
  int64_t n = 0;
  for (size_t i = 1; i < x.size(); ++i) n += IsOdd(x[i]) != IsOdd(x[i - 1]);
  return n;
}

int64_t FWjh(Numbers x) {
  int64_t s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += static_cast<int64_t>(i + 1) * x[i];
  return s;
}

int64_t Lh(Numbers x) {
  int64_t n = 0;
  for (size_t i = 1; i < x.size(); ++i) n += Gap(x[i], x[i - 1]) == 1;
  return n;
}

int64_t Lhz(Numbers x) {
  int64_t stretches = 0, len = 0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (Gap(x[i], x[i - 1]) == 1) {
      ++len;
    } else {
      if (len > 0) ++stretches;
      len = 0;
    }
  }
  return stretches + (len > 0 ? 1 : 0);
}

int64_t Lhwz(Numbers x) {
  bool seen[10] = {};
  int64_t n = 0;
  for (uint8_t v : x) {
    if (!seen[v % 10]) {
      seen[v % 10] = true;
      ++n;
    }
  }
  return n;
}

int64_t LhMaxF(Numbers x, bool (*pred)(uint8_t)) {
  bool flag = false;
  int64_t c = 0, b = 0;
  for (uint8_t v : x) {
    bool p = pred(v);
    if (flag && p) {
      ++c;
    } else {
      flag = p;
      b = std::max(b, c);
      c = 0;
    }
  }
  return std::max(b, c);
}

int64_t LhMaxOdd(Numbers x) { return LhMaxF(x, IsOdd); }
int64_t LhMaxEven(Numbers x) { return LhMaxF(x, IsEven); }
int64_t LhMaxPrime(Numbers x) { return LhMaxF(x, IsPrime); }

int64_t Hkh(Numbers x) { return SumWei(x) + Kd(x); }

int64_t Hkc(Numbers x) { return std::llabs(SumWei(x) - Kd(x)); }

int64_t LhJjh(Numbers x) {
  int64_t s = 0;
  for (size_t i = 1; i < x.size(); ++i) s += Gap(x[i], x[i - 1]);
  return s;
}

int64_t LhJjhMax(Numbers x) {
  int64_t m = 0;
  for (size_t i = 1; i < x.size(); ++i) m = std::max(m, Gap(x[i], x[i - 1]));
  return m;
}

int64_t LhJjhMin(Numbers x) {
  int64_t m = 255;
  for (size_t i = 1; i < x.size(); ++i) m = std::min(m, Gap(x[i], x[i - 1]));
  return m;
}

std::vector<uint8_t> Remove(Numbers x, Numbers drop) {
  if (drop.empty()) return std::vector<uint8_t>(x.begin(), x.end());
  std::bitset<256> dropped;
  for (uint8_t d : drop) dropped.set(d);
  std::vector<uint8_t> out;
  for (uint8_t v : x) {
    if (!dropped.test(v)) out.push_back(v);
  }
  return out;
}

int64_t BigFrom::Count(Numbers x) const {
  int64_t n = 0;
  for (size_t i = 0; i < x.size(); ++i) n += x[i] >= (i < positions ? front : back) ? 1 : 0;
  return n;
}

int64_t BigFrom::SumBig(Numbers x) const {
  int64_t s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] >= (i < positions ? front : back) ? x[i] : 0;
  return s;
}

int64_t BigFrom::SumSmall(Numbers x) const {
  int64_t s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] < (i < positions ? front : back) ? x[i] : 0;
  return s;
}

}  // namespace kelto::features
