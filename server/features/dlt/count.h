#pragma once

// The big-number features of the 5+2 lotto game (game 3). Pure; safe from any task.

#include <cstdint>

#include "features/numbers.h"

namespace kelto::features::dlt {

// A front number is big from 18 on, a back one from 7 on.
inline constexpr BigFrom kBig{5, 18, 7};

int64_t CountBig(Numbers x);
int64_t SumBig(Numbers x);
int64_t SumSmall(Numbers x);

}  // namespace kelto::features::dlt
