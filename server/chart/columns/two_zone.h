#pragma once

// The trend-table columns of the two-zone lotto games (6+1: six red numbers of 1 … 33, ascending,
// then the blue number of 1 … 16; 5+2: five front numbers of 1 … 35, ascending, then two back
// numbers of 1 … 12, ascending), each bound to its game by the game's layout: the first-zone
// zones, the positions, the ratios over all numbers and the draw text. Each marks the cell of its
// value (text and count + 1); a number outside the column's range (a zone out of order, a repeated
// second-zone number) leaves the row empty, and no column writes outside its row. Pure, safe from
// any thread; a column that reads the registry needs it to outlive the column (a registry's own
// columns do).

#include <cstddef>
#include <cstdint>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// The zones of a two-zone game's chart code: `first` numbers of 1 … first_max, then `second`
// numbers of 1 … second_max; the first zone's distribution in `zones` equal zones; second-zone
// numbers from second_big on are big.
struct TwoZoneLayout {
  size_t first;
  int first_max;
  size_t second;
  int second_max;
  int zones;
  uint8_t second_big;
};
inline constexpr TwoZoneLayout kSsqLayout{6, 33, 1, 16, 3, 9};
inline constexpr TwoZoneLayout kDltLayout{5, 35, 2, 12, 5, 7};

// first_max / zones cells: the first-zone numbers of zone `zone` (from 0) at cell n − first.
RowFunc CtTwoZoneZone(const Utils& u, const TwoZoneLayout& l, int zone);

// A first-zone position pos: first_max − first + 1 cells, the number v at cell v − pos − 1; the
// second zone's k-th position (k from 0): second_max − second + 1 cells, v at cell v − k − 1.
RowFunc CtTwoZonePosition(const TwoZoneLayout& l, size_t pos);

// first + second + 1 cells: the count j of big (first zone from max.big, second from second_big),
// odd or prime numbers among all marks cell j with "j:(first + second − j)".
RowFunc CtTwoZoneBigRatio(const Utils& u, const TwoZoneLayout& l);
RowFunc CtTwoZoneOddRatio(const TwoZoneLayout& l);
RowFunc CtTwoZonePrimeRatio(const TwoZoneLayout& l);

// first + second cells, the numbers in two digits in stored order; the second zone's cells with
// mark 15, count 1.
RowFunc CtTwoZoneText(const TwoZoneLayout& l);

}  // namespace kelto::chart
