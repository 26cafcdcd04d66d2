#pragma once

// Omission categories of the 6+1 lotto game (game 2): six red numbers of 1-33 at code
// positions 0-5, the blue number of 1-16 at 6. Zones, classes and the handling of input no
// caller passes: omit/lotto.h.

#include "omit/lotto.h"

namespace kelto::features::ssq {

inline constexpr omit::Zone kRed{0, 6, 33};
inline constexpr omit::Zone kBlue{6, 1, 16};

// The red numbers. "ssq_1".
class HitSsq1 final : public omit::NumberHit {
 public:
  HitSsq1();
};

// The blue number. "ssq_2".
class HitSsq2 final : public omit::NumberHit {
 public:
  HitSsq2();
};

// The largest red number, 6-33. "ssq_big".
class HitSsqBig final : public omit::ValueHit {
 public:
  HitSsqBig();
};

// The smallest red number, 1-28. "ssq_small".
class HitSsqSmall final : public omit::ValueHit {
 public:
  HitSsqSmall();
};

// The sum of the red numbers, 21-183. "ssq_sum.v2".
class HitSsqSum final : public omit::ValueHit {
 public:
  HitSsqSum();
};

// The span of the red numbers, 5-32. "yl.kd".
class HitKd final : public omit::ValueHit {
 public:
  HitKd();
};

// The 528 pairs of red numbers. "2m".
class Hit2M final : public omit::ComboHit {
 public:
  Hit2M();
};

// The 5,456 triples of red numbers. "3m".
class Hit3M final : public omit::ComboHit {
 public:
  Hit3M();
};

}  // namespace kelto::features::ssq
