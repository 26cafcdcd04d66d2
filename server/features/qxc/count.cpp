/*
 * Counts bytes in one pass. CountBig stops after seven bytes and takes the limit for each index
 * from IsBigAt; NumOf scans the whole code.
 */
#include "features/qxc/count.h"

#include <algorithm>

namespace kelto::features::qxc {

int64_t CountBig(Numbers x) {
  int64_t n = 0;
  size_t len = std::min<size_t>(x.size(), 7);
  for (size_t i = 0; i < len; ++i) n += IsBigAt(i, x[i]) ? 1 : 0;
  return n;
}

int64_t NumOf(Numbers x, uint8_t k) {
  int64_t n = 0;
  for (uint8_t v : x) n += v == k ? 1 : 0;
  return n;
}

}  // namespace kelto::features::qxc
