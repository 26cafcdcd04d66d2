#pragma once

// The trend-table columns particular to the 6+1 game (game 2: six red numbers of 1 … 33,
// ascending, at positions 0 … 5, the blue number of 1 … 16 at 6): the red zones, the positions,
// the ratios over all seven numbers and the draw text. Each marks the cell of its value (text and
// count + 1); a number outside the column's range leaves the row empty, and no column writes
// outside its row. Pure, safe from any thread; a column that reads the registry needs it to
// outlive the column (a registry's own columns do).

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Eleven cells: the red numbers of zone 0 (1 … 11), 1 (12 … 22) or 2 (23 … 33) at cell n − first.
RowFunc CtHmSsqZone(const Utils& u, int zone);

// Position pos (0 … 5): 28 cells, the red number v at cell v − pos − 1; position 6: 16 cells,
// the blue number v at cell v − 1.
RowFunc CtDwSsq(size_t pos);

// len + 1 = 8 cells: the count j of big (red from max.big, blue above 8), odd or prime numbers
// among all seven marks cell j with "j:(7 − j)".
RowFunc CtBigRatioSsq(const Utils& u);
void CtOddRatioSsq(Bytes code, const Params& params, FtRow& row);
void CtPrimeRatioSsq(Bytes code, const Params& params, FtRow& row);

// Seven cells, the numbers in two digits in stored order; the blue cell with mark 15, count 1.
void CtHmSSqText(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
