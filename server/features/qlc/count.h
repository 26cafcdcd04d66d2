#pragma once

// The big-number features of the 7-of-30 game (game 9). Pure; safe from any task.

#include <cstdint>

#include "features/numbers.h"

namespace kelto::features::qlc {

// A number is big from 16 on.
inline constexpr BigFrom kBig{7, 16, 16};

int64_t CountBig(Numbers x);
int64_t SumBig(Numbers x);
int64_t SumSmall(Numbers x);

}  // namespace kelto::features::qlc
