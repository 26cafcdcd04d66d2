#pragma once

// The big/middle/small rows of the five-digit position-matrix condition. Pure; safe from any
// task.

#include <cstdint>

#include "features/numbers.h"
#include "filter/modules/dw.h"

namespace kelto::filter::p5 {

// Rows 0 big (7-9), 1 middle (3-6), 2 small (0-2): the number of rows whose flag is set at the
// count of the code's digits of that class, over all positions.
int64_t FHitDzx(Numbers code, const modules::HitTable& hit);

}  // namespace kelto::filter::p5
