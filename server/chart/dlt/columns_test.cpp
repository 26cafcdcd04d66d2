// The 5+2 game's own columns, one draw at a time.
#include "chart/dlt/columns.h"

#include <gtest/gtest.h>

#include "chart/row_testing.h"

namespace kelto::chart {
namespace {

TEST(ColumnsDltTest, ZonesPositionsRatiosAndText) {
  Utils u(lot::kDlt);
  u.len = 7;
  u.len_one = 5;
  u.len_two = 2;
  u.max = MaxInfo{35, 12, 165, 18};
  const std::vector<uint8_t> low = {1, 2, 3, 4, 5, 1, 2};
  const std::vector<uint8_t> high = {31, 32, 33, 34, 35, 11, 12};
  testing::CheckRows({
      {"zone 1 lowest", CtHmDltZone(u, 0), low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1})",
       7},
      {"zone 2 of the lowest", CtHmDltZone(u, 1), low, "", 7},
      {"zone 5 highest", CtHmDltZone(u, 4), high,
       R"(2:{"t":"31","c":1} 3:{"t":"32","c":1} 4:{"t":"33","c":1} 5:{"t":"34","c":1} )"
       R"(6:{"t":"35","c":1})",
       7},
      {"zone 1 border", CtHmDltZone(u, 0), {7, 8, 20, 30, 35, 1, 2}, R"(6:{"t":"07","c":1})", 7},
      {"zone 2 border", CtHmDltZone(u, 1), {7, 8, 20, 30, 35, 1, 2}, R"(0:{"t":"08","c":1})", 7},
      {"zone 1 backs left out", CtHmDltZone(u, 0), {10, 20, 25, 30, 35, 1, 2}, "", 7},
      {"position 1 lowest", CtDwDlt(0), low, R"(0:{"t":"01","c":1})", 31},
      {"position 5 lowest", CtDwDlt(4), low, R"(0:{"t":"05","c":1})", 31},
      {"position 1 highest", CtDwDlt(0), high, R"(30:{"t":"31","c":1})", 31},
      {"position 5 highest", CtDwDlt(4), high, R"(30:{"t":"35","c":1})", 31},
      {"back 1 lowest", CtDwDlt(5), low, R"(0:{"t":"01","c":1})", 11},
      {"back 2 lowest", CtDwDlt(6), low, R"(0:{"t":"02","c":1})", 11},
      {"back 1 highest", CtDwDlt(5), high, R"(10:{"t":"11","c":1})", 11},
      {"back 2 highest", CtDwDlt(6), high, R"(10:{"t":"12","c":1})", 11},
      // Out of order within a zone, or equal back numbers: the row stays empty.
      {"front out of order", CtDwDlt(1), {5, 1, 3, 4, 6, 1, 2}, "", 31},
      {"back 2 equal to back 1", CtDwDlt(6), {1, 2, 3, 4, 5, 1, 1}, "", 11},
      {"back 1 of 12", CtDwDlt(5), {1, 2, 3, 4, 5, 12, 2}, "", 11},
      {"short draw", CtDwDlt(6), {1, 2, 3, 4, 5, 1}, "", 11},
      {"big of the lowest", CtBigRatioDlt(u), low, R"(0:{"t":"0:7","c":1})", 8},
      {"big of the highest", CtBigRatioDlt(u), high, R"(7:{"t":"7:0","c":1})", 8},
      {"front 17 small, back 6 small", CtBigRatioDlt(u), {17, 18, 19, 20, 21, 6, 7},
       R"(5:{"t":"5:2","c":1})", 8},
      {"odd", CtOddRatioDlt, low, R"(4:{"t":"4:3","c":1})", 8},
      {"prime 1 counts", CtPrimeRatioDlt, low, R"(6:{"t":"6:1","c":1})", 8},
      {"prime of a short draw", CtPrimeRatioDlt, {1, 2, 3}, "", 8},
      {"text", CtHmDltText, low,
       R"(0:{"t":"01","c":1} 1:{"t":"02","c":1} 2:{"t":"03","c":1} 3:{"t":"04","c":1} )"
       R"(4:{"t":"05","c":1} 5:{"s":{"15":true},"t":"01","c":1} )"
       R"(6:{"s":{"15":true},"t":"02","c":1})",
       7},
  });
}

}  // namespace
}  // namespace kelto::chart
