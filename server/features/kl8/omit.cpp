/*
 * Marks the entries a draw hits by writing 0 into a buffer from GetOmitBuffer, one entry per
 * number or per pair. Code2M lists combination texts, and for size 2 of 80 its order is that of
 * PairIndex, so a text and its entry share an index.
 */
#include "features/kl8/omit.h"

#include <fmt/format.h>

#include <algorithm>

namespace kelto::features::kl8 {

namespace {

constexpr size_t kDrawn = 20;

bool InRange(uint8_t v) { return v >= 1 && v <= 80; }

}  // namespace

omit::OmitBuffer HitKl8::Hits(codes::CodeView draw) const {
  omit::OmitBuffer out = omit::GetOmitBuffer(kLen);
  const size_t n = std::min<size_t>(draw.Len(), kDrawn);
  for (size_t i = 0; i < n; ++i) {
    if (InRange(draw[i])) out[draw[i] - 1u] = 0;
  }
  return out;
}

omit::OmitBuffer HitKl8Em::Hits(codes::CodeView draw) const {
  omit::OmitBuffer out = omit::GetOmitBuffer(kLen);
  const size_t n = std::min<size_t>(draw.Len(), kDrawn);
  for (size_t i = 0; i < n; ++i) {
    if (!InRange(draw[i])) continue;
    for (size_t j = i + 1; j < n; ++j) {
      // Equal numbers have no entry: PairIndex(1, 1) would wrap below 0.
      if (!InRange(draw[j]) || draw[j] == draw[i]) continue;
      // PairIndex needs the smaller number first: 7 and 3 become (3, 7), entry 160.
      const unsigned a = std::min(draw[i], draw[j]);
      const unsigned b = std::max(draw[i], draw[j]);
      out[PairIndex(a, b)] = 0;
    }
  }
  return out;
}

std::vector<std::string> Code2M(int size, int count) {
  std::vector<std::string> out;
  if (size <= 0 || size > count) return out;
  std::vector<int> c(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) c[static_cast<size_t>(i)] = i + 1;
  while (true) {
    std::string text;
    for (int i = 0; i < size; ++i) {
      if (i > 0) text += ' ';
      text += fmt::format("{:02d}", c[static_cast<size_t>(i)]);
    }
    out.push_back(std::move(text));
    // Finds the rightmost place still below its ceiling. After "01 03" of Code2M(2, 3), place 1 is
    // full, so place 0 rises to 2 and place 1 restarts at 3.
    int i = size - 1;
    while (i >= 0 && c[static_cast<size_t>(i)] == count - size + i + 1) --i;
    if (i < 0) break;
    ++c[static_cast<size_t>(i)];
    for (int k = i + 1; k < size; ++k)
      c[static_cast<size_t>(k)] = c[static_cast<size_t>(k - 1)] + 1;
  }
  return out;
}

}  // namespace kelto::features::kl8
