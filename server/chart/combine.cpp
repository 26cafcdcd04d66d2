#include "chart/combine.h"

namespace kelto::chart {

std::vector<std::vector<uint8_t>> CombineCode(std::span<const uint8_t> list, int k) {
  std::vector<std::vector<uint8_t>> out;
  const size_t n = list.size();
  if (k < 0 || static_cast<size_t>(k) > n) return out;
  const size_t m = static_cast<size_t>(k);
  std::vector<size_t> c(m);
  for (size_t i = 0; i < m; ++i) c[i] = i;
  while (true) {
    std::vector<uint8_t>& one = out.emplace_back(m);
    for (size_t i = 0; i < m; ++i) one[i] = list[c[i]];
    // The highest position that can still move right; every later one follows it.
    size_t i = m;
    while (i > 0 && c[i - 1] == n - m + (i - 1)) --i;
    if (i == 0) return out;
    ++c[i - 1];
    for (size_t j = i; j < m; ++j) c[j] = c[j - 1] + 1;
  }
}

}  // namespace kelto::chart
