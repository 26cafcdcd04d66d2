/*
 * Counts the digits per class, then adds the flags found at those counts: 99500 looks up 2, 1 and
 * 2.
 */
#include "filter/p5/count.h"

namespace kelto::filter::p5 {

int64_t FHitDzx(Numbers code, const modules::HitTable& hit) {
  uint8_t c[3] = {0, 0, 0};
  for (uint8_t v : code) {
    if (v >= 7 && v <= 9) {
      ++c[0];
    } else if (v >= 3 && v <= 6) {
      ++c[1];
    } else if (v <= 2) {
      ++c[2];
    }
  }
  return int64_t{hit.At(0, c[0])} + hit.At(1, c[1]) + hit.At(2, c[2]);
}

}  // namespace kelto::filter::p5
