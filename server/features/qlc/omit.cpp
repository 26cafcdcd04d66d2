/*
 * Passes bucket names, the basic zone and the fixed counts to the category bases.
 */
#include "features/qlc/omit.h"

namespace kelto::features::qlc {

HitQlc::HitQlc() : NumberHit("qlc", kBasic, 475020, 30.0 / 7) {}
HitQlcHz::HitQlcHz() : ValueHit("qlc_hz", omit::ZoneValue::kSum, kBasic) {}
Hit2M::Hit2M() : ComboHit("2m", kBasic, 2, 98280) {}

}  // namespace kelto::features::qlc
