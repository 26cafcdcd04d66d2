// The 5-of-15 game's own columns, one draw at a time.
#include "chart/x15x5/columns.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// Each row gives a name, the column function, the draw, the one expected cell as index:JSON and
// the row width. An empty expectation means that no cell is written, yet the width must still be
// right.
TEST(Columns15x5Test, PositionsOfTheAscendingDraw) {
  // The cases sit on the edges of each range. For repeated ones the second number is 1, below that
  // column's lowest value 2; 200 sorts last and lies above the fifth position's 15.
  testing::CheckRows({
      {"first 11 in the cell of 10", CtDw1LtcSw, {11, 12, 13, 14, 15}, R"(9:{"t":"11","c":1})", 10},
      {"first 10", CtDw1LtcSw, {10, 11, 12, 13, 14}, R"(9:{"t":"10","c":1})", 10},
      {"first 01", CtDw1LtcSw, {1, 3, 7, 11, 15}, R"(0:{"t":"01","c":1})", 10},
      {"fifth 05 in the cell of 06", CtDw5LtcSw, {1, 2, 3, 4, 5}, R"(0:{"t":"05","c":1})", 10},
      {"fifth 06", CtDw5LtcSw, {1, 2, 3, 4, 6}, R"(0:{"t":"06","c":1})", 10},
      {"fifth 15", CtDw5LtcSw, {1, 3, 7, 11, 15}, R"(9:{"t":"15","c":1})", 10},
      {"second lowest", CtDw2Ltc, {1, 2, 3, 4, 5}, R"(0:{"t":"02","c":1})", 11},
      {"second highest", CtDw2Ltc, {1, 12, 13, 14, 15}, R"(10:{"t":"12","c":1})", 11},
      {"third", CtDw3Ltc, {1, 3, 7, 11, 15}, R"(4:{"t":"07","c":1})", 11},
      {"fourth highest", CtDw4Ltc, {11, 12, 13, 14, 15}, R"(10:{"t":"14","c":1})", 11},
      // Stored out of order: the columns index the numbers ascending.
      {"first of a shuffled draw", CtDw1LtcSw, {15, 1, 3, 7, 11}, R"(0:{"t":"01","c":1})", 10},
      {"fifth of a shuffled draw", CtDw5LtcSw, {15, 1, 3, 7, 11}, R"(9:{"t":"15","c":1})", 10},
      {"third of a shuffled draw", CtDw3Ltc, {11, 7, 3, 1, 15}, R"(4:{"t":"07","c":1})", 11},
      // No cell for the value: the row stays empty.
      {"repeated numbers", CtDw2Ltc, {1, 1, 1, 1, 1}, "", 11},
      {"short draw", CtDw1LtcSw, {1, 2, 3}, "", 10},
      {"number above the game", CtDw5LtcSw, {1, 2, 3, 4, 200}, "", 10},
  });
}

TEST(Columns15x5Test, ZoneAndRemainderCounts) {
  Utils u(lot::k15x5);
  // Both lengths must be set before the columns are built below, because CtHmFqC copies len_one
  // when it is called.
  u.len = u.len_one = 5;
  // Zone 2 covers 4 to 6, so of 3, 4, 6 and 7 only the middle two count. In the draw 1, 3, 7, 11,
  // 15 the numbers 3 and 15 leave remainder 0, 1 and 7 leave 1, and 11 leaves 2, hence the counts
  // 2, 2 and 1.
  testing::CheckRows({
      {"zone 5 full", CtHmFqC(u, 15, 5, 4), {11, 12, 13, 14, 15}, R"(3:{"t":"3","c":1})", 4},
      {"zone 1 empty", CtHmFqC(u, 15, 5, 0), {11, 12, 13, 14, 15}, R"(0:{"t":"0","c":1})", 4},
      {"zone 2 edges", CtHmFqC(u, 15, 5, 1), {3, 4, 6, 7, 15}, R"(2:{"t":"2","c":1})", 4},
      // More numbers in the zone than it has cells (a repeated number) write nothing.
      {"zone 1 overfull", CtHmFqC(u, 15, 5, 0), {1, 1, 2, 2, 3}, "", 4},
      {"remainder 0", Ct0Lu15x5(u), {1, 3, 7, 11, 15}, R"(2:{"t":"2","c":1})", 6},
      {"remainder 1", Ct1Lu15x5(u), {1, 3, 7, 11, 15}, R"(2:{"t":"2","c":1})", 6},
      {"remainder 2", Ct2Lu15x5(u), {1, 3, 7, 11, 15}, R"(1:{"t":"1","c":1})", 6},
      {"all remainder 0", Ct0Lu15x5(u), {3, 6, 9, 12, 15}, R"(5:{"t":"5","c":1})", 6},
  });
}

}  // namespace
}  // namespace kelto::chart
