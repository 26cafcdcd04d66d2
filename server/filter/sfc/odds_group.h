#pragma once

// Odds over chosen matches (plh.g "赔率和 - 选场次", plj.g "赔率积 - 选场次"): the sum or
// product of the odds of a code's outcomes on matches picked by match number or by place in
// the odds order of matches, and the place reading that the partial sort (jbpx) shares.
//
// Thread-safety: after BeforeExecute Execute and Select only read the record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sfc/odds_sort.h"
#include "filter/sfc/odds.h"

namespace kelto::filter::sfc {

// The chosen matches of "p": "t" 1 counts places in the odds order of matches, other values
// in match order; "v" the 1-based places; "d" the delete flag.
struct OddsPlaces {
  int64_t mode = 0;
  std::vector<int64_t> value;
  bool del = false;

  // A "v" element that is not an integer throws "无效范围设置 <reader's error>".
  void Unmarshal(const Json* p);
  // "保留" or "滤除", "|赔序" or "|场序", "|场次=" the places joined by ",", "|命中=" range.
  std::string String(std::string_view range) const;
};

// The text of the request's "od"; a missing value or one that is not a text throws "无效数据".
std::string_view OddsText(const Json* od);

using GroupFn = double (Spf::*)(std::span<const uint8_t>, std::span<const int>) const;

// Keeps the codes whose value over the chosen matches lies in "r" {"n", "x"} (reals, 1e-8 on
// the upper end), inverted by "d"; entries 254 and 255 count nowhere. Refused: "r" with n > x
// or no place ("无效过滤参数"), "od" not a text ("无效数据"), the odds-order index's errors.
// Check report: "v" the value, "f" a blank and the OddsPlaces text with "%f~%f".
class FilterOddsGroup : public KeepKind<FilterOddsGroup> {
 public:
  explicit FilterOddsGroup(GroupFn f) : f_(f) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return range_.In(Value(code)) != limit_.del; }

 private:
  double Value(Outcomes code) const { return (sid_.Chosen().*f_)(code, sid_.Matches()); }

  GroupFn f_;
  OddsPlaces limit_;
  RangeDouble range_;
  features::sfc::SpfID sid_;
};

}  // namespace kelto::filter::sfc
