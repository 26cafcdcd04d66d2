/*
 * Ranks a code through an index built once from the odds and the chosen places, then compares the
 * rank with the range, with the same verdict in Keep and Debug.
 */
#include "filter/sfc/partial_sort.h"

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

void FilterJbPx::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_.Unmarshal(P());
  range_ = Range();
  range_.Unmarshal(Member(P(), "r"));
  // This comes before Init, so the index is never built from an empty choice.
  if (!range_.Valid() || limit_.value.empty()) throw Error("无效过滤参数");
  sid_.Init(OddsText(Odds()), limit_.value, limit_.mode, features::sfc::kOddsMatches);
}

DebugResult FilterJbPx::Debug(codes::CodeView code) {
  const uint32_t rank = sid_.Calc(code.B());
  const bool pass = range_.In(rank) != limit_.del;
  return {CheckNode(Args(), rank, " " + limit_.String(range_.String())), pass};
}

}  // namespace kelto::filter::sfc
