/*
 * Sums a clamped index range, so a short code gives the sum of what it has and an empty one 0.
 */
#include "features/p5/count.h"

#include <algorithm>

namespace kelto::features::p5 {

namespace {

int64_t SumOf(Numbers code, size_t from, size_t to) {
  int64_t s = 0;
  for (size_t i = from; i < std::min(to, code.size()); ++i) s += code[i];
  return s;
}

}  // namespace

int64_t SumQ4(Numbers code) { return SumOf(code, 0, 4); }
// Index 3 counts in both sums: 1 2 3 4 5 gives 10 for SumQ4 and 9 here.
int64_t SumH2(Numbers code) { return SumOf(code, 3, 5); }

}  // namespace kelto::features::p5
