/*
 * Checks the count of big positions, where the limit depends on the index, and the count of bytes
 * equal to a digit, empty codes included.
 */
#include "features/qxc/count.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelto::features::qxc {
namespace {

TEST(CountTest, CountBig) {
  struct Case {
    std::vector<uint8_t> code;
    int64_t big;
  };
  // The rows turn on the change of limit at index 6: a 5 is big before it, while there a 6 is not
  // and a 7 is.
  const Case cases[] = {
      {{5, 5, 5, 5, 5, 6, 6}, 6},  // the seventh, 6, is below 7
      {{4, 4, 4, 4, 4, 5, 6}, 1},
      {{4, 4, 4, 4, 4, 4, 7}, 1},
      {{}, 0},
      {{9, 9, 9, 9, 9, 9, 14, 9, 9}, 7},  // bytes after the seventh never count
      {{5, 4, 9, 0, 7}, 3},               // 5-digit: every position from 5
      {{4, 5, 6}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountBig(c.code), c.big) << ::testing::PrintToString(c.code);
}

TEST(CountTest, NumK) {
  const std::vector<uint8_t> code = {1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Num0(code), 6);
  EXPECT_EQ(Num1(code), 1);
  EXPECT_EQ(Num9(code), 0);
  // The 2 and the 3 among the nines must not be counted: five of the seven bytes are 9.
  const std::vector<uint8_t> nines = {9, 3, 9, 9, 2, 9, 9};
  EXPECT_EQ(Num9(nines), 5);
  EXPECT_EQ(Num3(nines), 1);
  EXPECT_EQ(Num0(std::vector<uint8_t>{}), 0);
}

}  // namespace
}  // namespace kelto::features::qxc
