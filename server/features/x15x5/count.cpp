/*
 * Compares each number with kBigMin, so SumBig and SumSmall together give the sum of the whole
 * list; an empty list gives 0.
 */
#include "features/x15x5/count.h"

namespace kelto::features::x15x5 {

int64_t CountBig(Numbers x) {
  int64_t n = 0;
  for (uint8_t v : x) n += v >= kBigMin ? 1 : 0;
  return n;
}

int64_t SumBig(Numbers x) {
  int64_t s = 0;
  for (uint8_t v : x) s += v >= kBigMin ? v : 0;
  return s;
}

int64_t SumSmall(Numbers x) {
  int64_t s = 0;
  for (uint8_t v : x) s += v < kBigMin ? v : 0;
  return s;
}

}  // namespace kelto::features::x15x5
