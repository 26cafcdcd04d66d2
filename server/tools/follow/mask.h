#pragma once

// Keno draws and chosen numbers as masks of the numbers 1-80, in the keno codec's bitmask form
// (number n is bit (n-1) mod 8 of byte (n-1) div 8), and the bit counts over them. Constant
// tables and pure functions; safe from any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/kl8/kl8.h"
#include "codes/buffer.h"

namespace kelto::tools::follow {

inline constexpr unsigned kNumbers = 80;
inline constexpr size_t kMaskBytes = codec::kl8::Codec::kBinBytes;
using Mask = std::array<uint8_t, kMaskBytes>;

// The number of set bits of every byte value.
inline constexpr std::array<uint8_t, 256> kBitCount = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v) {
    for (unsigned b = v; b != 0; b &= b - 1) ++t[v];
  }
  return t;
}();

// The mask of the numbers 1-80 among `numbers`; any other value is left out.
inline Mask MaskOf(std::span<const uint8_t> numbers) {
  Mask m{};
  for (uint8_t n : numbers) {
    if (n >= 1 && n <= kNumbers) m[(n - 1) / 8] |= static_cast<uint8_t>(1u << ((n - 1) % 8));
  }
  return m;
}

// How many numbers of `chosen` a draw in bitmask form holds.
inline unsigned Hits(codes::CodeView draw, const Mask& chosen) {
  unsigned hits = 0;
  const size_t n = draw.Len() < kMaskBytes ? draw.Len() : kMaskBytes;
  for (size_t i = 0; i < n; ++i) hits += kBitCount[draw[i] & chosen[i]];
  return hits;
}

// Calls fn(number) for every number 1-80 of a draw in bitmask form, ascending, skipping those
// set in `skip`.
template <class Fn>
void ForEachNumber(codes::CodeView draw, const Mask& skip, Fn&& fn) {
  const size_t n = draw.Len() < kMaskBytes ? draw.Len() : kMaskBytes;
  for (size_t i = 0; i < n; ++i) {
    for (unsigned bits = draw[i] & ~skip[i] & 0xFFu; bits != 0; bits &= bits - 1) {
      fn(static_cast<unsigned>(i * 8 + static_cast<unsigned>(__builtin_ctz(bits)) + 1));
    }
  }
}

}  // namespace kelto::tools::follow
