// The 5+2 game's own columns, one draw at a time.
#include "chart/columns/two_zone.h"

#include <gtest/gtest.h>

#include "chart/games.h"
#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// Each row gives a name, the column, the draw, the marked cells as "cell:JSON" and the row's
// width. An empty expectation means that no cell is marked although the row keeps its width, as
// for a draw too short for the column.
TEST(ColumnsDltTest, ZonesPositionsRatiosAndText) {
  Utils u(lot::kDlt);
  // The zone and big-number columns take the registry, so the game's settings have to be applied
  // before they are built.
  ApplyGameTable(u);
  // The smallest possible draw, which puts each position at cell 0. It also fixes two ratios: 1,
  // 3, 5 and the back 1 are odd, giving "4:3", and with 1 counted as prime only the 4 is left out,
  // giving "6:1".
  const std::vector<uint8_t> low = {1, 2, 3, 4, 5, 1, 2};
  // The largest possible draw, which reaches the last cells: 35 at position 5 lands in cell 35 - 5
  // = 30 of 31, and 12 as second back number in cell 12 - 2 = 10 of 11.
  const std::vector<uint8_t> high = {31, 32, 33, 34, 35, 11, 12};
  // Draws beside the limits show where a column ends. With 17 and 6 small, 18 to 21 and the back 7
  // are big, so the ratio is "5:2". A first back number of 12 would need cell 11 and a second one
  // of 1 would need cell -1, so both rows stay empty.
  testing::CheckRows({
      {"zone 1 lowest", CtTwoZoneZone(u, kDltLayout, 0), low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1})",
       7},
      {"zone 2 of the lowest", CtTwoZoneZone(u, kDltLayout, 1), low, "", 7},
      {"zone 5 highest", CtTwoZoneZone(u, kDltLayout, 4), high,
       R"(2:{"t":"31","c":1} 3:{"t":"32","c":1} 4:{"t":"33","c":1} 5:{"t":"34","c":1} )"
       R"(6:{"t":"35","c":1})",
       7},
      {"zone 1 border", CtTwoZoneZone(u, kDltLayout, 0), {7, 8, 20, 30, 35, 1, 2}, R"(6:{"t":"07","c":1})", 7},
      {"zone 2 border", CtTwoZoneZone(u, kDltLayout, 1), {7, 8, 20, 30, 35, 1, 2}, R"(0:{"t":"08","c":1})", 7},
      {"zone 1 backs left out", CtTwoZoneZone(u, kDltLayout, 0), {10, 20, 25, 30, 35, 1, 2}, "", 7},
      {"position 1 lowest", CtTwoZonePosition(kDltLayout, 0), low, R"(0:{"t":"01","c":1})", 31},
      {"position 5 lowest", CtTwoZonePosition(kDltLayout, 4), low, R"(0:{"t":"05","c":1})", 31},
      {"position 1 highest", CtTwoZonePosition(kDltLayout, 0), high, R"(30:{"t":"31","c":1})", 31},
      {"position 5 highest", CtTwoZonePosition(kDltLayout, 4), high, R"(30:{"t":"35","c":1})", 31},
      {"back 1 lowest", CtTwoZonePosition(kDltLayout, 5), low, R"(0:{"t":"01","c":1})", 11},
      {"back 2 lowest", CtTwoZonePosition(kDltLayout, 6), low, R"(0:{"t":"02","c":1})", 11},
      {"back 1 highest", CtTwoZonePosition(kDltLayout, 5), high, R"(10:{"t":"11","c":1})", 11},
      {"back 2 highest", CtTwoZonePosition(kDltLayout, 6), high, R"(10:{"t":"12","c":1})", 11},
      // Out of order within a zone, or equal back numbers: the row stays empty.
      {"front out of order", CtTwoZonePosition(kDltLayout, 1), {5, 1, 3, 4, 6, 1, 2}, "", 31},
      {"back 2 equal to back 1", CtTwoZonePosition(kDltLayout, 6), {1, 2, 3, 4, 5, 1, 1}, "", 11},
      {"back 1 of 12", CtTwoZonePosition(kDltLayout, 5), {1, 2, 3, 4, 5, 12, 2}, "", 11},
      {"short draw", CtTwoZonePosition(kDltLayout, 6), {1, 2, 3, 4, 5, 1}, "", 11},
      {"big of the lowest", CtTwoZoneBigRatio(u, kDltLayout), low, R"(0:{"t":"0:7","c":1})", 8},
      {"big of the highest", CtTwoZoneBigRatio(u, kDltLayout), high, R"(7:{"t":"7:0","c":1})", 8},
      {"front 17 small, back 6 small", CtTwoZoneBigRatio(u, kDltLayout), {17, 18, 19, 20, 21, 6, 7},
       R"(5:{"t":"5:2","c":1})", 8},
      {"odd", CtTwoZoneOddRatio(kDltLayout), low, R"(4:{"t":"4:3","c":1})", 8},
      {"prime 1 counts", CtTwoZonePrimeRatio(kDltLayout), low, R"(6:{"t":"6:1","c":1})", 8},
      {"prime of a short draw", CtTwoZonePrimeRatio(kDltLayout), {1, 2, 3}, "", 8},
      {"text", CtTwoZoneText(kDltLayout), low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1} 5:{"s":{"15":true},"t":"01","c":1} )"
       R"(6:{"s":{"15":true},"t":"02","c":1})",
       7},
  });
}

}  // namespace
}  // namespace kelto::chart
