#include "features/sfc/odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kelto::features::sfc {
namespace {

// The least and largest SpStdDev over every code playing `played` of the 14 matches, each
// code built and measured.
std::pair<double, double> WalkEveryCode(const RankedOdds& odds, size_t played) {
  std::vector<uint8_t> code(kOddsMatches, 254);
  double least = std::numeric_limits<double>::infinity(), most = -least;
  auto walk = [&](auto&& self, size_t i, size_t left) -> void {
    if (kOddsMatches - i < left) return;
    if (i == kOddsMatches) {
      const double v = SpStdDev(code, odds);
      least = std::min(least, v);
      most = std::max(most, v);
      return;
    }
    if (left > 0) {
      for (uint8_t e : {3, 1, 0}) {
        code[i] = e;
        self(self, i + 1, left - 1);
      }
    }
    code[i] = 254;
    self(self, i + 1, left);
  };
  walk(walk, 0, played);
  return {least, most};
}

// The spread's span, which takes the largest at each match's extreme odds and prunes the walk
// of the least, is the least and largest over every code: for odds of random reals (negative
// and zero among them), odds with ties, and equal odds everywhere (a spread of 0).
TEST(OddsSpanTest, SpreadSpanIsTheWalkOfEveryCode) {
  std::mt19937 random(135);
  std::uniform_real_distribution<double> real(-3, 20);
  std::vector<std::vector<double>> tables;
  for (int t = 0; t < 3; ++t) {
    std::vector<double> numbers;
    for (size_t i = 0; i < 3 * kOddsMatches; ++i) {
      numbers.push_back(std::round(real(random) * 100) / 100);
    }
    tables.push_back(numbers);
  }
  std::vector<double> ties;
  for (size_t i = 0; i < kOddsMatches; ++i) ties.insert(ties.end(), {1.5, 1.5, 4.0 + i % 3});
  tables.push_back(ties);
  tables.push_back(std::vector<double>(3 * kOddsMatches, 2.5));
  for (const std::vector<double>& numbers : tables) {
    Spf loaded;
    loaded.Load(numbers);
    const RankedOdds odds(loaded);
    for (size_t played : {2, 3, 5}) {
      const auto span = SpStdDevSpan(odds, played);
      ASSERT_TRUE(span.has_value());
      const auto [least, most] = WalkEveryCode(odds, played);
      EXPECT_EQ(span->first, least) << played << " " << numbers[0];
      EXPECT_NEAR(span->second, most, 1e-12) << played << " " << numbers[0];
      EXPECT_GE(span->second, most) << played << " " << numbers[0];
    }
  }
  Spf loaded;
  loaded.Load(tables[0]);
  EXPECT_FALSE(SpStdDevSpan(RankedOdds(loaded), 1).has_value());
  EXPECT_FALSE(SpStdDevSpan(RankedOdds(loaded), 15).has_value());
}

}  // namespace
}  // namespace kelto::features::sfc
