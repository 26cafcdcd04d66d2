/*
 * Reads the chosen places and the value range, then prepares the odds index that both the keep
 * test and the check report use. BeforeExecute must finish first, since Value takes its odds and
 * match list from that index.
 */
#include "filter/sfc/odds_group.h"

#include <fmt/format.h>

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"

namespace kelto::filter::sfc {

void OddsPlaces::Unmarshal(const Json* p) {
  mode = IntOf(Member(p, "t"));
  del = ReadDelete(p);
  // Clearing first means a node without "v" ends with no places, which BeforeExecute refuses,
  // instead of keeping those of an earlier read.
  value.clear();
  if (const Json* v = Member(p, "v")) {
    try {
      value = ToIntArray(*v);
    } catch (const Error& e) {
      throw Error(fmt::format("无效范围设置 {}", e.what()));
    }
  }
}

std::string OddsPlaces::String(std::string_view range) const {
  return TextForm(del, fmt::format("{}|场次={}|命中={}", mode != 0 ? "赔序" : "场序",
                                   JoinInts(value, ","), range));
}

std::string_view OddsText(const Json* od) {
  if (od == nullptr || !od->is_string()) throw Error("无效数据");
  return od->get_ref<const std::string&>();
}

void FilterOddsGroup::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_.Unmarshal(P());
  range_ = RangeDouble();
  range_.Unmarshal(Member(P(), "r"));
  // Equal ends pass, so n = x = 3 is a valid range.
  if (range_.min > range_.max || limit_.value.empty()) throw Error("无效过滤参数");
  sid_.Prepare(OddsText(Odds()), limit_.value, limit_.mode, features::sfc::kOddsMatches);
}

DebugResult FilterOddsGroup::Debug(codes::CodeView code) {
  const double v = Value(code.B());
  const bool pass = range_.In(v) != limit_.del;
  return {CheckNode(Args(), v, " " + limit_.String(range_.String())), pass};
}

}  // namespace kelto::filter::sfc
