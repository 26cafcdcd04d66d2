/*
 * Ties each category to its bucket name and its zone.
 */
#include "features/ssq/omit.h"

namespace kelto::features::ssq {

// C(32,5) = 201,376 red draws hold a given number, and it comes every 33 / 6 = 5.5 draws.
HitSsq1::HitSsq1() : NumberHit("ssq_1", kRed, 201376, 5.5) {}
HitSsq2::HitSsq2() : NumberHit("ssq_2", kBlue, 1, 16) {}
HitSsqBig::HitSsqBig() : ValueHit("ssq_big", omit::ZoneValue::kLargest, kRed) {}
HitSsqSmall::HitSsqSmall() : ValueHit("ssq_small", omit::ZoneValue::kSmallest, kRed) {}
HitSsqSum::HitSsqSum() : ValueHit("ssq_sum.v2", omit::ZoneValue::kSum, kRed) {}
HitKd::HitKd() : ValueHit("yl.kd", omit::ZoneValue::kSpan, kRed) {}
Hit2M::Hit2M() : ComboHit("2m", kRed, 2, 31465) {}
Hit3M::Hit3M() : ComboHit("3m", kRed, 3, 4060) {}

}  // namespace kelto::features::ssq
