/*
 * Pins Choose to fixed values, then compares ZoneCounts with tallies made by walking every
 * combination of small zones, whose total must again equal Choose.
 */
#include "omit/lotto.h"

#include <gtest/gtest.h>

#include <numeric>

#include "omit/lotto_testing.h"

namespace kelto::omit {
namespace {

TEST(LottoCountsTest, Choose) {
  EXPECT_EQ(Choose(35, 5), 324632);
  EXPECT_EQ(Choose(33, 6), 1107568);
  EXPECT_EQ(Choose(30, 7), 2035800);
  EXPECT_EQ(Choose(12, 2), 66);
  EXPECT_EQ(Choose(5, 0), 1);
  // Taking more than there are, or a negative number, counts 0 ways.
  EXPECT_EQ(Choose(5, 6), 0);
  EXPECT_EQ(Choose(5, -1), 0);
}

// Small zones, every kind against a full enumeration (the games' zones: their own tests).
TEST(LottoCountsTest, TablesEqualTheEnumeration) {
  // 10 of 10 has a single combination, so each table has one entry; with one number drawn, every
  // span lands in entry 0.
  const std::pair<int, int> zones[] = {{5, 1}, {6, 2}, {8, 3}, {12, 2}, {16, 1}, {10, 10}};
  for (const auto& [max, count] : zones) {
    SCOPED_TRACE(::testing::Message() << count << " of " << max);
    const testing::Enumerated e = testing::Enumerate(max, count);
    EXPECT_EQ(ZoneCounts(ZoneValue::kSum, max, count), e.sum);
    EXPECT_EQ(ZoneCounts(ZoneValue::kSpan, max, count), e.span);
    EXPECT_EQ(ZoneCounts(ZoneValue::kLargest, max, count), e.largest);
    EXPECT_EQ(ZoneCounts(ZoneValue::kSmallest, max, count), e.smallest);
    EXPECT_EQ(e.combinations, Choose(max, count));
  }
  // Impossible or empty picks give no table at all, not one of zeros.
  EXPECT_TRUE(ZoneCounts(ZoneValue::kSum, 5, 6).empty());
  EXPECT_TRUE(ZoneCounts(ZoneValue::kSpan, 5, 0).empty());
}

}  // namespace
}  // namespace kelto::omit
