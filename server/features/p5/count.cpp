#include "filter/p5/count.h"

#include <algorithm>

namespace kelto::filter::p5 {

namespace {

int64_t SumOf(Numbers code, size_t from, size_t to) {
  int64_t s = 0;
  for (size_t i = from; i < std::min(to, code.size()); ++i) s += code[i];
  return s;
}

}  // namespace

int64_t FHitDzx(Numbers code, const qxc::HitTable& hit) {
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

int64_t SumQ4(Numbers code) { return SumOf(code, 0, 4); }
int64_t SumH2(Numbers code) { return SumOf(code, 3, 5); }

}  // namespace kelto::filter::p5
