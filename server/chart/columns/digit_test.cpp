// Digit columns of 3-digit (and 5-digit, 5-of-15) draws.
#include "chart/columns/digit.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// One suite-wide setup, with a fresh set of registries for each test, since GoogleTest builds a
// new fixture object every time.
class DigitColumnsTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture and its charts_ are constructed.
  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }
  Charts charts_;
};

TEST_F(DigitColumnsTest, TextsAndDistributions) {
  // The last number of a case is the cell count of the whole row, unmarked cells included. In the
  // remainder order the draw 9 1 8 lands on cells 3, 4 and 9: 9 closes the multiples of 3, 1 opens
  // the next group and 8 is the last digit.
  testing::CheckRows({
      {"hm", CtHm, {1, 5, 9}, R"(0:{"t":"1","c":1} 1:{"t":"5","c":1} 2:{"t":"9","c":1})", 3},
      {"hm five",
       CtHm,
       {1, 5, 9, 0, 0},
       R"(0:{"t":"1","c":1} 1:{"t":"5","c":1} 2:{"t":"9","c":1} 3:{"t":"0","c":1} 4:{"t":"0","c":1})",
       5},
      {"hm.txt",
       CtHmP3Text,
       {0, 0, 7},
       R"(0:{"t":"0","c":1} 1:{"t":"0","c":1} 2:{"t":"7","c":1})",
       3},
      {"15x5 text", CtHm15x5Text, {1, 5, 9, 12, 15}, R"(0:{"t":"01 05 09 12 15","c":1})", 1},
      {"hm3d 112", CtHm3D, {1, 1, 2}, R"(1:{"t":"1","c":2} 2:{"t":"2","c":1})", 10},
      {"hm3d 333", CtHm3D, {3, 3, 3}, R"(3:{"t":"3","c":3})", 10},
      {"012lu", Ct012Lu, {9, 1, 8}, R"(3:{"t":"9","c":1} 4:{"t":"1","c":1} 9:{"t":"8","c":1})", 10},
      {"012lu 000", Ct012Lu, {0, 0, 0}, R"(0:{"t":"0","c":3})", 10},
  });
}

TEST_F(DigitColumnsTest, ShapesAndClassOrders) {
  // The shape cell reads as a three-bit number: 5 0 9 is big, small, big, so 0 + 2 + 0 = 2, and 0
  // 1 4 is even, odd, even, so 4 + 0 + 1 = 5. The digit 1 counts as prime, which puts 1 2 3 on
  // cell 0. A two-digit draw still gives eight cells, none of them marked.
  testing::CheckRows({
      {"dx 000", CtBigId3D, {0, 0, 0}, R"(7:{"t":"小小小","c":1})", 8},
      {"dx 509", CtBigId3D, {5, 0, 9}, R"(2:{"t":"大小大","c":1})", 8},
      {"jo 135", CtOddId3D, {1, 3, 5}, R"(0:{"t":"奇奇奇","c":1})", 8},
      {"jo 014", CtOddId3D, {0, 1, 4}, R"(5:{"t":"偶奇偶","c":1})", 8},
      {"zh 123", CtPrimeId3D, {1, 2, 3}, R"(0:{"t":"质质质","c":1})", 8},
      {"zh 049", CtPrimeId3D, {0, 4, 9}, R"(7:{"t":"合合合","c":1})", 8},
      {"dx short", CtBigId3D, {1, 2}, "", 8},
      {"dw1 big 7", CtDw1Big3D, {7, 0, 0}, R"(2:{"t":"7","c":1})", 10},
      {"dw1 big 0", CtDw1Big3D, {0, 7, 7}, R"(5:{"t":"0","c":1})", 10},
      {"dw3 big 4", CtDw3Big3D, {0, 0, 4}, R"(9:{"t":"4","c":1})", 10},
      {"dw2 odd 0", CtDw2Odd3D, {1, 0, 1}, R"(5:{"t":"0","c":1})", 10},
      {"dw1 odd 9", CtDw1Odd3D, {9, 0, 0}, R"(4:{"t":"9","c":1})", 10},
      {"dw3 prime 5", CtDw3Prime3D, {0, 0, 5}, R"(3:{"t":"5","c":1})", 10},
      {"dw2 prime 9", CtDw2Prime3D, {0, 9, 0}, R"(9:{"t":"9","c":1})", 10},
      {"dw1 prime 0", CtDw1Prime3D, {0, 9, 0}, R"(5:{"t":"0","c":1})", 10},
  });
}

