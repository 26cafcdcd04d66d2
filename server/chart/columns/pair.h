#pragma once

// Columns of two positions X and Y of a 3-digit draw (Dw1Dw2 and KdDw12: positions 1 and 2,
// Dw1Dw3 and KdDw13: 1 and 3, Dw2Dw3 and KdDw23: 2 and 3). Each marks the cell of its value with
// the value as text; a draw without both positions leaves the row empty. Pure, safe from any
// thread.

#include "chart/table.h"

namespace kelto::chart {

// 19 cells: dX + dY.
void CtDw1Dw2Hz(Bytes code, const Params& params, FtRow& row);
void CtDw1Dw3Hz(Bytes code, const Params& params, FtRow& row);
void CtDw2Dw3Hz(Bytes code, const Params& params, FtRow& row);
// Ten cells: (dX + dY) mod 10.
void CtDw1Dw2HzW(Bytes code, const Params& params, FtRow& row);
void CtDw1Dw3HzW(Bytes code, const Params& params, FtRow& row);
void CtDw2Dw3HzW(Bytes code, const Params& params, FtRow& row);
// 19 cells: dX − dY (−9 .. 9) in cell dX − dY + 9, the text signed.
void CtDw1Dw2C(Bytes code, const Params& params, FtRow& row);
void CtDw1Dw3C(Bytes code, const Params& params, FtRow& row);
void CtDw2Dw3C(Bytes code, const Params& params, FtRow& row);
// Ten cells: |dX − dY|; the distance and the span keys compute the same value.
void CtDw1Dw2CW(Bytes code, const Params& params, FtRow& row);
void CtDw1Dw3CW(Bytes code, const Params& params, FtRow& row);
void CtDw2Dw3CW(Bytes code, const Params& params, FtRow& row);
void CtKdDw123D(Bytes code, const Params& params, FtRow& row);
void CtKdDw133D(Bytes code, const Params& params, FtRow& row);
void CtKdDw233D(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
