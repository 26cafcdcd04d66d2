#pragma once

// Omission categories of the 5+2 lotto game (game 3): five front numbers of 1-35 at code
// positions 0-4, two back numbers of 1-12 at 5 and 6. Zones, classes and the handling of input
// no caller passes: omit/lotto.h. The two-zone categories over the layout, each back number
// alone and the pairs of back numbers.

#include "omit/lotto.h"

namespace kelto::features::dlt {

inline constexpr omit::Layout kLayout{{0, 5, 35}, {5, 2, 12}};
// The front numbers, both back numbers, the front sum 15-165, the front span 4-34, the 595
// pairs and the 6,545 triples of front numbers.
inline constexpr omit::TwoZoneBuckets kBuckets{"dlt_1", "dlt_2",  "dlt_sum",
                                               "yl.kd", "dlt_2m", "dlt_3m"};
using Categories = omit::TwoZoneCategories<kLayout, kBuckets>;

// The first and the second back number alone, with the figures of both; the 66 pairs of back
// numbers.
inline constexpr omit::NumberRow kFirstBack{
    "dlt_2_1", {5, 1, 12}, Categories::kBackNumbers.num, Categories::kBackNumbers.cycle};
inline constexpr omit::NumberRow kSecondBack{
    "dlt_2_2", {6, 1, 12}, Categories::kBackNumbers.num, Categories::kBackNumbers.cycle};
inline constexpr omit::ComboRow kBackPairs = omit::CombosRow("dlt_2m.hq.2", kLayout.back, 2);

using HitDlt1 = Categories::FrontNumbers;
using HitDltHq = Categories::BackNumbers;
using HitDltHq1 = omit::NumberCategory<kFirstBack>;
using HitDltHq2 = omit::NumberCategory<kSecondBack>;
using HitDltSum = Categories::Sum;
using Hit2M = Categories::Pairs;
using Hit3M = Categories::Triples;
using Hit2MHq = omit::ComboCategory<kBackPairs>;
using HitKd = Categories::Span;

}  // namespace kelto::features::dlt
