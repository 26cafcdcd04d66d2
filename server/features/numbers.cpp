/*
 * Computes integer properties of one code's numbers: sums, counts, gaps and streaks. Functions
 * that have a form in inl forward to it, so the batch loops and these calls agree; the others loop
 * here. Odd, even and prime come from the kClasses bits, while the functions on neighbours start
 * at index 1 and look back one place, so a code of one number or none skips their loops.
 */
#include "features/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdlib>
#include <optional>

#include "features/numbers_inline.h"

namespace kelto::features {

namespace {

using inl::kClasses, inl::kOdd, inl::kEven, inl::kPrime;

// The bytes are widened to int before subtracting and the larger comes first, so the result stays
// in 0 … 255.
int64_t Gap(uint8_t a, uint8_t b) { return a > b ? a - b : b - a; }

}  // namespace

bool IsOdd(uint8_t k) { return kClasses[k] & kOdd; }
// Not the opposite of IsOdd: a number of 100 or more fails both.
bool IsEven(uint8_t k) { return kClasses[k] & kEven; }
bool IsPrime(uint8_t k) { return kClasses[k] & kPrime; }

int64_t Sum(Numbers x) { return inl::Sum(x); }

int64_t SumWei(Numbers x) { return inl::SumWei(x); }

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

int64_t Mean(Numbers x) { return inl::Mean(x); }

int64_t Min(Numbers x) { return inl::Min(x); }

int64_t Max(Numbers x) { return inl::Max(x); }

int64_t Kd(Numbers x) { return inl::Kd(x); }

int64_t CountOdd(Numbers x) { return inl::CountOdd(x); }
int64_t CountPrime(Numbers x) { return inl::CountPrime(x); }
int64_t SumOdd(Numbers x) { return inl::SumOdd(x); }
int64_t SumEven(Numbers x) { return inl::SumEven(x); }
int64_t SumPrime(Numbers x) { return inl::SumPrime(x); }

int64_t SumDiv3(Numbers x) {
  int64_t s = 0;
  // Works on the value itself, not the class table, so 101 adds 2 although Count2Lu leaves it out.
  for (uint8_t v : x) s += v % 3;
  return s;
}

int64_t Count0Lu(Numbers x) { return inl::Count0Lu(x); }
int64_t Count1Lu(Numbers x) { return inl::Count1Lu(x); }
int64_t Count2Lu(Numbers x) { return inl::Count2Lu(x); }

// The bit count compiles to the CPU instruction where there is one.
[[gnu::target_clones("popcnt", "default")]] int64_t Ac(Numbers x) {
  // Codes of fewer than two numbers also end here, with 0. Past this line at least one number is
  // 64 or more.
  if (const std::optional<int64_t> small = inl::AcSmall(x)) return *small;
  const auto ac = [&](int64_t distinct) {
    return std::max<int64_t>(0, distinct - (static_cast<int64_t>(x.size()) - 1));
  };
  // Wider numbers: every pair, differences below 64 in one word and the others in a wider set
  // counted only when one occurs.
  uint64_t low = 0;
  std::bitset<256> high;
  bool wide = false;
  for (size_t i = 0; i < x.size(); ++i) {
    for (size_t j = i + 1; j < x.size(); ++j) {
      const uint64_t g = static_cast<uint64_t>(Gap(x[i], x[j]));
      // A 64-bit shift is defined only for amounts below 64. For 1, 2, 70 the difference 1 goes
      // into low, 68 and 69 into high: 3 distinct, less n − 1 = 2, gives 1.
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
    // Counting stops at 2, so the byte cannot wrap and a value adds to n just at its second
    // occurrence: 5 5 5 gives 1.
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
  // IsOdd is false from 100 on, so 101 beside 4 is no change of parity.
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
  // A stretch is counted when a gap other than 1 ends it, so one that runs to the last number is
  // added here. 1 2 3 7 8 gives 2.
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

// flag says whether the previous number satisfied pred, c counts the pairs of the running streak
// and b keeps the best one ended so far. With IsOdd, 1 3 5 2 7 gives 2.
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
  // Takes in a streak that lasts to the end of the code, which the loop has not yet moved into b.
  return std::max(b, c);
}

int64_t LhMaxOdd(Numbers x) { return LhMaxF(x, IsOdd); }
int64_t LhMaxEven(Numbers x) { return LhMaxF(x, IsEven); }
int64_t LhMaxPrime(Numbers x) { return LhMaxF(x, IsPrime); }

int64_t Hkh(Numbers x) { return SumWei(x) + Kd(x); }

// For 9 8 2, SumWei is 9 and Kd is 7, so Hkc is 2 and Hkh 16.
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
  // 255 is the widest gap two bytes can have, so no real gap is hidden by the start value.
  int64_t m = 255;
  for (size_t i = 1; i < x.size(); ++i) m = std::min(m, Gap(x[i], x[i - 1]));
  return m;
}

std::vector<uint8_t> Remove(Numbers x, Numbers drop) {
  if (drop.empty()) return std::vector<uint8_t>(x.begin(), x.end());
  // One bit per byte value: a dropped value loses all its occurrences, and repeats in drop change
  // nothing.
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

// Uses the complement of SumBig's test, so the two add up to Sum. With positions 2, front 5 and
// back 8, the code 5 7 7 9 has Count 3, SumBig 21 and SumSmall 7.
int64_t BigFrom::SumSmall(Numbers x) const {
  int64_t s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] < (i < positions ? front : back) ? x[i] : 0;
  return s;
}

}  // namespace kelto::features
