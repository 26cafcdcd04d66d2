/*
 * Answers the big-number features through kBig, which holds both zones' thresholds.
 */
#include "features/ssq/count.h"

namespace kelto::features::ssq {

int64_t CountBig(Numbers x) { return kBig.Count(x); }
int64_t SumBig(Numbers x) { return kBig.SumBig(x); }
int64_t SumSmall(Numbers x) { return kBig.SumSmall(x); }

}  // namespace kelto::features::ssq
