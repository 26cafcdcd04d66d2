#pragma once

// "lrpx": the hot/cold rank of a 3-digit draw among the 1,000 straight numbers.

#include "chart/utils.h"

namespace kelto::chart {

// The indicator: the 1-based place of the draw among 000 … 999 ordered by descending hotness
// score (the hot/cold ordering of the positional games over the three position categories,
// from the omission store's statistics before the issue), numbers of equal score in ascending
// order, so the rank is reproducible. No value when the ranking cannot be made (no codec, no
// statistics for the issue) or the draw is not three digits. Safe from any thread.
Func Lrpx(const Utils& u);

}  // namespace kelto::chart
