#pragma once

// The trend-table columns particular to the 7-of-30 game (game 9: seven basic numbers of 1 … 30,
// ascending, at positions 0 … 6; the special number is not part of the chart code): the
// positions, the draw text and the remainder-class columns. Each marks the cell of its value
// (text and count + 1); a number outside the column's range leaves the row empty, and no column
// writes outside its row. Pure, safe from any thread.

#include <cstddef>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Position pos (0 … 6): 24 cells, the number v at cell v − pos − 1, in decimal without a
// leading zero.
RowFunc CtDwQlc(size_t pos);

// Seven cells, the numbers in two digits in stored order.
void CtHmQlcText(Bytes code, const Params& params, FtRow& row);

// Six cells: the count k of numbers with remainder r by 3 at cell min(k, 5), as "k".
RowFunc Ct012LuQlc(int r);
// Ten cells: each number n of 1 … 30 with remainder r by 3 at cell (n − 1) div 3, two digits.
RowFunc CtHm012Qlc(int r);

// Whether the chart routes take a decoded draw: its seven basic numbers lie in 1 … 30.
bool FitsQlc(Bytes code);

}  // namespace kelto::chart
