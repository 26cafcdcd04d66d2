#pragma once

// Omission categories of the 5+2 lotto game (game 3): five front numbers of 1-35 at code
// positions 0-4, two back numbers of 1-12 at 5 and 6. Zones, classes and the handling of input
// no caller passes: omit/lotto.h. One row per category: bucket, zone, and the figures or the
// value.

#include "omit/lotto.h"

namespace kelto::features::dlt {

inline constexpr omit::Layout kLayout{{0, 5, 35}, {5, 2, 12}};
inline constexpr omit::Zone kFront = kLayout.front;
inline constexpr omit::Zone kBack = kLayout.back;

// The front numbers; both back numbers; the first and the second back number alone.
inline constexpr omit::NumberRow kFrontNumbers{"dlt_1", kFront, 46376, 7};
inline constexpr omit::NumberRow kBackNumbers{"dlt_2", kBack, 11, 6};
inline constexpr omit::NumberRow kFirstBack{"dlt_2_1", {5, 1, 12}, 11, 6};
inline constexpr omit::NumberRow kSecondBack{"dlt_2_2", {6, 1, 12}, 11, 6};
// The front sum, 15-165, and the front span, 4-34.
inline constexpr omit::ValueRow kSum{"dlt_sum", omit::ZoneValue::kSum, kFront};
inline constexpr omit::ValueRow kSpan{"yl.kd", omit::ZoneValue::kSpan, kFront};
// The 595 pairs and the 6,545 triples of front numbers, the 66 pairs of back numbers.
inline constexpr omit::ComboRow kPairs{"dlt_2m", kFront, 2, 5456};
inline constexpr omit::ComboRow kTriples{"dlt_3m", kFront, 3, 496};
inline constexpr omit::ComboRow kBackPairs{"dlt_2m.hq.2", kBack, 2, 1};

using HitDlt1 = omit::NumberCategory<kFrontNumbers>;
using HitDltHq = omit::NumberCategory<kBackNumbers>;
using HitDltHq1 = omit::NumberCategory<kFirstBack>;
using HitDltHq2 = omit::NumberCategory<kSecondBack>;
using HitDltSum = omit::ValueCategory<kSum>;
using HitKd = omit::ValueCategory<kSpan>;
using Hit2M = omit::ComboCategory<kPairs>;
using Hit3M = omit::ComboCategory<kTriples>;
using Hit2MHq = omit::ComboCategory<kBackPairs>;

}  // namespace kelto::features::dlt
