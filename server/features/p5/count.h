#pragma once

// The part sums of five-digit codes that the game's charts and conditions use. Pure; safe from
// any task.

#include <cstdint>

#include "features/numbers.h"

namespace kelto::features::p5 {

// The sum of positions 1-4; of the bytes present for a shorter code.
int64_t SumQ4(Numbers code);
// The sum of positions 4 and 5; of the bytes present for a shorter code.
int64_t SumH2(Numbers code);

}  // namespace kelto::features::p5
