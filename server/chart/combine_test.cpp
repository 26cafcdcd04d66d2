/*
 * Checks CombineCode by comparing whole results, so the order of the selections counts as well as
 * their content.
 */
#include "chart/combine.h"

#include <gtest/gtest.h>

namespace kelto::chart {
namespace {

using Sets = std::vector<std::vector<uint8_t>>;

TEST(CombineCodeTest, SelectionsInPositionOrder) {
  const std::vector<uint8_t> list{0, 1, 2, 3};
  EXPECT_EQ(CombineCode(list, 2), (Sets{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
  // One empty selection, which differs from the empty result for k = 5 or -1.
  EXPECT_EQ(CombineCode(list, 0), (Sets{{}}));
  EXPECT_EQ(CombineCode(list, 4), (Sets{{0, 1, 2, 3}}));
  EXPECT_EQ(CombineCode(list, 5), Sets{});
  EXPECT_EQ(CombineCode(list, -1), Sets{});
  const std::vector<uint8_t> values{9, 7, 5};
  EXPECT_EQ(CombineCode(values, 2), (Sets{{9, 7}, {9, 5}, {7, 5}}));
  std::vector<uint8_t> many(10);
  // Positions are combined, not values: ten equal zeros still give 10·9·8 / 6 = 120.
  EXPECT_EQ(CombineCode(many, 3).size(), 120u);
}

}  // namespace
}  // namespace kelto::chart
