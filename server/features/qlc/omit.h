#pragma once

// Omission categories of the 7-of-30 game (game 9): seven numbers of 1-30 at code positions
// 0-6; a draw record's eighth byte, the special number, is never read. Zones, classes and the
// handling of input no caller passes: omit/lotto.h. One row per category.

#include "omit/lotto.h"

namespace kelto::features::qlc {

inline constexpr omit::Layout kLayout{{0, 7, 30}, {7, 0, 0}};
inline constexpr omit::Zone kBasic = kLayout.front;

// The seven numbers; their sum, 28-189; their 435 pairs.
inline constexpr omit::NumberRow kNumbers{"qlc", kBasic, 475020, 30.0 / 7};
inline constexpr omit::ValueRow kSum{"qlc_hz", omit::ZoneValue::kSum, kBasic};
inline constexpr omit::ComboRow kPairs{"2m", kBasic, 2, 98280};

using HitQlc = omit::NumberCategory<kNumbers>;
using Hit2M = omit::ComboCategory<kPairs>;

// The sum, where a one-byte code is taken as the sum itself. "qlc_hz".
class HitQlcHz final : public omit::ValueCategory<kSum> {
 public:
  omit::OmitBuffer Hits(codes::CodeView draw) const override {
    return draw.Len() == 1 ? OfValue(draw[0]) : ValueHit::Hits(draw);
  }
};

}  // namespace kelto::features::qlc
