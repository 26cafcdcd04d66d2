#pragma once

// Columns of the sum s of a draw's numbers: its value, its last digit, its classes and its
// remainders. The cell of the value gets the text and count + 1; nothing here looks at other
// rows. Pure, safe from any thread.

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// max.hz + 1 cells: cell s.
RowFunc CtHz(const Utils& u);
// Ten cells: cell s mod 10.
void CtHzWei(Bytes code, const Params& params, FtRow& row);
// Two cells, the label as text: "大" (s ≥ 15) or "小"; "奇" or "偶"; "质" (1 and the primes)
// or "合"; and the same on the last digit t = s mod 10 ("大" for t ≥ 5).
void CtHzDx(Bytes code, const Params& params, FtRow& row);
void CtHzJo(Bytes code, const Params& params, FtRow& row);
void CtHzZh(Bytes code, const Params& params, FtRow& row);
void CtHzWDx(Bytes code, const Params& params, FtRow& row);
void CtHzWJo(Bytes code, const Params& params, FtRow& row);
void CtHzWZh(Bytes code, const Params& params, FtRow& row);
// s mod 3, 4, 5 in 3, 4, 5 cells; (s mod 10) mod 3 in 3 cells; the text is the remainder.
void CtHzYs3(Bytes code, const Params& params, FtRow& row);
void CtHzYs4(Bytes code, const Params& params, FtRow& row);
void CtHzYs5(Bytes code, const Params& params, FtRow& row);
void CtHzW012Lu(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
