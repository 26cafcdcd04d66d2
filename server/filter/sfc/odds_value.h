#pragma once

// Odds value (pl.v "赔率数值"): how many of the chosen matches have the code's outcome priced
// inside a real odds range.
//
// Thread-safety: after BeforeExecute Execute and Select only read the record.

#include <cstdint>
#include <vector>

#include "filter/sfc/odds.h"

namespace kelto::filter::sfc {

// "p": "t" 1 places in the odds order of matches, else match order; "c" the 1-based places
// (at most 15 flags); "r" {"n", "x"} the odds range (1e-8 on the upper end); "n" {"n", "x"} the
// range of the count; "d". Keeps the codes whose count of chosen matches with an outcome 3, 1
// or 0 priced in "r" lies in "n", inverted by "d". Refused: "c" missing, empty, not integers or
// a place outside 1 … 15 ("场次选择有误"), a place past the odds' matches ("无效过滤参数"),
// the odds' errors. Check report: "v" the count, "f" "保留|%d~%d" (the count range), "r".
class FilterOddsValue : public KeepKind<FilterOddsValue> {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return count_.In(Value(code)) != del_; }

 private:
  int64_t Value(Outcomes code) const;

  Spf odds_;
  std::vector<int> match_;  // the match index of each chosen place
  RangeDouble range_;
  Range count_;
  bool del_ = false;
};

}  // namespace kelto::filter::sfc
