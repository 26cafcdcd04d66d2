// The 7-of-30 game's own columns, one draw at a time.
#include "chart/qlc/columns.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// Each row gives a label, a column, a draw, the expected marks as cell:{text, c}, and the expected
// row width. An empty string means no marked cell, yet the width must still be right, as for the
// short draw.
TEST(ColumnsQlcTest, PositionsTextAndRemainders) {
  // The lowest and highest ascending draws put each position at an end of its range: position 7
  // holds 7 in cell 0 or 30 in cell 23.
  const std::vector<uint8_t> low = {1, 2, 3, 4, 5, 6, 7};
  const std::vector<uint8_t> high = {24, 25, 26, 27, 28, 29, 30};
  // All multiples of 3, so one draw exercises both the capped count (seven, shown in cell 5) and
  // the empty classes. Position 3 holds 9, which lands in cell 9 − 2 − 1 = 6.
  const std::vector<uint8_t> class0 = {3, 6, 9, 12, 15, 18, 21};
  testing::CheckRows({
      {"position 1 lowest", CtDwQlc(0), low, R"(0:{"t":"1","c":1})", 24},
      {"position 7 lowest", CtDwQlc(6), low, R"(0:{"t":"7","c":1})", 24},
      {"position 1 highest", CtDwQlc(0), high, R"(23:{"t":"24","c":1})", 24},
      {"position 7 highest", CtDwQlc(6), high, R"(23:{"t":"30","c":1})", 24},
      {"position 3", CtDwQlc(2), class0, R"(6:{"t":"9","c":1})", 24},
      // Outside the column's range: the row stays empty.
      {"position 2 below", CtDwQlc(1), {1, 1, 3, 4, 5, 6, 7}, "", 24},
      {"position 7 above", CtDwQlc(6), {1, 2, 3, 4, 5, 6, 31}, "", 24},
      {"short draw", CtDwQlc(6), {1, 2, 3}, "", 24},
      {"text", CtHmQlcText, low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1} 5:{"t":"06","c":1} 6:{"t":"07","c":1})",
       7},
      {"seven of class 0", Ct012LuQlc(0), class0, R"(5:{"t":"7","c":1})", 6},
      {"none of class 1", Ct012LuQlc(1), class0, R"(0:{"t":"0","c":1})", 6},
      {"none of class 2", Ct012LuQlc(2), class0, R"(0:{"t":"0","c":1})", 6},
      {"five of class 0", Ct012LuQlc(0), {3, 6, 9, 12, 15, 16, 17}, R"(5:{"t":"5","c":1})", 6},
      {"two of class 1", Ct012LuQlc(1), {3, 6, 9, 12, 15, 16, 19}, R"(2:{"t":"2","c":1})", 6},
      {"class 0 spread", CtHm012Qlc(0), class0,
       R"(0:{"t":"03","c":1} 1:{"t":"06","c":1} 2:{"t":"09","c":1} 3:{"t":"12","c":1} )"
       R"(4:{"t":"15","c":1} 5:{"t":"18","c":1} 6:{"t":"21","c":1})",
       10},
      {"class 2 with 05 and 29", CtHm012Qlc(2), {1, 5, 10, 15, 20, 25, 29},
       R"(1:{"t":"05","c":1} 6:{"t":"20","c":1} 9:{"t":"29","c":1})", 10},
      {"class 0 with 30", CtHm012Qlc(0), high,
       R"(7:{"t":"24","c":1} 8:{"t":"27","c":1} 9:{"t":"30","c":1})", 10},
      {"class 1 above 30", CtHm012Qlc(1), {1, 2, 3, 4, 5, 6, 31}, R"(0:{"t":"01","c":1} 1:{"t":"04","c":1})", 10},
  });
}

TEST(ColumnsQlcTest, Fits) {
  // 30 is the inclusive upper bound and must pass.
  EXPECT_TRUE(FitsQlc(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 30}));
  // A single number past the bound, even in the last place, rejects the whole draw.
  EXPECT_FALSE(FitsQlc(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 33}));
  // Zero is below the range, so the lower bound is checked as well.
  EXPECT_FALSE(FitsQlc(std::vector<uint8_t>{0, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace kelto::chart
