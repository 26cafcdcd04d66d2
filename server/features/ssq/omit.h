#pragma once

// Omission categories of the 6+1 lotto game (game 2): six red numbers of 1-33 at code
// positions 0-5, the blue number of 1-16 at 6. Zones, classes and the handling of input no
// caller passes: omit/lotto.h. One row per category: bucket, zone, and the figures or the value.

#include "omit/lotto.h"

namespace kelto::features::ssq {

inline constexpr omit::Layout kLayout{{0, 6, 33}, {6, 1, 16}};
inline constexpr omit::Zone kRed = kLayout.front;
inline constexpr omit::Zone kBlue = kLayout.back;

// The red numbers and the blue number.
inline constexpr omit::NumberRow kRedNumbers{"ssq_1", kRed, 201376, 5.5};
inline constexpr omit::NumberRow kBlueNumber{"ssq_2", kBlue, 1, 16};
// The largest red number, 6-33; the smallest, 1-28; the red sum, 21-183; the red span, 5-32.
inline constexpr omit::ValueRow kLargest{"ssq_big", omit::ZoneValue::kLargest, kRed};
inline constexpr omit::ValueRow kSmallest{"ssq_small", omit::ZoneValue::kSmallest, kRed};
inline constexpr omit::ValueRow kSum{"ssq_sum.v2", omit::ZoneValue::kSum, kRed};
inline constexpr omit::ValueRow kSpan{"yl.kd", omit::ZoneValue::kSpan, kRed};
// The 528 pairs and the 5,456 triples of red numbers.
inline constexpr omit::ComboRow kPairs{"2m", kRed, 2, 31465};
inline constexpr omit::ComboRow kTriples{"3m", kRed, 3, 4060};

using HitSsq1 = omit::NumberCategory<kRedNumbers>;
using HitSsq2 = omit::NumberCategory<kBlueNumber>;
using HitSsqBig = omit::ValueCategory<kLargest>;
using HitSsqSmall = omit::ValueCategory<kSmallest>;
using HitSsqSum = omit::ValueCategory<kSum>;
using HitKd = omit::ValueCategory<kSpan>;
using Hit2M = omit::ComboCategory<kPairs>;
using Hit3M = omit::ComboCategory<kTriples>;

}  // namespace kelto::features::ssq
