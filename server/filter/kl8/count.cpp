/*
 * Splits numbers into big and small at kSmallMax, to count the big ones and to test or name the
 * pattern position by position, in the order in which the code holds its numbers.
 */
#include "filter/kl8/count.h"

#include <algorithm>

namespace kelto::filter::kl8 {

int64_t CountBig(Numbers x) {
  int64_t n = 0;
  for (uint8_t v : x) n += v > kSmallMax ? 1 : 0;
  return n;
}

bool FCountDxXt::Ds(Numbers code, std::span<const int64_t> choices) const {
  const size_t n = std::min(code.size(), choices.size());
  for (size_t i = 0; i < n; ++i) {
    const bool big = code[i] > kSmallMax;
    if ((choices[i] == 1 && !big) || (choices[i] == 2 && big)) return false;
  }
  return true;
}

std::vector<std::string> FCountDxXt::DsValue(Numbers code,
                                             std::span<const std::string> titles) const {
  std::vector<std::string> names;
  names.reserve(code.size());
  for (uint8_t v : code) {
    // Index 0 is the title for any; a list too short for the index gives an empty name.
    const size_t k = v > kSmallMax ? 1 : 2;
    names.push_back(k < titles.size() ? titles[k] : std::string());
  }
  return names;
}

}  // namespace kelto::filter::kl8
