// The 31 numeric indicators of the 3-digit games.
#include "chart/p3/define.h"
#include "chart/p3/lrpx.h"
#include "chart/ratio.h"
#include "chart/shape_columns.h"
#include "features/numbers.h"
#include "features/p3/lx.h"

namespace kelto::chart {

void Init3DFuncs(Utils& u) {
  namespace f = features;
  u.AddFunc("ac", f::Ac);
  u.AddFunc("c3ysh", f::SumDiv3);
  u.AddFunc("dh", CountBig(u));
  u.AddFunc("dhhz", SumBig(u));
  u.AddFunc("dw1", Dw1);
  u.AddFunc("dw2", Dw2);
  u.AddFunc("dw3", Dw3);
  u.AddFunc("hkc", f::Hkc);
  u.AddFunc("hkh", f::Hkh);
  u.AddFunc("hm0lu", f::Count0Lu);
  u.AddFunc("hm1lu", f::Count1Lu);
  u.AddFunc("hm2lu", f::Count2Lu);
  u.AddFunc("hzw", f::SumWei);
  u.AddFunc("hz", f::Sum);
  u.AddFunc("jh", f::CountOdd);
  u.AddFunc("jhhz", f::SumOdd);
  u.AddFunc("jhjj", f::Kd);
  u.AddFunc("zd", f::Max);
  u.AddFunc("zx", f::Min);
  u.AddFunc("ohhz", f::SumEven);
  u.AddFunc("pjz", f::Mean);
  u.AddFunc("swhz", SumFirstLast3D(u));
  u.AddFunc("wjh", f::FWjh);
  u.AddFunc("xhhz", SumSmall(u));
  u.AddFunc("ys3", Div3);
  u.AddFunc("zh", f::CountPrime);
  u.AddFunc("zhhz", f::SumPrime);
  u.AddFunc("lh", f::Lh);
  u.AddFunc("ch", f::FCh);
  u.AddFunc("hmpx", [](Bytes code) -> int64_t { return code.size() < 3 ? 0 : f::p3::Index(code); });
  u.AddFuncNew("lrpx", Lrpx(u));
}

}  // namespace kelto::chart
