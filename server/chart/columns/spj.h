#pragma once

// Rise-flat-fall ("升", "平", "降") columns: one measure of the current code against the same
// measure of the previous row's code (0 on a table's oldest row); three cells, the one of the
// move marked with its label. Pure functions, safe from any thread.

#include <cstddef>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// The number at position p (0-based).
RowFunc CtDwFSpj(size_t p);
// The sum; the sum divided by the count of numbers, truncated; the sum's last digit; the span.
void CtHzSpj(Bytes code, const Params& params, FtRow& row);
void CtPjzSpj(Bytes code, const Params& params, FtRow& row);
void CtHzWeiSpj(Bytes code, const Params& params, FtRow& row);
void CtKdSpj(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
