/*
 * Compares, varies and registers codes of the goals pool. The free functions do the work on code
 * views, and the Codec overrides forward to them, so both routes give the same result. Register
 * files the one shared instance that New returns.
 */
#include "codec/jqc/jqc.h"

#include <algorithm>

#include "codec/base.h"
#include "lot/id.h"

namespace kelto::codec::jqc {

namespace {

// 1 for a hit, 0 otherwise (a not-played byte on either side counts neither way).
inline int HitOf(uint8_t x, uint8_t y) {
  // Without this test an empty byte would pass as a subset of the other one, since 0 | 4 == 4.
  if (x == 0 || y == 0) return 0;
  unsigned u = x | y;
  // A hit needs one byte to contain the other: 12 and 4 give 12, a hit, but 3 and 6 give 7, which
  // is neither.
  return u == x || u == y || x == sfc::kAllGoals || y == sfc::kAllGoals;
}

}  // namespace

int BinHit(codes::CodeView a, codes::CodeView b) {
  size_t n = std::min(a.Len(), b.Len());
  int hits = 0;
  for (size_t i = 0; i < n; ++i) hits += HitOf(a[i], b[i]);
  return hits;
}

int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) {
  // Positions beyond the end of the mask are not counted.
  size_t n = std::min({size_t{a.Len()}, size_t{b.Len()}, mask.size()});
  int hits = 0;
  for (size_t i = 0; i < n; ++i) hits += mask[i] ? HitOf(a[i], b[i]) : 0;
  return hits;
}

codes::CodeList Extend(codes::CodeView code) {
  static constexpr uint8_t kOthers[4][3] = {{3, 2, 1}, {3, 2, 0}, {3, 1, 0}, {2, 1, 0}};
  codes::CodeList out;
  codes::ByteBuffer copy(code);
  for (size_t i = 0; i < code.Len(); ++i) {
    uint8_t v = code[i];
    // Bytes above 3 are not goal counts and have no neighbours; ExtendCount skips the same bytes
    // and must stay in step.
    if (v > 3) continue;
    for (uint8_t w : kOthers[v]) {
      copy[i] = w;
      out.Append(copy.View());
    }
    // Puts the position back so that each variant differs from the code in one place.
    copy[i] = v;
  }
  out.Append(code);
  return out;
}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const { return jqc::BinHit(a, b); }

int Codec::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) const {
  return jqc::BinHitBy(a, b, mask);
}

codes::CodeList Codec::Extend(codes::CodeView code) const { return jqc::Extend(code); }

int64_t Codec::ExtendCount(codes::CodeView code) const {
  int64_t n = 1;
  for (size_t i = 0; i < code.Len(); ++i) n += code[i] <= 3 ? 3 : 0;
  return n;
}

std::shared_ptr<Codec> New() {
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { RegisterGames<&New>({lot::kJqc}); }

}  // namespace kelto::codec::jqc
