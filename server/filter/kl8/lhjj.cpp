/*
 * Judges a keno code by the distances between neighbouring numbers: two functions give the extreme
 * gaps, and the filter compares how many gaps have chosen values with the accepted counts.
 * BeforeExecute must fill the limit before Select or Debug reads it.
 */
#include "filter/kl8/lhjj.h"

#include <algorithm>

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/lists.h"

namespace kelto::filter::kl8 {

int64_t LhjjMin(Numbers x) {
  // 255 is the largest uint8_t, so whichever gap comes first can replace it.
  int64_t m = x.empty() ? 0 : 255;
  ForEachGap(x, [&](uint8_t g) { m = std::min<int64_t>(m, g); });
  return m;
}

int64_t LhjjMax(Numbers x) {
  int64_t m = 0;
  ForEachGap(x, [&](uint8_t g) { m = std::max<int64_t>(m, g); });
  return m;
}

std::string ParamsLhJj::String() const { return TextForm(del, HumanizeRange(value)); }

void FilterLhJj::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = ParamsLhJj();
  const Json* p = P();
  if (p == nullptr || p->is_null()) throw Error("无效参数设置");
  limit_.Unmarshal(p);
}

void FilterLhJj::Select(const Batch& batch, Selection& sel) {
  const ParamsLhJj& l = limit_;
  Narrow(batch, sel, [&l](std::span<const uint8_t> b) { return l.In(b) != l.del; });
}

DebugResult FilterLhJj::Debug(codes::CodeView code) {
  Json o = ReportHead(Args());
  o["f"] = limit_.String();
  o["v"] = code.IsFs() ? 0 : limit_.Num(code.B());
  return {std::move(o), Execute(code)};
}

}  // namespace kelto::filter::kl8
