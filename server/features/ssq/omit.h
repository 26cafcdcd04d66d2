#pragma once

// Omission categories of the 6+1 lotto game (game 2): six red numbers of 1-33 at code
// positions 0-5, the blue number of 1-16 at 6. Zones, classes and the handling of input no
// caller passes: omit/lotto.h. The two-zone categories over the layout, and the largest and
// the smallest red number.

#include "omit/lotto.h"

namespace kelto::features::ssq {

inline constexpr omit::Layout kLayout{{0, 6, 33}, {6, 1, 16}};
// The red numbers, the blue number, the red sum 21-183, the red span 5-32, the 528 pairs and
// the 5,456 triples of red numbers.
inline constexpr omit::TwoZoneBuckets kBuckets{"ssq_1", "ssq_2", "ssq_sum.v2", "yl.kd", "2m", "3m"};
using Categories = omit::TwoZoneCategories<kLayout, kBuckets>;

// The largest red number, 6-33; the smallest, 1-28.
inline constexpr omit::ValueRow kLargest{"ssq_big", omit::ZoneValue::kLargest, kLayout.front};
inline constexpr omit::ValueRow kSmallest{"ssq_small", omit::ZoneValue::kSmallest, kLayout.front};

using HitSsq1 = Categories::FrontNumbers;
using HitSsq2 = Categories::BackNumbers;
using HitSsqBig = omit::ValueCategory<kLargest>;
using HitSsqSmall = omit::ValueCategory<kSmallest>;
using HitSsqSum = Categories::Sum;
using Hit2M = Categories::Pairs;
using Hit3M = Categories::Triples;
using HitKd = Categories::Span;

}  // namespace kelto::features::ssq
