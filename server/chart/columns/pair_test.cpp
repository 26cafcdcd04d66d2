// Two-position columns of 3-digit draws.
#include "chart/columns/pair.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// The draw 8, 1, 8 separates the measures: its outer digits are 0 apart, while its neighbours
// differ by 7 and then by -7, which the distance columns both show as 7.
TEST(PairColumnsTest, SumsTailsDifferencesAndDistances) {
  // For differences the cell and the text part ways: 0 - 9 is "-9" in cell 0. Two digits cannot
  // serve positions 2 and 3, so the short draw marks nothing, yet the row keeps its 19 cells.
  testing::CheckRows({
      {"bjs 99x", CtDw1Dw2Hz, {9, 9, 0}, R"(18:{"t":"18","c":1})", 19},
      {"bjg", CtDw1Dw3Hz, {4, 0, 3}, R"(7:{"t":"7","c":1})", 19},
      {"sjg", CtDw2Dw3Hz, {4, 0, 3}, R"(3:{"t":"3","c":1})", 19},
      {"bjsw", CtDw1Dw2HzW, {9, 9, 0}, R"(8:{"t":"8","c":1})", 10},
      {"bjgw", CtDw1Dw3HzW, {4, 0, 6}, R"(0:{"t":"0","c":1})", 10},
      {"sjgw", CtDw2Dw3HzW, {4, 7, 6}, R"(3:{"t":"3","c":1})", 10},
      {"bsc 818", CtDw1Dw2C, {8, 1, 8}, R"(16:{"t":"7","c":1})", 19},
      {"sgc 818", CtDw2Dw3C, {8, 1, 8}, R"(2:{"t":"-7","c":1})", 19},
      {"bgc 37", CtDw1Dw3C, {3, 0, 7}, R"(5:{"t":"-4","c":1})", 19},
      {"bgc 09", CtDw1Dw3C, {0, 0, 9}, R"(0:{"t":"-9","c":1})", 19},
      {"bjgc 818", CtDw1Dw3CW, {8, 1, 8}, R"(0:{"t":"0","c":1})", 10},
      {"bjsc 818", CtDw1Dw2CW, {8, 1, 8}, R"(7:{"t":"7","c":1})", 10},
      {"sjgc 818", CtDw2Dw3CW, {8, 1, 8}, R"(7:{"t":"7","c":1})", 10},
      {"dw12kd", CtKdDw123D, {0, 9, 5}, R"(9:{"t":"9","c":1})", 10},
      {"dw13kd", CtKdDw133D, {0, 9, 5}, R"(5:{"t":"5","c":1})", 10},
      {"dw23kd", CtKdDw233D, {0, 9, 5}, R"(4:{"t":"4","c":1})", 10},
      {"short", CtDw2Dw3C, {1, 2}, "", 19},
  });
}

}  // namespace
}  // namespace kelto::chart
