#pragma once

// Inline forms of the number functions that the condition engine calls once per code, so that
// its batch loops compile them in (and unroll them for a width they know) instead of calling
// through a pointer. numbers.cpp defines the functions of numbers.h by these bodies: both give
// the same value for every input. Pure; no allocation.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

// Loops over the numbers of one code unroll for the few numbers of a code of known width.
#define KELTO_UNROLL _Pragma("GCC unroll 8")

namespace kelto::features::inl {

using Numbers = std::span<const uint8_t>;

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

inline constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline int64_t CountIf(Numbers x, uint8_t cls) {
  int64_t n = 0;
  KELTO_UNROLL
  for (uint8_t v : x) n += (kClasses[v] & cls) != 0;
  return n;
}

inline int64_t SumIf(Numbers x, uint8_t cls) {
  int64_t s = 0;
  KELTO_UNROLL
  for (uint8_t v : x) s += (kClasses[v] & cls) != 0 ? v : 0;
  return s;
}

inline int64_t Sum(Numbers x) {
  int64_t s = 0;
  KELTO_UNROLL
  for (uint8_t v : x) s += v;
  return s;
}

inline int64_t SumWei(Numbers x) { return Sum(x) % 10; }

inline int64_t Mean(Numbers x) {
  return x.empty() ? 0 : Sum(x) / static_cast<int64_t>(x.size());
}

inline int64_t Min(Numbers x) { return x.empty() ? 0 : *std::min_element(x.begin(), x.end()); }

inline int64_t Max(Numbers x) { return x.empty() ? 0 : *std::max_element(x.begin(), x.end()); }

// Max − Min in one pass.
inline int64_t Kd(Numbers x) {
  if (x.empty()) return 0;
  uint8_t lo = x[0], hi = x[0];
  KELTO_UNROLL
  for (uint8_t v : x) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return int64_t{hi} - lo;
}

inline int64_t CountOdd(Numbers x) { return CountIf(x, kOdd); }
inline int64_t CountPrime(Numbers x) { return CountIf(x, kPrime); }
inline int64_t SumOdd(Numbers x) { return SumIf(x, kOdd); }
inline int64_t SumEven(Numbers x) { return SumIf(x, kEven); }
inline int64_t SumPrime(Numbers x) { return SumIf(x, kPrime); }
inline int64_t Count0Lu(Numbers x) { return CountIf(x, kLu0); }
inline int64_t Count1Lu(Numbers x) { return CountIf(x, kLu1); }
inline int64_t Count2Lu(Numbers x) { return CountIf(x, kLu2); }

// The set bits of v. Without the CPU instruction enabled for the whole build, a library call
// would count them; the word arithmetic stays in the loop that calls it.
inline int CountBits(uint64_t v) {
#ifdef __POPCNT__
  return std::popcount(v);
#else
  v -= (v >> 1) & 0x5555555555555555;
  v = (v & 0x3333333333333333) + ((v >> 2) & 0x3333333333333333);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((v * 0x0101010101010101) >> 56);
#endif
}

// The AC value of numbers all below 64 (every lotto game), or nothing when one is not: the
// caller takes the general form then. The members as one word: shifting it down by each
// number lays every difference from that number up, so the differences are one shift per
// number.
[[gnu::always_inline]] inline std::optional<int64_t> AcSmall(Numbers x) {
  if (x.size() < 2) return 0;
  uint64_t members = 0;
  bool repeated = false;  // equal numbers differ by 0
  KELTO_UNROLL
  for (const uint8_t v : x) {
    if (v >= 64) return std::nullopt;
    const uint64_t bit = uint64_t{1} << v;
    repeated |= (members & bit) != 0;
    members |= bit;
  }
  uint64_t gaps = 0;
  KELTO_UNROLL
  for (const uint8_t v : x) gaps |= members >> v;  // a repeated number shifts alike
  gaps = (gaps & ~uint64_t{1}) | (repeated ? 1 : 0);  // a member minus itself is no difference
  return std::max<int64_t>(0, CountBits(gaps) - (static_cast<int64_t>(x.size()) - 1));
}

}  // namespace kelto::features::inl

#undef KELTO_UNROLL
