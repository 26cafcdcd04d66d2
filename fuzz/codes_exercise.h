#pragma once

// Every read-only operation of a codec on one code, as the engine and the replies use them.

#include <algorithm>

#include "codes/code.h"
#include "codes/code_list.h"
#include "fuzz.h"

namespace kelto::fuzz {

// Expansions larger than this are not split (the engine bounds them before it splits).
constexpr int64_t kMaxSplit = 4096;

// C(n, k), or kMaxSplit + 1 once it is past kMaxSplit; 1 for k = 0.
inline int64_t Choices(int64_t n, int64_t k) {
  if (k > n) return 0;
  k = std::min(k, n - k);
  int64_t c = 1;
  for (int64_t i = 1; i <= k; ++i) {
    c = c * (n - k + i) / i;
    if (c > kMaxSplit) return kMaxSplit + 1;
  }
  return c;
}

inline void Exercise(const codes::Code& codec, codes::CodeView code) {
  Try([&] { (void)codec.String(code); });
  Try([&] { (void)codec.Hash(code.B()); });
  int64_t bets = 0;
  Try([&] { bets = codec.Count(code); });
  // A keno code counts one bet but splits into every play-size choice of its numbers. A code
  // marked single that holds more numbers than a ticket (only in a damaged set) counts one bet
  // but splits into every choice of them; the engine bounds that by the expansion limit.
  size_t numbers = 0;
  bool listed = Try([&] {
    for (const auto& zone : codec.Zones(code)) numbers += zone.size();
  });
  bool overfull = listed && !code.IsFs() && code.Style() == 0 && numbers > codec.Len() + 1u;
  if (bets > 0 && bets <= kMaxSplit && Choices(code.Len(), code.Style()) <= kMaxSplit &&
      !overfull) {
    Try([&] {
      codes::CodeList out;
      codec.Split(code, out);
      for (size_t i = 0; i < out.size() && i < 16; ++i) (void)codec.String(out[i]);
    });
  }
  Try([&] {
    codes::ByteBuffer bin(code);
    codec.ToBin(bin);
    (void)codec.BinHit(bin.View(), bin.View());
    (void)codec.String(bin.View());
    codes::ByteBuffer dec(bin.View());
    codec.ToDec(dec);
    (void)codec.String(dec.View());
  });
}

}  // namespace kelto::fuzz
