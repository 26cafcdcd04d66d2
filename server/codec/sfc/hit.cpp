// Hit tests between pool codes and the rank of a result code.

#include <algorithm>
#include <array>

#include "codec/sfc/sfc.h"

namespace kelto::codec::sfc {

namespace {

// A third answer beside 1 (hit) and 0 (miss), for a position where either byte is 0. Callers must
// compare with 1 instead of adding the result, or such a position would add 255.
constexpr uint8_t kNeither = 255;

// Equal bytes and 255 (any outcome) are covered by the containment test.
inline uint8_t HitOf(uint8_t x, uint8_t y) {
  if (x == 0 || y == 0) return kNeither;
  unsigned u = x | y;
  // A hit means one byte's options contain the other's: 1 and 9 give u = 9, a hit, while 2 and 9
  // give 11, which is neither byte, a miss. The last two tests let 11 hit any played byte, even 4,
  // which it does not contain.
  return u == x || u == y || x == kAllResults || y == kAllResults;
}

// Counts the positions of r (bounded by a, b and the mask) where keep(p, q) holds.
template <class Keep>
int Agreement(codes::CodeView r, codes::CodeView a, codes::CodeView b, std::span<const bool> mask,
              bool masked, Keep keep) {
  size_t n = std::min({r.Len(), a.Len(), b.Len()});
  // The flag tells "no mask" from an empty mask: an unmasked call passes an empty span that must
  // not cut n to 0, while a masked call with an empty mask counts nothing.
  if (masked) n = std::min(n, mask.size());
  int count = 0;
  for (size_t i = 0; i < n; ++i) {
    if (masked && !mask[i]) continue;
    uint8_t p = HitOf(r[i], a[i]);
    uint8_t q = HitOf(r[i], b[i]);
    // Positions without an answer are dropped before keep runs, since Same would otherwise take
    // two kNeither values as agreement.
    if (p != kNeither && q != kNeither && keep(p, q)) ++count;
  }
  return count;
}

bool BothHit(uint8_t p, uint8_t q) { return p == 1 && q == 1; }
bool BothMiss(uint8_t p, uint8_t q) { return p == 0 && q == 0; }
// Holds for two hits and for two misses, so its count is the sum of the BothHit and BothMiss
// counts.
bool Same(uint8_t p, uint8_t q) { return p == q; }

}  // namespace

uint8_t FBinHit(uint8_t x, uint8_t y) { return HitOf(x, y); }

int BinHit(codes::CodeView a, codes::CodeView b) {
  size_t n = std::min(a.Len(), b.Len());
  int hits = 0;
  for (size_t i = 0; i < n; ++i) hits += HitOf(a[i], b[i]) == 1;
  return hits;
}

int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) {
  size_t n = std::min({size_t{a.Len()}, size_t{b.Len()}, mask.size()});
  int hits = 0;
  // Positions past the end of the mask were already cut off by n, so they count as not selected.
  for (size_t i = 0; i < n; ++i) hits += mask[i] && HitOf(a[i], b[i]) == 1;
  return hits;
}

int BinSameTrueHit(codes::CodeView r, codes::CodeView a, codes::CodeView b) {
  return Agreement(r, a, b, {}, false, BothHit);
}

int BinSameFalseHit(codes::CodeView r, codes::CodeView a, codes::CodeView b) {
  return Agreement(r, a, b, {}, false, BothMiss);
}

int BinSameTrueFalseHit(codes::CodeView r, codes::CodeView a, codes::CodeView b) {
  return Agreement(r, a, b, {}, false, Same);
}

int BinSameTrueHitBy(codes::CodeView r, codes::CodeView a, codes::CodeView b,
                     std::span<const bool> mask) {
  return Agreement(r, a, b, mask, true, BothHit);
}

int BinSameFalseHitBy(codes::CodeView r, codes::CodeView a, codes::CodeView b,
                      std::span<const bool> mask) {
  return Agreement(r, a, b, mask, true, BothMiss);
}

int BinSameTrueFalseHitBy(codes::CodeView r, codes::CodeView a, codes::CodeView b,
                          std::span<const bool> mask) {
  return Agreement(r, a, b, mask, true, Same);
}

// Works on decimal bytes, unlike the Bin functions, and the argument order matters: an any-outcome
// byte in the draw hits whatever was played, but in the code it hits only the same byte in the
// draw.
int Hit(codes::CodeView draw, codes::CodeView code) {
  size_t n = std::min(draw.Len(), code.Len());
  int hits = 0;
  for (size_t k = 0; k < n; ++k) {
    uint8_t d = draw[k], c = code[k];
    if (d == kNotPlayed || c == kNotPlayed) continue;
    hits += c == d || d == kAnyOutcome;
  }
  return hits;
}

// Reads the code as a base-3 number with the digits 0, 1 and 2 for outcomes 0, 1 and 3. For
// example {3, 1, 0} gives 2 * 9 + 1 * 3 + 0 = 21, and fourteen 3s give 3^14 - 1 = 4782968.
int64_t CodeID(codes::CodeView code) {
  // Weight of outcome 1 at the position with `rest` positions after it: 3^rest; outcome 3
  // weighs twice that.
  static constexpr std::array<int64_t, 14> kPow3 = [] {
    std::array<int64_t, 14> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 3;
    return p;
  }();
  size_t n = code.Len();
  int64_t id = 0;
  // Only the last 14 positions count in a longer code, which keeps n - 1 - i within the table.
  for (size_t i = n > 14 ? n - 14 : 0; i < n; ++i) {
    int64_t w = kPow3[n - 1 - i];
    // Bytes other than 1 and 3 add nothing, so a not-played position ranks like outcome 0.
    if (code[i] == 1) id += w;
    if (code[i] == 3) id += 2 * w;
  }
  return id;
}

}  // namespace kelto::codec::sfc
