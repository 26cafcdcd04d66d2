#pragma once

// Columns of the digits of a draw (the 3-digit games' d1 hundreds, d2 tens, d3 units; some serve
// the 5-digit, 7-star and 5-of-15 games too): draw texts, digit distributions, shapes, class
// orders, remainders, orders and extremes, and the two-digit groups. Each marks the cell of its
// value (text and count + 1) and reads no other row. A draw too short for a column leaves its
// row empty. Pure, safe from any thread.

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// One cell per number, cell i with number i.
void CtHm(Bytes code, const Params& params, FtRow& row);
// Three cells, cell i with digit i.
void CtHmP3Text(Bytes code, const Params& params, FtRow& row);
// One cell: the numbers in two digits joined by a blank ("01 05 09 12 15").
void CtHm15x5Text(Bytes code, const Params& params, FtRow& row);

// Ten cells, each digit marks its own (a repeated digit again): by value; by the order of
// remainders 0 3 6 9 1 4 7 2 5 8.
void CtHm3D(Bytes code, const Params& params, FtRow& row);
void Ct012Lu(Bytes code, const Params& params, FtRow& row);
// Ten cells, each digit at its place in the big-first (5 … 9 0 … 4), odd-first
// (1 3 5 7 9 0 2 4 6 8) or prime-first (1 2 3 5 7 0 4 6 8 9) order (a repeated digit again).
void CtDxBigP5(Bytes code, const Params& params, FtRow& row);
void CtJoFbP5(Bytes code, const Params& params, FtRow& row);
void CtZhFbP5(Bytes code, const Params& params, FtRow& row);

// Eight cells 4·f(d1) + 2·f(d2) + f(d3), f 1 for a small, an even or a composite digit
// ("大小大", "奇奇奇", "质质质" ...).
void CtBigId3D(Bytes code, const Params& params, FtRow& row);
void CtOddId3D(Bytes code, const Params& params, FtRow& row);
void CtPrimeId3D(Bytes code, const Params& params, FtRow& row);

// Ten cells: the place of position N's digit in the big-first (5 … 9 0 … 4), odd-first
// (1 3 5 7 9 0 2 4 6 8) or prime-first (1 2 3 5 7 0 4 6 8 9) order.
void CtDw1Big3D(Bytes code, const Params& params, FtRow& row);
void CtDw2Big3D(Bytes code, const Params& params, FtRow& row);
void CtDw3Big3D(Bytes code, const Params& params, FtRow& row);
void CtDw1Odd3D(Bytes code, const Params& params, FtRow& row);
void CtDw2Odd3D(Bytes code, const Params& params, FtRow& row);
void CtDw3Odd3D(Bytes code, const Params& params, FtRow& row);
void CtDw1Prime3D(Bytes code, const Params& params, FtRow& row);
void CtDw2Prime3D(Bytes code, const Params& params, FtRow& row);
void CtDw3Prime3D(Bytes code, const Params& params, FtRow& row);

// Three cells: position N's number mod 3.
void CtDw1012Lu(Bytes code, const Params& params, FtRow& row);
void CtDw2012Lu(Bytes code, const Params& params, FtRow& row);
void CtDw3012Lu(Bytes code, const Params& params, FtRow& row);
void CtDw4012Lu(Bytes code, const Params& params, FtRow& row);
void CtDw5012Lu(Bytes code, const Params& params, FtRow& row);

// len + 1 cells: how many numbers leave remainder 0, 1, 2 by 3.
RowFunc Ct0Lu3D(const Utils& u);
RowFunc Ct1Lu3D(const Utils& u);
RowFunc Ct2Lu3D(const Utils& u);

// Three cells "小", "中", "大": the place of position N among the three digits ordered by value,
// equal digits in position order.
void CtDw1Sx(Bytes code, const Params& params, FtRow& row);
void CtDw2Sx(Bytes code, const Params& params, FtRow& row);
void CtDw3Sx(Bytes code, const Params& params, FtRow& row);

// Ten cells: the largest, the smallest and the median of the three digits.
void CtMax3D(Bytes code, const Params& params, FtRow& row);
void CtMin3D(Bytes code, const Params& params, FtRow& row);
void CtMiddle3D(Bytes code, const Params& params, FtRow& row);

// 55 cells "00", "01" … "99": the groups of (d1, d2), (d2, d3) and (d1, d3), count 1 each.
void CtZx2M(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
