#pragma once

// Omission categories of the 7-of-30 game (game 9): seven numbers of 1-30 at code positions
// 0-6; a draw record's eighth byte, the special number, is never read. Zones, classes and the
// handling of input no caller passes: omit/lotto.h.

#include "omit/lotto.h"

namespace kelto::features::qlc {

inline constexpr omit::Zone kBasic{0, 7, 30};

// The seven numbers. "qlc".
class HitQlc final : public omit::NumberHit {
 public:
  HitQlc();
};

// The sum of the seven numbers, 28-189; a one-byte code is taken as the sum itself. "qlc_hz".
class HitQlcHz final : public omit::ValueHit {
 public:
  HitQlcHz();
  omit::OmitBuffer Hits(codes::CodeView draw) const override {
    return draw.Len() == 1 ? OfValue(draw[0]) : ValueHit::Hits(draw);
  }
};

// The 435 pairs of the seven numbers. "2m".
class Hit2M final : public omit::ComboHit {
 public:
  Hit2M();
};

}  // namespace kelto::features::qlc
