/*
 * Gives each category its bucket, zone and figures. A front number's 46,376 is C(34,4), the front
 * combinations that hold it, and its cycle 7 is 35 / 5; a pair's 5,456 is C(33,3).
 */
#include "features/dlt/omit.h"

namespace kelto::features::dlt {

HitDlt1::HitDlt1() : NumberHit("dlt_1", kFront, 46376, 7) {}
HitDltHq::HitDltHq() : NumberHit("dlt_2", kBack, 11, 6) {}
HitDltHq1::HitDltHq1() : NumberHit("dlt_2_1", {5, 1, 12}, 11, 6) {}
HitDltHq2::HitDltHq2() : NumberHit("dlt_2_2", {6, 1, 12}, 11, 6) {}
HitDltSum::HitDltSum() : ValueHit("dlt_sum", omit::ZoneValue::kSum, kFront) {}
HitKd::HitKd() : ValueHit("yl.kd", omit::ZoneValue::kSpan, kFront) {}
Hit2M::Hit2M() : ComboHit("dlt_2m", kFront, 2, 5456) {}
Hit3M::Hit3M() : ComboHit("dlt_3m", kFront, 3, 496) {}
Hit2MHq::Hit2MHq() : ComboHit("dlt_2m.hq.2", kBack, 2, 1) {}

}  // namespace kelto::features::dlt
