#pragma once

// The heat of the keno numbers in the single-number statistics, which the hot ordering
// (sort.hot) and the keno picks score codes by.

#include <array>
#include <cstddef>
#include <span>

#include "codes/code.h"
#include "omit/item.h"

namespace kelto::features::kl8 {

// The heat of every number 1-80 (index 0 and indexes above 80 stay 0): its hit count, mean gap
// and current gap, each over the largest of all numbers. Written by Init, then only read.
class HotBy {
 public:
  static constexpr size_t kSize = 81;

  // From the statistics of the single-number category (entries 0 … 79 for numbers 1 … 80):
  // Count = c1 / max c1, Avg = m / max m (over the finite means; a mean that is not finite
  // gives 0), Value = v / max v, or 0.03 when v is 0. A zero maximum gives 0.
  void Init(const omit::Item& item);

  // −(c·log2 c + a·log2 a + v·log2 v) of the number's heat, each term 0 for a heat of 0; 0 for
  // a number outside 1-80. Never NaN. Reads the three lists as they are.
  double Ratio(size_t number) const;
  // Caches Ratio of every number for Score; Init calls it, a caller that fills the lists itself
  // calls it after.
  void Finish();
  // The sum of the cached Ratio over the code's numbers.
  double Score(std::span<const uint8_t> code) const;
  // a goes before b: a's score is smaller.
  bool By(codes::CodeView a, codes::CodeView b) const { return Score(a.B()) < Score(b.B()); }

  std::array<double, kSize> count{};
  std::array<double, kSize> avg{};
  std::array<double, kSize> value{};

 private:
  std::array<double, kSize> ratio_{};
};

}  // namespace kelto::features::kl8
