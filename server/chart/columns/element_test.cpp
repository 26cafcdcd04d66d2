// Five-element columns.
#include "chart/columns/element.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

TEST(ElementColumnsTest, ElementsOfPositionsAndCounts) {
  // Numbers past 9 follow the same remainder rule: 12 falls in class 2 and 14 in class 4. In the
  // draw of seven every number leaves 2, so the count 7 takes the last of the eight cells. A
  // position past the end of the draw marks nothing.
  testing::CheckRows({
      {"fb 053", CtWhFb, {0, 5, 3}, R"(0:{"t":"木","c":2} 3:{"t":"金","c":1})", 5},
      {"fb 149", CtWhFb, {1, 4, 9}, R"(1:{"t":"火","c":1} 4:{"t":"水","c":2})", 5},
      // Element 0 ("金码个数") counts the digits 0 and 5.
      {"count 0 of 053", CtWhCount(0, 3), {0, 5, 3}, R"(2:{"t":"2","c":1})", 4},
      {"count 3 of 053", CtWhCount(3, 3), {0, 5, 3}, R"(1:{"t":"1","c":1})", 4},
      {"count 4 of 053", CtWhCount(4, 3), {0, 5, 3}, R"(0:{"t":"0","c":1})", 4},
      {"count 2 of seven", CtWhCount(2, 7), {2, 7, 2, 7, 2, 7, 12}, R"(7:{"t":"7","c":1})", 8},
      {"dw1 7", CtWhF(0), {7, 0, 0}, R"(2:{"t":"土","c":1})", 5},
      {"dw7 12", CtWhF(6), {0, 0, 0, 0, 0, 0, 12}, R"(2:{"t":"土","c":1})", 5},
      {"dw7 14", CtWhF(6), {0, 0, 0, 0, 0, 0, 14}, R"(4:{"t":"水","c":1})", 5},
      {"dw4 of 3 digits", CtWhF(3), {1, 2, 3}, "", 5},
  });
  // 0 and 5 both leave remainder 0; the 3 does not count.
  EXPECT_EQ(CtWhCountF(0, std::vector<uint8_t>{0, 5, 3}), 2);
  // 8, 3 and 13 all leave remainder 3.
  EXPECT_EQ(CtWhCountF(3, std::vector<uint8_t>{8, 3, 13}), 3);
}

}  // namespace
}  // namespace kelto::chart
