#pragma once

// 5-of-15 number features: big numbers are 8-15, small ones 1-7. Pure; safe from any task.

#include <cstdint>

#include "features/numbers.h"

namespace kelto::features::x15x5 {

// The smallest big number.
inline constexpr uint8_t kBigMin = 8;

// How many numbers are big.
int64_t CountBig(Numbers x);
// The sum of the big numbers.
int64_t SumBig(Numbers x);
// The sum of the small numbers.
int64_t SumSmall(Numbers x);

}  // namespace kelto::features::x15x5
