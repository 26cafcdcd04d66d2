#pragma once

// Partial sort (jbpx "局部排序"): the rank of a code's outcomes on chosen matches among every
// outcome combination of those matches ordered by the product of their odds (SpfID).
//
// Thread-safety: after BeforeExecute Execute and Select only read the record.

#include "filter/sfc/odds_group.h"

namespace kelto::filter::sfc {

// "p": "t", "v", "d" as OddsPlaces, "r" the rank range ({"n", "x"} or {"v": {…}}). Keeps the
// codes whose rank lies in "r", inverted by "d". Refused: a "v" element that is not an integer
// ("无效范围设置 %s"), "r" with x < n or no place ("无效过滤参数"), "od" not a text
// ("无效数据"), the odds-order index's errors. Check report: "v" the rank, "f" a blank and the
// OddsPlaces text with "%d~%d".
class FilterJbPx : public KeepKind<FilterJbPx> {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return range_.In(sid_.Calc(code)) != limit_.del; }

 private:
  OddsPlaces limit_;
  Range range_;
  features::sfc::SpfID sid_;
};

}  // namespace kelto::filter::sfc
