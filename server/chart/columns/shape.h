#pragma once

// Columns particular to digit codes: values of a function of the code, amplitudes ("振幅": how
// far a value moved since the previous row; on a table's oldest row the value itself), the
// shape classes of a 3-digit code and its range block. A code too short for a column leaves its
// row empty. Pure functions of the code and the previous row: safe from any thread.

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// The span: largest minus smallest number.
int64_t Kd(Bytes code);
// (100·d1 + 10·d2 + d3) mod 3.
int64_t Div3(Bytes code);

// Ten cells: cell f(C), f within 0 .. 9.
RowFunc CtP3(IntFunc f);
// Ten cells: cell |f(C) − f(P)|, which f keeps within 0 .. 9.
RowFunc CtZfP3(IntFunc f);
// 19 cells: the sum's amplitude a in cell min(a, 18), the text a.
void CtHzZfP3(Bytes code, const Params& params, FtRow& row);
// 19 cells: cell Hkh(C) (the sum's last digit plus the span).
void CtHKhP3(Bytes code, const Params& params, FtRow& row);
// 15 cells: Hkh's amplitude a in cell min(a, 14), the text a.
void CtHKhZfP3(Bytes code, const Params& params, FtRow& row);

// "升", "降", "凸", "凹", "平", "偏" (OtLx); "ABB", "ABA", "BBA", "AAA", "ABC" (JbLx);
// "顺序三连", "乱序三连", "组三两连", "百十两连", "百个两连", "十个两连", "不连" (LhLx);
// "组六", "组三", "豹子"; "A" .. "D" for 000-249, 250-499, 500-749, 750-999.
void CtOtLxP3(Bytes code, const Params& params, FtRow& row);
void CtJbLxP3(Bytes code, const Params& params, FtRow& row);
void CtLhLxP3(Bytes code, const Params& params, FtRow& row);
void CtChLxP3(Bytes code, const Params& params, FtRow& row);
void CtRangeP3(Bytes code, const Params& params, FtRow& row);

// One cell: f(C) in decimal.
RowFunc CtTxtP3(IntFunc f);

}  // namespace kelto::chart
