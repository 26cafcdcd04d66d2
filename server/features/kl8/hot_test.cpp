/*
 * Checks the keno heats on all-zero statistics, on an item built for exact scores, and on lists
 * filled without Init.
 */
#include "features/kl8/hot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelto::features::kl8 {
namespace {

TEST(HotByTest, ScoresAreNeverNaN) {
  omit::Item item;
  item.count.assign(80, 0);
  item.mean.assign(80, 0);
  item.value.assign(80, 0);
  HotBy zero;
  zero.Init(item);
  for (size_t n = 0; n <= 81; ++n) {
    EXPECT_FALSE(std::isnan(zero.Ratio(n))) << n;
  }
  EXPECT_DOUBLE_EQ(zero.value[1], 0.03);
  // Both other maxima are 0, so the gap term is all that is left.
  EXPECT_DOUBLE_EQ(zero.Ratio(1), -0.03 * std::log2(0.03));

  item.count[4] = 10;  // number 5: the largest of all three
  item.mean[4] = 8;
  item.value[4] = 6;
  item.count[5] = 5;  // number 6: half of each
  item.mean[5] = 4;
  item.value[5] = 3;
  item.mean[6] = std::nan("");
  HotBy by;
  by.Init(item);
  EXPECT_DOUBLE_EQ(by.Ratio(5), 0.0);
  // Three heats of 0.5 give 0.5 each; number 5 has heats of 1, and log2 1 is 0.
  EXPECT_DOUBLE_EQ(by.Ratio(6), 1.5);
  EXPECT_DOUBLE_EQ(by.avg[7], 0.0) << "a mean that is not a number";
  EXPECT_DOUBLE_EQ(by.Ratio(0), 0.0);
  EXPECT_DOUBLE_EQ(by.Ratio(200), 0.0);
  const uint8_t five_six[] = {5, 6};
  EXPECT_DOUBLE_EQ(by.Score(five_six), 1.5);

  // Lists filled by the caller.
  HotBy own;
  own.count[3] = 0.5;
  own.avg[3] = 1;
  own.value[3] = 0.25;
  // 0.5 + 0 + 0.25·2 = 1; number 3 stands twice in the code below, hence 2.
  EXPECT_DOUBLE_EQ(own.Ratio(3), 1.0);
  own.Finish();
  const uint8_t three[] = {3, 3};
  EXPECT_DOUBLE_EQ(own.Score(three), 2.0);
}

}  // namespace
}  // namespace kelto::features::kl8
