// Sum columns of 3-digit draws.
#include "chart/columns/sum.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

using testing::ColumnRows;
using testing::Marked;

// Checks the sum columns at the values where a class changes. Sums 14 and 15 lie on either side of
// the big limit, and last digits 4 and 5 do the same for the last-digit column. Sum 1 must come
// out as prime and sum 0 as composite. Sum 20 has last digit 0 and sum 27 has last digit 7, so
// they fall in different prime classes.
TEST(SumColumnsTest, ValuesClassesAndRemainders) {
  // The codecs are registered before Charts is constructed.
  testing::RegisterFixtureCodecs();
  Charts charts;
  const RowFunc hz = CtHz(charts.Get(lot::k3d));
  // Each entry gives a name, the column, one draw, the expected marks and the row width; 28 cells
  // stand for the sums 0 to 27.
  testing::CheckRows({
      {"hz 000", hz, {0, 0, 0}, R"(0:{"t":"0","c":1})", 28},
      {"hz 999", hz, {9, 9, 9}, R"(27:{"t":"27","c":1})", 28},
      {"hzw 999", CtHzWei, {9, 9, 9}, R"(7:{"t":"7","c":1})", 10},
      {"dx 000", CtHzDx, {0, 0, 0}, R"(1:{"t":"小","c":1})", 2},
      {"dx 14", CtHzDx, {9, 5, 0}, R"(1:{"t":"小","c":1})", 2},
      {"dx 15", CtHzDx, {9, 5, 1}, R"(0:{"t":"大","c":1})", 2},
      {"jo 000", CtHzJo, {0, 0, 0}, R"(1:{"t":"偶","c":1})", 2},
      {"jo 7", CtHzJo, {0, 0, 7}, R"(0:{"t":"奇","c":1})", 2},
      {"zh 000", CtHzZh, {0, 0, 0}, R"(1:{"t":"合","c":1})", 2},
      {"zh 6", CtHzZh, {1, 2, 3}, R"(1:{"t":"合","c":1})", 2},
      {"zh 1", CtHzZh, {1, 0, 0}, R"(0:{"t":"质","c":1})", 2},
      {"zh 23", CtHzZh, {9, 9, 5}, R"(0:{"t":"质","c":1})", 2},
      {"wdx 4", CtHzWDx, {9, 5, 0}, R"(1:{"t":"小","c":1})", 2},
      {"wdx 5", CtHzWDx, {0, 5, 0}, R"(0:{"t":"大","c":1})", 2},
      {"wjo 21", CtHzWJo, {9, 9, 3}, R"(0:{"t":"奇","c":1})", 2},
      {"wzh 20", CtHzWZh, {9, 9, 2}, R"(1:{"t":"合","c":1})", 2},
      {"wzh 27", CtHzWZh, {9, 9, 9}, R"(0:{"t":"质","c":1})", 2},
      {"ys3 999", CtHzYs3, {9, 9, 9}, R"(0:{"t":"0","c":1})", 3},
      {"ys4 999", CtHzYs4, {9, 9, 9}, R"(3:{"t":"3","c":1})", 4},
      {"ys5 999", CtHzYs5, {9, 9, 9}, R"(2:{"t":"2","c":1})", 5},
      {"w012 999", CtHzW012Lu, {9, 9, 9}, R"(1:{"t":"1","c":1})", 3},
      {"w012 28 of five", CtHzW012Lu, {9, 9, 9, 1, 0}, R"(2:{"t":"2","c":1})", 3},
  });
  // A sum beyond the registry's largest writes no cell.
  EXPECT_EQ(Marked(ColumnRows(hz, {{9, 9, 9, 9}})[0]), "");
}

}  // namespace
}  // namespace kelto::chart
