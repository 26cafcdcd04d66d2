#pragma once

// The trend-table columns particular to the 5-of-15 game (game 11): the five position columns,
// the remainder counts and the zone counts. The position columns read the first five numbers in
// ascending order, whatever the order the draw was stored in (the codec keeps the text order);
// the others read the code as stored. Each marks the cell of its value (text and count + 1) and
// writes no cell outside its row: a value without a cell leaves the row empty. Pure, safe from
// any thread.

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// The number x at position 1 … 5 of the ascending draw, in two digits, at its cell:
// position 1 has ten cells "01" … "10" (x = 11 marks the last); positions 2, 3, 4 have eleven
// cells from their own smallest number (2, 3, 4); position 5 has ten cells "06" … "15" (x = 5
// marks the first). A draw of fewer than five numbers writes nothing.
void CtDw1LtcSw(Bytes code, const Params& params, FtRow& row);
void CtDw2Ltc(Bytes code, const Params& params, FtRow& row);
void CtDw3Ltc(Bytes code, const Params& params, FtRow& row);
void CtDw4Ltc(Bytes code, const Params& params, FtRow& row);
void CtDw5LtcSw(Bytes code, const Params& params, FtRow& row);

// Six cells: how many numbers leave remainder 0, 1, 2 by 3 (the registry's len is 5).
RowFunc Ct0Lu15x5(const Utils& u);
RowFunc Ct1Lu15x5(const Utils& u);
RowFunc Ct2Lu15x5(const Utils& u);

// Zone `zone` (from 0) of `parts` zones of 1 … total, w = total / parts wide: w + 1 cells, the
// count c of the first len_one numbers b with zone·w < b ≤ (zone + 1)·w marks cell c.
RowFunc CtHmFqC(const Utils& u, int total, int parts, int zone);

}  // namespace kelto::chart
