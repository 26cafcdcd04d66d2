#pragma once

// Counting functions of the five-digit game: the big/middle/small rows of the position-matrix
// condition and the part sums that the game's charts use. Pure; safe from any task.

#include <cstdint>

#include "filter/numbers.h"
#include "filter/qxc/dw.h"

namespace kelto::filter::p5 {

// Rows 0 big (7-9), 1 middle (3-6), 2 small (0-2): the number of rows whose flag is set at the
// count of the code's digits of that class, over all positions.
int64_t FHitDzx(Numbers code, const qxc::HitTable& hit);
// The sum of positions 1-4; of the bytes present for a shorter code.
int64_t SumQ4(Numbers code);
// The sum of positions 4 and 5; of the bytes present for a shorter code.
int64_t SumH2(Numbers code);

}  // namespace kelto::filter::p5
