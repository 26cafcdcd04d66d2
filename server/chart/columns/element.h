#pragma once

// Five-element ("五行") columns: the element of a number n is n mod 5, cell e of the labels
// "木", "火", "土", "金", "水" (0 and 5 "木", 3 and 8 "金"; the 7-star game's 10 .. 14 continue
// the cycle). Pure, safe from any thread.

#include <cstddef>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Five cells: the element of the number at position p (0-based).
RowFunc CtWhF(size_t p);
// Five cells: every number marks its element's cell (two of one element give count 2).
void CtWhFb(Bytes code, const Params& params, FtRow& row);
// How many numbers of the code have element e.
int CtWhCountF(int e, Bytes code);
// n + 1 cells: cell CtWhCountF(e, C), its text the count.
RowFunc CtWhCount(int e, int n);

}  // namespace kelto::chart
