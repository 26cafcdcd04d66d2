// The columns of the two-zone games bound by their layout (6+1 and 5+2), one draw at a time.
#include "chart/columns/two_zone.h"

#include <gtest/gtest.h>

#include "chart/games.h"
#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

// Runs the columns of both layouts over draws chosen at the edges of their ranges. Position
// columns are tried at their lowest and highest number and just outside, where the row must stay
// empty but keep its width. The same holds for numbers out of order: with 5, 1 at the front, the
// second position starts at 2, so 1 finds no cell. Two equal back numbers 1, 1 fail likewise at
// the second back position, and a draw too short for the column also yields a blank row.
TEST(TwoZoneColumnsTest, ZonesPositionsRatiosAndText) {
  // The zone and big ratio columns refer to these registries, so both have to live until the check
  // below has finished.
  Utils ssq(lot::kSsq);
  Utils dlt(lot::kDlt);
  ApplyGameTable(ssq);
  ApplyGameTable(dlt);
  // The reds touch both ends of the zones of 11: 11 is the last cell of the first, 12 and 22 are
  // the ends of the second, 23 and 33 those of the third. The blue 5 would fit the first zone but
  // must not be marked. For the third position, 22 lands in cell 22 − 3 = 19.
  const std::vector<uint8_t> zones = {11, 12, 22, 23, 30, 33, 5};
  // 17 is the lowest red that counts as big and 9 the lowest such blue, so all seven are big;
  // putting 8 in place of the blue turns "7:0" into "6:1". No red is below 12, so the first zone
  // stays empty even though the blue 9 lies in its range.
  const std::vector<uint8_t> reds17 = {17, 18, 19, 20, 21, 22, 9};
  // The smallest ordered draw, so each position marks its cell 0. It has the odd numbers 1, 3, 5
  // and 1, hence "4:3", and since 1 counts as prime only the 4 is left over, hence "6:1".
  const std::vector<uint8_t> low = {1, 2, 3, 4, 5, 1, 2};
  // The largest ordered draw, so each position marks its last cell: 30 for the front numbers and
  // 10 for the back ones.
  const std::vector<uint8_t> high = {31, 32, 33, 34, 35, 11, 12};
  // Each entry lists a name, the column, the draw, the expected marks and the row width. The mixed
  // 5+2 big case shows both limits at once: 17 and 6 are small, while 18 to 21 and 7 are big,
  // giving "5:2".
  testing::CheckRows({
      {"6+1 zone 1", CtTwoZoneZone(ssq, kSsqLayout, 0), zones, R"(10:{"t":"11","c":1})", 11},
      {"6+1 zone 2", CtTwoZoneZone(ssq, kSsqLayout, 1), zones, R"(0:{"t":"12","c":1} 10:{"t":"22","c":1})", 11},
      {"6+1 zone 3", CtTwoZoneZone(ssq, kSsqLayout, 2), zones,
       R"(0:{"t":"23","c":1} 7:{"t":"30","c":1} 10:{"t":"33","c":1})", 11},
      {"6+1 zone 1 empty", CtTwoZoneZone(ssq, kSsqLayout, 0), reds17, "", 11},
      {"6+1 zone 1 blue left out", CtTwoZoneZone(ssq, kSsqLayout, 0), {12, 13, 14, 15, 16, 17, 5}, "", 11},
      {"6+1 position 1 lowest", CtTwoZonePosition(kSsqLayout, 0), {1, 2, 3, 4, 5, 6, 7}, R"(0:{"t":"01","c":1})", 28},
      {"6+1 position 6 highest", CtTwoZonePosition(kSsqLayout, 5), {28, 29, 30, 31, 32, 33, 7}, R"(27:{"t":"33","c":1})", 28},
      {"6+1 position 3", CtTwoZonePosition(kSsqLayout, 2), zones, R"(19:{"t":"22","c":1})", 28},
      {"6+1 blue", CtTwoZonePosition(kSsqLayout, 6), zones, R"(4:{"t":"05","c":1})", 16},
      // Outside the column's range: the row stays empty.
      {"6+1 position 2 below", CtTwoZonePosition(kSsqLayout, 1), {1, 1, 3, 4, 5, 6, 7}, "", 28},
      {"6+1 position 1 above", CtTwoZonePosition(kSsqLayout, 0), {29, 30, 31, 32, 33, 34, 7}, "", 28},
      {"6+1 blue above", CtTwoZonePosition(kSsqLayout, 6), {1, 2, 3, 4, 5, 6, 17}, "", 16},
      {"6+1 blue 0", CtTwoZonePosition(kSsqLayout, 6), {1, 2, 3, 4, 5, 6, 0}, "", 16},
      {"6+1 short draw", CtTwoZonePosition(kSsqLayout, 5), {1, 2, 3}, "", 28},
      {"6+1 big with blue 09", CtTwoZoneBigRatio(ssq, kSsqLayout), reds17, R"(7:{"t":"7:0","c":1})", 8},
      {"6+1 big with blue 08", CtTwoZoneBigRatio(ssq, kSsqLayout), {17, 18, 19, 20, 21, 22, 8}, R"(6:{"t":"6:1","c":1})",
       8},
      {"6+1 big of the lowest", CtTwoZoneBigRatio(ssq, kSsqLayout), {1, 2, 3, 4, 5, 6, 16}, R"(1:{"t":"1:6","c":1})", 8},
      {"6+1 prime 1 counts", CtTwoZonePrimeRatio(kSsqLayout), {1, 2, 3, 5, 7, 11, 13}, R"(7:{"t":"7:0","c":1})", 8},
      {"6+1 odd", CtTwoZoneOddRatio(kSsqLayout), {1, 2, 3, 4, 5, 6, 16}, R"(3:{"t":"3:4","c":1})", 8},
      {"6+1 odd of a short draw", CtTwoZoneOddRatio(kSsqLayout), {1, 3, 5}, "", 8},
      {"6+1 text", CtTwoZoneText(kSsqLayout), {1, 2, 3, 4, 5, 6, 16},
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1} 5:{"t":"06","c":1} 6:{"s":{"15":true},"t":"16","c":1})",
       7},
      {"5+2 zone 1 lowest", CtTwoZoneZone(dlt, kDltLayout, 0), low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1})",
       7},
      {"5+2 zone 2 of the lowest", CtTwoZoneZone(dlt, kDltLayout, 1), low, "", 7},
      {"5+2 zone 5 highest", CtTwoZoneZone(dlt, kDltLayout, 4), high,
       R"(2:{"t":"31","c":1} 3:{"t":"32","c":1} 4:{"t":"33","c":1} 5:{"t":"34","c":1} )"
       R"(6:{"t":"35","c":1})",
       7},
      {"5+2 zone 1 border", CtTwoZoneZone(dlt, kDltLayout, 0), {7, 8, 20, 30, 35, 1, 2}, R"(6:{"t":"07","c":1})", 7},
      {"5+2 zone 2 border", CtTwoZoneZone(dlt, kDltLayout, 1), {7, 8, 20, 30, 35, 1, 2}, R"(0:{"t":"08","c":1})", 7},
      {"5+2 zone 1 backs left out", CtTwoZoneZone(dlt, kDltLayout, 0), {10, 20, 25, 30, 35, 1, 2}, "", 7},
      {"5+2 position 1 lowest", CtTwoZonePosition(kDltLayout, 0), low, R"(0:{"t":"01","c":1})", 31},
      {"5+2 position 5 lowest", CtTwoZonePosition(kDltLayout, 4), low, R"(0:{"t":"05","c":1})", 31},
      {"5+2 position 1 highest", CtTwoZonePosition(kDltLayout, 0), high, R"(30:{"t":"31","c":1})", 31},
      {"5+2 position 5 highest", CtTwoZonePosition(kDltLayout, 4), high, R"(30:{"t":"35","c":1})", 31},
      {"5+2 back 1 lowest", CtTwoZonePosition(kDltLayout, 5), low, R"(0:{"t":"01","c":1})", 11},
      {"5+2 back 2 lowest", CtTwoZonePosition(kDltLayout, 6), low, R"(0:{"t":"02","c":1})", 11},
      {"5+2 back 1 highest", CtTwoZonePosition(kDltLayout, 5), high, R"(10:{"t":"11","c":1})", 11},
      {"5+2 back 2 highest", CtTwoZonePosition(kDltLayout, 6), high, R"(10:{"t":"12","c":1})", 11},
      // Out of order within a zone, or equal back numbers: the row stays empty.
      {"5+2 front out of order", CtTwoZonePosition(kDltLayout, 1), {5, 1, 3, 4, 6, 1, 2}, "", 31},
      {"5+2 back 2 equal to back 1", CtTwoZonePosition(kDltLayout, 6), {1, 2, 3, 4, 5, 1, 1}, "", 11},
      {"5+2 back 1 of 12", CtTwoZonePosition(kDltLayout, 5), {1, 2, 3, 4, 5, 12, 2}, "", 11},
      {"5+2 short draw", CtTwoZonePosition(kDltLayout, 6), {1, 2, 3, 4, 5, 1}, "", 11},
      {"5+2 big of the lowest", CtTwoZoneBigRatio(dlt, kDltLayout), low, R"(0:{"t":"0:7","c":1})", 8},
      {"5+2 big of the highest", CtTwoZoneBigRatio(dlt, kDltLayout), high, R"(7:{"t":"7:0","c":1})", 8},
      {"5+2 front 17 small, back 6 small", CtTwoZoneBigRatio(dlt, kDltLayout), {17, 18, 19, 20, 21, 6, 7},
       R"(5:{"t":"5:2","c":1})", 8},
      {"5+2 odd", CtTwoZoneOddRatio(kDltLayout), low, R"(4:{"t":"4:3","c":1})", 8},
      {"5+2 prime 1 counts", CtTwoZonePrimeRatio(kDltLayout), low, R"(6:{"t":"6:1","c":1})", 8},
      {"5+2 prime of a short draw", CtTwoZonePrimeRatio(kDltLayout), {1, 2, 3}, "", 8},
      {"5+2 text", CtTwoZoneText(kDltLayout), low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1} 5:{"s":{"15":true},"t":"01","c":1} )"
       R"(6:{"s":{"15":true},"t":"02","c":1})",
       7},
  });
}

}  // namespace
}  // namespace kelto::chart