TEST_F(DigitColumnsTest, RemaindersOrdersAndExtremes) {
  // The two registries differ in draw length, which sets the width of the remainder counts: three
  // digits give four cells, five digits give six.
  const Utils& d3 = charts_.Get(lot::k3d);
  const Utils& p5 = charts_.Get(lot::kP5);
  // Ties go by position so that equal digits still take three different places: 5 5 2 sorts as 2,
  // first 5, second 5, which makes the first digit the middle one and the second the largest.
  testing::CheckRows({
      {"dw1 012", CtDw1012Lu, {8, 0, 0}, R"(2:{"t":"2","c":1})", 3},
      {"dw5 012", CtDw5012Lu, {0, 0, 0, 0, 7}, R"(1:{"t":"1","c":1})", 3},
      {"dw5 012 of 3 digits", CtDw5012Lu, {1, 2, 3}, "", 3},
      {"0lu 333", Ct0Lu3D(d3), {3, 3, 3}, R"(3:{"t":"3","c":1})", 4},
      {"1lu 333", Ct1Lu3D(d3), {3, 3, 3}, R"(0:{"t":"0","c":1})", 4},
      {"1lu 14725", Ct1Lu3D(p5), {1, 4, 7, 2, 5}, R"(3:{"t":"3","c":1})", 6},
      {"2lu 14725", Ct2Lu3D(p5), {1, 4, 7, 2, 5}, R"(2:{"t":"2","c":1})", 6},
      {"sx1 552", CtDw1Sx, {5, 5, 2}, R"(1:{"t":"中","c":1})", 3},
      {"sx2 552", CtDw2Sx, {5, 5, 2}, R"(2:{"t":"大","c":1})", 3},
      {"sx3 552", CtDw3Sx, {5, 5, 2}, R"(0:{"t":"小","c":1})", 3},
      {"sx1 777", CtDw1Sx, {7, 7, 7}, R"(0:{"t":"小","c":1})", 3},
      {"sx2 777", CtDw2Sx, {7, 7, 7}, R"(1:{"t":"中","c":1})", 3},
      {"sx3 333", CtDw3Sx, {3, 3, 3}, R"(2:{"t":"大","c":1})", 3},
      {"max", CtMax3D, {4, 9, 1}, R"(9:{"t":"9","c":1})", 10},
      {"min", CtMin3D, {4, 9, 1}, R"(1:{"t":"1","c":1})", 10},
      {"middle", CtMiddle3D, {4, 9, 1}, R"(4:{"t":"4","c":1})", 10},
      {"middle 818", CtMiddle3D, {8, 1, 8}, R"(8:{"t":"8","c":1})", 10},
  });
}

TEST_F(DigitColumnsTest, TwoDigitGroups) {
  // The cells list the pairs with the smaller digit in front, ten starting with 0, nine with 1 and
  // so on, so "35" sits at 10 + 9 + 8 + 2 = 29. In 1 1 2 two of the three pairs are "12", yet its
  // count stays 1.
  testing::CheckRows({
      {"000", CtZx2M, {0, 0, 0}, R"(0:{"t":"00","c":1})", 55},
      {"112", CtZx2M, {1, 1, 2}, R"(10:{"t":"11","c":1} 11:{"t":"12","c":1})", 55},
      {"909", CtZx2M, {9, 0, 9}, R"(9:{"t":"09","c":1} 54:{"t":"99","c":1})", 55},
      {"853",
       CtZx2M,
       {8, 5, 3},
       R"(29:{"t":"35","c":1} 32:{"t":"38","c":1} 43:{"t":"58","c":1})",
       55},
  });
}

}  // namespace
}  // namespace kelto::chart
