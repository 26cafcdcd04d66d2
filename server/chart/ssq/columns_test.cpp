// The 6+1 game's own columns, one draw at a time.
#include "chart/columns/two_zone.h"

#include <gtest/gtest.h>

#include "chart/games.h"
#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// Each row gives a case name, a column, a draw, the marked cells as index:JSON, and the row's
// width. An empty string means that no cell is marked, while the width is still stated.
TEST(ColumnsSsqTest, ZonesPositionsRatiosAndText) {
  Utils u(lot::kSsq);
  // The game's settings go into the registry before the columns that take it are built.
  ApplyGameTable(u);
  // The reds sit on the zone edges: 11 ends the first, 12 and 22 bound the second, 23 and 33 the
  // third. Blue 5 would fall into zone 1, so an extra cell 4 would show it being counted. Position
  // 3 holds 22 and starts at 3, hence cell 19.
  const std::vector<uint8_t> zones = {11, 12, 22, 23, 30, 33, 5};
  // All six reds lie in zone 2, and the blue 9 would belong to zone 1 if it were counted. All
  // seven are also big, giving 7:0; with blue 8 in its place the count falls to 6:1.
  const std::vector<uint8_t> reds17 = {17, 18, 19, 20, 21, 22, 9};
  testing::CheckRows({
      {"zone 1", CtTwoZoneZone(u, kSsqLayout, 0), zones, R"(10:{"t":"11","c":1})", 11},
      {"zone 2", CtTwoZoneZone(u, kSsqLayout, 1), zones, R"(0:{"t":"12","c":1} 10:{"t":"22","c":1})", 11},
      {"zone 3", CtTwoZoneZone(u, kSsqLayout, 2), zones,
       R"(0:{"t":"23","c":1} 7:{"t":"30","c":1} 10:{"t":"33","c":1})", 11},
      {"zone 1 empty", CtTwoZoneZone(u, kSsqLayout, 0), reds17, "", 11},
      {"zone 1 blue left out", CtTwoZoneZone(u, kSsqLayout, 0), {12, 13, 14, 15, 16, 17, 5}, "", 11},
      {"position 1 lowest", CtTwoZonePosition(kSsqLayout, 0), {1, 2, 3, 4, 5, 6, 7}, R"(0:{"t":"01","c":1})", 28},
      {"position 6 highest", CtTwoZonePosition(kSsqLayout, 5), {28, 29, 30, 31, 32, 33, 7}, R"(27:{"t":"33","c":1})", 28},
      {"position 3", CtTwoZonePosition(kSsqLayout, 2), zones, R"(19:{"t":"22","c":1})", 28},
      {"blue", CtTwoZonePosition(kSsqLayout, 6), zones, R"(4:{"t":"05","c":1})", 16},
      // Outside the column's range: the row stays empty.
      {"position 2 below", CtTwoZonePosition(kSsqLayout, 1), {1, 1, 3, 4, 5, 6, 7}, "", 28},
      {"position 1 above", CtTwoZonePosition(kSsqLayout, 0), {29, 30, 31, 32, 33, 34, 7}, "", 28},
      {"blue above", CtTwoZonePosition(kSsqLayout, 6), {1, 2, 3, 4, 5, 6, 17}, "", 16},
      {"blue 0", CtTwoZonePosition(kSsqLayout, 6), {1, 2, 3, 4, 5, 6, 0}, "", 16},
      {"short draw", CtTwoZonePosition(kSsqLayout, 5), {1, 2, 3}, "", 28},
      {"big with blue 09", CtTwoZoneBigRatio(u, kSsqLayout), reds17, R"(7:{"t":"7:0","c":1})", 8},
      {"big with blue 08", CtTwoZoneBigRatio(u, kSsqLayout), {17, 18, 19, 20, 21, 22, 8}, R"(6:{"t":"6:1","c":1})",
       8},
      {"big of the lowest", CtTwoZoneBigRatio(u, kSsqLayout), {1, 2, 3, 4, 5, 6, 16}, R"(1:{"t":"1:6","c":1})", 8},
      {"prime 1 counts", CtTwoZonePrimeRatio(kSsqLayout), {1, 2, 3, 5, 7, 11, 13}, R"(7:{"t":"7:0","c":1})", 8},
      {"odd", CtTwoZoneOddRatio(kSsqLayout), {1, 2, 3, 4, 5, 6, 16}, R"(3:{"t":"3:4","c":1})", 8},
      {"odd of a short draw", CtTwoZoneOddRatio(kSsqLayout), {1, 3, 5}, "", 8},
      {"text", CtTwoZoneText(kSsqLayout), {1, 2, 3, 4, 5, 6, 16},
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1} 5:{"t":"06","c":1} 6:{"s":{"15":true},"t":"16","c":1})",
       7},
  });
}

}  // namespace
}  // namespace kelto::chart
