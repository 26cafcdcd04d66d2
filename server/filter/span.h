#pragma once

// The default range of a real-range condition whose values depend on the request's odds: the
// least and the largest value the condition takes over every code the game can form under
// them, rounded outward to the editor's two decimals, so that the untouched condition keeps
// every code. A catalogue entry with a span (ModuleInfo::span) is asked for it through
// SpanReply when its editor opens on a new node. Pure functions; safe from any thread.

#include <optional>
#include <vector>

#include "codes/code.h"
#include "lib/json.h"

namespace kelto::filter {

struct RealSpan {
  double n = 0;  // least
  double x = 0;  // largest
};

// One way a code can fill one match: the term it adds to (or multiplies into) the value, and
// whether the match is played by that choice.
struct Choice {
  double term = 0;
  bool played = true;
};

// The least and the largest sum (or product) of one term per match, taken in match order from
// a neutral start (0, or 1 for products) as the conditions compute them, over every pick of
// one choice per match that plays `lo` to `hi` matches. Floating addition and multiplication
// are monotone in each operand, so the extremes of the partial values give the extremes of the
// whole, exactly as the conditions round them. Empty when no pick plays that many matches.
std::optional<RealSpan> ChoiceSpan(const std::vector<std::vector<Choice>>& matches, int lo, int hi,
                                   bool product);

// The span rounded outward to two decimals: the least down and the largest up, so that the
// rounded range holds the exact one; ends of 10^13 or more round to whole numbers. Throws
// "赔率超出可计算范围" when either end is not finite.
RealSpan Outward(RealSpan s);

// The reply of the default-range request of game `game`: body {"p": {"m": module id, and the
// request keys the condition reads ("od", "sp", "co")}}, reply {"r": {"n", "x"}} (Outward).
// Throws "无效过滤条件: %s" for an id without a span, and the condition's own error for odds
// it cannot read ("请先选择期号或自定义赔率" when there are none).
Json SpanReply(codes::GameId game, const Json& body);

}  // namespace kelto::filter
