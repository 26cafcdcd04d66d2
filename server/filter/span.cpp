#include "filter/span.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "filter/module.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter {

std::optional<RealSpan> ChoiceSpan(const std::vector<std::vector<Choice>>& matches, int lo, int hi,
                                   bool product) {
  // reach[k]: the extremes of the partial values of the picks playing k matches so far.
  std::vector<std::optional<RealSpan>> reach(matches.size() + 1);
  reach[0] = RealSpan{product ? 1.0 : 0.0, product ? 1.0 : 0.0};
  for (const std::vector<Choice>& match : matches) {
    std::vector<std::optional<RealSpan>> next(reach.size());
    for (size_t k = 0; k < reach.size(); ++k) {
      if (!reach[k]) continue;
      for (const Choice& c : match) {
        const size_t to = k + (c.played ? 1 : 0);
        if (to >= next.size()) continue;
        const double a = product ? reach[k]->n * c.term : reach[k]->n + c.term;
        const double b = product ? reach[k]->x * c.term : reach[k]->x + c.term;
        const RealSpan s{std::min(a, b), std::max(a, b)};
        next[to] = next[to] ? RealSpan{std::min(next[to]->n, s.n), std::max(next[to]->x, s.x)} : s;
      }
    }
    reach = std::move(next);
  }
  std::optional<RealSpan> out;
  for (int k = std::max(lo, 0); k <= hi && k < static_cast<int>(reach.size()); ++k) {
    const std::optional<RealSpan>& r = reach[static_cast<size_t>(k)];
    if (!r) continue;
    out = out ? RealSpan{std::min(out->n, r->n), std::max(out->x, r->x)} : *r;
  }
  return out;
}

namespace {

// Beyond this size a double holds no hundredths: the ends round to whole numbers, which it holds.
constexpr double kHundredths = 1e13;

// The largest number of two decimals not above v. The quotient by 100 rounds too: where it
// lands above v, one hundredth lower is below it, the error of v × 100 being under 0.2 here.
double Down(double v) {
  if (std::abs(v) >= kHundredths) return std::floor(v);
  const double r = std::floor(v * 100) / 100;
  return r <= v ? r : (std::floor(v * 100) - 1) / 100;
}

double Up(double v) {
  if (std::abs(v) >= kHundredths) return std::ceil(v);
  const double r = std::ceil(v * 100) / 100;
  return r >= v ? r : (std::ceil(v * 100) + 1) / 100;
}

}  // namespace

RealSpan Outward(RealSpan s) {
  if (!std::isfinite(s.n) || !std::isfinite(s.x)) throw Error("赔率超出可计算范围");
  return {Down(s.n), Up(s.x)};
}

Json SpanReply(codes::GameId game, const Json& body) {
  const Json* p = Member(body, "p");
  if (p == nullptr || !p->is_object()) throw Error("无效过滤参数");
  const std::string id = TextOf(Member(p, "m"));
  const ModuleInfo info = GetModule(game, id);
  if (!info.span) throw Error(fmt::format("无效过滤条件: {}", id));
  const RealSpan s = Outward(info.span(*p));
  return Json{{"r", {{"n", s.n}, {"x", s.x}}}};
}

}  // namespace kelto::filter
