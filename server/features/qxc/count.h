#pragma once

// Counting functions of the 7-star package, shared with the 5-digit and 3-digit catalogues
// and the digit games' charts. Pure; safe from any task.

#include <cstdint>

#include "features/numbers.h"

namespace kelto::features::qxc {

// Big positions among the first seven bytes: a byte at index 0 to 5 when it is 5 or more, the
// byte at index 6 when it is 7 or more; later bytes never count. For the 5- and 3-digit games
// every position is big from 5.
int64_t CountBig(Numbers x);

// How many bytes of the whole code equal k.
int64_t NumOf(Numbers x, uint8_t k);
inline int64_t Num0(Numbers x) { return NumOf(x, 0); }
inline int64_t Num1(Numbers x) { return NumOf(x, 1); }
inline int64_t Num2(Numbers x) { return NumOf(x, 2); }
inline int64_t Num3(Numbers x) { return NumOf(x, 3); }
inline int64_t Num4(Numbers x) { return NumOf(x, 4); }
inline int64_t Num5(Numbers x) { return NumOf(x, 5); }
inline int64_t Num6(Numbers x) { return NumOf(x, 6); }
inline int64_t Num7(Numbers x) { return NumOf(x, 7); }
inline int64_t Num8(Numbers x) { return NumOf(x, 8); }
inline int64_t Num9(Numbers x) { return NumOf(x, 9); }

// Whether the byte v at index i is big by the rule of CountBig.
inline bool IsBigAt(size_t i, uint8_t v) { return i < 6 ? v >= 5 : i == 6 && v >= 7; }

}  // namespace kelto::features::qxc
