#pragma once

// The big-number features of the 6+1 lotto game (game 2). Pure; safe from any task.

#include <cstdint>

#include "features/numbers.h"

namespace kelto::features::ssq {

// A red number is big from 17 on, the blue one from 9 on.
inline constexpr BigFrom kBig{6, 17, 9};

int64_t CountBig(Numbers x);
int64_t SumBig(Numbers x);
int64_t SumSmall(Numbers x);

}  // namespace kelto::features::ssq
