#pragma once

// Omission categories of the 5+2 lotto game (game 3): five front numbers of 1-35 at code
// positions 0-4, two back numbers of 1-12 at 5 and 6. Zones, classes and the handling of input
// no caller passes: omit/lotto.h.

#include "omit/lotto.h"

namespace kelto::features::dlt {

inline constexpr omit::Zone kFront{0, 5, 35};
inline constexpr omit::Zone kBack{5, 2, 12};

// The front numbers. "dlt_1".
class HitDlt1 final : public omit::NumberHit {
 public:
  HitDlt1();
};

// Both back numbers. "dlt_2".
class HitDltHq final : public omit::NumberHit {
 public:
  HitDltHq();
};

// The first back number. "dlt_2_1".
class HitDltHq1 final : public omit::NumberHit {
 public:
  HitDltHq1();
};

// The second back number. "dlt_2_2".
class HitDltHq2 final : public omit::NumberHit {
 public:
  HitDltHq2();
};

// The sum of the front numbers, 15-165. "dlt_sum".
class HitDltSum final : public omit::ValueHit {
 public:
  HitDltSum();
};

// The span of the front numbers, 4-34. "yl.kd".
class HitKd final : public omit::ValueHit {
 public:
  HitKd();
};

// The 595 pairs of front numbers. "dlt_2m".
class Hit2M final : public omit::ComboHit {
 public:
  Hit2M();
};

// The 6,545 triples of front numbers. "dlt_3m".
class Hit3M final : public omit::ComboHit {
 public:
  Hit3M();
};

// The 66 pairs of back numbers. "dlt_2m.hq.2".
class Hit2MHq final : public omit::ComboHit {
 public:
  Hit2MHq();
};

}  // namespace kelto::features::dlt
