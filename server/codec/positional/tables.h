#pragma once

// Lookup tables of the positional digit codes, shared by the 7-star, 3-digit and 5-digit
// codecs. In the bitmask form every position has two bytes: the low byte holds values 0-7 as
// bits 0-7, the high byte values 8-14 as bits 0-6. All tables are compile-time constants.

#include <array>
#include <cstdint>
#include <string_view>

namespace kelto::codec::positional {

// The highest value any position can hold (the 7-star game's seventh position).
inline constexpr uint8_t kMaxValue = 14;

// The values of one byte of a position, ascending.
struct ValueList {
  uint8_t n = 0;
  std::array<uint8_t, 8> v{};
  const uint8_t* begin() const { return v.data(); }
  const uint8_t* end() const { return v.data() + n; }
};

namespace internal {

struct Tables {
  std::array<ValueList, 256> low{};
  std::array<ValueList, 256> high{};
  std::array<uint8_t, 256> single_low{};
  std::array<uint8_t, 256> single_high{};
};

constexpr Tables MakeTables() {
  Tables t;
  for (int m = 1; m < 256; ++m) {
    for (int k = 0; k < 8; ++k) {
      if ((m >> k & 1) == 0) continue;
      ValueList& lo = t.low[m];
      lo.v[lo.n++] = static_cast<uint8_t>(k);
      // Bit 7 of a high byte would be value 15, which no position holds.
      if (k < 7) {
        ValueList& hi = t.high[m];
        hi.v[hi.n++] = static_cast<uint8_t>(8 + k);
      }
    }
  }
  for (int k = 0; k < 8; ++k) {
    t.single_low[1 << k] = static_cast<uint8_t>(k);
    if (k < 7) t.single_high[1 << k] = static_cast<uint8_t>(8 + k);
  }
  return t;
}

inline constexpr Tables kTables = MakeTables();

}  // namespace internal

// The values k (0-7) of the set bits of a low byte; 0 gives an empty list.
inline const ValueList& LowValues(uint8_t m) { return internal::kTables.low[m]; }
// The values 8 + k of the set bits k (0-6) of a high byte; bit 7 is no value.
inline const ValueList& HighValues(uint8_t m) { return internal::kTables.high[m]; }
// The value of a position whose bitmask bytes hold a single bit: k for a low byte 2^k, 8 + k
// for a high byte 2^k (k = 0..6); any other byte gives 0.
inline uint8_t SingleLow(uint8_t m) { return internal::kTables.single_low[m]; }
inline uint8_t SingleHigh(uint8_t m) { return internal::kTables.single_high[m]; }

// Decimal text of a value 0-14.
inline std::string_view ValueText(uint8_t v) {
  static constexpr std::string_view kTexts[] = {"0", "1", "2",  "3",  "4",  "5",  "6", "7",
                                                "8", "9", "10", "11", "12", "13", "14"};
  return kTexts[v];
}

}  // namespace kelto::codec::positional
