#pragma once

// The 7-star game's own columns (positions 1-6 a digit, position 7 a number 0-14); CtDx and
// Ct012 serve the 5-digit game too. Each marks the cell of its value (text and count + 1); a
// missing position or a value past the row's cells writes nothing. Pure, safe from any thread.

#include <cstddef>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Fifteen cells 0 .. 14: every number marks its own cell (a value drawn twice: count 2).
void CtHmQxc(Bytes code, const Params& params, FtRow& row);
// Seven cells: cell i with the number at position i.
void CtHmQxcText(Bytes code, const Params& params, FtRow& row);

// Two cells "大", "小": position p (0-based) is big from 5, position 6 from 7.
RowFunc CtDx(size_t p);
// Two cells "奇", "偶" and "质", "合" of the number at position p.
RowFunc CtJoQxc(size_t p);
RowFunc CtZhQxc(size_t p);
// Three cells: the number at position p modulo 3.
RowFunc Ct012(size_t p);

}  // namespace kelto::chart
