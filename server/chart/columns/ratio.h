#pragma once

// Ratio, remainder, zone and text columns over the numbers of a code, and the numeric helpers
// over the big numbers of the registry's game (at least max.big). Each builder reads the
// registry it is given, which must outlive the column (a registry's own columns do). Pure
// functions of the code: safe from any thread.

#include <vector>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Three cells of the ratio texts of RatioTable row n (the counted class first): odd, big and
// prime numbers of the code; a cell is marked when both sides are present, flagged (mark 14)
// when all numbers are on one side.
RowFunc CtChBlP3(const Utils& u, int n);
// Three cells: how many numbers leave remainder 0, 1, 2 by 3, marked, or flagged "0".
void CtCh012LuP3(Bytes code, const Params& params, FtRow& row);
// len_one + 1 cells: the count j of big, odd or prime numbers among the first len_one marks
// cell j with the ratio text "j:(len_one − j)".
RowFunc CtBigRatio(const Utils& u);
RowFunc CtOddRatio(const Utils& u);
RowFunc CtPrimeRatio(const Utils& u);
// total / parts cells: the numbers b of the first len_one in zone `zone` (0-based), zone × w <
// b ≤ (zone + 1) × w for w = total / parts, mark cell b − zone × w − 1 with b in two digits.
RowFunc CtHmFx(const Utils& u, int total, int parts, int zone);
// One cell per function, marked with its value in decimal.
RowFunc CtTxtAdv(std::vector<IntFunc> fns);

// How many numbers are big; the sum of the big ones; the sum of the others; the first number
// plus the number at position len_one, modulo 256.
IntFunc CountBig(const Utils& u);
IntFunc SumBig(const Utils& u);
IntFunc SumSmall(const Utils& u);
IntFunc SumFirstLast3D(const Utils& u);

}  // namespace kelto::chart
