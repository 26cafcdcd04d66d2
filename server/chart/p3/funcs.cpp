// The 31 numeric indicators of the 3-digit games.
#include "chart/columns/ratio.h"
#include "chart/columns/shape.h"
#include "chart/definitions.h"
#include "chart/indicators.h"
#include "chart/p3/lrpx.h"
#include "features/numbers.h"
#include "features/p3/lx.h"

namespace kelto::chart {

void Init3DFuncs(Utils& u) {
  namespace f = features;
  AddIndicators(u, {"ac",    "c3ysh", "dh",  "dhhz", "dw1", "dw2",  "dw3",  "hkc", "hkh", "hm0lu",
                    "hm1lu", "hm2lu", "hzw", "hz",   "jh",  "jhhz", "jhjj", "zd",  "zx",  "ohhz",
                    "pjz",   "swhz",  "wjh", "xhhz", "ys3", "zh",   "zhhz", "lh",  "ch"});
  // A code shorter than three digits gives 0; otherwise 4,5,6 gives 456.
  u.AddFunc("hmpx", [](Bytes code) -> int64_t { return code.size() < 3 ? 0 : f::p3::Index(code); });
  // The indicator keeps a reference to u and reads its codec at call time, so u has to outlive it.
  u.AddFuncNew("lrpx", Lrpx(u));
}

}  // namespace kelto::chart
