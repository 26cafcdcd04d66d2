/*
 * Checks the number functions of features/numbers.h in three ways. A table calls each listed
 * function through one shared signature and compares the result with a hand-computed value,
 * including draws of one number, of none, and of numbers from 100 up. A randomized test rebuilds
 * Ac from its definition and compares the two. SumBy and Remove take a second argument, so they
 * have a test of their own.
 */
#include "features/numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <vector>

namespace kelto::features {
namespace {

using Fn = int64_t (*)(Numbers);

struct Case {
  const char* name;
  Fn fn;
  std::vector<uint8_t> x;
  int64_t want;
};

TEST(NumbersTest, Table) {
  // Its neighbours differ by 1, 1, 2 and 1. That gives three consecutive pairs (Lh 3) in two runs,
  // 1-2-3 and 5-6 (Lhz 2), with a largest gap of 2. The ten pairs have the five distinct
  // differences 1 to 5, and taking off 5 - 1 leaves Ac 1.
  const std::vector<uint8_t> a = {1, 2, 3, 5, 6};  // 01 02 03 05 06
  const std::vector<uint8_t> d = {3, 3, 7};        // a 3-digit draw
  const Case cases[] = {
      {"Sum", Sum, a, 17},
      {"SumWei", SumWei, a, 7},
      {"Mean", Mean, a, 3},
      {"Kd", Kd, a, 5},
      {"Min", Min, a, 1},
      {"Max", Max, a, 6},
      {"Lh", Lh, a, 3},
      {"Lhz", Lhz, a, 2},
      {"LhJjh", LhJjh, a, 5},
      {"LhJjhMax", LhJjhMax, a, 2},
      {"LhJjhMin", LhJjhMin, a, 1},
      {"FDd", FDd, a, 4},
      {"CountPrime", CountPrime, a, 4},
      {"Count0Lu", Count0Lu, a, 2},
      {"Count1Lu", Count1Lu, a, 1},
      {"Count2Lu", Count2Lu, a, 2},
      {"Ac", Ac, a, 1},
      {"CountOdd", CountOdd, a, 3},
      {"SumOdd", SumOdd, a, 9},
      {"SumEven", SumEven, a, 8},
      {"SumPrime", SumPrime, a, 11},
      {"WeiSum", WeiSum, {12, 25, 7}, 2 + 5 + 7},
      {"FCh", FCh, d, 1},
      {"FCh two repeated values", FCh, {4, 4, 4, 9, 9}, 2},
      {"FDd", FDd, d, 1},
      {"FDdJo", FDdJo, {1, 2, 4, 5}, 2},
      {"Lhwz", Lhwz, d, 2},
      {"SumDiv3", SumDiv3, d, 1},
      {"Hkh", Hkh, d, 7},
      {"Hkc", Hkc, d, 1},
      {"FWjh", FWjh, d, 30},
      {"Lhz back and forth", Lhz, {1, 2, 1, 2}, 1},
      {"Lhz none", Lhz, {1, 3, 5}, 0},
      {"LhMaxOdd", LhMaxOdd, {1, 3, 5, 2, 7, 9}, 2},
      {"LhMaxOdd to the end", LhMaxOdd, {2, 1, 3, 5, 7}, 3},
      {"LhMaxOdd none", LhMaxOdd, {2, 4, 6}, 0},
      {"LhMaxEven", LhMaxEven, {2, 4, 6}, 2},
      {"LhMaxPrime 1 is prime", LhMaxPrime, {1, 2, 4}, 1},
      // 0 is even and not prime; 1 is odd and prime.
      {"CountOdd 0 1", CountOdd, {0, 1}, 1},
      {"CountPrime 0 1", CountPrime, {0, 1}, 1},
      {"SumEven 0", SumEven, {0, 0}, 0},
      {"Count0Lu 0", Count0Lu, {0}, 1},
      // One number.
      {"Ac one", Ac, {7}, 0},
      {"Lh one", Lh, {7}, 0},
      {"Lhz one", Lhz, {7}, 0},
      {"LhJjhMin one", LhJjhMin, {7}, 255},
      {"LhJjhMax one", LhJjhMax, {7}, 0},
      {"FDd one", FDd, {7}, 0},
      // No numbers.
      {"Mean none", Mean, {}, 0},
      {"Kd none", Kd, {}, 0},
      {"Ac none", Ac, {}, 0},
      // Numbers of 100 or more belong to no class; differences past 80 still count.
      {"CountOdd 101", CountOdd, {101, 255}, 0},
      {"SumEven 200", SumEven, {200}, 0},
      {"Count1Lu 100", Count1Lu, {100}, 0},
      {"Ac wide", Ac, {0, 200, 250}, 1},
      {"Ac at 63 and 64", Ac, {1, 64, 128}, 1},         // differences 63, 64 and 127
      {"Ac equal numbers", Ac, {1, 1, 2, 9, 9, 9}, 0},  // differences 0, 1, 7 and 8
      {"Ac 6+1 with its blue", Ac, {1, 2, 3, 5, 8, 13, 3}, 6},
      {"Ac unsorted", Ac, {13, 1, 8, 2, 5, 3}, 6},
      {"Ac at 0 and 63", Ac, {0, 1, 63}, 1},  // differences 1, 62 and 63
      {"FCh high", FCh, {254, 254}, 1},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing row by its
    // name.
    EXPECT_EQ(c.fn(c.x), c.want) << c.name;
  }
}

// The distinct differences of every pair, against draws of both widths: numbers under 64 take
// the one-word road, any number from 64 the pairwise one.
TEST(NumbersTest, AcMatchesTheDifferencesOfEveryPair) {
  // The fixed seed makes every run draw the same numbers, so a reported round can be reproduced.
  std::mt19937 random(7);
  // The bound is exclusive: 35 and 64 keep every number under 64, while 81 and 256 also let larger
  // ones in.
  for (const int top : {35, 64, 81, 256}) {
    for (int round = 0; round < 2000; ++round) {
      // The length is 1 to 12, never 0, so x.size() - 1 below cannot wrap around. Numbers are
      // drawn independently and may repeat.
      std::vector<uint8_t> x(1 + random() % 12);
      for (uint8_t& v : x) v = static_cast<uint8_t>(random() % top);
      std::set<int> gaps;
      for (size_t i = 0; i < x.size(); ++i) {
        for (size_t j = i + 1; j < x.size(); ++j) gaps.insert(std::abs(x[i] - x[j]));
      }
      // The sizes are made signed before subtracting because the result can be negative: {5, 5, 5}
      // has the single gap 0, and 1 - 2 = -1 is raised to 0.
      const int64_t want =
          std::max<int64_t>(0, static_cast<int64_t>(gaps.size()) - static_cast<int64_t>(x.size() - 1));
      ASSERT_EQ(Ac(x), want) << "top " << top << " round " << round;
    }
  }
}

TEST(NumbersTest, SumByAndRemove) {
  const std::vector<uint8_t> x = {1, 2, 3};
  const bool flags[] = {true, false, true};
  EXPECT_EQ(SumBy(x, flags), 4);
  EXPECT_EQ(SumBy(x, std::span<const bool>(flags, 1)), 1) << "numbers past the flags count not";

  // 9 does not occur in x and changes nothing; the numbers that stay keep their order.
  const std::vector<uint8_t> drop = {2, 9};
  EXPECT_EQ(Remove(x, drop), (std::vector<uint8_t>{1, 3}));
  EXPECT_EQ(Remove(x, {}), x);
  EXPECT_TRUE(Remove({}, drop).empty());
}

}  // namespace
}  // namespace kelto::features
