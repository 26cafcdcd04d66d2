#pragma once

// The basic column functions of every trend table: the issue column and the per-position digit
// columns. Pure functions of their arguments, safe from any thread.

#include "chart/table.h"

namespace kelto::chart {

// One cell: the issue from its third digit on with "-" after the fourth (2023101 gives
// "23-101"), count 1, mark 1, tooltip the draw day "YYYY-MM-DD" in China time.
void CtIssue(const Code& code, FtRow& row);

// Ten cells (CtDw7: fifteen, values 0 to 14): the cell of the value at position 1 .. 7 gets the
// value as text and count 1. A value outside the row, or a missing position, writes no cell.
void CtDw1(Bytes code, const Params& params, FtRow& row);
void CtDw2(Bytes code, const Params& params, FtRow& row);
void CtDw3(Bytes code, const Params& params, FtRow& row);
void CtDw4(Bytes code, const Params& params, FtRow& row);
void CtDw5(Bytes code, const Params& params, FtRow& row);
void CtDw6(Bytes code, const Params& params, FtRow& row);
void CtDw7(Bytes code, const Params& params, FtRow& row);

// Ten cells: the cell of the tail digit (value mod 10) of position 1 .. 7.
void CtDw1W(Bytes code, const Params& params, FtRow& row);
void CtDw2W(Bytes code, const Params& params, FtRow& row);
void CtDw3W(Bytes code, const Params& params, FtRow& row);
void CtDw4W(Bytes code, const Params& params, FtRow& row);
void CtDw5W(Bytes code, const Params& params, FtRow& row);
void CtDw6W(Bytes code, const Params& params, FtRow& row);
void CtDw7W(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
