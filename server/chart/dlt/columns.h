#pragma once

// The trend-table columns particular to the 5+2 game (game 3: five front numbers of 1 … 35,
// ascending, at positions 0 … 4, two back numbers of 1 … 12, ascending, at 5 and 6): the front
// zones, the positions, the ratios over all seven numbers and the draw text. Each marks the cell
// of its value (text and count + 1); a number outside the column's range (a zone out of order, a
// repeated back number) leaves the row empty, and no column writes outside its row. Pure, safe
// from any thread; a column that reads the registry needs it to outlive the column.

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Seven cells: the front numbers of zone 0 (1 … 7), 1 (8 … 14), …, 4 (29 … 35) at cell n − first.
RowFunc CtHmDltZone(const Utils& u, int zone);

// Position pos (0 … 4): 31 cells, the front number v at cell v − pos − 1; positions 5 and 6: 11
// cells, the back number v at cell v − 1 and v − 2.
RowFunc CtDwDlt(size_t pos);

// Eight cells: the count j of big (front from max.big, back above 6), odd or prime numbers among
// all seven marks cell j with "j:(7 − j)".
RowFunc CtBigRatioDlt(const Utils& u);
void CtOddRatioDlt(Bytes code, const Params& params, FtRow& row);
void CtPrimeRatioDlt(Bytes code, const Params& params, FtRow& row);

// Seven cells, the numbers in two digits in stored order; the back cells with mark 15, count 1.
void CtHmDltText(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
