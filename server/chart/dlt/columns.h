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

// Seven cells: the front numbers of 1 … 7, 8 … 14, …, 29 … 35 at cell n − first.
RowFunc CtHmDltOne1(const Utils& u);
RowFunc CtHmDltOne2(const Utils& u);
RowFunc CtHmDltOne3(const Utils& u);
RowFunc CtHmDltOne4(const Utils& u);
RowFunc CtHmDltOne5(const Utils& u);

// 31 cells: the front number v at position N (1 … 5) at cell v − N. CtDw6Dlt, CtDw7Dlt: 11
// cells, the back number v at cell v − 1 and v − 2.
void CtDw1Dlt(Bytes code, const Params& params, FtRow& row);
void CtDw2Dlt(Bytes code, const Params& params, FtRow& row);
void CtDw3Dlt(Bytes code, const Params& params, FtRow& row);
void CtDw4Dlt(Bytes code, const Params& params, FtRow& row);
void CtDw5Dlt(Bytes code, const Params& params, FtRow& row);
void CtDw6Dlt(Bytes code, const Params& params, FtRow& row);
void CtDw7Dlt(Bytes code, const Params& params, FtRow& row);

// Eight cells: the count j of big (front from max.big, back above 6), odd or prime numbers among
// all seven marks cell j with "j:(7 − j)".
RowFunc CtBigRatioDlt(const Utils& u);
void CtOddRatioDlt(Bytes code, const Params& params, FtRow& row);
void CtPrimeRatioDlt(Bytes code, const Params& params, FtRow& row);

// Seven cells, the numbers in two digits in stored order; the back cells with mark 15, count 1.
void CtHmDltText(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
